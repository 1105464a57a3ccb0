/*
 * Runs against a Firebird test server. init skips when no server is available, builds a fresh
 * TestDatabase and seeds one patient row with code 1. The conflict tests update that row in two
 * transactions at once and expect the second to fail straight away with the server's message and
 * codes. They then read back the first transaction's committed name. A separate test opens a
 * connection with a wrong password and expects the server's refusal and a closed connection.
 */
#include <QtTest>

#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"

using testsupport::TestDatabase;

// Stations meet on a Firebird server: conflicting updates fail at once with the
// server's own words, and nothing already committed is lost.
class TestConcurrency : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondStationFailsAtOnce();
    void secondTransactionOfOneConnectionFailsAtOnce();
    void wrongPasswordIsRefusedByTheServer();

private:
    // Only the path, user and password are set here; the wrong-password test opens its connection
    // explicitly.
    std::unique_ptr<db::Connection> station(const QString& password = testsupport::testPassword());
    void seed();
    static void update(db::Transaction& t, const QString& name);
    static void expectConflict(db::Transaction& t);
    static QString nameOnServer(db::Connection& c);
    // A new TestDatabase replaces the previous one in each init.
    std::unique_ptr<TestDatabase> database_;
};

void TestConcurrency::init() {
    REQUIRE_SERVER();
    database_ = std::make_unique<TestDatabase>();
    // Seeding must come after database_ is set, because station reads its server path.
    seed();
}

std::unique_ptr<db::Connection> TestConcurrency::station(const QString& password) {
    auto c = std::make_unique<db::Connection>();
    c->setDatabaseName(database_->serverPath());
    c->setUser(testsupport::testUser());
    c->setPassword(password);
    return c;
}

void TestConcurrency::seed() {
    auto c = station();
    db::Transaction t(*c);
    db::Query q(t);
    q.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
        "VALUES (1, CAST('TODAY' AS DATE), 'MARIA', 'F', 'BRANCO')");
    q.exec();
    // The row must be committed before the tests start, so that transactions on other connections
    // can see it.
    t.commit();
}

void TestConcurrency::update(db::Transaction& t, const QString& name) {
    db::Query q(t);
    q.setSql("UPDATE PACIENTES SET PAC_NOM__ = :NOME WHERE PAC_COD__ = 1");
    // The name is bound as a parameter rather than written into the SQL.
    q.param("NOME").setText(name);
    q.exec();
}

void TestConcurrency::expectConflict(db::Transaction& t) {
    // nowait: the conflict comes as an error; a waiting transaction would instead
    // block here until the other one ended (and the test's timeout would end it).
    try {
        update(t, "SEGUNDA");
        QFAIL("the second update did not conflict");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains("update conflicts with concurrent update"),
                 qPrintable(e.message()));
        QCOMPARE(e.errorCode(), 335544336L);  // deadlock
        QCOMPARE(e.sqlCode(), -913L);
    }
}

QString TestConcurrency::nameOnServer(db::Connection& c) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql("SELECT PAC_NOM__ FROM PACIENTES WHERE PAC_COD__ = 1");
    q.open();
    return q.field("PAC_NOM__").asText();
}

// Two connections stand for two stations. t2 is rolled back before t1 commits, and the name is
// read through the second connection to show that the commit reached another station.
void TestConcurrency::secondStationFailsAtOnce() {
    auto first = station();
    auto second = station();
    db::Transaction t1(*first);
    db::Transaction t2(*second);
    update(t1, "PRIMEIRA");
    expectConflict(t2);
    t2.rollback();
    t1.commit();
    QCOMPARE(nameOnServer(*second), QStringLiteral("PRIMEIRA"));
}

void TestConcurrency::secondTransactionOfOneConnectionFailsAtOnce() {
    auto c = station();
    db::Transaction t1(*c);
    db::Transaction t2(*c);
    update(t1, "PRIMEIRA");
    expectConflict(t2);
    // Here t1 commits while t2 is still open, and rolling back t2 afterwards must not undo the
    // committed name.
    t1.commit();
    t2.rollback();
    QCOMPARE(nameOnServer(*c), QStringLiteral("PRIMEIRA"));
}

void TestConcurrency::wrongPasswordIsRefusedByTheServer() {
    auto c = station(testsupport::testPassword() + "x");
    try {
        c->open();
        QFAIL("a wrong password was accepted");
    } catch (const db::Error& e) {
        // Only the word "password" is required, in any case, from the server's message.
        QVERIFY2(e.message().contains("password", Qt::CaseInsensitive), qPrintable(e.message()));
    }
    // After the failed open the connection must report that it is closed.
    QVERIFY(!c->isOpen());
}

QTEST_GUILESS_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
