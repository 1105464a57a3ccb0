// The reference buttons of the day profile open the window of the measure for the
// patient's sex and the current consultation's age, or nothing.
#include <QAction>

#include "consultations/dayprofilegrid.h"
#include "modalscript.h"
#include "patientfixture.h"
#include "reference/referencewindow.h"

using patienttest::Fixture;

class TestReferenceButtons : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // Each row gives four things: the patient's sex, the consultation's age, the field whose
    // button is pressed, and the object name of the dialog expected, or empty when no dialog may
    // open. The pairs at ages 17/18, 4/5/18 and 18/19 show where a button starts, changes or stops
    // opening a window.
    void button_data();
    void button();
    void voltarChangesNothing();
    void energyWindowIsTheSameInstance();

private:
    void openPatient(const QString& sex, int age);
    void press(const QString& normalField);
    std::unique_ptr<Fixture> f_;
};

void TestReferenceButtons::init() {
    f_ = std::make_unique<Fixture>();
}

void TestReferenceButtons::cleanup() {
    const QStringList boxes = f_->boxes.take();
    f_.reset();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
}

// Inserts patient 1 and consultation 1, whose CON_IDA__ is the given age. A blank sex still stores
// F. The window's combo is then cleared, so only the screen shows no sex.
void TestReferenceButtons::openPatient(const QString& sex, int age) {
    f_->exec(QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                            "PAC_COR__, PAC_NAS__) VALUES (1, '01/10/2020', 'ANA', '%1', "
                            "'BRANCO', '03/15/2000')")
                 .arg(sex.isEmpty() ? QStringLiteral("F") : sex));
    f_->exec(QStringLiteral("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, "
                            "CON_PES__) VALUES (1, 1, '11/02/2026', %1, 60)")
                 .arg(age));
    f_->open(1);
    if (sex.isEmpty()) static_cast<PickList*>(f_->combo("cboSexo"))->setValue(QString());
    QCOMPARE(f_->combo("cboSexo")->currentText(), sex);
    QCOMPARE(f_->window->grade()->value("txtIdade", 1)->text(), QString::number(age));
}

// Clicks the button inside a normal-value field.
void TestReferenceButtons::press(const QString& normalField) {
    QLineEdit* field = f_->edit(qPrintable(normalField));
    QVERIFY(field);
    auto* action = field->findChild<QAction*>(normalField + "Button");
    QVERIFY(action);
    action->trigger();
}

void TestReferenceButtons::button_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("window");
    QTest::newRow("IMC at 17") << "M" << 17 << "txtIMCN"
                               << "";
    QTest::newRow("IMC at 18") << "M" << 18 << "txtIMCN"
                               << "frmIMCMasculino";
    QTest::newRow("PT") << "F" << 9 << "txtPTN"
                        << "frmPCTFeminino";
    QTest::newRow("CMB") << "M" << 30 << "txtCMBN"
                         << "frmCMBMasculino";
    QTest::newRow("AMB") << "F" << 18 << "txtAMBN"
                         << "frmAMBFeminino";
    QTest::newRow("CA at 4") << "F" << 4 << "txtCAN"
                             << "";
    QTest::newRow("CA at 5") << "F" << 5 << "txtCAN"
                             << "frmCAFeminino";
    QTest::newRow("CA at 18") << "F" << 18 << "txtCAN"
                              << "frmCAFemininoA";
    QTest::newRow("GEB at 18") << "M" << 18 << "txtGEBN"
                               << "frmGetMasculino";
    QTest::newRow("GEB at 19") << "M" << 19 << "txtGEBN"
                               << "";
    QTest::newRow("pressure") << "F" << 12 << "txtPressaoN"
                              << "frmPressaoFeminino";
    QTest::newRow("blank sex") << "" << 12 << "txtPTN"
                               << "";
}

void TestReferenceButtons::button() {
    QFETCH(QString, sex);
    QFETCH(int, age);
    QFETCH(QString, field);
    QFETCH(QString, window);
    openPatient(sex, age);
    testsupport::ModalScript modals;
    QString shownTitle;
    // When no window is expected, nothing is scripted, so any dialog that opens lands in
    // unexpected() and fails the test.
    if (!window.isEmpty())
        modals.expect(window, [&](QDialog& d) {
            shownTitle = d.windowTitle();
            d.close();
            return int(QDialog::Rejected);
        });
    press(field);
    QVERIFY2(modals.unexpected().isEmpty(), qPrintable(modals.unexpected().join('|')));
    QCOMPARE(modals.pending(), 0);
    // The dialog's title must be the caption of the reference table registered under the same
    // object name.
    if (!window.isEmpty()) QCOMPARE(shownTitle, reference::referenceTable(window)->caption);
}

// Leaving the reference dialog through btnSair must leave the window as it was. It is not editing,
// it can close, the weight is unchanged and consultation 1 is still current. QTRY_VERIFY waits
// until the dialog object has been destroyed.
void TestReferenceButtons::voltarChangesNothing() {
    openPatient("M", 10);
    const QString before = f_->window->grade()->value("txtPeso", 1)->text();
    testsupport::ModalScript modals;
    QPointer<QDialog> shown;
    modals.expect("frmPCTMasculino", [&](QDialog& d) {
        shown = &d;
        QTest::mouseClick(d.findChild<QPushButton*>("btnSair"), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    press("txtPTN");
    QCOMPARE(modals.pending(), 0);
    QTRY_VERIFY(shown.isNull());
    QVERIFY(f_->window->podeFechar());
    QVERIFY(!f_->window->grade()->editing());
    QCOMPARE(f_->window->grade()->value("txtPeso", 1)->text(), before);
    QCOMPARE(f_->window->consultaAtual(), qint64(1));
}

void TestReferenceButtons::energyWindowIsTheSameInstance() {
    openPatient("F", 8);
    testsupport::ModalScript modals;
    QList<QDialog*> shown;
    for (int i = 0; i < 2; ++i)
        modals.expect("frmGetFeminino", [&](QDialog& d) {
            shown.append(&d);
            d.close();
            return int(QDialog::Rejected);
        });
    press("txtGEBN");
    // Deferred deletions are flushed between the two presses, so the second press cannot find a
    // dialog that was queued for deletion. The same pointer both times then shows that the second
    // press reuses the first instance.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    press("txtGEBN");
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], shown[1]);
    QVERIFY(shown[0]->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

QTEST_MAIN(TestReferenceButtons)
#include "tst_referencebuttons.moc"
