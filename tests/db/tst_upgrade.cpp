#include <QTemporaryDir>
#include <QtTest>

#include "db/connection.h"
#include "db/query.h"
#include "db/script.h"
#include "db/transaction.h"
#include "db/upgrade.h"
#include "testdb.h"

// A database made by the older schema gets today's columns when opened; its rows
// stay as they were, and a database already up to date is left alone.
class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void olderDatabaseIsWidenedAndKeepsItsRows();
    void currentDatabaseNeedsNothing();
};

namespace {

void openOn(db::Connection& c, const QString& path) {
    c.setDatabaseName(path);
    c.setUser(testsupport::testUser());
    c.setPassword(testsupport::testPassword());
    c.open();
}

int mobileLength(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(
        "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
        "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'PACIENTES' "
        "AND RF.RDB$FIELD_NAME = 'PAC_CEL__'");
    q.open();
    return int(q.field(0).asInteger());
}

void exec(db::Connection& c, const QString& sql) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

QString mobileOf(db::Connection& c, int code) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT PAC_CEL__ FROM PACIENTES WHERE PAC_COD__ = %1").arg(code));
    q.open();
    return q.field(0).asText();
}

}  // namespace

void TestUpgrade::olderDatabaseIsWidenedAndKeepsItsRows() {
    QTemporaryDir dir;
    const QString path = dir.filePath("DADOS.FDB");
    db::createDatabaseFile(path, testsupport::testUser(), testsupport::testPassword());
    db::Connection c;
    openOn(c, path);
    QString older = db::schemaScript();
    QVERIFY(older.contains("PAC_CEL__ VARCHAR(15)"));
    older.replace("PAC_CEL__ VARCHAR(15)", "PAC_CEL__ VARCHAR(14)");
    db::runScript(c, older);
    db::runScript(c, db::referenceRowsScript());
    exec(c,
         "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, "
         "PAC_CEL__) VALUES (1, CAST('TODAY' AS DATE), 'ANA', 'F', 'BRANCO', '(11) 9876-5432')");
    QCOMPARE(mobileLength(c), 14);

    const std::vector<QString> applied = db::upgradeDatabase(c);
    QCOMPARE(int(applied.size()), 1);
    QCOMPARE(mobileLength(c), 15);
    QCOMPARE(mobileOf(c, 1), QStringLiteral("(11) 9876-5432"));
    exec(c, "UPDATE PACIENTES SET PAC_CEL__ = '(11) 98765-4321' WHERE PAC_COD__ = 1");
    QCOMPARE(mobileOf(c, 1), QStringLiteral("(11) 98765-4321"));
    QVERIFY(db::upgradeDatabase(c).empty());
}

void TestUpgrade::currentDatabaseNeedsNothing() {
    testsupport::TestDatabase database;
    db::Connection c;
    openOn(c, database.path());
    QCOMPARE(mobileLength(c), 15);
    QVERIFY(db::upgradeDatabase(c).empty());
}

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
