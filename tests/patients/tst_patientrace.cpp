#include "patientfixture.h"

// Two stations creating a patient at the same moment through a Firebird server:
// both compute the same code; the second fails at once on the key, and the first
// one's patient is saved intact.
class TestPatientRace : public QObject {
    Q_OBJECT
private slots:
    void secondStationFailsAtOnce();
};

namespace {
std::unique_ptr<db::Connection> station(const testsupport::TestDatabase& database) {
    auto c = std::make_unique<db::Connection>();
    c->setDatabaseName(database.serverPath());
    c->setUser(testsupport::testUser());
    c->setPassword(testsupport::testPassword());
    return c;
}
}  // namespace

void TestPatientRace::secondStationFailsAtOnce() {
    REQUIRE_SERVER();
    testsupport::TestDatabase database;
    testsupport::ScriptedMessages boxes;
    auto first = station(database);
    auto second = station(database);
    auto checker = station(database);
    AppContext firstContext{first.get(), QDateTime::currentDateTime()};
    AppContext secondContext{second.get(), QDateTime::currentDateTime()};
    {
        db::Transaction t(*checker);
        db::Query q(t);
        q.setSql(
            "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
            "VALUES (1, CAST('TODAY' AS DATE), 'MARIA', 'F', 'BRANCO')");
        q.exec();
        t.commit();
    }

    TfrmPaciente a(firstContext);
    a.MudaEstadoCamposPacientes(false);
    QVERIFY(a.InserirPaciente());
    QCOMPARE(a.findChild<QLineEdit*>("txtCodigo")->text(), QStringLiteral("2"));

    // The second station cannot see the first one's uncommitted row: same code. With
    // a waiting transaction this call would never return.
    TfrmPaciente b(secondContext);
    b.MudaEstadoCamposPacientes(false);
    QVERIFY(!b.InserirPaciente());
    const QStringList shown = boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("PRIMARY or UNIQUE KEY"),
             qPrintable(shown[0]));
    QVERIFY(!b.Transacao().isActive());

    a.show();
    a.findChild<QLineEdit*>("txtNome")->setText(QString::fromUtf8("JOÃO"));
    a.findChild<QPushButton*>("btnConfirmar")->click();
    QCOMPARE(boxes.take(), QStringList{});

    db::Transaction t(*checker);
    db::Query q(t);
    q.setSql("SELECT PAC_COD__, PAC_NOM__ FROM PACIENTES ORDER BY PAC_COD__");
    QStringList rows;
    for (q.open(); !q.eof(); q.next()) rows << q.field(0).asText() + " " + q.field(1).asText();
    QCOMPARE(rows, (QStringList{"1 MARIA", QString::fromUtf8("2 JOÃO")}));
}

QTEST_MAIN(TestPatientRace)
#include "tst_patientrace.moc"
