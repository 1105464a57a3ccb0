// The sixteen reference-table windows, built from their descriptions and read
// back from the real window's labels.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "modalscript.h"
#include "reference/referencewindow.h"

namespace {

// The texts of a row of the window, one per column (a spanned cell once).
QStringList rowTexts(const ReferenceTableWindow& window, int row) {
    // A spanned cell's label is returned for every column it covers, so a label equal to the
    // previous one is skipped; a null label adds nothing.
    QStringList texts;
    QLabel* previous = nullptr;
    for (int c = 0; c < window.table().columns; ++c) {
        QLabel* label = window.cellLabel(row, c);
        if (label && label != previous) texts.append(label->text());
        previous = label;
    }
    return texts;
}

QColor textColour(QLabel* label) {
    // Text colour as held in the label's palette under the WindowText role.
    return label->palette().color(QPalette::WindowText);
}

// Heading background and the ordinary colour of data text.
const QColor kBrown(115, 78, 36);

}  // namespace

class TestReferenceWindows : public QObject {
    Q_OBJECT
private slots:
    void window_data();
    void window();
    void maleAndFemaleShareLayout();
    void chosenCellIsMarked();
    void btnSairClosesAndDestroys();
    void keptWindowIsTheSameInstance();
};

void TestReferenceWindows::window_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");         // text of the cell at the top right ("" none)
    QTest::addColumn<QStringList>("headings");  // the last heading row
    QTest::addColumn<int>("dataRows");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("last");
    QTest::addColumn<int>("limitColumn");  // -1: none; -2: the row "NORMAL"
    QTest::addColumn<bool>("kept");

    // Age column followed by the seven percentiles of the skinfold and arm tables.
    const QStringList pct = {"IDADE", "5", "10", "25", "50", "75", "90", "95"};
    // The body-mass index windows check no heading row, and their limit is the row whose cells
    // include NORMAL (-2).
    QTest::newRow("IMC M") << "frmIMCMasculino"
                           << "Tabela de Referência do IMC para homens"
                           << "IMC MASCULINO" << QStringList() << 5
                           << QStringList{"ABAIXO DE 19", "BAIXO PESO"}
                           << QStringList{"ACIMA DE 40,1", "OBESIDADE MÓRBIDA"} << -2 << false;
    QTest::newRow("IMC F") << "frmIMCFeminino"
                           << "Tabela de Referência do IMC para mulheres"
                           << "IMC FEMININO" << QStringList() << 5
                           << QStringList{"ABAIXO DE 18", "BAIXO PESO"}
                           << QStringList{"ACIMA DE 40,1", "OBESIDADE MÓRBIDA"} << -2 << false;
    // limitColumn 6 is the "90" column of pct; the arm tables use 7, the "95" column, and the
    // child abdominal tables 3, their "90" column.
    QTest::newRow("PCT M") << "frmPCTMasculino"
                           << "Percentil para Pregas Cutâneas do Tríceps  Masculino"
                           << "PERCENTIL PARA PREGA CUTÂNEA DO TRÍCEPS (MM)" << pct << 24
                           << QStringList{"1,0  -  1,9", "6", "7", "8", "10", "12", "14", "16"}
                           << QStringList{"ACIMA DE 65,0", "4", "6", "8", "11", "15", "19", "22"}
                           << 6 << false;
    QTest::newRow("PCT F") << "frmPCTFeminino"
                           << "Percentil para Pregas Cutâneas do Tríceps  Feminino"
                           << "PERCENTIL PARA PREGA CUTÂNEA DO TRÍCEPS (MM)" << pct << 24
                           << QStringList{"1,0  -  1,9", "6", "7", "8", "10", "12", "14", "16"}
                           << QStringList{"ACIMA DE 65,0", "12", "14", "18", "24", "29", "34", "36"}
                           << 6 << false;
    QTest::newRow("CMB M") << "frmCMBMasculino"
                           << "Percentil para Circunferência Muscular do Braço Masculino"
                           << "PERCENTIL PARA CIRCUN. MUSCULAR DO BRAÇO (MM)" << pct << 24
                           << QStringList{"1,0  -  1,9", "110", "113", "119",
                                          "127",         "135", "144", "147"}
                           << QStringList{"ACIMA DE 65,0", "223", "235", "251",
                                          "268",           "284", "298", "306"}
                           << 7 << false;
    QTest::newRow("CMB F") << "frmCMBFeminino"
                           << "Percentil para Circunferência Muscular do Braço Feminino"
                           << "PERCENTIL PARA CIRCUN. MUSCULAR DO BRAÇO (MM)" << pct << 24
                           << QStringList{"1,0  -  1,9", "105", "111", "117",
                                          "124",         "132", "139", "143"}
                           << QStringList{"ACIMA DE 65,0", "185", "195", "208",
                                          "225",           "244", "264", "279"}
                           << 7 << false;
    QTest::newRow("AMB M") << "frmAMBMasculino"
                           << "Percentil para Área Muscular do Braço Masculino"
                           << "PERCENTIL PARA ÁREA MUSCULAR DO BRAÇO (MM2)" << pct << 24
                           << QStringList{"1,0  -  1,9", "956",  "1014", "1133",
                                          "1278",        "1447", "1644", "1720"}
                           << QStringList{"ACIMA DE 65,0", "3973", "4411", "5031",
                                          "5716",          "6432", "7074", "7453"}
                           << 7 << false;
    QTest::newRow("AMB F") << "frmAMBFeminino"
                           << "Percentil para Área Muscular do Braço Feminino"
                           << "PERCENTIL PARA ÁREA MUSCULAR DO BRAÇO (MM2)" << pct << 24
                           << QStringList{"1,0  -  1,9", "885",  "973",  "1084",
                                          "1221",        "1378", "1535", "1621"}
                           << QStringList{"ACIMA DE 65,0", "2737", "3018", "3444",
                                          "4019",          "4739", "5566", "6214"}
                           << 7 << false;
    QTest::newRow("CA M") << "frmCAMasculino"
                          << "Percentil para Circunferência Abdominal Masculino"
                          << "PERCENTIL PARA CIRCUNFERÊNCIA ABDOMINAL (CM)"
                          << QStringList{"IDADE", "n", "50", "90"} << 13
                          << QStringList{"5", "28", "52", "59"}
                          << QStringList{"17", "22", "79", "90"} << 3 << false;
    QTest::newRow("CA F") << "frmCAFeminino"
                          << "Percentil para Circunferência Abdominal Feminino"
                          << "PERCENTIL PARA CIRCUNFERÊNCIA ABDOMINAL (CM)"
                          << QStringList{"IDADE", "n", "50", "90"} << 13
                          << QStringList{"5", "34", "51", "57"}
                          << QStringList{"17", "42", "66", "86"} << 3 << false;
    // The adult abdominal tables mark no limit.
    QTest::newRow("CA adult M") << "frmCAMasculinoA"
                                << "Percentil para Circunferência Abdominal Masculino"
                                << "PERCENTIL PARA CIRCUNFERÊNCIA ABDOMINAL (CM)"
                                << QStringList{"CIRCUNFERÊNCIA", "SITUAÇÃO"} << 3
                                << QStringList{"MENOR QUE 94", "NORMAL"}
                                << QStringList{"MAIOR QUE 103,1", "ALTO RISCO"} << -1 << false;
    QTest::newRow("CA adult F") << "frmCAFemininoA"
                                << "Percentil para Circunferência Abdominal Feminino"
                                << "PERCENTIL PARA CIRCUNFERÊNCIA ABDOMINAL (CM)"
                                << QStringList{"CIRCUNFERÊNCIA", "SITUAÇÃO"} << 3
                                << QStringList{"MENOR QUE 80", "NORMAL"}
                                << QStringList{"MAIOR QUE 88,1", "ALTO RISCO"} << -1 << false;
    const QStringList energy = {"(ANOS)",      "(KG)",  "(M)",        "SEDENTÁRIO",
                                "POUCO ATIVO", "ATIVO", "MUITO ATIVO"};
    // These four rows are kept windows (last column true), whose window behaviour differs as
    // checked at the end of window().
    QTest::newRow("Get M")
        << "frmGetMasculino"
        << "Calyndra - Gasto Energético Total em Crianças e Adolecentes do sexo Masculino"
        << "NECESSIDADE ENERGÉTICA ESTIMADA (KCAL/DIA)" << energy << 16
        << QStringList{"3", "14,3", "0,95", "1162", "1324", "1485", "1683"}
        << QStringList{"18", "67,2", "1,76", "2383", "2823", "3263", "3804"} << -1 << true;
    QTest::newRow("Get F")
        << "frmGetFeminino"
        << "Calyndra - Gasto Energético Total em Crianças e Adolecentes do sexo Feminino"
        << "NECESSIDADE ENERGÉTICA ESTIMADA (KCAL/DIA)" << energy << 16
        << QStringList{"3", "13,9", "0,94", "1080", "1243", "1395", "1649"}
        << QStringList{"18", "56,2", "1,63", "1690", "2024", "2336", "2858"} << -1 << true;
    const QStringList pressure = {"IDADE (ANOS)", "ESTATURA (CM)", "PERCENTIL 90", "PERCENTIL 95"};
    QTest::newRow("Pressao M")
        << "frmPressaoMasculino"
        << "Calyndra - Pressão Arterial em Crianças e Adolecentes do Sexo Masculino"
        << "PRESSÃO ARTERIAL (mmHg)" << pressure << 14
        << QStringList{"1", "50 th  (76)", " 98 / 53", "102 / 57"}
        << QStringList{"17", "75 th  (180)", "134 / 84", "138 / 88"} << -1 << true;
    QTest::newRow("Pressao F")
        << "frmPressaoFeminino"
        << "Calyndra - Pressão Arterial em Crianças e Adolecentes do Sexo Feminino"
        << "PRESSÃO ARTERIAL (mmHg)" << pressure << 14
        << QStringList{"1", "50 th  (74)", "100 / 54", "104 / 58"}
        << QStringList{"17", "75 th  (167)", "126 / 81", "130 / 85"} << -1 << true;
}

void TestReferenceWindows::window() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    QFETCH(int, dataRows);
    QFETCH(QStringList, first);
    QFETCH(QStringList, last);
    QFETCH(int, limitColumn);
    QFETCH(bool, kept);

    const reference::ReferenceTable* table = reference::referenceTable(name);
    QVERIFY(table);
    ReferenceTableWindow window(*table);
    QCOMPARE(window.objectName(), name);
    QCOMPARE(window.windowTitle(), caption);
    // The cell at row 0, last column, holds the title; the two adult body-mass index tables use it
    // to name the sex.
    QCOMPARE(window.cellLabel(0, table->columns - 1)->text(), title);
    const int firstData = table->firstDataRow;
    // The last heading row is the one just above the first data row; it is skipped when no
    // headings are given.
    if (!headings.isEmpty()) QCOMPARE(rowTexts(window, firstData - 1), headings);
    QCOMPARE(table->dataRows(), dataRows);
    QCOMPARE(rowTexts(window, firstData), first);
    QCOMPARE(rowTexts(window, table->rows - 1), last);

    // Headings brown with white text; data beige with brown text but the limit.
    QLabel* heading = window.cellLabel(0, table->columns - 1);
    QCOMPARE(heading->palette().color(QPalette::Window), kBrown);
    QCOMPARE(textColour(heading), QColor(Qt::white));
    QVERIFY(heading->font().bold());
    // Every data cell has a label with a beige background and brown text, except the limit cells,
    // which are black: the limit column, or with -2 every cell of a row containing NORMAL.
    for (int r = firstData; r < table->rows; ++r) {
        for (int c = 0; c < table->columns; ++c) {
            QLabel* cell = window.cellLabel(r, c);
            QVERIFY(cell);
            QCOMPARE(cell->palette().color(QPalette::Window), QColor(247, 239, 230));
            const bool limit =
                c == limitColumn || (limitColumn == -2 && rowTexts(window, r).contains("NORMAL"));
            QCOMPARE(textColour(cell), limit ? QColor(Qt::black) : kBrown);
        }
    }
    // A kept window has no btnSair, stays on top, has a close button and survives closing; every
    // other window has btnSair and is deleted when closed.
    QCOMPARE(window.findChild<QPushButton*>("btnSair") != nullptr, !kept);
    if (!kept)
        QCOMPARE(window.findChild<QPushButton*>("btnSair")->text(),
                 QStringLiteral("Voltar ao Peril do Dia"));
    QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), kept);
    QCOMPARE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint), kept);
    QCOMPARE(window.testAttribute(Qt::WA_DeleteOnClose), !kept);
    // Fixed size: minimum equals maximum, and it has to fit within 1024 by 728.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.width() <= 1024 && window.height() <= 728);
}

void TestReferenceWindows::maleAndFemaleShareLayout() {
    for (const char* stem : {"IMC", "PCT", "CMB", "AMB", "CA", "Get", "Pressao"}) {
        const auto* male = reference::referenceTable(QString("frm") + stem + "Masculino");
        const auto* female = reference::referenceTable(QString("frm") + stem + "Feminino");
        ReferenceTableWindow m(*male), f(*female);
        QCOMPARE(m.size(), f.size());
        QCOMPARE(male->rows, female->rows);
        // Headings alike; the body-mass index title names the sex.
        const bool imc = QLatin1String(stem) == QLatin1String("IMC");
        // The IMC pair starts at row 1 because row 0 holds its sex-specific title.
        for (int r = imc ? 1 : 0; r < male->firstDataRow; ++r)
            QCOMPARE(rowTexts(m, r), rowTexts(f, r));
        if (!imc) {  // the body-mass index windows differ in their ranges
            for (int r = male->firstDataRow; r < male->rows; ++r)
                QCOMPARE(m.cellLabel(r, 0)->text(), f.cellLabel(r, 0)->text());
        }
        // Captions may differ only in their last word, the sex; section(' ', 0, -2) drops that
        // word.
        QCOMPARE(m.windowTitle().section(' ', 0, -2), f.windowTitle().section(' ', 0, -2));
    }
}

void TestReferenceWindows::chosenCellIsMarked() {
    const auto* table = reference::referenceTable("frmAMBFeminino");
    int chosen = 0;
    // Exactly one cell among all tables is marked chosen: 2538 in frmAMBFeminino, in row 18,0 -
    // 18,9 under heading 10.
    for (const reference::TableCell& cell : table->cells) {
        if (!cell.chosen) continue;
        ++chosen;
        QCOMPARE(cell.text, QStringLiteral("2538"));
        QCOMPARE(table->cell(cell.row, 0)->text, QStringLiteral("18,0  -  18,9"));
        QCOMPARE(table->cell(table->firstDataRow - 1, cell.column)->text, QStringLiteral("10"));
        // It lies between that row's 5th and 25th percentile.
        QCOMPARE(table->cell(cell.row, cell.column - 1)->text, QStringLiteral("2398"));
        QCOMPARE(table->cell(cell.row, cell.column + 1)->text, QStringLiteral("2917"));
    }
    QCOMPARE(chosen, 1);
    for (const auto& t : reference::referenceTables())
        if (t.objectName != "frmAMBFeminino")
            for (const auto& cell : t.cells) QVERIFY(!cell.chosen);
}

void TestReferenceWindows::btnSairClosesAndDestroys() {
    QWidget parent;
    testsupport::ModalScript modals;
    // ModalScript answers the window when it is shown modally: the script clicks btnSair and
    // returns Rejected.
    modals.expect("frmPCTMasculino", [](QDialog& d) {
        d.findChild<QPushButton*>("btnSair")->click();
        return int(QDialog::Rejected);
    });
    // btnSair closes the window and WA_DeleteOnClose deletes it later, so the guarded pointer
    // turns null once deferred deletion runs, which QTRY_VERIFY waits for.
    QPointer<ReferenceTableWindow> window = openReferenceWindow("frmPCTMasculino", &parent);
    QVERIFY(modals.unexpected().isEmpty());
    QCOMPARE(modals.pending(), 0);
    QTRY_VERIFY(window.isNull());
    // Once destroyed, the window is no longer listed as an open instance.
    QVERIFY(!referenceWindowInstance("frmPCTMasculino"));
}

void TestReferenceWindows::keptWindowIsTheSameInstance() {
    QWidget parent;
    testsupport::ModalScript modals;
    QDialog* seen[2] = {nullptr, nullptr};
    // Two expectations for the same window, each recording which dialog was shown that time.
    for (int i = 0; i < 2; ++i)
        modals.expect("frmGetFeminino", [&seen, i](QDialog& d) {
            seen[i] = &d;
            // Closing hides a kept window, since it lacks WA_DeleteOnClose.
            d.close();
            return int(QDialog::Rejected);
        });
    openReferenceWindow("frmGetFeminino", &parent);
    // Deferred deletions are flushed before reopening, so a window deleted on close would already
    // be gone; getting the same pointer both times shows it was kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openReferenceWindow("frmGetFeminino", &parent);
    QVERIFY(seen[0]);
    QCOMPARE(seen[0], seen[1]);
    QCOMPARE(referenceWindowInstance("frmGetFeminino"), seen[0]);
    // Closed again by the script, the kept instance stays alive but hidden.
    QVERIFY(!seen[1]->isVisible());
}

QTEST_MAIN(TestReferenceWindows)
#include "tst_referencewindows.moc"
