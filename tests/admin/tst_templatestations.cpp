/*
 * Opens two template-page windows on separate connections to one server database and points both
 * at template 70. An alteration in progress on the first station must make altering and deleting
 * fail on the second. Once the first confirms, the second must see the committed name and be able
 * to alter it.
 */
#include "configfixture.h"
#include "templatepage.h"

using configtest::Fixture;

// Two stations on the template page through a Firebird server: while one alters a
// template, the other's "Alterar Plano" and "Excluir Plano" fail at once; once the
// first confirms, the second sees its name and may alter it.
class TestTemplateStations : public QObject {
    Q_OBJECT
private slots:
    void secondStationWaitsForTheFirst();
};

void TestTemplateStations::secondStationWaitsForTheFirst() {
    REQUIRE_SERVER();
    // Station A inserts template 70 first so that both windows can choose it.
    Fixture a(true);
    a.exec(
        "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES "
        "(70, 'DIABETES', 'COMPARTILHADO', 'N')");
    // Station B gets its own connection to the same database and a context that shares A's server
    // date. Its window is built directly, not through the fixture.
    auto secondConnection = Fixture::makeConnection(a.database->serverPath());
    AppContext secondContext{secondConnection.get(), a.context.serverDate};
    a.open();
    TfrmConfig b(secondContext, settingsStoreAccess());
    b.show();
    auto* bNome = b.findChild<QLineEdit*>("txtNome");
    auto* bConfirma = b.findChild<QPushButton*>("btnConfirmaPlano");

    configtest::chooseTemplate(a.window.get(), 70);
    configtest::chooseTemplate(&b, 70);
    a.click("btnAlterarPlano");
    QVERIFY(a.boxes.take().isEmpty());
    a.edit("txtNome")->setText("DA ESTAÇÃO A");

    // A has begun altering but has not confirmed. B's alter must record one conflict error in A's
    // message script and leave B's confirm button hidden.
    b.findChild<QPushButton*>("btnAlterarPlano")->click();
    QStringList shown = a.boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("conflict"), qPrintable(shown[0]));
    QVERIFY(bConfirma->isHidden());
    // A yes is queued before B's delete click. Two messages result, the second being the conflict
    // error, and B's form still shows code 70.
    a.boxes.answer(true);
    b.findChild<QPushButton*>("btnExcluirPlano")->click();
    shown = a.boxes.take();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].startsWith("error: ") && shown[1].contains("conflict"), qPrintable(shown[1]));
    QCOMPARE(b.findChild<QLineEdit*>("txtCodigo")->text(), QStringLiteral("70"));

    // After A confirms, the new name is in the database. B can then alter the template and sees
    // A's name, and cancelling ends B's edit.
    a.click("btnConfirmaPlano");
    QVERIFY(a.boxes.take().isEmpty());
    QCOMPARE(a.column("(SELECT DIE_DES__ FROM DIETAS WHERE DIE_COD__ = 70)"),
             QStringLiteral("DA ESTAÇÃO A"));
    b.findChild<QPushButton*>("btnAlterarPlano")->click();
    QVERIFY(a.boxes.take().isEmpty());
    QVERIFY(!bConfirma->isHidden());
    QCOMPARE(bNome->text(), QStringLiteral("DA ESTAÇÃO A"));
    b.findChild<QPushButton*>("btnCancelaPlano")->click();
}

QTEST_MAIN(TestTemplateStations)
#include "tst_templatestations.moc"
