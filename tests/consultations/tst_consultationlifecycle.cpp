// A consultation's life without any window: started with the latest plan and menu
// type, altered under a lock another station meets at once, confirmed, cancelled,
// deleted and selected, on real databases.
#include <QtTest>
#include <memory>

#include "consultations/consultationlifecycle.h"
#include "db/connection.h"
#include "db/editlock.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"

using consultations::ConsultationLifecycle;

// Each test gets a fresh database and two connections. a_ is the station under test; b_ acts as
// another station that seeds data and reads what has been committed.
class TestConsultationLifecycle : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startInheritsPlanAndMenuTypeCancelLeavesNothing();
    void confirmWritesColumnOneAndNotesOnlyWhenChanged();
    void alterLocksAgainstAnotherStation();
    void deletedElsewhereIsToldAsDeleted();
    void selectByDateAndCode();
    void removeDeletesWithThePlan();
    void beforeBirth_data();
    void beforeBirth();

private:
    void exec(const QString& sql);
    QString text(const QString& sql);
    std::unique_ptr<testsupport::TestDatabase> db_;
    std::unique_ptr<db::Connection> a_, b_;
};

void TestConsultationLifecycle::init() {
    db_ = std::make_unique<testsupport::TestDatabase>();
    a_ = db_->station();
    b_ = db_->station();
    a_->open();
    b_->open();
    // Patient 1 is born 15 March 2016 (the date literals are month first) and has one line of
    // notes. Her consultations are 101 on 10 May and 102 on 10 September 2026, and 102 has a
    // two-item plan with quantities 2 and 1,5.
    exec("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, "
         "PAC_NAS__, PAC_AND__) VALUES (1, '01/10/2020', 'ANA', 'F', 'BRANCO', '03/15/2016', "
         "'primeira linha')");
    exec("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, CON_PES__, "
         "CON_CAR__) VALUES (101, 1, '05/10/2026', 10, 30, 'DIABETES')");
    exec("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, CON_PES__, "
         "CON_CAR__) VALUES (102, 1, '09/10/2026', 10, 31, 'HIPERTENSÃO')");
    exec("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
         "VALUES (901, 102, '03 - ALMOÇO', 19, 2)");
    exec("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
         "VALUES (902, 102, '05 - JANTAR', 24, 1.5)");
}

// The connections are reset before the database they belong to.
void TestConsultationLifecycle::cleanup() {
    a_.reset();
    b_.reset();
    db_.reset();
}

void TestConsultationLifecycle::exec(const QString& sql) {
    // Runs on b_ in a transaction of its own and commits, so the change is visible to any
    // transaction a_ starts afterwards.
    db::Transaction t(*b_);
    db::Query q(t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

// A value as another station sees it once committed.
QString TestConsultationLifecycle::text(const QString& sql) {
    db::Transaction t(*b_, db::Transaction::Access::ReadOnly);
    db::Query q(t);
    q.setSql(sql);
    q.open();
    return q.eof() ? QStringLiteral("<none>") : q.field(0).asText();
}

void TestConsultationLifecycle::startInheritsPlanAndMenuTypeCancelLeavesNothing() {
    db::Transaction t(*a_);
    ConsultationLifecycle life(t);
    life.setPatient(1);
    // The new consultation is expected to get a positive code below the seeded 101, along with the
    // patient's notes, the CON_CAR__ of the latest consultation 102, and age 10.
    const qint64 code = life.start(QDate(2026, 12, 13), QStringLiteral("15/03/2016"));
    QVERIFY(code > 0 && code < 101);
    QCOMPARE(life.notesRead(), QStringLiteral("primeira linha"));
    const auto shown = life.select(QDate(2026, 12, 13));
    // Three rows, with the new consultation first.
    QCOMPARE(shown.size(), size_t(3));
    QCOMPARE(shown[0].code, code);
    QCOMPARE(shown[0].text("CON_CAR__"), QString::fromUtf8("HIPERTENSÃO"));
    QCOMPARE(shown[0].text("CON_IDA__"), QStringLiteral("10"));
    {
        db::Query q(t);
        q.setSql("SELECT COUNT(*), SUM(PLA_QTD__) FROM CONSULTAS_PLANO WHERE PLA_CON__ = :C");
        q.param("C").setInteger(code);
        q.open();
        // Both plan items of 102 are copied: 2 rows whose quantities sum to 2 + 1,5 = 3,5.
        QCOMPARE(q.field(0).asInteger(), qint64(2));
        QCOMPARE(q.field(1).asDouble(), 3.5);
    }
    // Nobody else sees it before it is confirmed; cancelled, it is gone.
    QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM CONSULTAS")), QStringLiteral("2"));
    life.cancel();
    QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM CONSULTAS")), QStringLiteral("2"));
    QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM CONSULTAS_PLANO")), QStringLiteral("2"));
}

void TestConsultationLifecycle::confirmWritesColumnOneAndNotesOnlyWhenChanged() {
    db::Transaction t(*a_);
    ConsultationLifecycle life(t);
    life.setPatient(1);
    // alter returns the consultation's stored date, 10 September 2026.
    const QDate date = life.alter(102);
    QCOMPARE(date, QDate(2026, 9, 10));
    auto values = [](const QString& column) -> QString {
        if (column == "CON_PES__") return QStringLiteral("32,5");
        if (column == "CON_PRE_A") return QStringLiteral("11/7");
        if (column == "CON_CAR__") return QStringLiteral("PADRÃO");
        // Columns the callback returns no text for are stored as zero, as the CON_GLI_J check
        // below expects.
        return QString();
    };
    // Passing back notesRead() unchanged leaves the patient's notes as they were. The other
    // station reads the confirmed values although this test never commits t.
    life.confirm(102, values, life.notesRead());
    QCOMPARE(text("SELECT CON_PES__ FROM CONSULTAS WHERE CON_COD__ = 102"), QStringLiteral("32,5"));
    QCOMPARE(text("SELECT CON_CAR__ FROM CONSULTAS WHERE CON_COD__ = 102"),
             QString::fromUtf8("PADRÃO"));
    QCOMPARE(text("SELECT CON_GLI_J FROM CONSULTAS WHERE CON_COD__ = 102"), QStringLiteral("0"));
    QCOMPARE(text("SELECT CAST(PAC_AND__ AS VARCHAR(100)) FROM PACIENTES WHERE PAC_COD__ = 1"),
             QStringLiteral("primeira linha"));

    // Changed notes are written with the consultation.
    life.alter(102);
    // The same lifecycle can alter again after confirming.
    life.confirm(102, values, QStringLiteral("primeira linha\nsegunda linha"));
    QCOMPARE(text("SELECT CAST(PAC_AND__ AS VARCHAR(100)) FROM PACIENTES WHERE PAC_COD__ = 1"),
             QStringLiteral("primeira linha\nsegunda linha"));
}

void TestConsultationLifecycle::alterLocksAgainstAnotherStation() {
    db::Transaction ta(*a_);
    ConsultationLifecycle first(ta);
    first.setPatient(1);
    first.alter(102);

    db::Transaction tb(*b_);
    ConsultationLifecycle second(tb);
    second.setPatient(1);
    // While a_ holds the alter on 102, the same alter from b_ throws db::Error.
    QVERIFY_THROWS_EXCEPTION(db::Error, second.alter(102));
    second.cancel();
    // Another consultation is free, but the notes travel with the first one's lock.
    QVERIFY_THROWS_EXCEPTION(db::Error, second.alter(101));
    second.cancel();

    // Only CON_PES__ gets a value, 33, which the second station must read back below.
    first.confirm(102, [](const QString& c) { return c == "CON_PES__" ? "33" : QString(); },
                  first.notesRead());
    // Once confirmed, the other station alters from the stored values.
    QCOMPARE(second.alter(102), QDate(2026, 9, 10));
    QCOMPARE(second.select(QDate(2026, 9, 10), 102).front().text("CON_PES__"), QStringLiteral("33"));
    second.cancel();
}

void TestConsultationLifecycle::deletedElsewhereIsToldAsDeleted() {
    // Deleted and committed by b_ before a_ starts.
    exec("DELETE FROM CONSULTAS WHERE CON_COD__ = 102");
    db::Transaction t(*a_);
    ConsultationLifecycle life(t);
    life.setPatient(1);
    QVERIFY_THROWS_EXCEPTION(db::RowDeleted, life.alter(102));
    // The transaction is rolled back after the failure, and the same lifecycle is then used for
    // remove, which must report the same deletion.
    t.forceRollback();
    QVERIFY_THROWS_EXCEPTION(db::RowDeleted, life.remove(102));
}

void TestConsultationLifecycle::selectByDateAndCode() {
    exec("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__) "
         "VALUES (103, 1, '09/10/2026', 10)");
    // Adds 104, 105 and 106 on 1 April, 1 May and 1 June, since the literals read month first.
    for (int i = 4; i <= 6; ++i)
        exec(QStringLiteral("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__) "
                            "VALUES (10%1, 1, '0%1/01/2026', 10)")
                 .arg(i));
    db::Transaction t(*a_, db::Transaction::Access::ReadOnly);
    ConsultationLifecycle life(t);
    life.setPatient(1);
    auto codes = [](const std::vector<consultations::ShownConsultation>& shown) {
        QList<qint64> out;
        for (const auto& c : shown) out << c.code;
        return out;
    };
    // The latest four, the higher code first on the same date.
    QCOMPARE(codes(life.select(QDate())), (QList<qint64>{103, 102, 106, 101}));
    // On or before a date; with a code, that one first among its date.
    QCOMPARE(codes(life.select(QDate(2026, 9, 10), 102)), (QList<qint64>{102, 106, 101, 105}));
    // 101 falls on 10 May, after 9 May, so only 105 and 104 remain.
    QCOMPARE(codes(life.select(QDate(2026, 5, 9))), (QList<qint64>{105, 104}));
    QVERIFY(life.select(QDate(2020, 1, 1)).empty());
    // Dates come back as day/month/year text.
    QCOMPARE(life.select(QDate())[1].text("CON_DAT__"), QStringLiteral("10/09/2026"));
}

void TestConsultationLifecycle::removeDeletesWithThePlan() {
    db::Transaction t(*a_);
    ConsultationLifecycle life(t);
    life.setPatient(1);
    // remove also deletes the consultation's plan rows, and the other station sees both deletions.
    life.remove(102);
    QCOMPARE(text("SELECT COUNT(*) FROM CONSULTAS WHERE CON_COD__ = 102"), QStringLiteral("0"));
    QCOMPARE(text("SELECT COUNT(*) FROM CONSULTAS_PLANO"), QStringLiteral("0"));
}

void TestConsultationLifecycle::beforeBirth_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<bool>("before");
    // A date before birth gives true; the birth day itself does not, and neither does an empty
    // masked birth date.
    QTest::newRow("day before") << QDate(2016, 3, 14) << "15/03/2016" << true;
    QTest::newRow("birth day") << QDate(2016, 3, 15) << "15/03/2016" << false;
    QTest::newRow("no birth date") << QDate(1990, 1, 1) << "  /  /    " << false;
}

void TestConsultationLifecycle::beforeBirth() {
    QFETCH(QDate, date);
    QFETCH(QString, birth);
    QFETCH(bool, before);
    QCOMPARE(ConsultationLifecycle::beforeBirth(date, birth), before);
}

QTEST_MAIN(TestConsultationLifecycle)
#include "tst_consultationlifecycle.moc"
