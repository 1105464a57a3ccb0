/*
 * Drives a shown DayProfileGrid the way a user does: fields are found by object name, text is
 * entered by key clicks, and focus moves to a free-text field to run the checks made on leaving.
 * Sex and colour reach the grid through callbacks that read sex_ and colour_ when the grid
 * evaluates, while age is written into txtIdade1. Tests then read derived fields in column 1,
 * normal-range texts in the N column, and lamp labels. Message boxes go to ScriptedMessages, and
 * cleanup fails any test that left one unchecked.
 */
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "consultations/dayprofilegrid.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "scriptedmessages.h"
#include "testdb.h"

using testsupport::ScriptedMessages;

// The day-profile grid as the user types into the current consultation's column.
class TestDayProfileGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namesFollowTheRowStems();
    void weightAndHeightFillDerivedFields_data();
    void weightAndHeightFillDerivedFields();
    void armMeasuresFillMuscleCircumferenceAndArea();
    void lipidsOnlyWhileEditing();
    void numericFieldsTakeOnlyDigitsAndComma();
    void fullStopPutsTheDecimalComma_data();
    void fullStopPutsTheDecimalComma();
    void enteringANumericFieldSelectsItsText_data();
    void enteringANumericFieldSelectsItsText();
    void unreadableNumberIsRefusedOnLeaving();
    void extraFieldsFollowTheConfiguration();
    void clearingEmptiesTheGrid();

private:
    QLineEdit* field(const QString& name) const;
    void typeInto(const QString& name, const QString& text);
    void leave(const QString& name);
    void setPatient(const QString& sex, const QString& colour, const QString& age);

    std::unique_ptr<DayProfileGrid> grid_;
    std::unique_ptr<ScriptedMessages> boxes_;
    // Read by the grid through the callbacks set in init; set them before typing to get a result
    // for another patient.
    QString sex_;
    QString colour_;
};

void TestDayProfileGrid::init() {
    // The scripted boxes exist before the grid, so any message the grid raises is recorded.
    boxes_ = std::make_unique<ScriptedMessages>();
    grid_ = std::make_unique<DayProfileGrid>();
    // The lambdas capture this, so the grid sees whatever sex_ and colour_ hold when it evaluates,
    // not their values now.
    grid_->setPatientSource([this] { return sex_; }, [this] { return colour_; });
    grid_->show();
    // The grid must be exposed for the focus changes and key events the tests send.
    QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
    grid_->setEditing(true);
}

void TestDayProfileGrid::cleanup() {
    // The grid is destroyed first, so messages raised while it goes away are still counted by the
    // check.
    grid_.reset();
    const QStringList unchecked = boxes_->take();
    boxes_.reset();
    // Any message no test took fails the test, listed with | between them.
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

QLineEdit* TestDayProfileGrid::field(const QString& name) const {
    auto* f = grid_->findChild<QLineEdit*>(name);
    // A missing name aborts the whole run at once.
    if (!f) qFatal("no field %s", qPrintable(name));
    return f;
}

void TestDayProfileGrid::typeInto(const QString& name, const QString& text) {
    QLineEdit* f = field(name);
    f->setFocus();
    // Selecting first makes the typed text replace the old one. An empty text is typed as Delete
    // on that selection, so clearing also goes through key events and triggers recalculation.
    f->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(f, Qt::Key_Delete);
    } else {
        QTest::keyClicks(f, text);
    }
}

void TestDayProfileGrid::leave(const QString& name) {
    // Leaving for the blood pressure, a free-text field that evaluates nothing.
    field(name)->setFocus();
    // Moving focus away from the named field is what runs its check on leaving.
    field("txtPressao1")->setFocus();
}

void TestDayProfileGrid::setPatient(const QString& sex, const QString& colour, const QString& age) {
    sex_ = sex;
    colour_ = colour;
    // Age is set with setText, so no key events reach the grid for it.
    field("txtIdade1")->setText(age);
}

void TestDayProfileGrid::namesFollowTheRowStems() {
    for (const char* name :
         {"txtPeso1", "txtPeso4", "txtPesoN", "txtExtraM1_1", "txtExtraM4_4", "txtExtraM1_N",
          "txtCasteli1_1", "txtCasteli2_4", "txtCasteli1_N", "txtGlicemia1201", "txtGlicemia120N",
          "txtIdade1", "txtPCR3", "txtExtraE3_2"})
        QVERIFY2(grid_->findChild<QLineEdit*>(name), name);
    for (const char* name :
         {"ledPeso", "ledGlicemia120", "ledCasteli1", "ledExtraM1", "ledExtraE3", "lblDataA1",
          "lblDataA4", "lblDataM1", "lblDataM4", "lblMedida1", "lblExame3"})
        QVERIFY2(grid_->findChild<QLabel*>(name), name);
    // Age has no normal-range field.
    QVERIFY(!grid_->findChild<QLineEdit*>("txtIdadeN"));
    int lamps = 0;
    for (QLabel* l : grid_->findChildren<QLabel*>())
        if (l->objectName().startsWith("led")) {
            ++lamps;
            QVERIFY(l->isHidden());
        }
    // 37 lamp labels, all hidden before anything is typed.
    QCOMPARE(lamps, 37);
    // Column 1's typed fields take the focus by Tab; derived ones and older columns do not.
    QCOMPARE(field("txtPeso1")->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(field("txtIMC1")->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(field("txtPeso2")->focusPolicy(), Qt::ClickFocus);
    QVERIFY(field("txtPeso1")->font().bold() || field("txtPeso1")->styleSheet().contains("bold"));
    QCOMPARE(field("txtPeso1")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Normal-range fields are disabled.
    QVERIFY(!field("txtPesoN")->isEnabled());
    QVERIFY(field("txtIMCN")->findChild<QObject*>() || !field("txtIMCN")->actions().isEmpty());
    QVERIFY(field("txtGEBN")->actions().size() == 1 && field("txtPSEN")->actions().isEmpty());
}

void TestDayProfileGrid::weightAndHeightFillDerivedFields_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("resistance");
    QTest::addColumn<QString>("imc");
    QTest::addColumn<QString>("geb");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("imcNormal");
    QTest::addColumn<bool>("lamp");
    // At age 5 with no resistance there is no BMI range text, no lamp, and body fat shows 0.00.
    QTest::newRow("boy of 5") << "M"
                              << "5"
                              << "20"
                              << "110"
                              << ""
                              << "16,53"
                              << "949"
                              << "0.00"
                              << "" << false;
    QTest::newRow("boy of 10") << "M"
                               << "10"
                               << "35"
                               << "140"
                               << "600"
                               << "17,86"
                               << "1264"
                               << "14,32"
                               << "" << false;
    // A BMI of 50 / 1,7² = 17,30 is below the 19,1 a 25 range shown for a man of 30, so the lamp
    // is lit. For the woman, 68 / 2,89 = 23,53 falls inside 18,1 a 24.
    QTest::newRow("man of 30, thin") << "M"
                                     << "30"
                                     << "50"
                                     << "170"
                                     << "500"
                                     << "17,30"
                                     << "1444"
                                     << "5,73"
                                     << "19,1 a 25" << true;
    QTest::newRow("woman of 30") << "F"
                                 << "30"
                                 << "68"
                                 << "170"
                                 << ""
                                 << "23,53"
                                 << "1496"
                                 << "0.00"
                                 << "18,1 a 24" << false;
}

void TestDayProfileGrid::weightAndHeightFillDerivedFields() {
    QFETCH(QString, sex);
    QFETCH(QString, age);
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(QString, resistance);
    QFETCH(QString, imc);
    QFETCH(QString, geb);
    QFETCH(QString, fat);
    QFETCH(QString, imcNormal);
    QFETCH(bool, lamp);
    setPatient(sex, "BRANCO", age);
    // Resistance is typed first, so body fat is computed as soon as weight and height arrive.
    if (!resistance.isEmpty()) typeInto("txtRes1", resistance);
    typeInto("txtPeso1", weight);
    typeInto("txtAltura1", height);
    QCOMPARE(field("txtIMC1")->text(), imc);
    QCOMPARE(field("txtGEB1")->text(), geb);
    QCOMPARE(field("txtGorR1")->text(), fat);
    QCOMPARE(field("txtIMCN")->text(), imcNormal);
    QCOMPARE(grid_->lamp("txtIMC")->isVisible(), lamp);
    // Clearing the height keeps the last index.
    typeInto("txtAltura1", "");
    QCOMPARE(field("txtIMC1")->text(), imc);
    // Body fat from resistance needs the height, so it goes back to 0.00 while the BMI stays.
    QCOMPARE(field("txtGorR1")->text(), QStringLiteral("0.00"));
}

void TestDayProfileGrid::armMeasuresFillMuscleCircumferenceAndArea() {
    setPatient("M", "BRANCO", "10");
    typeInto("txtPB1", "20");
    typeInto("txtPT1", "10");
    // The same arm values as in the calculation tests give CMB 169 and AMB 2274. CMB is below the
    // < 221 limit, so its lamp stays off.
    QCOMPARE(field("txtCMB1")->text(), QStringLiteral("169"));
    QCOMPARE(field("txtAMB1")->text(), QStringLiteral("2274"));
    QCOMPARE(field("txtCMBN")->text(), QStringLiteral("< 221"));
    QVERIFY(!grid_->lamp("txtCMB")->isVisible());
    QCOMPARE(field("txtAMBN")->text().left(2), QStringLiteral("< "));
    leave("txtPT1");
    // The PT normal text and lamp are filled only on leaving the field.
    QCOMPARE(field("txtPTN")->text(), QStringLiteral("< 18"));
    QVERIFY(!grid_->lamp("txtPT")->isVisible());
    // A thick skinfold: lit PT lamp, and the circumference shrinks with it.
    typeInto("txtPT1", "19");
    leave("txtPT1");
    QVERIFY(grid_->lamp("txtPT")->isVisible());
    // The thicker skinfold also lowers the circumference, from 169 to 140.
    QCOMPARE(field("txtCMB1")->text(), QStringLiteral("140"));
    // A wide arm: CMB above its limit lights its lamp as it changes.
    typeInto("txtPB1", "30");
    // CMB 240 is above 221, and its lamp lights while typing, with no need to leave the field.
    QCOMPARE(field("txtCMB1")->text(), QStringLiteral("240"));
    QVERIFY(grid_->lamp("txtCMB")->isVisible());
    QCOMPARE(field("txtGorP1")->text(), QStringLiteral("0.00"));  // no subscapular skinfold yet
    typeInto("txtPSE1", "8");
    // With PSE 8 the skinfold sum is 19 + 8 = 27 for a white boy of 10, giving 25,14.
    QCOMPARE(field("txtGorP1")->text(), QStringLiteral("25,14"));
}

void TestDayProfileGrid::lipidsOnlyWhileEditing() {
    setPatient("M", "BRANCO", "30");
    // Outside editing, fields are read-only and setText recomputes nothing.
    grid_->setEditing(false);
    field("txtColesterol1")->setText("180");
    field("txtHDL1")->setText("50");
    field("txtTrigli1")->setText("100");
    QCOMPARE(field("txtLDL1")->text(), QString());
    QCOMPARE(field("txtCasteli1_1")->text(), QString());
    QVERIFY(field("txtColesterol1")->isReadOnly());

    grid_->setEditing(true);
    QVERIFY(!field("txtColesterol1")->isReadOnly());
    QVERIFY(field("txtLDL1")->isReadOnly());
    // Retyping the triglycerides runs the calculation over all three values now held. LDL 110,00
    // is above the < 100 limit, so its lamp is lit.
    typeInto("txtTrigli1", "100");
    QCOMPARE(field("txtLDL1")->text(), QStringLiteral("110,00"));
    QCOMPARE(field("txtCasteli1_1")->text(), QStringLiteral("3,60"));
    QCOMPARE(field("txtCasteli2_1")->text(), QStringLiteral("2,20"));
    QCOMPARE(field("txtLDLN")->text(), QStringLiteral("< 100"));
    QVERIFY(grid_->lamp("txtLDL")->isVisible());
    typeInto("txtTrigli1", "");
    QCOMPARE(field("txtLDL1")->text(), QStringLiteral("0.00"));
    QCOMPARE(field("txtCasteli2_1")->text(), QStringLiteral("0.00"));
    // Castelli 1 needs only the total and HDL, so it keeps 3,60.
    QCOMPARE(field("txtCasteli1_1")->text(), QStringLiteral("3,60"));
}

void TestDayProfileGrid::numericFieldsTakeOnlyDigitsAndComma() {
    // Letters are dropped as they are typed, while the free-text blood pressure keeps its slash.
    typeInto("txtPeso1", "2a0,5x");
    QCOMPARE(field("txtPeso1")->text(), QStringLiteral("20,5"));
    typeInto("txtPressao1", "12/8");
    QCOMPARE(field("txtPressao1")->text(), QStringLiteral("12/8"));
    QTest::keyClick(field("txtPeso1"), Qt::Key_Backspace);
    // Backspace works normally on the numeric field.
    QCOMPARE(field("txtPeso1")->text(), QStringLiteral("20,"));
}

void TestDayProfileGrid::fullStopPutsTheDecimalComma_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("typed full stop") << Qt::KeyboardModifiers(Qt::NoModifier);
    // Both the main full stop and the keypad one must produce the comma.
    QTest::newRow("numeric keypad") << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

// "45.5" is 45,5 kg (never 455): the BMI is computed from 45,5.
void TestDayProfileGrid::fullStopPutsTheDecimalComma() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    setPatient("F", "BRANCO", "30");
    typeInto("txtAltura1", "160");
    QLineEdit* weight = field("txtPeso1");
    weight->setFocus();
    weight->selectAll();
    QTest::keyClicks(weight, "45", modifiers);
    QTest::keyClick(weight, Qt::Key_Period, modifiers);
    QTest::keyClicks(weight, "5", modifiers);
    QCOMPARE(weight->text(), QStringLiteral("45,5"));
    // 45,5 / 1,6² = 17,77.
    QCOMPARE(field("txtIMC1")->text(), QStringLiteral("17,77"));
}

void TestDayProfileGrid::enteringANumericFieldSelectsItsText_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Tab") << false;
    QTest::newRow("click") << true;
}

// A field holding "0" entered and typed "32" holds 32, not 320.
void TestDayProfileGrid::enteringANumericFieldSelectsItsText() {
    QFETCH(bool, byMouse);
    QLineEdit* weight = field("txtPeso1");
    QLineEdit* height = field("txtAltura1");
    weight->setText("0");
    height->setText("0");
    weight->setFocus(Qt::OtherFocusReason);
    // The weight field is left with no selection; the height field must gain one on entry.
    weight->deselect();
    if (byMouse) {
        QTest::mouseClick(height, Qt::LeftButton, Qt::NoModifier, height->rect().center());
    } else {
        QTest::keyClick(weight, Qt::Key_Tab);
    }
    // Both Tab and a click must put the focus on the height field, whose whole text is then
    // replaced.
    QCOMPARE(QApplication::focusWidget(), height);
    QTest::keyClicks(height, "32");
    QCOMPARE(height->text(), QStringLiteral("32"));
}

void TestDayProfileGrid::unreadableNumberIsRefusedOnLeaving() {
    setPatient("F", "BRANCO", "8");
    typeInto("txtGlicemia1", "12,,5");
    leave("txtGlicemia1");
    // The refusal is one information box with exactly this text.
    QCOMPARE(boxes_->take(), QStringList{"information: O Valor Informado é Inválido."});
    // Focus comes back to the refused field, possibly only after the event loop runs, so the
    // comparison is retried.
    QTRY_COMPARE(QApplication::focusWidget(), field("txtGlicemia1"));
    QCOMPARE(field("txtGlicemia1")->text(), QStringLiteral("12,,5"));
    // The unreadable text stays, and no normal range is evaluated.
    QCOMPARE(field("txtGlicemiaN")->text(), QString());  // not evaluated
    typeInto("txtGlicemia1", "130");
    leave("txtGlicemia1");
    QVERIFY(boxes_->take().isEmpty());
    // 130 is accepted, checked against the < 100 range shown for this 8-year-old girl, and lights
    // the lamp.
    QCOMPARE(field("txtGlicemiaN")->text(), QStringLiteral("< 100"));
    QVERIFY(grid_->lamp("txtGlicemia")->isVisible());
}

void TestDayProfileGrid::extraFieldsFollowTheConfiguration() {
    testsupport::TestDatabase database;
    auto connection = database.connection();
    db::Transaction transaction(*connection);
    db::Query q(transaction);
    q.setSql(
        "UPDATE CONFIG_RELATORIOS SET CRE_E2A_U = '1', CRE_E2A_N = 'CINTURA', CRE_E3A_N = "
        "'QUADRIL', "
        "CRE_E1E_U = ' ', CRE_E1E_N = 'VITAMINA D'");
    q.exec();
    // The update is not committed; the grid reads it through the same transaction it is given
    // here.
    grid_->ConfiguraCampoExtra(transaction);
    const QStringList labels = {"lblMedida1", "lblMedida2", "lblMedida3", "lblMedida4",
                                "lblExame1",  "lblExame2",  "lblExame3"};
    // Only measure 2, whose _U column is '1', shows its _N caption. QUADRIL without a _U value,
    // and exam 1 with a blank _U, keep the default captions.
    const QStringList captions = {"Extra 01", "CINTURA",  "Extra 03", "Extra 04",
                                  "Extra 01", "Extra 02", "Extra 03"};
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(grid_->findChild<QLabel*>(labels[i])->text(), captions[i]);
    // Each of the four columns follows the configuration: measure 2 enabled, measure 1 and exam 1
    // disabled.
    for (int column = 1; column <= 4; ++column) {
        QCOMPARE(field(QString("txtExtraM2_%1").arg(column))->isEnabled(), true);
        QCOMPARE(field(QString("txtExtraM1_%1").arg(column))->isEnabled(), false);
        QCOMPARE(field(QString("txtExtraE1_%1").arg(column))->isEnabled(), false);
    }
    QVERIFY(!field("txtExtraM2_1")->isReadOnly());
    grid_->setEditing(false);
    // An enabled extra field still turns read-only when editing stops, and a disabled one stays
    // disabled.
    QVERIFY(field("txtExtraM2_1")->isReadOnly());
    QVERIFY(!field("txtExtraM1_1")->isEnabled());
}

void TestDayProfileGrid::clearingEmptiesTheGrid() {
    setPatient("F", "BRANCO", "30");
    typeInto("txtPeso1", "50");
    typeInto("txtAltura1", "170");
    // An older column and two date labels are also filled, so clearing is checked beyond column 1.
    field("txtPeso3")->setText("48");
    grid_->dateLabel(false, 1)->setText("13/12/2026");
    grid_->dateLabel(true, 4)->setText("01/01/2026");
    QVERIFY(grid_->lamp("txtIMC")->isVisible());
    // Clearing must empty every line edit, normal-range texts included, hide every lamp and empty
    // the date labels.
    grid_->LimpaConsulta();
    for (QLineEdit* f : grid_->findChildren<QLineEdit*>())
        QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
    for (QLabel* l : grid_->findChildren<QLabel*>())
        if (l->objectName().startsWith("led")) QVERIFY(l->isHidden());
    QCOMPARE(grid_->dateLabel(false, 1)->text(), QString());
    QCOMPARE(grid_->dateLabel(true, 4)->text(), QString());
}

QTEST_MAIN(TestDayProfileGrid)
#include "tst_dayprofilegrid.moc"
