#include <QTemporaryDir>
#include <QtTest>

#include "db/connection.h"
#include "db/query.h"
#include "db/script.h"
#include "db/transaction.h"
#include "db/upgrade.h"
#include "testdb.h"

// Databases made by an older program get what the schema gained since, once.
class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void olderDatabaseGetsTheListIndexesAndStamp();
    void newDatabaseHasEveryStep();

private:
    static QStringList indexes(db::Connection& c);
    static bool hasStamp(db::Connection& c);
};

QStringList TestUpgrade::indexes(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(
        "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'PACIENTES' "
        "AND RDB$INDEX_NAME STARTING WITH 'IX_' ORDER BY 1");
    QStringList out;
    for (q.open(); !q.eof(); q.next()) out << q.field(0).asText();
    return out;
}

bool TestUpgrade::hasStamp(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(
        "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = "
        "'GEN_PACIENTES_ALTERACAO'");
    q.open();
    return q.field(0).asInteger() == 1;
}

const QStringList kListIndexes = {"IX_PACIENTES_LISTA_NOME", "IX_PACIENTES_LISTA_NOME_D",
                                  "IX_PACIENTES_LISTA_PROXIMA", "IX_PACIENTES_LISTA_PROXIMA_D"};

// A database of the older schema, with its one-column indexes and patients: the
// upgrade replaces the indexes, adds the stamp, keeps the rows, and a second
// upgrade finds nothing to do.
void TestUpgrade::olderDatabaseGetsTheListIndexesAndStamp() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/DADOS.FDB";
    db::createDatabaseFile(path, testsupport::testUser(), testsupport::testPassword());
    db::Connection c;
    c.setDatabaseName(path);
    c.setUser(testsupport::testUser());
    c.setPassword(testsupport::testPassword());
    c.open();
    db::runScript(c, db::schemaScript() +
                         "\nCREATE INDEX IX_PACIENTES_NOME ON PACIENTES (PAC_NOM__);"
                         "\nCREATE INDEX IX_PACIENTES_PROXIMA ON PACIENTES (PAC_CON_P);"
                         "\nINSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                         "PAC_COR__) VALUES (1, CAST('TODAY' AS DATE), 'ANA', 'F', 'BRANCO');");
    QCOMPARE(indexes(c), QStringList({"IX_PACIENTES_NOME", "IX_PACIENTES_PROXIMA"}));
    QVERIFY(!hasStamp(c));

    QCOMPARE(db::upgradeSchema(c), QStringList());
    QCOMPARE(indexes(c), kListIndexes);
    QVERIFY(hasStamp(c));
    QCOMPARE(db::upgradeSchema(c), QStringList());
    QCOMPARE(indexes(c), kListIndexes);

    db::Transaction t(c);
    db::Query q(t);
    q.setSql("SELECT PAC_NOM__ FROM PACIENTES WHERE PAC_COD__ = 1");
    q.open();
    QCOMPARE(q.field(0).asText(), QString("ANA"));
}

void TestUpgrade::newDatabaseHasEveryStep() {
    testsupport::TestDatabase database;
    auto c = database.connection();
    c->open();
    QCOMPARE(indexes(*c), kListIndexes);
    QVERIFY(hasStamp(*c));
    QCOMPARE(db::upgradeSchema(*c), QStringList());
}

QTEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
