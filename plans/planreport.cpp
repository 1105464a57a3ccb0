/*
 * Builds the printed plan as a report document. Every page gets the practice header with a patient
 * line and the table headings, plus the practice footer. The body is one band sequence: for each
 * run of consecutive rows with the same meal, a heading band, one band per item and a band with
 * that meal's calories, then a final band with the whole plan's calories. Rows are grouped only by
 * adjacency, so rows of one meal must come together to print under a single heading.
 */
#include "planreport.h"

#include "db/query.h"

using report::AllSides;
using report::Band;
using report::Font;
using report::Item;
using report::LeftSide;
using report::RightSide;

namespace {

// Columns of the plan table (mm from the left margin).
constexpr double kGroupLeft = 70, kGroupRight = 130, kQuantityRight = 158;
// Height in mm of every table row band.
constexpr double kRow = 6;

// An empty box with only its left and right borders, laid under each row's text so the table's
// outer vertical lines run through it.
Item sides(double width) {
    Item frame = Item::textBox(QRectF(0, 0, width, kRow), QString(), Font{}, Qt::AlignLeft,
                               LeftSide | RightSide);
    frame.stretch = true;
    return frame;
}

Band planHeader(const report::PracticeSettings& practice, const QString& patient, double width) {
    report::HeaderStyle style;
    style.font = Font{16, true, true, true};
    Band band = report::practiceHeader(practice, width, style);
    // Layout below the practice header: the patient line is 7 mm high, the heading row starts 9 mm
    // lower, and the band ends one row after that.
    double y = band.height;
    band.add(Item::textBox(QRectF(0, y, width, 7), "PARA: " + patient, Font{11, true, true}));
    y += 9;
    const Font bold{10, true};
    band.add(Item::box(QRectF(0, y, width, kRow)));
    band.add(Item::textBox(QRectF(0, y, kGroupLeft, kRow), QStringLiteral("  REFEIÇÃO"), bold,
                           Qt::AlignLeft | Qt::AlignVCenter));
    band.add(Item::textBox(QRectF(kGroupLeft, y, kGroupRight - kGroupLeft, kRow),
                           QStringLiteral("GRUPO"), bold, Qt::AlignCenter));
    band.add(Item::textBox(QRectF(kGroupRight, y, width - kGroupRight, kRow),
                           QStringLiteral("QUANTIDADE   "), bold,
                           Qt::AlignRight | Qt::AlignVCenter));
    band.height = y + kRow;
    return band;
}

Band mealBand(const QString& meal, double width) {
    Band band(kRow);
    band.add(sides(width));
    band.add(Item::textBox(QRectF(0, 0, width, kRow), "    " + meal, Font{10, true},
                           Qt::AlignLeft | Qt::AlignVCenter));
    band.keepWithNext = true;
    return band;
}

Band itemBand(const PlanRow& row, double width) {
    Band band(kRow);
    band.add(sides(width));
    band.add(Item::textBox(QRectF(kGroupLeft, 0, kGroupRight - kGroupLeft, kRow), row.groupName,
                           Font{}, Qt::AlignCenter));
    band.add(Item::textBox(QRectF(kGroupRight, 0, kQuantityRight - kGroupRight, kRow),
                           db::numberText(row.quantity), Font{},
                           Qt::AlignRight | Qt::AlignVCenter));
    // The unit column prints a fixed text, not row.unit.
    band.add(Item::textBox(QRectF(kQuantityRight, 0, width - kQuantityRight, kRow),
                           QStringLiteral(" PORÇÃO(ÔES)   "), Font{},
                           Qt::AlignLeft | Qt::AlignVCenter));
    return band;
}

Band mealTotalBand(double calories, double width) {
    Band band(kRow);
    Item text =
        Item::textBox(QRectF(0, 0, width, kRow),
                      "Total de " + db::numberText(calories) + " calorias  ", Font{10, true},
                      Qt::AlignRight | Qt::AlignVCenter, LeftSide | RightSide | report::BottomSide);
    band.add(text);
    return band;
}

Band planTotalBand(double calories, double width) {
    Band band(kRow + 2);
    // A 0.4 thickness rule 1 mm below the band top separates the plan total from the last meal.
    band.add(Item::rule(0, 1, width, 1, 0.4));
    band.add(Item::textBox(QRectF(0, 1.5, width, kRow),
                           " Total do Plano de " + db::numberText(calories) + " calorias",
                           Font{11, true}, Qt::AlignLeft | Qt::AlignVCenter));
    return band;
}

}  // namespace

report::Document planDocument(const std::vector<PlanRow>& rows, const QString& patientName,
                              const report::PracticeSettings& practice) {
    report::Document d;
    d.setMargins(10, 10, 10, 15);
    const double width = d.contentWidth();
    d.setPageHeader(planHeader(practice, patientName, width));
    d.setPageFooter(report::practiceFooter(practice, width));
    double total = 0;
    // i is shared with the inner loop. The inner loop stops on a meal's last row, and the outer
    // ++i then moves to the next meal's first row. Example: meals A, A, B gives the inner loop
    // rows 0 and 1, then i becomes 2 and B starts. With no rows, only the total band of 0 is
    // printed.
    for (size_t i = 0; i < rows.size(); ++i) {
        d.addBand(mealBand(rows[i].meal, width));
        double meal = 0;
        for (; i < rows.size(); ++i) {
            d.addBand(itemBand(rows[i], width));
            meal += rows[i].calories;
            if (i + 1 == rows.size() || rows[i + 1].meal != rows[i].meal) break;
        }
        d.addBand(mealTotalBand(meal, width));
        total += meal;
    }
    d.addBand(planTotalBand(total, width));
    return d;
}
