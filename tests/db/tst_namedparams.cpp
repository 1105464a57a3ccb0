/*
 * Checks the SQL text helpers without a database: parseNamedParameters turns each :NAME into a ?
 * and lists the names in the order they occur, and splitScript cuts a script into statements. The
 * data rows show that colons inside string literals, comments and quoted identifiers are left as
 * they are.
 */
#include <QtTest>

#include "db/namedparams.h"
#include "db/script.h"

class TestNamedParams : public QObject {
    Q_OBJECT
private slots:
    void rewritesParameters_data();
    void rewritesParameters();
    void splitsScripts();
};

void TestNamedParams::rewritesParameters_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("positions");

    // Names match regardless of case and are listed in upper case, one entry per occurrence, so X
    // appears twice.
    QTest::newRow("repeated name")
        << "SELECT * FROM T WHERE A = :X OR B = :x AND C = :Y"
        << "SELECT * FROM T WHERE A = ? OR B = ? AND C = ?" << QStringList{"X", "X", "Y"};
    QTest::newRow("colon inside a string")
        << "SELECT '127.0.0.1:/dados' || :P FROM RDB$DATABASE"
        << "SELECT '127.0.0.1:/dados' || ? FROM RDB$DATABASE" << QStringList{"P"};
    // The doubled quote is an escaped quote, so :N stays inside the literal.
    QTest::newRow("doubled quote keeps the string open")
        << "SELECT 'D''AVILA :N' FROM T WHERE A = :A"
        << "SELECT 'D''AVILA :N' FROM T WHERE A = ?" << QStringList{"A"};
    QTest::newRow("line comment") << "SELECT 1 -- :NOT\nFROM T WHERE A=:A"
                                  << "SELECT 1 -- :NOT\nFROM T WHERE A=?" << QStringList{"A"};
    QTest::newRow("block comment") << "SELECT /* :NOT */ :A FROM T"
                                   << "SELECT /* :NOT */ ? FROM T" << QStringList{"A"};
    // A name may contain digits, underscores and a dollar sign.
    QTest::newRow("quoted identifier")
        << "SELECT \":ODD\" FROM T WHERE X = :Y_1$"
        << "SELECT \":ODD\" FROM T WHERE X = ?" << QStringList{"Y_1$"};
    QTest::newRow("like pattern") << "WHERE PAC_NOM__ LIKE '%' || :PACIENTE || '%'"
                                  << "WHERE PAC_NOM__ LIKE '%' || ? || '%'"
                                  << QStringList{"PACIENTE"};
}

void TestNamedParams::rewritesParameters() {
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, positions);
    const db::ParsedSql parsed = db::parseNamedParameters(sql);
    QCOMPARE(parsed.text, text);
    QCOMPARE(parsed.positions, positions);
}

void TestNamedParams::splitsScripts() {
    const QString script = QStringLiteral(
        "-- heading; with a semicolon\n"
        "CREATE TABLE T (A VARCHAR(10));\n"
        "INSERT INTO T VALUES ('X;Y');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n");
    const QStringList statements = db::splitScript(script);
    // There are four statements: the leading comment stays with the first, the semicolons in the
    // comment, the literal and the procedure body do not split, and the SET TERM lines are not
    // returned.
    QCOMPARE(statements.size(), 4);
    QVERIFY(statements[0].endsWith("CREATE TABLE T (A VARCHAR(10))"));
    QCOMPARE(statements[1], QStringLiteral("INSERT INTO T VALUES ('X;Y')"));
    // Terminators are removed, whether ; or the ^ set by SET TERM.
    QCOMPARE(statements[2], QStringLiteral("CREATE PROCEDURE P AS BEGIN EXIT; END"));
    QCOMPARE(statements[3], QStringLiteral("COMMIT"));
}

QTEST_GUILESS_MAIN(TestNamedParams)
#include "tst_namedparams.moc"
