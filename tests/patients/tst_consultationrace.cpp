#include "consultations/dayprofilegrid.h"
#include "modalscript.h"
#include "patientfixture.h"

// Two stations alter the same consultation through the server: the second fails
// at once with the server's words, and nothing of the first is lost.
class TestConsultationRace : public QObject {
    Q_OBJECT
private slots:
    void secondStationCannotAlterMeanwhile();
};

void TestConsultationRace::secondStationCannotAlterMeanwhile() {
    REQUIRE_SERVER();
    patienttest::Fixture a;
    a.exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_NAS__) "
        "VALUES (1, '01/10/2020', 'ANA', 'F', 'BRANCO', '03/15/2016')");
    a.exec(
        "INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, CON_PES__) VALUES (10, "
        "1, '11/02/2026', 10, 30)");
    a.checker->close();
    a.connection->setDatabaseName(a.database->serverPath());
    patienttest::Fixture b;
    b.connection->setDatabaseName(a.database->serverPath());
    b.checker->setDatabaseName(a.database->serverPath());

    testsupport::ModalScript modals;
    a.open(1);
    b.open(1);
    a.click("btnAlterarConsulta");
    QVERIFY(!a.window->podeFechar());

    // nowait: the second station gets the conflict as an error instead of waiting.
    b.click("btnAlterarConsulta");
    const QStringList shown = b.boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") &&
                 shown[0].contains("update conflicts with concurrent update"),
             qPrintable(shown[0]));
    QVERIFY(b.window->podeFechar());  // still browsing

    QLineEdit* peso = a.window->grade()->value("txtPeso", 1);
    peso->setFocus();
    peso->selectAll();
    QTest::keyClicks(peso, "31,5");
    modals.expect("frmConfirmaConsulta", [](QDialog& d) { return d.result(); });
    a.click("btnConfirmaConsulta");
    QVERIFY(a.boxes.take().isEmpty());

    // Now the second station may alter, and it starts from what the first stored.
    b.click("btnAlterarConsulta");
    QVERIFY(b.boxes.take().isEmpty());
    QVERIFY(!b.window->podeFechar());
    QCOMPARE(b.window->grade()->value("txtPeso", 1)->text(), QStringLiteral("31,5"));
    b.click("btnCancelaConsulta");
    QCOMPARE(b.column(1, "PAC_NOM__"), QStringLiteral("ANA"));
    db::Transaction t(*b.checker);
    db::Query q(t);
    q.setSql("SELECT CON_PES__ FROM CONSULTAS WHERE CON_COD__ = 10");
    q.open();
    QCOMPARE(q.field(0).asText(), QStringLiteral("31,5"));
}

QTEST_MAIN(TestConsultationRace)
#include "tst_consultationrace.moc"
