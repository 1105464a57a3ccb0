/*
 * Exercises the database layer against a scratch test database: the SQL forms the application
 * issues, Windows-1252 text conversion and the refusal of characters it cannot hold, binary blobs,
 * typed parameters and nulls, and the lifetimes of transactions and connections. QtTest calls init
 * before and cleanup after every test function and every data row, so each case starts with a new
 * TestDatabase, an open connection and one transaction, and row codes can repeat across cases.
 * Queries are built on that transaction, and several cases rely on the layer reopening the
 * connection or restarting the transaction on demand after a commit, rollback or close.
 */
#include <QtTest>

#include "db/blanklogo.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "db/win1252.h"
#include "testdb.h"

using testsupport::TestDatabase;

class TestDbLayer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everySqlFormRuns();
    void win1252RoundTrip_data();
    void win1252RoundTrip();
    void decomposedTextIsStoredComposed();
    void unstorableTextIsRefused_data();
    void unstorableTextIsRefused();
    void binaryBlobRoundTrip();
    void typedParametersAndNulls();
    void dateTextParameter();
    void parameterErrorsNameTheParameter();
    void commitClosesQueriesAndRollbackDiscards();
    void opensOnDemandAndRunsAfterConnect();
    void forceCloseRollsBackEverything();
    void badDatabaseNames_data();
    void badDatabaseNames();

private:
    void exec(const QString& sql);
    // Held in dependency order: the transaction is built on the connection, and the connection
    // comes from the database.
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::Transaction> transaction_;
};

void TestDbLayer::init() {
    database_ = std::make_unique<TestDatabase>();
    connection_ = database_->connection();
    connection_->open();
    transaction_ = std::make_unique<db::Transaction>(*connection_);
}

// Releases in reverse order of creation, so the transaction never outlives its connection and the
// connection never outlives the database.
void TestDbLayer::cleanup() {
    transaction_.reset();
    connection_.reset();
    database_.reset();
}

// Runs one statement in the shared transaction and drops the affected-row count; a failing
// statement throws out of the test.
void TestDbLayer::exec(const QString& sql) {
    db::Query q(*transaction_);
    q.setSql(sql);
    q.exec();
}

void TestDbLayer::everySqlFormRuns() {
    // The birth dates are 'mm/dd/yyyy' literals, which the server reads month first.
    exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_NAS__) "
        "VALUES (1, CAST('TODAY' AS DATE), 'ANA CLARA', 'F', 'BRANCO', '03/15/2015')");
    exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_NAS__) "
        "VALUES (2, CAST('TODAY' AS DATE), 'BRUNO SOUZA', 'M', 'NEGRO', '01/02/2010')");

    db::Query q(*transaction_);
    // GEN_ID advances the generator by one and returns the new value, which becomes the
    // consultation code.
    q.setSql("SELECT GEN_ID(GEN_CONSULTAS_ID,1) AS CODIGO FROM RDB$DATABASE");
    q.open();
    const qint64 code = q.field("CODIGO").asInteger();
    QVERIFY(code > 0);

    // A consultation dated with an 'mm/dd/yyyy' literal, as a new consultation is.
    q.setSql(QStringList{"INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__)",
                         QString("VALUES (%1, 1, '12/25/2026', 11)").arg(code)});
    QCOMPARE(q.exec(), 1);
    q.setSql("SELECT CON_DAT__ FROM CONSULTAS WHERE CON_COD__ = :C");
    q.param("C").setInteger(code);
    q.open();
    // The same stored date reads as a QDate and as day-first text, so 25 December comes back as
    // "25/12/2026".
    QCOMPARE(q.field("CON_DAT__").asDate(), QDate(2026, 12, 25));
    QCOMPARE(q.field("CON_DAT__").asText(), QStringLiteral("25/12/2026"));

    exec(QString("INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                 "VALUES (%1, '03 - ALMOÇO', 19, 2)")
             .arg(code));
    exec(QString("INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                 "VALUES (%1, '01 - CAFÉ DA MANHÃ', 22, 1)")
             .arg(code));

    // Scalar subqueries in the select list and in ORDER BY.
    q.setSql(QStringList{
        "SELECT PLA_REF__, (SELECT REF_DES__ FROM REFERENCIAS WHERE REF_COD__ = PLA_ITE__) AS "
        "PLA_ITE_D,",
        "(SELECT REF_CAL__ FROM REFERENCIAS WHERE REF_COD__ = PLA_ITE__) * PLA_QTD__ AS PLA_CAL__",
        "FROM CONSULTAS_PLANO WHERE PLA_CON__ = :C",
        "ORDER BY (SELECT REF_CAL__ FROM REFERENCIAS WHERE REF_COD__ = PLA_ITE__) DESC"});
    // Rows are expected by calories per unit, descending: item 19 comes first, and its 150.0 is
    // that value times quantity 2, so its reference holds 75; item 22 follows, then eof.
    q.param("C").setInteger(code);
    q.open();
    QCOMPARE(q.field("PLA_ITE_D").asText(), QStringLiteral("GRUPO BRANCO"));
    QCOMPARE(q.field("PLA_CAL__").asDouble(), 150.0);
    QCOMPARE(q.field("PLA_REF__").asText(), QStringLiteral("03 - ALMOÇO"));
    q.next();
    QCOMPARE(q.field("PLA_ITE_D").asText(), QStringLiteral("GRUPO LARANJA"));
    q.next();
    QVERIFY(q.eof());

    // INSERT fed by a SELECT, as plans are copied.
    exec(QString("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__) VALUES (%1, 2, "
                 "CAST('NOW' AS TIMESTAMP))")
             .arg(code + 1000));
    // The copy gets code + 1000, an offset from the generated code and not a generator value; exec
    // reports 2 because both plan rows of the first consultation are copied.
    q.setSql(QStringList{"INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__)",
                         QString("SELECT %1, PLA_REF__, PLA_ITE__, PLA_QTD__ FROM CONSULTAS_PLANO "
                                 "WHERE PLA_CON__ = %2")
                             .arg(code + 1000)
                             .arg(code)});
    QCOMPARE(q.exec(), 2);

    // FIRST, and the pattern built by concatenation with the parameter.
    q.setSql(
        "SELECT FIRST 1 PAC_NOM__ FROM PACIENTES WHERE PAC_NOM__ LIKE '%' || :PACIENTE || '%' "
        "ORDER BY PAC_NOM__");
    q.param("PACIENTE").setText("SOUZA");
    q.open();
    QCOMPARE(q.field("PAC_NOM__").asText(), QStringLiteral("BRUNO SOUZA"));
    // An empty parameter makes the pattern '%%', which matches every name, so FIRST 1 with ORDER
    // BY returns ANA CLARA.
    q.param("PACIENTE").setText("");
    q.open();
    QCOMPARE(q.field("PAC_NOM__").asText(), QStringLiteral("ANA CLARA"));

    // The selectable procedure, with the base date given and with today.
    q.setSql("SELECT IDADE FROM SP_RETORNA_IDADE(:NASCIMENTO, :DATA_BASE)");
    // The patient was born on 15 March 2015 and is measured on 14 March 2026, one day before the
    // birthday, so the procedure gives 10 and not 11.
    q.param("NASCIMENTO").setDate(QDate(2015, 3, 15));
    q.param("DATA_BASE").setDate(QDate(2026, 3, 14));
    q.open();
    QCOMPARE(q.field("IDADE").asInteger(), 10);
    QCOMPARE(q.field("IDADE").asText(), QStringLiteral("10"));
    q.setSql("SELECT IDADE FROM SP_RETORNA_IDADE(:NASCIMENTO, CAST('TODAY' AS DATE))");
    q.param("NASCIMENTO").setDate(QDate::currentDate().addYears(-7));
    q.open();
    QCOMPARE(q.field("IDADE").asInteger(), 7);

    q.setSql("SELECT CAST('NOW' AS TIMESTAMP) AS DATA_ATUAL FROM RDB$DATABASE");
    q.open();
    // The server's NOW, read as a QDateTime, must be within two minutes of the client's clock.
    QVERIFY(qAbs(q.field("DATA_ATUAL").asDateTime().secsTo(QDateTime::currentDateTime())) < 120);
}

void TestDbLayer::win1252RoundTrip_data() {
    QTest::addColumn<QString>("text");
    for (const char* t :
         {"PADRÃO", "HIPERTENSÃO", "CONVÊNIO", "MAÇÃ", "ÁGUA DE COCO", "JOÃO CONCEIÇÃO"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TestDbLayer::win1252RoundTrip() {
    QFETCH(QString, text);
    db::Query q(*transaction_);
    q.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_OBS__) "
        "VALUES (7, CAST('TODAY' AS DATE), :NOME, 'F', 'BRANCO', :OBS)");
    q.param("NOME").setText(text);
    q.param("OBS").setTextBlob(text + "\n" + text);
    q.exec();
    // The insert is committed before the read, and the same Query is reused in the transaction's
    // next run.
    transaction_->commit();

    q.setSql(
        "SELECT PAC_NOM__, PAC_OBS__, OCTET_LENGTH(PAC_NOM__) AS BYTES FROM PACIENTES WHERE "
        "PAC_COD__ = 7");
    q.open();
    QCOMPARE(q.field("PAC_NOM__").asText(), text);
    QCOMPARE(q.field("PAC_OBS__").asText(), text + "\n" + text);
    // One byte per character: stored as Windows-1252, not as UTF-8.
    QCOMPARE(q.field("BYTES").asInteger(), qint64(text.size()));
    // The server sees the same text: a literal written in SQL matches it.
    q.setSql("SELECT COUNT(*) AS N FROM PACIENTES WHERE PAC_NOM__ = :T");
    q.param("T").setText(text);
    q.open();
    QCOMPARE(q.field("N").asInteger(), 1);
}

void TestDbLayer::decomposedTextIsStoredComposed() {
    // As pasted from a PDF: the tilde as a combining mark after its letter.
    const QString pasted = QStringLiteral("JOA") + QChar(0x0303) + QStringLiteral("O");
    db::Query q(*transaction_);
    q.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_OBS__) "
        "VALUES (8, CAST('TODAY' AS DATE), :NOME, 'M', 'BRANCO', :OBS)");
    // The parameter holds five UTF-16 units: J, O, A, the combining tilde and O.
    q.param("NOME").setText(pasted);
    q.param("OBS").setTextBlob(pasted);
    q.exec();
    q.setSql(
        "SELECT PAC_NOM__, PAC_OBS__, OCTET_LENGTH(PAC_NOM__) AS BYTES FROM PACIENTES "
        "WHERE PAC_COD__ = 8");
    q.open();
    // Both the name column and the text blob read back with the precomposed Ã, which is four
    // characters in four bytes.
    QCOMPARE(q.field("PAC_NOM__").asText(), QString::fromUtf8("JOÃO"));
    QCOMPARE(q.field("PAC_OBS__").asText(), QString::fromUtf8("JOÃO"));
    QCOMPARE(q.field("BYTES").asInteger(), 4);
}

void TestDbLayer::unstorableTextIsRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");
    // The emoji is a surrogate pair, and firstUnstorable returns both halves as one character.
    QTest::newRow("emoji") << QString::fromUtf8("ANA 😀 MARIA") << QString::fromUtf8("😀");
    QTest::newRow("cyrillic") << QString::fromUtf8("ЖANA") << QString::fromUtf8("Ж");
    // X has no precomposed form with a tilde, so the letter and its mark are reported together.
    QTest::newRow("mark with no composed form")
        << (QStringLiteral("ANA X") + QChar(0x0303)) << (QStringLiteral("X") + QChar(0x0303));
    // This dash is not one of the Windows-1252 dashes that pass in the last check.
    QTest::newRow("dash") << QString::fromUtf8("ANA ‒ MARIA") << QString::fromUtf8("‒");
}

void TestDbLayer::unstorableTextIsRefused() {
    QFETCH(QString, text);
    QFETCH(QString, character);
    // firstUnstorable gives the first character that cannot be stored, and unstorableRefusal puts
    // it into a message that names the field.
    QCOMPARE(db::firstUnstorable(text), character);
    QCOMPARE(db::unstorableRefusal(QStringLiteral("Nome"), text),
             QStringLiteral("O campo Nome contém o caractere %1, que não pode ser gravado.")
                 .arg(character));
    // The text is tried once as a plain text parameter and once as a text blob, and each attempt
    // must throw without writing a row.
    for (const bool blob : {false, true}) {
        db::Query q(*transaction_);
        q.setSql(
            "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, "
            "PAC_OBS__) VALUES (9, CAST('TODAY' AS DATE), :NOME, 'F', 'BRANCO', :OBS)");
        try {
            if (blob) {
                q.param("NOME").setText(QStringLiteral("ANA"));
                q.param("OBS").setTextBlob(text);
            } else {
                q.param("NOME").setText(text);
            }
            q.exec();
            QFAIL("the text was accepted");
        } catch (const db::Error& e) {
            // An error raised by Query names the character but uses a generic wording in place of
            // a field name.
            QCOMPARE(e.message(),
                     QStringLiteral("O texto contém o caractere %1, que não pode ser gravado.")
                         .arg(character));
        }
        q.setSql("SELECT COUNT(*) AS N FROM PACIENTES WHERE PAC_COD__ = 9");
        q.open();
        QCOMPARE(q.field("N").asInteger(), 0);
    }
    // Every character Windows-1252 holds passes, the question mark included.
    QVERIFY(db::firstUnstorable(QString::fromUtf8("AÇÃO? €–—“”…ÿ")).isEmpty());
}

void TestDbLayer::binaryBlobRoundTrip() {
    const QByteArray logo = db::blankLogo();
    // The size, the first six bytes and the last twelve bytes are checked against fixed values
    // before the logo is stored.
    QCOMPARE(logo.size(), 94);
    QCOMPARE(logo.left(6), QByteArray::fromHex("424D3A000000"));
    QCOMPARE(logo.right(12), QByteArray::fromHex("789C63606060000000040001"));

    db::Query q(*transaction_);
    q.setSql("UPDATE CONFIG_RELATORIOS SET CRE_LOG__ = :LOGO");
    q.param("LOGO").setBlob(logo);
    // Exactly one row is updated, so the fresh database holds a single CONFIG_RELATORIOS row.
    QCOMPARE(q.exec(), 1);
    QByteArray big(200000, '\0');
    // Each byte is i * 7 mod 256; because 7 and 256 share no factor, every run of 256 bytes holds
    // each byte value once, zero included.
    for (int i = 0; i < big.size(); ++i) big[i] = char(i * 7 % 256);
    q.setSql("UPDATE CONFIG_RELATORIOS SET CRE_CAB__ = :CAB");
    q.param("CAB").setBlob(big);
    q.exec();
    transaction_->commit();

    q.setSql("SELECT CRE_LOG__, CRE_CAB__ FROM CONFIG_RELATORIOS");
    q.open();
    // asBytes returns both the small blob and the large one unchanged.
    QCOMPARE(q.field("CRE_LOG__").asBytes(), logo);
    QCOMPARE(q.field("CRE_CAB__").asBytes(), big);
}

void TestDbLayer::typedParametersAndNulls() {
    db::Query q(*transaction_);
    q.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_NAS__, "
        "PAC_CON_P, PAC_CON_H, PAC_VAL__, PAC_PES_P, PAC_EMA__) "
        "VALUES (:COD, :INC, :NOM, 'M', 'NEGRO', :NAS, :PROX, :HORA, :VAL, :PESO, :EMAIL)");
    q.param("COD").setInteger(42);
    // A timestamp is written into PAC_INC__, which is read back as a date below.
    q.param("INC").setDateTime(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
    // The apostrophe travels inside the parameter, with no quoting in the SQL.
    q.param("NOM").setText("PEDRO D'ÁVILA");
    q.param("NAS").setDate(QDate(2016, 2, 29));
    q.param("PROX").setNull();
    q.param("HORA").setTime(QTime(14, 45));
    q.param("VAL").setDouble(250.75);
    // Text goes into the weight column, and it reads back as the integer 63.
    q.param("PESO").setText("63");
    q.param("EMAIL").setNull();
    q.exec();

    q.setSql("SELECT * FROM PACIENTES WHERE PAC_COD__ = :COD");
    q.param("COD").setInteger(42);
    q.open();
    QVERIFY(!q.eof());
    QCOMPARE(q.field("PAC_INC__").asDate(), QDate(2026, 12, 13));
    QCOMPARE(q.field("PAC_NOM__").asText(), QString::fromUtf8("PEDRO D'ÁVILA"));
    QCOMPARE(q.field("PAC_NAS__").asText(), QStringLiteral("29/02/2016"));
    QCOMPARE(q.field("PAC_CON_H").asTime(), QTime(14, 45));
    QCOMPARE(q.field("PAC_VAL__").asDouble(), 250.75);
    // Number text uses a comma as the decimal separator, so 250.75 reads as "250,75".
    QCOMPARE(q.field("PAC_VAL__").asText(), QStringLiteral("250,75"));
    QCOMPARE(q.field("PAC_PES_P").asInteger(), 63);
    // Field lookup ignores case.
    QCOMPARE(q.field("pac_sex__").asText(), QStringLiteral("M"));
    // Nulls read as empty text, zero and an invalid date.
    QVERIFY(q.field("PAC_CON_P").isNull());
    QCOMPARE(q.field("PAC_CON_P").asText(), QString());
    QVERIFY(!q.field("PAC_CON_P").asDate().isValid());
    QCOMPARE(q.field("PAC_EMA__").asText(), QString());
    // PAC_FOT__ and PAC_CEP__ are not in the insert, so they are null as well.
    QCOMPARE(q.field("PAC_FOT__").asBytes(), QByteArray());
    QCOMPARE(q.field("PAC_CEP__").asInteger(), 0);
    QCOMPARE(q.field("PAC_CEP__").asDouble(), 0.0);
    // An unknown field name throws db::Error instead of returning an empty field.
    QVERIFY_THROWS_EXCEPTION(db::Error, q.field("NAO_EXISTE"));
}

void TestDbLayer::dateTextParameter() {
    db::Query q(*transaction_);
    q.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__, PAC_NAS__) "
        "VALUES (:COD, CAST('TODAY' AS DATE), 'F', 'BRANCO', :NAS)");
    q.param("COD").setInteger(1);
    q.param("NAS").setText("05/04/2019");  // dd/mm/yyyy, not the server's mm/dd
    q.exec();
    q.setSql("SELECT PAC_NAS__ FROM PACIENTES WHERE PAC_COD__ = 1");
    q.open();
    // The text is read day first, so it means 5 April and not 4 May.
    QCOMPARE(q.field("PAC_NAS__").asDate(), QDate(2019, 4, 5));

    // Text that is not a date is refused with the server's conversion error, also
    // when the server would have read it month first.
    q.setSql("UPDATE PACIENTES SET PAC_NAS__ = :NAS WHERE PAC_COD__ = 1");
    // The list holds a blank date mask, a date that is valid only month first (13 is no month) and
    // 31 February, and each one must fail.
    for (const QString& notADate : {QStringLiteral("  /  /    "), QStringLiteral("01/13/2015"),
                                    QStringLiteral("31/02/2015")}) {
        q.param("NAS").setText(notADate);
        try {
            q.exec();
            QFAIL(qPrintable(notADate + " was accepted as a date"));
        } catch (const db::Error& e) {
            // The message quotes the text as given, and the error code is compared to a fixed
            // value.
            QCOMPARE(e.message(), "conversion error from string \"" + notADate + "\"");
            QCOMPARE(e.errorCode(), 335544334L);
        }
    }
    q.setSql("SELECT PAC_NAS__ FROM PACIENTES WHERE PAC_COD__ = 1");
    q.open();
    // The failed updates changed nothing, so the date set earlier is still there.
    QCOMPARE(q.field("PAC_NAS__").asDate(), QDate(2019, 4, 5));
}

void TestDbLayer::parameterErrorsNameTheParameter() {
    db::Query q(*transaction_);
    q.setSql("SELECT PAC_NOM__ FROM PACIENTES WHERE PAC_COD__ = :CODIGO OR PAC_NOM__ = :NOME");
    q.param("CODIGO").setInteger(1);
    try {
        // NOME has no value, so opening throws with a message that names the parameter.
        q.open();
        QFAIL("a parameter without a value was accepted");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains("NOME"), qPrintable(e.message()));
    }
    try {
        // Asking for a name that is absent from the SQL throws instead of creating the parameter.
        q.param("OUTRO");
        QFAIL("an unknown parameter was accepted");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains("OUTRO"), qPrintable(e.message()));
    }
}

void TestDbLayer::commitClosesQueriesAndRollbackDiscards() {
    db::Query list(*transaction_);
    list.setSql("SELECT REF_COD__ FROM REFERENCIAS ORDER BY REF_COD__");
    list.open();
    QVERIFY(list.isOpen());
    exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__) VALUES (5, "
        "CAST('TODAY' AS DATE), 'M', 'BRANCO')");
    // Rollback ends the transaction and closes every open query on it, which discards the insert
    // of patient 5.
    transaction_->rollback();
    QVERIFY(!list.isOpen());
    QVERIFY(!transaction_->isActive());

    list.setSql("SELECT COUNT(*) AS N FROM PACIENTES");
    // Opening on the ended transaction starts it again, and the count of 0 shows that the
    // rolled-back row is gone.
    list.open();
    QCOMPARE(list.field("N").asInteger(), 0);
    exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__) VALUES (5, "
        "CAST('TODAY' AS DATE), 'M', 'BRANCO')");
    transaction_->commit();
    // Commit closes the open query just as rollback did.
    QVERIFY(!list.isOpen());

    // Another transaction on the same connection sees what was committed.
    db::Transaction other(*connection_);
    db::Query q(other);
    q.setSql("SELECT COUNT(*) AS N FROM PACIENTES");
    q.open();
    QCOMPARE(q.field("N").asInteger(), 1);
}

void TestDbLayer::opensOnDemandAndRunsAfterConnect() {
    // The transaction is released before the connection closes.
    transaction_.reset();
    connection_->close();
    QVERIFY(!connection_->isOpen());
    int calls = 0;
    connection_->addAfterConnect([&] { ++calls; });

    db::Transaction t(*connection_);
    db::Query q(t);
    q.setSql("SELECT COUNT(*) AS N FROM REFERENCIAS");
    // Opening the query opens the connection and starts the transaction, and the callback runs
    // exactly once.
    q.open();
    QVERIFY(connection_->isOpen());
    QVERIFY(t.isActive());
    QCOMPARE(calls, 1);
    // The fresh test database holds 8 reference rows.
    QCOMPARE(q.field("N").asInteger(), 8);
}

void TestDbLayer::forceCloseRollsBackEverything() {
    // Two transactions share the connection: one has an uncommitted insert and the other an open
    // select.
    db::Transaction second(*connection_);
    db::Query a(*transaction_);
    db::Query b(second);
    a.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_SEX__, PAC_COR__) VALUES (1, "
        "CAST('TODAY' AS DATE), 'M', 'BRANCO')");
    a.exec();
    b.setSql("SELECT REF_COD__ FROM REFERENCIAS");
    b.open();
    // forceClose ends both transactions and closes b's query along with the connection.
    connection_->forceClose();
    QVERIFY(!connection_->isOpen());
    QVERIFY(!transaction_->isActive());
    QVERIFY(!second.isActive());
    QVERIFY(!b.isOpen());

    // Reopening works on the same objects and the uncommitted row is gone.
    b.setSql("SELECT COUNT(*) AS N FROM PACIENTES");
    b.open();
    // The count is 0 because the forced close rolled back the insert made through a.
    QCOMPARE(b.field("N").asInteger(), 0);
}

void TestDbLayer::badDatabaseNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The folder does not exist, so the file cannot be found.
    QTest::newRow("missing file") << QDir::tempPath() + "/calyndra-nao-existe/DADOS.FDB"
                                  << "I/O error";
    // contains("") always holds, so this row only checks that the message is not empty and the
    // code is not zero.
    QTest::newRow("empty name") << ""
                                << "";
    QTest::newRow("unreachable host") << "127.0.0.1/3059:/tmp/calyndra-nao-existe/DADOS.FDB"
                                      << "Unable to complete network request";
}

void TestDbLayer::badDatabaseNames() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // This Connection is not taken from TestDatabase; it is given only the name and the test
    // credentials.
    db::Connection c;
    c.setDatabaseName(name);
    c.setUser(testsupport::testUser());
    c.setPassword(testsupport::testPassword());
    try {
        c.open();
        QFAIL("the connection opened");
    } catch (const db::Error& e) {
        QVERIFY(!e.message().isEmpty());
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        QVERIFY(e.errorCode() != 0);
    }
    QVERIFY(!c.isOpen());
    // The failed open created neither the file nor its folder.
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/calyndra-nao-existe"));
}

QTEST_GUILESS_MAIN(TestDbLayer)
#include "tst_dblayer.moc"
