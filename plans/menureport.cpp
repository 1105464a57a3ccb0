// The printed menu: the foods of one menu type in eight colour-group lists.
#include <algorithm>
#include <map>

#include "db/query.h"
#include "planreport.h"

using report::Font;
using report::Item;

namespace {

// The y where an upper list starts on page 1, and where any list continues after a page break.
constexpr double kListTop = 22;
constexpr double kGap = 3;  // between an upper list and the one under it
constexpr double kColumnGap = 2;

const Font kHeading{7, true};
const Font kFood{7};

// A place in the printed document: the page, counted from 1, and the y on that page where the next
// box goes. place and placeFood both return the cursor after what they added.
struct Cursor {
    int page = 1;
    double y = 0;
};

class MenuLayout {
public:
    // Each of the four columns gives up kColumnGap of its width. With a column width of 60, width_
    // is 58 and column 2 starts at x = 2 * (58 + 2) = 120.
    MenuLayout(report::Document& d, double columnWidth) : d_(d), width_(columnWidth - kColumnGap) {}

    // Places the list of `group` in `column` from `top`; returns where it ends.
    Cursor place(const MenuGroup& group, int column, Cursor at) {
        x_ = column * (width_ + kColumnGap);
        const QString heading =
            group.name + "\n1 PORÇÃO = " + db::numberText(group.calories) + " CALORIAS";
        // Two heading lines (name and calories) plus padding. fit moves the whole box to the next
        // page when it does not fit, so a heading is never split across pages.
        const double headingHeight = 2 * report::lineHeight(kHeading) + 1.5;
        fit(at, headingHeight);
        Item box = Item::textBox(QRectF(x_, at.y, width_, headingHeight), heading, kHeading,
                                 Qt::AlignCenter, report::AllSides);
        d_.addPageItem(at.page, box);
        at.y += headingHeight;
        // Each food is fitted on its own, so a long list can break between foods and go on at
        // kListTop of later pages, always in the same column.
        for (const MenuFood& food : group.foods) at = placeFood(food, at);
        return at;
    }

private:
    Cursor placeFood(const MenuFood& food, Cursor at) {
        const double half = width_ / 2;
        // The row takes the taller of its two wrapped texts, so the food box and the portion box
        // share one height.
        const double h = std::max(height(food.food, half), height(food.portion, half));
        fit(at, h);
        d_.addPageItem(at.page, Item::textBox(QRectF(x_, at.y, half, h), food.food, kFood));
        d_.addPageItem(at.page,
                       Item::textBox(QRectF(x_ + half, at.y, half, h), food.portion, kFood));
        at.y += h;
        return at;
    }

    static double height(const QString& text, double width) {
        // Wraps at one unit less than the box width and adds one unit of padding. A text that
        // wraps into three lines is 3 line heights + 1 high.
        return report::wrapText(text, kFood, width - 1).size() * report::lineHeight(kFood) + 1;
    }

    // A list that would pass the foot continues at the top of the next page.
    static void fit(Cursor& at, double height) {
        // The limit is one unit above kMenuFoot. Only one page break is made for each box.
        if (at.y + height > kMenuFoot - 1) {
            ++at.page;
            at.y = kListTop;
        }
    }

    report::Document& d_;
    double width_;
    double x_ = 0;
};

report::Band menuHeader(const report::PracticeSettings& practice, double width) {
    report::HeaderStyle style;
    style.font = Font{16, true};
    style.logoSize = QSizeF(25, 17);
    return report::practiceHeader(practice, width, style);
}

report::Band menuFoot(const QString& menuType, double width, double height) {
    // The band's height is passed in by menuDocument. The rule is drawn across its top and the two
    // bold texts sit below it.
    report::Band band(height);
    const Font bold{9, true};
    band.add(Item::rule(0, 0.5, width, 0.5, 0.4));
    band.add(Item::textBox(QRectF(0, 1, width * 0.75, height - 1),
                           "CALYNDRA - GRUPO DE ALIMENTOS - " + menuType, bold));
    band.add(Item::textBox(QRectF(width * 0.75, 1, width * 0.25, height - 1),
                           QStringLiteral("CALYNDRA"), bold, Qt::AlignRight | Qt::AlignTop));
    return band;
}

}  // namespace

// The eight groups, two to a column across four columns. A lower list names its upper list in
// `above`. Upper lists come first in the vector, so their ends are recorded before the lower list
// looks them up.
const std::vector<MenuPlace>& menuPlaces() {
    static const std::vector<MenuPlace> places = {
        {"GRUPO BRANCO", 0, kListTop, nullptr},  {"GRUPO CINZA", 0, 133, "GRUPO BRANCO"},
        {"GRUPO LARANJA", 1, kListTop, nullptr}, {"GRUPO MARROM", 1, 133, "GRUPO LARANJA"},
        {"GRUPO AZUL", 2, kListTop, nullptr},    {"GRUPO VERMELHO", 2, 93, "GRUPO AZUL"},
        {"GRUPO AMARELO", 3, kListTop, nullptr}, {"GRUPO VERDE", 3, 93, "GRUPO AMARELO"},
    };
    return places;
}

// Reads the rows of one menu type in ITE_COD__ order and groups them by reference name. Groups
// keep the order in which their name first appears, and foods keep their row order within a group.
std::vector<MenuGroup> readMenu(db::Transaction& transaction, const QString& menuType) {
    db::Query q(transaction);
    q.setSql(
        QStringList{"SELECT REF_DES__, REF_CAL__, ITE_DES__, ITE_POR__ FROM REFERENCIAS INNER JOIN "
                    "REFERENCIAS_ITENS",
                    "ON (REF_COD__ = ITE_REF__) WHERE ITE_GRU__ = :GRUPO ORDER BY ITE_COD__"});
    q.param("GRUPO").setText(menuType);
    q.open();
    std::vector<MenuGroup> groups;
    std::map<QString, size_t> index;
    for (; !q.eof(); q.next()) {
        const QString name = q.field("REF_DES__").asText();
        // try_emplace inserts only for a new name, recording the index the group is about to take.
        // The group's calories come from the first row with that name.
        auto [it, added] = index.try_emplace(name, groups.size());
        if (added) groups.push_back(MenuGroup{name, q.field("REF_CAL__").asDouble(), {}});
        groups[it->second].foods.push_back(
            {q.field("ITE_DES__").asText(), q.field("ITE_POR__").asText()});
    }
    q.close();
    return groups;
}

report::Document menuDocument(const std::vector<MenuGroup>& groups, const QString& menuType,
                              const report::PracticeSettings& practice) {
    report::Document d;
    d.setOrientation(QPageLayout::Landscape);
    d.setMargins(15, 10, 15, 10);
    const double width = d.contentWidth();
    d.setPageHeader(menuHeader(practice, width));
    // The footer's height is whatever remains of the content height below kMenuFoot.
    d.setPageFooter(menuFoot(menuType, width, d.contentHeight() - kMenuFoot));
    // Four equal columns across the content width.
    MenuLayout layout(d, width / 4);
    std::map<QString, Cursor> ends;
    for (const MenuPlace& place : menuPlaces()) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const MenuGroup& g) {
            return g.name == QLatin1String(place.group);
        });
        // By default the list starts at its fixed top on page 1. This holds for upper lists and
        // for lower lists whose upper list is absent from ends.
        Cursor start{1, place.top};
        if (place.above && ends.count(place.above)) {
            const Cursor above = ends[place.above];
            // Pushed down to kGap under the upper list when that list ran onto a later page or
            // ends within kGap of the fixed top. For example, an upper list ending at page 1, y
            // 140, with a top of 133 gives a start of page 1, y 143.
            start = above.page > 1 || above.y + kGap > place.top
                        ? Cursor{above.page, above.y + kGap}
                        : start;
        }
        // A group with no rows records page 1 at kListTop. A lower list under it therefore keeps
        // its own fixed top.
        ends[place.group] =
            group == groups.end() ? Cursor{1, kListTop} : layout.place(*group, place.column, start);
    }
    return d;
}
