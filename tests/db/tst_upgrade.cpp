/*
 * Checks upgradeSchema on databases built in a temporary directory from schemaScript() plus extra
 * statements, which gives the older schema: one-column name and next-appointment indexes, no
 * GEN_PACIENTES_ALTERACAO generator and a 14-character PAC_CEL__. Each static helper reads the
 * system tables or a patient row inside its own short transaction, so it sees what the upgrade
 * committed. Every upgradeSchema call is expected to return an empty list, and a second call must
 * leave the state unchanged.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "db/connection.h"
#include "db/query.h"
#include "db/script.h"
#include "db/transaction.h"
#include "db/upgrade.h"
#include "testdb.h"

namespace {

// Creates an empty database file at `path` and opens `c` on it.
void openEmptyDatabase(db::Connection& c, const QString& path) {
    // Makes the file with the test credentials, then points the connection at it with the same
    // user and password before opening.
    db::createDatabaseFile(path, testsupport::testUser(), testsupport::testPassword());
    c.setDatabaseName(path);
    c.setUser(testsupport::testUser());
    c.setPassword(testsupport::testPassword());
    c.open();
}

}  // namespace

// Databases made by an older program get what the schema gained since, once.
class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void olderDatabaseGetsTheListIndexesAndStamp();
    void newDatabaseHasEveryStep();
    void olderDatabaseTakesNineDigitMobiles();

private:
    static QStringList indexes(db::Connection& c);
    static bool hasStamp(db::Connection& c);
    static int mobileLength(db::Connection& c);
    static QString mobileOf(db::Connection& c);
};

QStringList TestUpgrade::indexes(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    // TRIM is needed because system table names come back space-padded. Only the IX_ indexes of
    // PACIENTES are listed, sorted by name.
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
    // The stamp counts as present only when exactly one generator has that name.
    return q.field(0).asInteger() == 1;
}

// Kept in alphabetical order, because indexes() returns sorted names and QStringList comparison is
// by position.
const QStringList kListIndexes = {"IX_PACIENTES_LISTA_NOME", "IX_PACIENTES_LISTA_NOME_D",
                                  "IX_PACIENTES_LISTA_PROXIMA", "IX_PACIENTES_LISTA_PROXIMA_D"};

// A database of the older schema, with its one-column indexes and patients: the
// upgrade replaces the indexes, adds the stamp, keeps the rows, and a second
// upgrade finds nothing to do.
void TestUpgrade::olderDatabaseGetsTheListIndexesAndStamp() {
    QTemporaryDir dir;
    db::Connection c;
    openEmptyDatabase(c, dir.path() + "/DADOS.FDB");
    db::runScript(c, db::schemaScript() +
                         "\nCREATE INDEX IX_PACIENTES_NOME ON PACIENTES (PAC_NOM__);"
                         "\nCREATE INDEX IX_PACIENTES_PROXIMA ON PACIENTES (PAC_CON_P);"
                         "\nINSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                         "PAC_COR__) VALUES (1, CAST('TODAY' AS DATE), 'ANA', 'F', 'BRANCO');");
    QCOMPARE(indexes(c), QStringList({"IX_PACIENTES_NOME", "IX_PACIENTES_PROXIMA"}));
    QVERIFY(!hasStamp(c));

    QCOMPARE(db::upgradeSchema(c), QStringList());
    // The old IX_PACIENTES_NOME and IX_PACIENTES_PROXIMA no longer appear, since the exact
    // comparison allows only the four list indexes.
    QCOMPARE(indexes(c), kListIndexes);
    QVERIFY(hasStamp(c));
    // Upgrading again returns nothing and leaves the indexes as they were.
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
    // A TestDatabase already carries the list indexes, the stamp and the 15-character mobile
    // column, so its upgrade also returns an empty list.
    QCOMPARE(indexes(*c), kListIndexes);
    QVERIFY(hasStamp(*c));
    QCOMPARE(db::upgradeSchema(*c), QStringList());
    QCOMPARE(mobileLength(*c), 15);
}

int TestUpgrade::mobileLength(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    // Reads the declared character length through the column's field source in RDB$FIELDS.
    q.setSql(
        "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
        "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'PACIENTES' "
        "AND RF.RDB$FIELD_NAME = 'PAC_CEL__'");
    q.open();
    return int(q.field(0).asInteger());
}

QString TestUpgrade::mobileOf(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql("SELECT PAC_CEL__ FROM PACIENTES WHERE PAC_COD__ = 1");
    q.open();
    return q.field(0).asText();
}

// A database of the older schema holds eight-digit mobiles in 14 characters: the
// upgrade widens the column, keeps the stored number, and then takes nine digits.
void TestUpgrade::olderDatabaseTakesNineDigitMobiles() {
    QTemporaryDir dir;
    db::Connection c;
    openEmptyDatabase(c, dir.path() + "/DADOS.FDB");
    db::runScript(c, db::schemaScript() +
                         "\nINSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                         "PAC_COR__, PAC_CEL__) VALUES (1, CAST('TODAY' AS DATE), 'ANA', 'F', "
                         "'BRANCO', '(11) 9876-5432');");
    // '(11) 9876-5432' is 14 characters, exactly the older column's length, whereas the nine-digit
    // '(11) 98765-4321' needs 15.
    QCOMPARE(mobileLength(c), 14);

    QCOMPARE(db::upgradeSchema(c), QStringList());
    QCOMPARE(mobileLength(c), 15);
    QCOMPARE(mobileOf(c), QStringLiteral("(11) 9876-5432"));
    {
        db::Transaction t(c);
        db::Query q(t);
        q.setSql("UPDATE PACIENTES SET PAC_CEL__ = '(11) 98765-4321' WHERE PAC_COD__ = 1");
        q.exec();
        t.commit();
    }
    QCOMPARE(mobileOf(c), QStringLiteral("(11) 98765-4321"));
}

QTEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
