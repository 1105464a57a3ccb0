/*
 * Runs two TfrmConfig windows on separate server connections to one database, sharing one
 * message-box recorder. While the first window is editing, the second window's Alterar must raise
 * one error mentioning a conflict and leave that window ready to try again. After the first
 * confirms, the second can edit, shows the first window's header, and stores its own footer beside
 * it.
 */
#include "configfixture.h"

using configtest::Fixture;

// Two stations editing the settings through a Firebird server: the second one's
// "Alterar" fails at once while the first edits, and after the first confirms the
// second starts from its values.
class TestConfigStations : public QObject {
    Q_OBJECT
private slots:
    void secondStationWaitsForTheFirst();
};

void TestConfigStations::secondStationWaitsForTheFirst() {
    REQUIRE_SERVER();
    Fixture a(true);
    // Its own connection to the server path, so the second window acts as a separate station.
    auto secondConnection = Fixture::makeConnection(a.database->serverPath());
    AppContext secondContext{secondConnection.get(), a.context.serverDate};

    a.open();
    TfrmConfig b(secondContext, settingsStoreAccess());
    b.show();
    auto* bCabecalho = b.findChild<QPlainTextEdit*>("txtCabecalho");
    auto* bAltera = b.findChild<QPushButton*>("btnAlteraG");
    auto* bConfirma = b.findChild<QPushButton*>("btnConfirmaG");

    a.click("btnAlteraG");
    a.memo("txtCabecalho")->setPlainText("Clínica da estação A");
    bAltera->click();
    const QStringList shown = a.boxes.take();
    QCOMPARE(shown.size(), 1);
    // The error box names a conflict, and the second window stays out of editing: Confirmar
    // hidden, Alterar still enabled.
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("conflict"), qPrintable(shown[0]));
    QVERIFY(bConfirma->isHidden());
    QVERIFY(bAltera->isEnabled());

    // Once the first window confirms, the same click on the second window's Alterar succeeds with
    // no box.
    a.click("btnConfirmaG");
    QVERIFY(a.boxes.take().isEmpty());
    bAltera->click();
    QVERIFY(a.boxes.take().isEmpty());
    QCOMPARE(bCabecalho->toPlainText(), QString::fromUtf8("Clínica da estação A"));
    b.findChild<QPlainTextEdit*>("txtRodape")->setPlainText("Rodapé da B");
    bConfirma->click();
    QVERIFY(a.boxes.take().isEmpty());
    // Both columns are read back from the database: the header from the first window and the
    // footer from the second.
    QCOMPARE(a.column("CRE_CAB__"), QString::fromUtf8("Clínica da estação A"));
    QCOMPARE(a.column("CRE_ROD__"), QString::fromUtf8("Rodapé da B"));
}

QTEST_MAIN(TestConfigStations)
#include "tst_configstations.moc"
