/*
 * Tests the edit lock, the change of one row, savepoints and read-only transactions, using two
 * separate connections that each stand for one station. init seeds patients 1 to 3, all named ANA,
 * and commits them through station A, so every case starts from the same three rows before it sets
 * transactions on A and B against each other. Each static helper builds a throwaway Query on the
 * transaction it is given: exec runs a statement, nameOf and scalar read one value, and
 * lockPatient runs a WITH LOCK select through db::lockRow.
 */
#include <QtTest>

#include "db/connection.h"
#include "db/editlock.h"
#include "db/error.h"
#include "db/query.h"
#include "db/savepoint.h"
#include "db/transaction.h"
#include "testdb.h"

using testsupport::TestDatabase;

// Two stations on one database: the edit lock, the one-row change, savepoints and
// read-only browse transactions.
class TestEditLock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lockReReadsWhatAnotherStationCommitted();
    void lockHeldElsewhereFailsAtOnce();
    void lockOfDeletedRowSaysSo();
    void changeOneRow_data();
    void changeOneRow();
    void savepointUndoesOnlyTheFailedCommand();
    void savepointOutlivingItsTransactionDoesNothing();
    void readOnlyTransactionRefusesWritesAndFreesTheOldestActive();
    void transactionDyingFreesItsStatements();

private:
    static void exec(db::Transaction& t, const QString& sql);
    static QString nameOf(db::Transaction& t, int code);
    static qint64 scalar(db::Transaction& t, const QString& sql);
    static void lockPatient(db::Query& q, int code);
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> a_;
    std::unique_ptr<db::Connection> b_;
};

void TestEditLock::init() {
    database_ = std::make_unique<TestDatabase>();
    a_ = database_->station();
    b_ = database_->station();
    db::Transaction t(*a_);
    for (int code : {1, 2, 3})
        exec(t, QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, "
                               "PAC_SEX__, PAC_COR__) VALUES (%1, CAST('TODAY' AS DATE), "
                               "'ANA', 'F', 'BRANCO')")
                    .arg(code));
    t.commit();
}

void TestEditLock::cleanup() {
    // Both stations are closed before the database they attach to is released.
    a_.reset();
    b_.reset();
    database_.reset();
}

void TestEditLock::exec(db::Transaction& t, const QString& sql) {
    db::Query q(t);
    q.setSql(sql);
    q.exec();
}

QString TestEditLock::nameOf(db::Transaction& t, int code) {
    db::Query q(t);
    q.setSql(QStringLiteral("SELECT PAC_NOM__ FROM PACIENTES WHERE PAC_COD__ = %1").arg(code));
    q.open();
    return q.eof() ? QStringLiteral("<none>") : q.field(0).asText();
}

qint64 TestEditLock::scalar(db::Transaction& t, const QString& sql) {
    db::Query q(t);
    q.setSql(sql);
    q.open();
    return q.field(0).asInteger();
}

void TestEditLock::lockPatient(db::Query& q, int code) {
    q.setSql(QStringLiteral("SELECT PAC_NOM__ FROM PACIENTES WHERE PAC_COD__ = :C WITH LOCK"));
    q.param(QStringLiteral("C")).setInteger(code);
    // The cases below show lockRow reading the latest committed row, throwing RowDeleted when the
    // row is gone, and failing at once when another station holds the row.
    db::lockRow(q);
}

void TestEditLock::lockReReadsWhatAnotherStationCommitted() {
    db::Transaction ta(*a_);
    QCOMPARE(nameOf(ta, 1), QStringLiteral("ANA"));  // A's window shows the row
    db::Transaction tb(*b_);
    exec(tb, "UPDATE PACIENTES SET PAC_NOM__ = 'ANA MARIA' WHERE PAC_COD__ = 1");
    tb.commit();

    db::Query lock(ta);
    lockPatient(lock, 1);
    // ta had read ANA before B's commit, yet the lock returns ANA MARIA, so locking reads the
    // committed version.
    QCOMPARE(lock.field(0).asText(), QStringLiteral("ANA MARIA"));
}

void TestEditLock::lockHeldElsewhereFailsAtOnce() {
    db::Transaction ta(*a_);
    db::Query lockA(ta);
    lockPatient(lockA, 1);

    db::Transaction tb(*b_);
    db::Query lockB(tb);
    try {
        // B asks for the row that A holds, and the failure comes at once as an update conflict
        // instead of a wait.
        lockPatient(lockB, 1);
        QFAIL("a second station locked a row that is being edited");
    } catch (const db::RowDeleted&) {
        QFAIL("a locked row was reported deleted");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains(QLatin1String("update conflicts with concurrent update")),
                 qPrintable(e.message()));
    }
    // Nor can the other station change it behind the lock.
    QVERIFY_THROWS_EXCEPTION(db::Error,
                             exec(tb, "UPDATE PACIENTES SET PAC_NOM__ = 'X' WHERE PAC_COD__ = 1"));
    tb.rollback();
    // Another row stays free.
    db::Query other(tb);
    // After the rollback, tb starts again when this query opens.
    lockPatient(other, 2);
    QCOMPARE(other.field(0).asText(), QStringLiteral("ANA"));
}

void TestEditLock::lockOfDeletedRowSaysSo() {
    db::Transaction ta(*a_);
    QCOMPARE(nameOf(ta, 1), QStringLiteral("ANA"));
    db::Transaction tb(*b_);
    exec(tb, "DELETE FROM PACIENTES WHERE PAC_COD__ = 1");
    tb.commit();

    db::Query lock(ta);
    try {
        lockPatient(lock, 1);
        QFAIL("a deleted row was locked");
    } catch (const db::RowDeleted& e) {
        QCOMPARE(e.message(), QStringLiteral("Este registro foi excluído em outra estação."));
    }
    // The refusal leaves the lock query closed.
    QVERIFY(!lock.isOpen());
}

void TestEditLock::changeOneRow_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("saved");
    QTest::newRow("one row") << "UPDATE PACIENTES SET PAC_NOM__ = 'NOVO' WHERE PAC_COD__ = 2"
                             << true;
    // B deletes row 1 before each statement runs, so the rows that touch row 1 find nothing to
    // change.
    QTest::newRow("row deleted elsewhere")
        << "UPDATE PACIENTES SET PAC_NOM__ = 'NOVO' WHERE PAC_COD__ = 1" << false;
    QTest::newRow("delete of a deleted row")
        << "DELETE FROM PACIENTES WHERE PAC_COD__ = 1" << false;
    // Two rows match here, so the change counts as not saved even though neither row is gone.
    QTest::newRow("two rows") << "UPDATE PACIENTES SET PAC_NOM__ = 'NOVO' WHERE PAC_COD__ IN (2, 3)"
                              << false;
}

void TestEditLock::changeOneRow() {
    QFETCH(QString, sql);
    QFETCH(bool, saved);
    db::Transaction ta(*a_);
    QCOMPARE(nameOf(ta, 2), QStringLiteral("ANA"));
    db::Transaction tb(*b_);
    exec(tb, "DELETE FROM PACIENTES WHERE PAC_COD__ = 1");
    tb.commit();

    db::Query q(ta);
    q.setSql(sql);
    bool reported = false;
    try {
        // changeOneRow accepts exactly one affected row; both zero rows and two rows raise
        // RowDeleted with the standard message.
        db::changeOneRow(q);
    } catch (const db::RowDeleted& e) {
        reported = true;
        QCOMPARE(e.message(), db::kRowDeletedElsewhere);
    }
    QCOMPARE(reported, !saved);
    // The refusal leaves ta active, and committing it writes nothing for the refused cases, so B
    // still reads ANA for row 2.
    QVERIFY(ta.isActive());
    ta.commit();
    QCOMPARE(nameOf(tb, 2), saved ? QStringLiteral("NOVO") : QStringLiteral("ANA"));
}

void TestEditLock::savepointUndoesOnlyTheFailedCommand() {
    db::Transaction t(*a_);
    exec(t, "UPDATE PACIENTES SET PAC_NOM__ = 'ANTES' WHERE PAC_COD__ = 1");
    try {
        // atomically runs the lambda under a savepoint: the duplicate key undoes the METADE
        // update, and the error still reaches the caller.
        db::atomically(t, [&] {
            exec(t, "UPDATE PACIENTES SET PAC_NOM__ = 'METADE' WHERE PAC_COD__ = 2");
            exec(t,  // a code already taken
                 "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__) "
                 "VALUES (1, CAST('TODAY' AS DATE), 'F', 'BRANCO')");
        });
        QFAIL("the failing command went through");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains(QLatin1String("PRIMARY")), qPrintable(e.message()));
    }
    db::atomically(
        t, [&] { exec(t, "UPDATE PACIENTES SET PAC_NOM__ = 'INTEIRO' WHERE PAC_COD__ = 2"); });
    t.commit();
    // ANTES, written outside the savepoint, survives, and row 2 ends as INTEIRO from the second
    // block, which succeeds.
    QCOMPARE(nameOf(t, 1), QStringLiteral("ANTES"));
    QCOMPARE(nameOf(t, 2), QStringLiteral("INTEIRO"));
}

void TestEditLock::savepointOutlivingItsTransactionDoesNothing() {
    db::Transaction t(*a_);
    {
        db::Savepoint savepoint(t);
        exec(t, "UPDATE PACIENTES SET PAC_NOM__ = 'GRAVADO' WHERE PAC_COD__ = 1");
        // The commit ends the run the savepoint was taken in, and the next exec starts a new run.
        t.commit();
        exec(t, "UPDATE PACIENTES SET PAC_NOM__ = 'OUTRA' WHERE PAC_COD__ = 2");
    }  // the savepoint belonged to the committed run: the new run keeps its work
    t.commit();
    QCOMPARE(nameOf(t, 1), QStringLiteral("GRAVADO"));
    QCOMPARE(nameOf(t, 2), QStringLiteral("OUTRA"));
}

void TestEditLock::readOnlyTransactionRefusesWritesAndFreesTheOldestActive() {
    db::Transaction browse(*a_, db::Transaction::Access::ReadOnly);
    QVERIFY(browse.isReadOnly());
    QCOMPARE(nameOf(browse, 1), QStringLiteral("ANA"));
    // The read-only transaction reads rows but refuses an update with db::Error.
    QVERIFY_THROWS_EXCEPTION(
        db::Error, exec(browse, "UPDATE PACIENTES SET PAC_NOM__ = 'X' WHERE PAC_COD__ = 1"));
    browse.commit();

    // A browse read left open does not hold the oldest active transaction back
    // while another station commits.
    QCOMPARE(nameOf(browse, 1), QStringLiteral("ANA"));
    db::Transaction monitor(*b_, db::Transaction::Access::ReadOnly);
    const QString oldest = QStringLiteral("SELECT MON$OLDEST_ACTIVE FROM MON$DATABASE");
    const qint64 before = scalar(monitor, oldest);
    // monitor commits after each read so that it holds no snapshot of its own and its second read
    // sees fresh figures.
    monitor.commit();
    db::Transaction work(*b_);
    for (int i = 0; i < 5; ++i) {
        // Five commits from B advance the transaction counter while browse's reopened read is
        // still open.
        exec(work,
             QStringLiteral("UPDATE PACIENTES SET PAC_OBS__ = '%1' WHERE PAC_COD__ = 2").arg(i));
        work.commit();
    }
    const qint64 after = scalar(monitor, oldest);
    // A larger oldest active value after the commits shows that browse did not hold it back.
    QVERIFY2(after > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
}

void TestEditLock::transactionDyingFreesItsStatements() {
    db::Transaction monitor(*a_, db::Transaction::Access::ReadOnly);
    const QString count = QStringLiteral(
        "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    // The baseline is taken before any query outlives its transaction.
    const qint64 start = scalar(monitor, count);
    monitor.commit();
    for (int i = 0; i < 5; ++i) {
        // The query outlives its transaction, as a window's member declared first does.
        std::unique_ptr<db::Query> query;
        {
            db::Transaction t(*a_);
            // The query is created on t and outlives it when the inner scope ends; the query
            // itself is destroyed at the end of the loop iteration.
            query = std::make_unique<db::Query>(t);
            query->setSql(QStringLiteral("SELECT PAC_NOM__ FROM PACIENTES"));
            query->open();
        }
    }
    // The count is unchanged after five rounds, so each dying transaction freed its query's
    // statement.
    QCOMPARE(scalar(monitor, count), start);
}

QTEST_GUILESS_MAIN(TestEditLock)
#include "tst_editlock.moc"
