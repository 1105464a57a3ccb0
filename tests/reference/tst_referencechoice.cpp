// Which reference window a normal-value field's button opens for the patient's
// sex and the consultation's age.
#include <QtTest>

#include "reference/referencetables.h"

class TestReferenceChoice : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void everyChoiceHasItsTable();
};

void TestReferenceChoice::choice_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("whole");
    QTest::addColumn<double>("years");
    QTest::addColumn<QString>("window");
    QTest::newRow("IMC at 17") << "txtIMCN"
                               << "M" << 17 << 17.0 << "";
    QTest::newRow("IMC at 17,9") << "txtIMCN"
                                 << "M" << 17 << 17.9 << "";
    QTest::newRow("IMC at 18") << "txtIMCN"
                               << "M" << 18 << 18.0 << "frmIMCMasculino";
    QTest::newRow("IMC at 40, F") << "txtIMCN"
                                  << "F" << 40 << 40.0 << "frmIMCFeminino";
    QTest::newRow("PT at 0") << "txtPTN"
                             << "F" << 0 << 0.0 << "frmPCTFeminino";
    QTest::newRow("CMB at 70") << "txtCMBN"
                               << "M" << 70 << 70.0 << "frmCMBMasculino";
    QTest::newRow("AMB at 9") << "txtAMBN"
                              << "F" << 9 << 9.0 << "frmAMBFeminino";
    QTest::newRow("CA at 4") << "txtCAN"
                             << "F" << 4 << 4.0 << "";
    QTest::newRow("CA at 5") << "txtCAN"
                             << "F" << 5 << 5.0 << "frmCAFeminino";
    QTest::newRow("CA at 17") << "txtCAN"
                              << "M" << 17 << 17.0 << "frmCAMasculino";
    QTest::newRow("CA at 18") << "txtCAN"
                              << "F" << 18 << 18.0 << "frmCAFemininoA";
    QTest::newRow("GEB at 18") << "txtGEBN"
                               << "M" << 18 << 18.0 << "frmGetMasculino";
    QTest::newRow("GEB at 19") << "txtGEBN"
                               << "M" << 19 << 19.0 << "";
    QTest::newRow("GEB at 0") << "txtGEBN"
                              << "F" << 0 << 0.0 << "frmGetFeminino";
    QTest::newRow("pressure at 10") << "txtPressaoN"
                                    << "M" << 10 << 10.0 << "frmPressaoMasculino";
    QTest::newRow("pressure at 18,5") << "txtPressaoN"
                                      << "F" << 18 << 18.5 << "";
    // A blank or unknown sex, or a field with no table, gives an empty name, meaning no window.
    QTest::newRow("blank sex") << "txtPTN"
                               << "" << 10 << 10.0 << "";
    QTest::newRow("other sex") << "txtCMBN"
                               << "X" << 10 << 10.0 << "";
    QTest::newRow("a field without a table") << "txtPesoN"
                                             << "M" << 10 << 10.0 << "";
}

void TestReferenceChoice::choice() {
    QFETCH(QString, field);
    QFETCH(QString, sex);
    QFETCH(int, whole);
    QFETCH(double, years);
    QFETCH(QString, window);
    QCOMPARE(reference::referenceWindowFor(field, sex, whole, years), window);
}

void TestReferenceChoice::everyChoiceHasItsTable() {
    QSet<QString> reached;
    for (const char* field :
         {"txtIMCN", "txtPTN", "txtCMBN", "txtAMBN", "txtCAN", "txtGEBN", "txtPressaoN"})
        for (const char* sex : {"M", "F"})
            for (int age : {3, 10, 18, 30}) {
                // Each age is passed as both the whole and the exact years; every name returned
                // must have a table.
                const QString name = reference::referenceWindowFor(field, sex, age, age);
                if (name.isEmpty()) continue;
                QVERIFY2(reference::referenceTable(name), qPrintable(name));
                reached.insert(name);
            }
    // 16 distinct names reached out of 16 tables means no table is left out of reach of these
    // fields.
    QCOMPARE(reached.size(), 16);
    QCOMPARE(int(reference::referenceTables().size()), 16);
}

QTEST_GUILESS_MAIN(TestReferenceChoice)
#include "tst_referencechoice.moc"
