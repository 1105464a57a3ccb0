// The plan and menu printouts of the patient window, read back from the PDF and
// from the positioned items of the report.
#include <QtTest>
#include <algorithm>

#include "db/query.h"
#include "db/transaction.h"
#include "patientfixture.h"
#include "pdfreports.h"
#include "pdftools.h"
#include "plans/planpage.h"
#include "plans/planreport.h"

using namespace patienttest;

namespace {

// These meal names are stored in PLA_REF__ and must appear verbatim in the printed plan.
const QString kBreakfast = QStringLiteral("01 - CAFÉ DA MANHÃ");
const QString kLunch = QStringLiteral("03 - ALMOÇO");
// The six menu types, each run as one row of noListOverlapsForAnyMenuType.
const QStringList kMenuTypes = {"PADRÃO",       "GANHO DE MASSA", "DIABETES",
                                "DISLIPIDEMIA", "HIPERTENSÃO",    "HIPERURICEMIA"};

// Keeps the non-empty text items of one page in layout order. Lines, images and blank texts are
// dropped. The page index is not checked, so callers must pass one that exists.
QList<report::PlacedItem> texts(const std::vector<report::Page>& pages, int page = 0) {
    QList<report::PlacedItem> out;
    for (const report::PlacedItem& p : pages[size_t(page)].items)
        if (p.item.kind == report::Item::Text && !p.item.text.isEmpty()) out.append(p);
    return out;
}

}  // namespace

class TestPrintouts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void planPrintsMealsTotalsAndName();
    void emptyPlanPrintsNothing();
    void printButtonsDisabledWhileEditing();
    void menuListsOnlyItsFoodsInPlace();
    void noListOverlapsForAnyMenuType_data();
    void noListOverlapsForAnyMenuType();
    void quotedMenuTypeReachesTheQueryWhole();
    void noMenuTypePrintsNothing();

private:
    void addItem(const QString& meal, int group, double quantity);
    void setMenuType(const QString& type);
    std::unique_ptr<Fixture> f_;
    std::unique_ptr<testsupport::PdfReports> reports_;
};

void TestPrintouts::init() {
    f_ = std::make_unique<Fixture>();
    reports_ = std::make_unique<testsupport::PdfReports>();
    f_->addPatient(1, QStringLiteral("MARIA DA SILVA"));
    f_->addConsultation(10, 1);
}

void TestPrintouts::cleanup() {
    reports_.reset();
    f_.reset();
}

// Adds one plan row for consultation 10. The meal name is bound as parameter :N, while the group
// and the quantity are formatted into the SQL text.
void TestPrintouts::addItem(const QString& meal, int group, double quantity) {
    f_->exec(
        QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                       "VALUES (10, :N, %1, %2)")
            .arg(group)
            .arg(quantity),
        meal);
}

// The menu type is bound as a parameter rather than spliced into the SQL, so any quotes it holds
// reach the column as typed.
void TestPrintouts::setMenuType(const QString& type) {
    f_->exec(QStringLiteral("UPDATE CONSULTAS SET CON_CAR__ = :N WHERE CON_COD__ = 10"), type);
}

// The totals come from the items' calories. Breakfast is 2×75 + 1×120 = 270 and lunch is 2.5×65 =
// 162.5, so the plan totals 432.5. The PDF prints these with a decimal comma.
void TestPrintouts::planPrintsMealsTotalsAndName() {
    REQUIRE_TOOL("pdftotext");
    addItem(kLunch, 24, 2.5);    // VERMELHO, 65 kcal
    addItem(kBreakfast, 19, 2);  // BRANCO, 75 kcal
    addItem(kBreakfast, 21, 1);  // AMARELO, 120 kcal
    f_->open(1);
    f_->window->plano()->btnImprimePlano()->click();
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(reports_->files.size(), 1);

    const QString text =
        reports_->files.isEmpty() ? QString() : testsupport::pdfText(reports_->files[0]);
    const QStringList order = {"PARA: MARIA DA SILVA",    kBreakfast,
                               "Total de 270 calorias",   kLunch,
                               "Total de 162,5 calorias", "Total do Plano de 432,5 calorias"};
    // Each part is searched for from the end of the previous match, so the parts must appear in
    // this order and must not overlap.
    qsizetype at = 0;
    for (const QString& part : order) {
        const qsizetype next = text.indexOf(part, at);
        QVERIFY2(next >= 0, qPrintable(part + " in order in:\n" + text));
        at = next + part.size();
    }
    // The label is printed once per plan item, and three items were added.
    QCOMPARE(text.count(QStringLiteral("PORÇÃO(ÔES)")), 3);

    // Every quantity ends where the others end: right-aligned in one column.
    const QList<testsupport::PdfWord> words = testsupport::pdfWords(reports_->files[0]);
    QList<double> rightEdges;
    QStringList quantities;
    // Starting at 1 keeps i - 1 valid. The word just before each label is that item's quantity.
    for (int i = 1; i < words.size(); ++i)
        if (words[i].text == QStringLiteral("PORÇÃO(ÔES)")) {
            rightEdges << words[i - 1].box.right();
            quantities << words[i - 1].text;
        }
    // Only the set of quantities is compared, not the order in which the PDF yields them.
    std::sort(quantities.begin(), quantities.end());
    QCOMPARE(quantities, (QStringList{"1", "2", "2,5"}));
    // Half a point is allowed between right edges, to cover rounding in the extracted boxes.
    for (double edge : rightEdges) QVERIFY(qAbs(edge - rightEdges[0]) < 0.5);

    // Blanks that the PDF text collapses, on the positioned items.
    const auto items = texts(reports_->documents[0].layout());
    // Leading and trailing blanks must match exactly, so the padding inside each item is checked
    // as well as the text.
    for (const QString& exact : {QStringLiteral("  REFEIÇÃO"), QStringLiteral("QUANTIDADE   "),
                                 "    " + kBreakfast, QStringLiteral("Total de 270 calorias  ")})
        QVERIFY2(std::any_of(items.begin(), items.end(),
                             [&](const report::PlacedItem& p) { return p.item.text == exact; }),
                 qPrintable(exact));
}

// No plan rows were added, so the click must give only the information box and write no file.
void TestPrintouts::emptyPlanPrintsNothing() {
    f_->open(1);
    f_->window->plano()->btnImprimePlano()->click();
    QCOMPARE(f_->boxes.take(),
             QStringList{"information: Não existe nenhum item no Plano Alimentar atual."});
    QVERIFY(reports_->files.isEmpty());
}

// An item and a menu type are set first so that both print buttons start enabled. Altering
// disables both, and cancelling enables the plan button again.
void TestPrintouts::printButtonsDisabledWhileEditing() {
    addItem(kBreakfast, 19, 1);
    setMenuType(QStringLiteral("PADRÃO"));
    f_->open(1);
    PlanPage* plan = f_->window->plano();
    QVERIFY(plan->btnImprimePlano()->isEnabled());
    QVERIFY(plan->btnImprimeCardapio()->isEnabled());
    f_->click("btnAlterarConsulta");
    QVERIFY(!plan->btnImprimePlano()->isEnabled());
    QVERIFY(!plan->btnImprimeCardapio()->isEnabled());
    f_->click("btnCancelaConsulta");
    QVERIFY(plan->btnImprimePlano()->isEnabled());
}

// The content width is split into four columns. For example, with a content width of 400 each
// column is 100 wide, and an item whose left edge is 250 past the left margin falls in column
// int(250/100) = 2.
void TestPrintouts::menuListsOnlyItsFoodsInPlace() {
    setMenuType(QStringLiteral("DIABETES"));
    f_->open(1);
    f_->window->plano()->btnImprimeCardapio()->click();
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(reports_->documents.size(), size_t(1));
    const report::Document& d = reports_->documents[0];
    const std::vector<report::Page> pages = d.layout();

    // The rows of DIABETES, in ITE_COD__ order, by group.
    db::Transaction t(*f_->checker);
    const std::vector<MenuGroup> groups = readMenu(t, QStringLiteral("DIABETES"));
    QVERIFY(groups.size() >= 6);
    // Food descriptions that exist only under other menu types. None of them may appear anywhere
    // in the DIABETES printout.
    db::Query others(t);
    others.setSql(
        "SELECT DISTINCT ITE_DES__ FROM REFERENCIAS_ITENS WHERE ITE_GRU__ <> 'DIABETES' AND "
        "ITE_DES__ NOT IN (SELECT ITE_DES__ FROM REFERENCIAS_ITENS WHERE ITE_GRU__ = 'DIABETES')");
    QStringList foreign;
    for (others.open(); !others.eof(); others.next()) foreign << others.field(0).asText();
    QVERIFY(!foreign.isEmpty());

    const double column = d.contentWidth() / 4;
    QList<report::PlacedItem> all;
    for (size_t p = 0; p < pages.size(); ++p)
        for (report::PlacedItem i : texts(pages, int(p))) {
            // Shifting page p down by 1000·p puts every page on one vertical scale. Tops below
            // 1000 are then on the first page.
            i.rect.translate(0, 1000.0 * p);  // pages one under the other
            all += i;
        }
    for (const QString& food : foreign)
        QVERIFY2(std::none_of(all.begin(), all.end(),
                              [&](const report::PlacedItem& i) { return i.item.text == food; }),
                 qPrintable(food));
    // A group that the menu type does not have is skipped. A present group's heading must start
    // with its name, a newline and "1 PORÇÃO = ", and must sit in its planned column.
    for (const MenuPlace& place : menuPlaces()) {
        auto g = std::find_if(groups.begin(), groups.end(), [&](const MenuGroup& x) {
            return x.name == QLatin1String(place.group);
        });
        if (g == groups.end()) continue;
        auto heading = std::find_if(all.begin(), all.end(), [&](const report::PlacedItem& i) {
            return i.item.text.startsWith(QLatin1String(place.group) + "\n1 PORÇÃO = ");
        });
        QVERIFY2(heading != all.end(), place.group);
        QCOMPARE(int((heading->rect.left() - d.leftMargin()) / column), place.column);
        // The heading may not start above its planned top. It must start exactly there only when
        // place.above is false; otherwise it may sit lower.
        QVERIFY(heading->rect.top() >= d.topMargin() + place.top - 1e-6);
        QVERIFY(heading->rect.top() < 1000);  // every list starts on the first page
        if (!place.above) QCOMPARE(heading->rect.top(), d.topMargin() + place.top);
        // Its foods below it in ITE_COD__ order, in its column.
        double y = heading->rect.bottom() - 1e-6;
        for (const MenuFood& food : g->foods) {
            auto it = std::find_if(all.begin(), all.end(), [&](const report::PlacedItem& i) {
                return i.item.text == food.food &&
                       int((i.rect.left() - d.leftMargin()) / column) == place.column &&
                       i.rect.top() >= y;
            });
            QVERIFY2(it != all.end(), qPrintable(food.food));
            y = it->rect.top();
        }
    }
}

void TestPrintouts::noListOverlapsForAnyMenuType_data() {
    QTest::addColumn<QString>("menuType");
    for (const QString& type : kMenuTypes) QTest::newRow(type.toUtf8()) << type;
}

// Text in font size 7 that lies more than 20 below the top margin counts as list text. Each such
// rectangle must end by topMargin + kMenuFoot, and no two may overlap with positive width and
// height; rectangles that only touch at an edge pass.
void TestPrintouts::noListOverlapsForAnyMenuType() {
    QFETCH(QString, menuType);
    db::Transaction t(*f_->checker);
    const std::vector<MenuGroup> groups = readMenu(t, menuType);
    QVERIFY(!groups.empty());
    // The document is built straight from readMenu's groups, with no window involved, so every
    // type can be checked without a consultation.
    const report::Document d = menuDocument(groups, menuType, {});
    const std::vector<report::Page> pages = d.layout();
    const double foot = d.topMargin() + kMenuFoot;
    for (size_t p = 0; p < pages.size(); ++p) {
        QList<QRectF> lists;
        for (const report::PlacedItem& i : texts(pages, int(p)))
            if (i.item.font.size == 7 && i.rect.top() >= d.topMargin() + 20) lists << i.rect;
        for (int a = 0; a < lists.size(); ++a) {
            QVERIFY(lists[a].bottom() <= foot + 1e-6);
            for (int b = a + 1; b < lists.size(); ++b) {
                const QRectF overlap = lists[a].intersected(lists[b]);
                QVERIFY2(overlap.width() < 1e-6 || overlap.height() < 1e-6,
                         qPrintable(QStringLiteral("page %1").arg(p + 1)));
            }
        }
    }
}

// The apostrophe in the menu type must reach readMenu whole. Only then does it find exactly the
// inserted item, food 9001 in group 19, listed under GRUPO BRANCO, and print the type unchanged in
// the title.
void TestPrintouts::quotedMenuTypeReachesTheQueryWhole() {
    const QString type = QStringLiteral("D'ÁGUA");
    f_->exec(
        QStringLiteral("INSERT INTO REFERENCIAS_ITENS (ITE_COD__, ITE_REF__, ITE_GRU__, ITE_DES__, "
                       "ITE_POR__) VALUES (9001, 19, :N, 'PÃO DE QUEIJO', '1 UNIDADE')"),
        type);
    db::Transaction t(*f_->checker);
    const std::vector<MenuGroup> groups = readMenu(t, type);
    QCOMPARE(groups.size(), size_t(1));
    QCOMPARE(groups[0].name, QStringLiteral("GRUPO BRANCO"));
    QCOMPARE(groups[0].foods.size(), size_t(1));
    QCOMPARE(groups[0].foods[0].food, QStringLiteral("PÃO DE QUEIJO"));
    const auto items = texts(menuDocument(groups, type, {}).layout());
    QVERIFY(std::any_of(items.begin(), items.end(), [&](const report::PlacedItem& i) {
        return i.item.text == "CALYNDRA - GRUPO DE ALIMENTOS - " + type;
    }));
}

// The consultation from init has no menu type set, so the combo is empty and the click must give
// only the information box, with no file written.
void TestPrintouts::noMenuTypePrintsNothing() {
    addItem(kBreakfast, 19, 1);
    f_->open(1);
    QCOMPARE(f_->window->plano()->cboCardapio()->currentText(), QString());
    f_->window->plano()->btnImprimeCardapio()->click();
    QCOMPARE(f_->boxes.take(), QStringList{"information: Não existe um cardápio selecionado."});
    QVERIFY(reports_->files.isEmpty());
}

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
