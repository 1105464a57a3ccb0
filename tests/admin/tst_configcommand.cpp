/*
 * Drives the main window's settings command through its Ctrl+F shortcut, against a test database
 * whose path is first written to the user settings. After a search is typed, the shortcut opens
 * TfrmConfig under ModalScript, which closes it with btnSair. The test then expects the search box
 * to be focused and empty, and the patient list unchanged even though a row was committed while
 * the dialog was open.
 */
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QtTest>

#include "app/frmmenu.h"
#include "app/settings.h"
#include "db/query.h"
#include "modalscript.h"
#include "scriptedmessages.h"
#include "testdb.h"

// The main window's "Configurações" command.
class TestConfigCommand : public QObject {
    Q_OBJECT
private slots:
    void ctrlFOpensTheWindowThenEmptiesTheSearch();
};

void TestConfigCommand::ctrlFOpensTheWindowThenEmptiesTheSearch() {
    // Wipes the per-user settings so that only the values written in this test are present.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
    testsupport::TestDatabase database;
    testsupport::ScriptedMessages boxes;
    GravaRegistro(kChaveRegistro, true, database.path(), "CaminhoBD");
    auto seeder = database.connection();
    const auto addPatient = [&](int code, const QString& name) {
        db::Transaction t(*seeder);
        db::Query q(t);
        q.setSql(
            "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
            "VALUES (:C, CAST('TODAY' AS DATE), :N, 'F', 'BRANCO')");
        q.param("C").setInteger(code);
        q.param("N").setText(name);
        q.exec();
        t.commit();
    };
    addPatient(1, "ANA");

    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    auto* txtBusca = menu.findChild<QLineEdit*>("txtBusca");
    auto* actConfig = menu.findChild<QAction*>("actConfig");
    QVERIFY(actConfig->isEnabled());
    QCOMPARE(actConfig->shortcut(), QKeySequence("Ctrl+F"));
    QTest::keyClicks(txtBusca, "AN");

    testsupport::ModalScript modals;
    modals.expect("TfrmConfig", [&](QDialog& window) {
        // Another station adds a patient meanwhile: the list is not read again.
        addPatient(2, "BEATRIZ");
        window.findChild<QPushButton*>("btnSair")->click();
        return int(window.result());
    });
    // Sent to the menu window itself, so the test covers the key reaching the action bound above.
    QTest::keyClick(&menu, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(modals.pending(), 0);
    QVERIFY(modals.unexpected().isEmpty());
    QCOMPARE(QApplication::focusWidget(), txtBusca);
    QCOMPARE(txtBusca->text(), QString());
    // Patient 2 was committed while the dialog was open, yet only ANA's row is listed.
    QCOMPARE(menu.patientList().rowCount(), 1);
    QVERIFY(boxes.take().isEmpty());
    // Answers yes to whatever box closing the menu raises, so close does not wait for a user.
    boxes.answer(true);
    menu.close();
}

QTEST_MAIN(TestConfigCommand)
#include "tst_configcommand.moc"
