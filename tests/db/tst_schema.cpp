/*
 * Checks the schema a fresh TestDatabase is created with: generator-supplied and database-filled
 * keys, cascading deletes of child rows, the age procedure against the computed age columns, and
 * the reference data shipped in REFERENCIAS, REFERENCIAS_ITENS, DIETAS, DIETAS_GRUPOS and
 * CONFIG_RELATORIOS. QtTest runs init before and cleanup after every test function and every data
 * row, so each case starts on its own database with one open transaction. All SQL goes through the
 * single query_ object via query() and scalar(), so each call replaces the statement and result
 * set that earlier references to it were reading.
 */
#include <QtTest>

#include "db/blanklogo.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"

using testsupport::TestDatabase;

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void generatorsAndTriggersGiveKeys();
    void largestCodePlusOneStartsAtOne();
    void deletingParentsRemovesItems();
    void agesAgree_data();
    void agesAgree();
    void patientAgeIsCompletedYearsToday_data();
    void patientAgeIsCompletedYearsToday();
    void exchangeGroups();
    void menuFoodsCoverEveryTypeAndGroup();
    void systemTemplates();
    void singleConfigurationRow();

private:
    db::Query& query(const QString& sql);
    qint64 scalar(const QString& sql);
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> query_;
};

void TestSchema::init() {
    database_ = std::make_unique<TestDatabase>();
    connection_ = database_->connection();
    // The transaction is committed only where a test calls commit itself.
    transaction_ = std::make_unique<db::Transaction>(*connection_);
    query_ = std::make_unique<db::Query>(*transaction_);
}

void TestSchema::cleanup() {
    // Released innermost first: the query before the transaction it runs in, the transaction
    // before its connection, the connection before the database.
    query_.reset();
    transaction_.reset();
    connection_.reset();
    database_.reset();
}

// Sets the SQL on the shared query and hands it back. A reference kept from an earlier call now
// sees the new statement. Callers open or exec it themselves.
db::Query& TestSchema::query(const QString& sql) {
    query_->setSql(sql);
    return *query_;
}

// Opens the statement and reads column 0 of the first row as an integer, such as the single value
// of a COUNT(*) or MAX.
qint64 TestSchema::scalar(const QString& sql) {
    db::Query& q = query(sql);
    q.open();
    return q.field(0).asInteger();
}

void TestSchema::generatorsAndTriggersGiveKeys() {
    // Each GEN_ID(...,1) advances the generator by one and returns the new value, so a second call
    // must return more than the first.
    const qint64 c1 = scalar("SELECT GEN_ID(GEN_CONSULTAS_ID,1) AS CODIGO FROM RDB$DATABASE");
    const qint64 c2 = scalar("SELECT GEN_ID(GEN_CONSULTAS_ID,1) AS CODIGO FROM RDB$DATABASE");
    QVERIFY(c2 > c1);
    const qint64 d1 = scalar("SELECT GEN_ID(GEN_DIETAS_ID,1) AS CODIGO FROM RDB$DATABASE");
    // New templates never collide with the shipped ones.
    QVERIFY(d1 > scalar("SELECT MAX(DIE_COD__) FROM DIETAS"));

    // The patient and consultation are keyed so the children below hang off c1, a code taken from
    // the generator.
    query(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__) VALUES (1, "
        "CAST('TODAY' AS DATE), 'F', 'BRANCO')")
        .exec();
    query(QString("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__) VALUES (%1, 1, "
                  "CAST('TODAY' AS DATE))")
              .arg(c1))
        .exec();
    // The two plan rows for groups 19 and 20 leave PLA_COD__ out, so any key they get is filled in
    // by the database.
    for (int group : {19, 20}) {
        query(QString("INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                      "VALUES (%1, '04 - LANCHE', %2, 1)")
                  .arg(c1)
                  .arg(group))
            .exec();
    }
    query(QString("INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES (%1, "
                  "'PADRÃO', 'MINHA', 'N')")
              .arg(d1))
        .exec();
    query(QString("INSERT INTO DIETAS_ITENS (DIT_DIE__, DIT_REF__, DIT_ITE__, DIT_QTD__) VALUES "
                  "(%1, '06 - CEIA', 21, 1)")
              .arg(d1))
        .exec();

    // Ordered by PLA_ITE__, the first row is the group 19 item. Its key must be positive and below
    // the group 20 item's.
    db::Query& q = query(
        QString("SELECT PLA_COD__ FROM CONSULTAS_PLANO WHERE PLA_CON__ = %1 ORDER BY PLA_ITE__")
            .arg(c1));
    q.open();
    const qint64 first = q.field("PLA_COD__").asInteger();
    q.next();
    QVERIFY(first > 0);
    QVERIFY(q.field("PLA_COD__").asInteger() > first);
    // The template item inserted without DIT_COD__ must also have received a positive key.
    QVERIFY(scalar(QString("SELECT DIT_COD__ FROM DIETAS_ITENS WHERE DIT_DIE__ = %1").arg(d1)) > 0);
}

void TestSchema::largestCodePlusOneStartsAtOne() {
    db::Query& q = query("SELECT MAX(PAC_COD__) AS CODIGO FROM PACIENTES");
    q.open();
    // On an empty PACIENTES, MAX returns one row holding NULL.
    QVERIFY(q.field("CODIGO").isNull());
    // The test asserts that asInteger reads that NULL as 0, so the largest-code-plus-one idiom
    // yields 1 for the first patient.
    QCOMPARE(q.field("CODIGO").asInteger() + 1, 1);
}

void TestSchema::deletingParentsRemovesItems() {
    query(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__) VALUES (1, "
        "CAST('TODAY' AS DATE), 'F', 'BRANCO')")
        .exec();
    query(
        "INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__) VALUES (10, 1, CAST('TODAY' AS "
        "DATE))")
        .exec();
    query(
        "INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) VALUES (10, '03 "
        "- ALMOÇO', 19, 2)")
        .exec();
    query(
        "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES (900, 'PADRÃO', "
        "'X', 'N')")
        .exec();
    query(
        "INSERT INTO DIETAS_ITENS (DIT_DIE__, DIT_REF__, DIT_ITE__, DIT_QTD__) VALUES (900, '03 - "
        "ALMOÇO', 19, 2)")
        .exec();
    // Parents and children are committed before the deletes. The same transaction_ and query_ keep
    // being used after each commit.
    transaction_->commit();

    // exec returns the number of rows affected, so each delete must remove exactly its one parent.
    QCOMPARE(query("DELETE FROM CONSULTAS WHERE CON_COD__ = 10").exec(), 1);
    QCOMPARE(query("DELETE FROM DIETAS WHERE DIE_COD__ = 900").exec(), 1);
    transaction_->commit();
    // After the second commit, no plan row of consultation 10 and no item of template 900 remains,
    // though neither was deleted explicitly.
    QCOMPARE(scalar("SELECT COUNT(*) FROM CONSULTAS_PLANO WHERE PLA_CON__ = 10"), 0);
    QCOMPARE(scalar("SELECT COUNT(*) FROM DIETAS_ITENS WHERE DIT_DIE__ = 900"), 0);
}

// Each row holds a birth date, a reference date and the expected completed years. For example,
// someone born 10/06/2015 is 10 on 10/06/2025 and 9 the day before.
void TestSchema::agesAgree_data() {
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("base");
    QTest::addColumn<int>("years");
    QTest::newRow("birthday today") << QDate(2015, 6, 10) << QDate(2025, 6, 10) << 10;
    QTest::newRow("the day before") << QDate(2015, 6, 10) << QDate(2025, 6, 9) << 9;
    QTest::newRow("newborn") << QDate(2025, 6, 10) << QDate(2025, 6, 10) << 0;
    // A 29/02 birthday counts as completed on 01/03 in a common year. Born 29/02/2012, the age is
    // 0 on 28/02/2013 and 1 on 01/03/2013, while in leap year 2016 it reaches 4 only on 29/02.
    QTest::newRow("29/02 on 28/02 of a common year")
        << QDate(2012, 2, 29) << QDate(2013, 2, 28) << 0;
    QTest::newRow("29/02 on 01/03 of a common year")
        << QDate(2012, 2, 29) << QDate(2013, 3, 1) << 1;
    QTest::newRow("29/02 on 29/02") << QDate(2012, 2, 29) << QDate(2016, 2, 29) << 4;
    QTest::newRow("29/02 on 28/02 of a leap year") << QDate(2012, 2, 29) << QDate(2016, 2, 28) << 3;
    QTest::newRow("31/12 on 30/12") << QDate(2010, 12, 31) << QDate(2020, 12, 30) << 9;
    QTest::newRow("31/12 on 31/12") << QDate(2010, 12, 31) << QDate(2020, 12, 31) << 10;
    QTest::newRow("01/01 on 31/12") << QDate(2011, 1, 1) << QDate(2020, 12, 31) << 9;
    QTest::newRow("adult") << QDate(1956, 8, 20) << QDate(2026, 8, 19) << 69;
}

// SP_RETORNA_IDADE and CON_IDA_C agree on the completed years of a consultation.
void TestSchema::agesAgree() {
    QFETCH(QDate, birth);
    QFETCH(QDate, base);
    QFETCH(int, years);

    // The procedure is selected from like a table and returns its result in the IDADE column.
    db::Query& q = query("SELECT IDADE FROM SP_RETORNA_IDADE(:NASCIMENTO, :DATA_BASE)");
    q.param("NASCIMENTO").setDate(birth);
    q.param("DATA_BASE").setDate(base);
    q.open();
    QCOMPARE(q.field("IDADE").asInteger(), years);

    // Code 1 is reused in every data row because init gives each row a new database. query() is
    // followed by query_->param because both name the same shared object.
    query(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__, PAC_NAS__) VALUES (1, "
        "CAST('TODAY' AS DATE), 'F', 'BRANCO', :N)");
    query_->param("N").setDate(birth);
    query_->exec();
    query("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__) VALUES (1, 1, :D)");
    query_->param("D").setDate(base);
    query_->exec();
    db::Query& c = query("SELECT CON_IDA_C FROM CONSULTAS WHERE CON_COD__ = 1");
    c.open();
    // CON_IDA_C holds a fractional age. Its floor must equal the completed years and it must stay
    // below years + 1, so the day before a tenth birthday it lies between 9 and 10.
    const double fractional = c.field("CON_IDA_C").asDouble();
    QCOMPARE(int(std::floor(fractional)), years);
    QVERIFY(fractional < years + 1);
    // 183 days after the last birthday is about half a year.
    if (base == QDate(2025, 6, 10)) QCOMPARE(fractional, double(years));
}

void TestSchema::patientAgeIsCompletedYearsToday_data() {
    // The expected rows are built from the client's current date while the query below uses the
    // database's TODAY, so both must fall on the same day.
    const QDate today = QDate::currentDate();
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("years");
    QTest::newRow("born today") << today << 0;
    QTest::newRow("tenth birthday today") << today.addYears(-10) << 10;
    // With the birth one day after the date ten years back, the tenth birthday is tomorrow and 9
    // years are completed. One day earlier, it was yesterday and 10 are completed.
    QTest::newRow("tenth birthday tomorrow") << today.addYears(-10).addDays(1) << 9;
    QTest::newRow("tenth birthday yesterday") << today.addYears(-10).addDays(-1) << 10;
}

// PAC_IDA__ is what SP_RETORNA_IDADE returns for today.
void TestSchema::patientAgeIsCompletedYearsToday() {
    QFETCH(QDate, birth);
    QFETCH(int, years);
    query(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__, PAC_NAS__) VALUES (1, "
        "CAST('TODAY' AS DATE), 'F', 'BRANCO', :N)");
    query_->param("N").setDate(birth);
    query_->exec();
    // One query reads the stored PAC_IDA__ and, through a correlated subquery, the procedure's age
    // for the same birth date and today, so both are checked against one expected value.
    db::Query& q = query(
        "SELECT P.PAC_IDA__, (SELECT IDADE FROM SP_RETORNA_IDADE(P.PAC_NAS__, CAST('TODAY' AS "
        "DATE))) AS SP "
        "FROM PACIENTES P");
    q.open();
    QCOMPARE(q.field("PAC_IDA__").asInteger(), years);
    QCOMPARE(q.field("SP").asInteger(), years);
}

void TestSchema::exchangeGroups() {
    db::Query& q = query("SELECT * FROM REFERENCIAS ORDER BY REF_COD__");
    q.open();
    // Expected names and calories in REF_COD__ order. Codes start at 19 and run consecutively, so
    // row i must have code 19 + i.
    const QList<QPair<QString, double>> expected = {
        {"GRUPO BRANCO", 75}, {"GRUPO CINZA", 37},    {"GRUPO AMARELO", 120}, {"GRUPO LARANJA", 35},
        {"GRUPO AZUL", 55},   {"GRUPO VERMELHO", 65}, {"GRUPO VERDE", 38},    {"GRUPO MARROM", 20}};
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY(!q.eof());
        QCOMPARE(q.field("REF_COD__").asInteger(), 19 + i);
        QCOMPARE(q.field("REF_DES__").asText(), expected[i].first);
        const double calories = q.field("REF_CAL__").asDouble();
        QCOMPARE(calories, expected[i].second);
        // Calories recomputed at 4 kcal per gram of REF_CAR__ and REF_PRO__ and 9 per gram of
        // REF_GOR__ must lie within 10% of the stored value, which for the first group is within
        // 7.5 of 75.
        const double fromNutrients = 4 * q.field("REF_CAR__").asDouble() +
                                     9 * q.field("REF_GOR__").asDouble() +
                                     4 * q.field("REF_PRO__").asDouble();
        QVERIFY2(
            qAbs(fromNutrients - calories) <= 0.1 * calories,
            qPrintable(
                QString("%1: %2 kcal from nutrients").arg(expected[i].first).arg(fromNutrients)));
        QVERIFY(q.field("REF_FER__").asDouble() >= 0);
        q.next();
    }
    // Exactly eight rows: any extra group fails here.
    QVERIFY(q.eof());
}

void TestSchema::menuFoodsCoverEveryTypeAndGroup() {
    const QStringList types = {"PADRÃO",       "GANHO DE MASSA", "DIABETES",
                               "DISLIPIDEMIA", "HIPERTENSÃO",    "HIPERURICEMIA"};
    // Items are grouped by type and reference. COMPLETOS counts rows whose description and portion
    // are both non-empty: a NULL or empty value makes the comparison with '' not true, so IIF
    // gives 0.
    db::Query& q = query(
        "SELECT ITE_GRU__, ITE_REF__, COUNT(*) AS N, "
        "SUM(IIF(ITE_DES__ > '' AND ITE_POR__ > '', 1, 0)) AS COMPLETOS "
        "FROM REFERENCIAS_ITENS GROUP BY ITE_GRU__, ITE_REF__");
    q.open();
    QSet<QString> seen;
    while (!q.eof()) {
        const QString key = q.field("ITE_GRU__").asText() + "/" + q.field("ITE_REF__").asText();
        QVERIFY2(types.contains(q.field("ITE_GRU__").asText()), qPrintable(key));
        // Every type/reference pair needs at least six items, and all of them must be complete.
        QVERIFY2(q.field("N").asInteger() >= 6, qPrintable(key));
        QCOMPARE(q.field("COMPLETOS").asInteger(), q.field("N").asInteger());
        seen.insert(key);
        q.next();
    }
    // Six types times eight references gives 48 distinct pairs. A missing pair fails here, and a
    // type outside the list fails above.
    QCOMPARE(seen.size(), 6 * 8);
    // A diabetic's menu offers no added sugar.
    QCOMPARE(scalar("SELECT COUNT(*) FROM REFERENCIAS_ITENS WHERE ITE_GRU__ = 'DIABETES' "
                    "AND (ITE_DES__ LIKE '%AÇÚCAR%' AND ITE_DES__ NOT LIKE '%SEM AÇÚCAR%' "
                    "OR ITE_DES__ LIKE '%MEL %' OR ITE_DES__ = 'MEL')"),
             0);
}

void TestSchema::systemTemplates() {
    // Ordered by GRU_ORD__, the first template group must be PADRÃO, and there must be six groups
    // in all.
    db::Query& g = query("SELECT GRU_DES__ FROM DIETAS_GRUPOS ORDER BY GRU_ORD__");
    g.open();
    QCOMPARE(g.field("GRU_DES__").asText(), QStringLiteral("PADRÃO"));
    QCOMPARE(scalar("SELECT COUNT(*) FROM DIETAS_GRUPOS"), 6);

    // For each system template (DIE_SIS__ = 'S'), the query counts distinct meals and sums item
    // quantity times the group's REF_CAL__. Templates with no items drop out of the inner joins,
    // and GROUP BY 1, 2 merges templates sharing name and group.
    db::Query& q = query(
        "SELECT D.DIE_DES__, D.DIE_GRU__, COUNT(DISTINCT I.DIT_REF__) AS REFEICOES, "
        "SUM(I.DIT_QTD__ * R.REF_CAL__) AS ENERGIA, "
        "(SELECT COUNT(*) FROM DIETAS_GRUPOS G WHERE G.GRU_DES__ = D.DIE_GRU__) AS GRUPO_EXISTE "
        "FROM DIETAS D JOIN DIETAS_ITENS I ON I.DIT_DIE__ = D.DIE_COD__ "
        "JOIN REFERENCIAS R ON R.REF_COD__ = I.DIT_ITE__ WHERE D.DIE_SIS__ = 'S' GROUP BY 1, 2");
    q.open();
    int templates = 0;
    QSet<QString> groups;
    // The template name carries its target energy: a name containing 1500 KCAL gives 1500 and
    // accepts a sum from 1425 to 1575.
    static const QRegularExpression kcal("(\\d+) KCAL");
    while (!q.eof()) {
        const QString name = q.field("DIE_DES__").asText();
        const auto m = kcal.match(name);
        QVERIFY2(m.hasMatch(), qPrintable(name));
        const double target = m.captured(1).toDouble();
        QVERIFY2(qAbs(q.field("ENERGIA").asDouble() - target) <= 0.05 * target, qPrintable(name));
        // Each template needs at least four distinct meals, and its DIE_GRU__ must name exactly
        // one existing group.
        QVERIFY2(q.field("REFEICOES").asInteger() >= 4, qPrintable(name));
        QCOMPARE(q.field("GRUPO_EXISTE").asInteger(), 1);
        groups.insert(q.field("DIE_GRU__").asText());
        ++templates;
        q.next();
    }
    // At least eight system templates, spread over at least three groups.
    QVERIFY(templates >= 8);
    QVERIFY(groups.size() >= 3);
}

void TestSchema::singleConfigurationRow() {
    // The configuration table must start with one row holding zero flags, an empty header and
    // footer, and the blank logo bytes.
    db::Query& q = query("SELECT * FROM CONFIG_RELATORIOS");
    q.open();
    QVERIFY(!q.eof());
    for (const char* flag : {"CRE_E1A_U", "CRE_E2A_U", "CRE_E3A_U", "CRE_E4A_U", "CRE_E1E_U",
                             "CRE_E2E_U", "CRE_E3E_U"})
        QCOMPARE(q.field(flag).asText(), QStringLiteral("0"));
    QCOMPARE(q.field("CRE_ORD_M").asInteger(), 0);
    QCOMPARE(q.field("CRE_CAB__").asText(), QString());
    QCOMPARE(q.field("CRE_ROD__").asText(), QString());
    QCOMPARE(q.field("CRE_LOG__").asBytes(), db::blankLogo());
    // Advancing past that row must reach eof, so a second row fails the test.
    q.next();
    QVERIFY(q.eof());
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
