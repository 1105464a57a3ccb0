/*
 * Raises real database errors against a test database, with one helper per kind of error. It
 * checks that dbErrorText joins the matching Portuguese sentence, a blank line and the server's
 * message, and that isDatabaseInUse picks out only the in-use case. It also checks that guarded
 * shows the same text in its error box. Each helper returns the caught db::Error instead of
 * throwing, so the data-driven test can choose one by its kind column.
 */
#include <QtTest>

#include "common/dberrors.h"
#include "common/guard.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "otherprogram.h"
#include "scriptedmessages.h"
#include "testdb.h"

using testsupport::TestDatabase;

// Errors the user meets in normal work, raised for real, get a Portuguese
// sentence first and keep the server's text below it.
class TestDbErrors : public QObject {
    Q_OBJECT
private slots:
    void sentenceComesBeforeTheServerText_data();
    void sentenceComesBeforeTheServerText();
    void guardedCommandShowsTheSentenceInTheErrorBox();
};

namespace {

// Runs the action and returns the db::Error it throws. If nothing is thrown, the result is a
// placeholder whose text contains none of the expected server words, so the message check fails
// and shows that text.
db::Error caught(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& e) {
        return e;
    }
    return db::Error("nenhum erro");
}

// Opens as the test user with the given password, and the name may be a plain path or a
// server-qualified one.
void openAs(db::Connection& c, const QString& name, const QString& password) {
    c.setDatabaseName(name);
    c.setUser(testsupport::testUser());
    c.setPassword(password);
    c.open();
}

db::Error lockConflict(const TestDatabase& database) {
    db::Connection c;
    openAs(c, database.path(), testsupport::testPassword());
    // Two transactions share one connection. The first updates every row of the table and stays
    // open, so the second's update of the same rows is refused with a lock conflict.
    db::Transaction first(c);
    db::Transaction second(c);
    db::Query a(first);
    a.setSql("UPDATE CONFIG_RELATORIOS SET CRE_ORD_M = 1");
    a.exec();
    db::Query b(second);
    b.setSql("UPDATE CONFIG_RELATORIOS SET CRE_ORD_M = 0");
    return caught([&] { b.exec(); });
}

db::Error inUse(const TestDatabase& database) {
    // Another program holds the database open while this connection tries it. If that program
    // failed to attach, its output comes back as the error text, so the failure explains itself.
    testsupport::OtherProgramHolding holder(database.path());
    if (!holder.attached()) return db::Error("isql-fb não anexou: " + holder.output());
    db::Connection c;
    return caught([&] { openAs(c, database.path(), testsupport::testPassword()); });
}

db::Error unreachable(const TestDatabase& database) {
    db::Connection c;
    // Prefixing the path with the local address and port 1 sends the attach where the expected
    // answer is a network request failure.
    return caught([&] { openAs(c, "127.0.0.1/1:" + database.path(), "x"); });
}

db::Error wrongPassword(const TestDatabase& database) {
    db::Connection c;
    // Goes through the server path, so the server checks the password.
    return caught([&] { openAs(c, database.serverPath(), "senha-errada"); });
}

db::Error conversion(const TestDatabase& database) {
    db::Connection c;
    openAs(c, database.path(), testsupport::testPassword());
    db::Transaction t(c);
    db::Query q(t);
    // Casting text that is not a number to INTEGER gives a conversion error, which belongs to no
    // named kind and gets the general sentence.
    q.setSql("SELECT CAST('3o1' AS INTEGER) FROM RDB$DATABASE");
    return caught([&] { q.open(); });
}

}  // namespace

void TestDbErrors::sentenceComesBeforeTheServerText_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("serverWords");
    QTest::newRow("lock conflict")
        << "lock"
        << "Este registro está sendo alterado em outra estação. Aguarde o término da alteração "
           "e tente novamente."
        << "conflict";
    // The in-use sentence holds %1, which is filled with the database path when the expected text
    // is built.
    QTest::newRow("in use") << "inUse"
                            << "O banco de dados %1 está em uso por outro programa neste "
                               "computador."
                            << "already opened";
    QTest::newRow("server unreachable")
        << "unreachable"
        << "Não foi possível comunicar com o servidor do banco de dados. Verifique a conexão de "
           "rede e se o servidor está ligado."
        << "network request";
    QTest::newRow("wrong password") << "password"
                                    << "O usuário ou a senha do banco de dados não conferem."
                                    << "password";
    QTest::newRow("anything else") << "other"
                                   << "O banco de dados não pôde completar a operação."
                                   << "conversion error";
}

void TestDbErrors::sentenceComesBeforeTheServerText() {
    QFETCH(QString, kind);
    QFETCH(QString, sentence);
    QFETCH(QString, serverWords);
    // Only the password row checks for a running server.
    if (kind == "password") REQUIRE_SERVER();
    TestDatabase database;
    const db::Error error = kind == "lock"          ? lockConflict(database)
                            : kind == "inUse"       ? inUse(database)
                            : kind == "unreachable" ? unreachable(database)
                            : kind == "password"    ? wrongPassword(database)
                                                    : conversion(database);
    // A nonzero code shows the server really raised the error, and the message must also contain
    // the server's words for that kind.
    QVERIFY2(error.errorCode() != 0, qPrintable(error.message()));
    QVERIFY2(error.message().contains(serverWords, Qt::CaseInsensitive),
             qPrintable(error.message()));
    // For the in-use row, %1 becomes the database path before the sentence, the blank line and the
    // server message are joined.
    const QString expected = sentence.contains("%1") ? sentence.arg(database.path()) : sentence;
    QCOMPARE(dbErrorText(error, database.path()), expected + "\n\n" + error.message());
    // The in-use test answers true for that row alone.
    QCOMPARE(isDatabaseInUse(error), kind == "inUse");
}

void TestDbErrors::guardedCommandShowsTheSentenceInTheErrorBox() {
    testsupport::ScriptedMessages boxes;
    TestDatabase database;
    bool after = false;
    QVERIFY(!guarded([&] {
        // The real lock conflict, thrown inside the guarded action, must reach the box with its
        // sentence first and the server text after a blank line.
        throw lockConflict(database);
        after = true;
    }));
    QVERIFY(!after);
    const QStringList shown = boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: Este registro está sendo alterado em outra estação."),
             qPrintable(shown[0]));
    QVERIFY2(shown[0].contains(".\n\n") && shown[0].contains("conflict"), qPrintable(shown[0]));
    QVERIFY(guarded([] {}));
    QVERIFY(boxes.take().isEmpty());
}

QTEST_MAIN(TestDbErrors)
#include "tst_dberrors.moc"
