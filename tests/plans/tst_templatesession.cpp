/*
 * Runs TemplateSession against a fresh test database per test. The session works in one
 * transaction on one connection, while the second connection (checker_) reads only what has been
 * committed, so committedTemplate and committedItems show what another station would see. Each
 * test drives the session through select, create, duplicate, startAltering, confirm, cancel and
 * remove, then checks the refusal code, the editing flag and the committed rows. Concurrency is
 * played by a transaction, or a whole second TemplateSession, on the checker connection that
 * renames, deletes or locks a row between the session's calls.
 */
#include <QtTest>
#include <memory>

#include "db/connection.h"
#include "db/editlock.h"
#include "db/query.h"
#include "db/transaction.h"
#include "plans/planowner.h"
#include "plans/planstore.h"
#include "plans/templatesession.h"
#include "testdb.h"

using plans::TemplateRefusal;
using plans::TemplateSession;

namespace {

// Meal label given to addPortion; it comes back as the first field of each committedItems entry.
const QString kCafe = QStringLiteral("01 - CAFÉ DA MANHÃ");

// "name|group|system" of a committed template; empty when there is none.
QString committedTemplate(db::Connection& c, qint64 code) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(
        QStringLiteral("SELECT DIE_DES__, DIE_GRU__, DIE_SIS__ FROM DIETAS WHERE DIE_COD__ = %1")
            .arg(code));
    q.open();
    // Only the first row is read; eof straight after open means no template has that code, which
    // yields the empty string the tests compare against.
    return q.eof() ? QString()
                   : QStringLiteral("%1|%2|%3")
                         .arg(q.field(0).asText(), q.field(1).asText(), q.field(2).asText());
}

// The committed items of a template, "meal|group|quantity" by meal and key.
QStringList committedItems(db::Connection& c, qint64 code) {
    db::Transaction t(c);
    db::Query q(t);
    // Sorting by meal, then item, then item code makes two templates with the same contents give
    // equal lists, which is how a duplicate is compared with its original.
    q.setSql(QStringLiteral("SELECT DIT_REF__, DIT_ITE__, DIT_QTD__ FROM DIETAS_ITENS "
                            "WHERE DIT_DIE__ = %1 ORDER BY 1, 2, DIT_COD__")
                 .arg(code));
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << QStringLiteral("%1|%2|%3")
                   .arg(q.field(0).asText(), q.field(1).asText(), q.field(2).asText());
    return out;
}

}  // namespace

// The lifecycle of plan templates on a real database, without windows: what each
// command leaves committed, what it refuses, and the lock that keeps two editors
// of one template apart.
class TestTemplateSession : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createThenCancelLeavesNothing();
    void blankNameOrGroupIsRefusedAndKeepsThePortions_data();
    void blankNameOrGroupIsRefusedAndKeepsThePortions();
    void confirmedNewTemplateHasTheNextCodeAndDefaultGroup();
    void duplicatingASystemTemplateCopiesGroupAndItems();
    void refusals_data();
    void refusals();
    void deletingATemplateRemovesItsItems();
    void alteringLocksTheRowAndRereadsIt();
    void alteringATemplateGoneMeanwhileShowsNone();
    void deletingATemplateAnotherStationAltersFailsAtOnce();

private:
    // A fresh database per test, built in init and dropped in cleanup.
    std::unique_ptr<testsupport::TestDatabase> db_;
    std::unique_ptr<db::Connection> connection_;
    // Second connection, used only to read committed state and to act as another station.
    std::unique_ptr<db::Connection> checker_;
    // The session's transaction; session_ is built on it, so it must be created before the session
    // and destroyed after it.
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<TemplateSession> session_;
};

void TestTemplateSession::init() {
    db_ = std::make_unique<testsupport::TestDatabase>();
    connection_ = db_->connection();
    checker_ = db_->connection();
    transaction_ = std::make_unique<db::Transaction>(*connection_);
    session_ = std::make_unique<TemplateSession>(*transaction_);
}

void TestTemplateSession::cleanup() {
    // Torn down in reverse order of construction: session, then its transaction, then the
    // connections, then the database they belong to.
    session_.reset();
    transaction_.reset();
    connection_.reset();
    checker_.reset();
    db_.reset();
}

void TestTemplateSession::createThenCancelLeavesNothing() {
    // create assigns a code at once, before any confirmation, so a portion can be stored for it
    // through a PlanStore on the same transaction.
    session_->create();
    const qint64 code = session_->shown().code;
    PlanStore(templatePlanOwner(), *transaction_).addPortion(code, 19, kCafe);
    QVERIFY(session_->editing());
    // cancel has to discard both the new template row and the portion added to it; the checker
    // finds neither afterwards.
    session_->cancel();
    QVERIFY(!session_->editing());
    QVERIFY(!session_->shown().exists());
    QCOMPARE(committedTemplate(*checker_, code), QString());
    QCOMPARE(committedItems(*checker_, code), QStringList());
}

void TestTemplateSession::blankNameOrGroupIsRefusedAndKeepsThePortions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("refusal");
    // A name of blanks only counts as blank, the same as an empty one; the "no group" row gives a
    // valid name so that the group check is what refuses.
    QTest::newRow("no name") << ""
                             << "PADRÃO" << int(TemplateRefusal::BlankName);
    QTest::newRow("blanks for a name") << "   "
                                       << "PADRÃO" << int(TemplateRefusal::BlankName);
    QTest::newRow("no group") << "LANCHES"
                              << "" << int(TemplateRefusal::BlankGroup);
}

void TestTemplateSession::blankNameOrGroupIsRefusedAndKeepsThePortions() {
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(int, refusal);
    session_->create();
    const qint64 code = session_->shown().code;
    PlanStore store(templatePlanOwner(), *transaction_);
    // The same portion added twice; the committed result is one item with quantity 2, so repeated
    // additions accumulate.
    store.addPortion(code, 19, kCafe);
    store.addPortion(code, 19, kCafe);
    // A refusal commits nothing and keeps the session editing, so the pending portions are still
    // there when a valid confirmation follows.
    QCOMPARE(int(session_->confirm(name, group)), refusal);
    QVERIFY(session_->editing());
    QCOMPARE(committedTemplate(*checker_, code), QString());
    // Still pending: a valid confirmation commits them.
    QCOMPARE(session_->confirm(QStringLiteral("LANCHES"), QStringLiteral("PADRÃO")),
             TemplateRefusal::None);
    QCOMPARE(committedItems(*checker_, code), QStringList{kCafe + "|19|2"});
}

void TestTemplateSession::confirmedNewTemplateHasTheNextCodeAndDefaultGroup() {
    session_->create();
    QCOMPARE(session_->shown().code, qint64(10));  // the delivered database's generator stands at 9
    QCOMPARE(session_->shown().group, QStringLiteral("PADRÃO"));
    // The third committed field is the system flag; a template made here is committed with N.
    QCOMPARE(session_->confirm(QStringLiteral("MEU PLANO"), session_->shown().group),
             TemplateRefusal::None);
    QVERIFY(!session_->editing());
    QCOMPARE(committedTemplate(*checker_, 10), QStringLiteral("MEU PLANO|PADRÃO|N"));
    QCOMPARE(session_->shown().name, QStringLiteral("MEU PLANO"));
    QVERIFY(!transaction_->isActive());  // browsing holds nothing open
}

void TestTemplateSession::duplicatingASystemTemplateCopiesGroupAndItems() {
    // Template 5 is a system template of the delivered database; it can be duplicated even though
    // altering or deleting a system template is refused (see refusals).
    session_->select(5);
    QCOMPARE(session_->refusalToDuplicate(), TemplateRefusal::None);
    session_->duplicate();
    const qint64 copy = session_->shown().code;
    // The copy takes a newly generated code, above the delivered generator value of 9.
    QVERIFY(copy > 9);
    QVERIFY(session_->editing());
    // The copy's name starts empty, so a confirm without a name would be refused as BlankName;
    // group and items are copied.
    QCOMPARE(session_->shown().name, QString());
    QCOMPARE(session_->shown().group, QStringLiteral("GANHO DE MASSA"));
    QCOMPARE(session_->shown().system, QStringLiteral("N"));
    QCOMPARE(session_->confirm(QStringLiteral("CÓPIA"), session_->shown().group),
             TemplateRefusal::None);
    QCOMPARE(committedTemplate(*checker_, copy), QStringLiteral("CÓPIA|GANHO DE MASSA|N"));
    const QStringList original = committedItems(*checker_, 5);
    QVERIFY(!original.isEmpty());
    // Both lists are in committedItems order, so equality means the same meals, items and
    // quantities.
    QCOMPARE(committedItems(*checker_, copy), original);
}

void TestTemplateSession::refusals_data() {
    // shown is the code passed to select: 0 selects nothing, and 777, a code absent from the
    // database, is refused the same way as nothing.
    QTest::addColumn<qint64>("shown");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("refusal");
    QTest::newRow("alter nothing") << qint64(0) << "alter" << int(TemplateRefusal::NothingToAlter);
    QTest::newRow("delete nothing")
        << qint64(0) << "delete" << int(TemplateRefusal::NothingToDelete);
    QTest::newRow("duplicate nothing")
        << qint64(0) << "duplicate" << int(TemplateRefusal::NothingToDuplicate);
    QTest::newRow("alter a system template")
        << qint64(1) << "alter" << int(TemplateRefusal::SystemTemplate);
    QTest::newRow("delete a system template")
        << qint64(1) << "delete" << int(TemplateRefusal::SystemTemplate);
    QTest::newRow("missing code is nothing")
        << qint64(777) << "alter" << int(TemplateRefusal::NothingToAlter);
}

void TestTemplateSession::refusals() {
    QFETCH(qint64, shown);
    QFETCH(QString, command);
    QFETCH(int, refusal);
    session_->select(shown);
    // startAltering is the only call here that would start editing if allowed; delete and
    // duplicate are only asked for their refusals.
    TemplateRefusal got = TemplateRefusal::None;
    if (command == "alter") got = session_->startAltering();
    if (command == "delete") got = session_->refusalToDelete();
    if (command == "duplicate") got = session_->refusalToDuplicate();
    QCOMPARE(int(got), refusal);
    QVERIFY(!session_->editing());
    // Every refusal returned must have a text to show.
    QVERIFY(!plans::refusalText(got).isEmpty());
}

void TestTemplateSession::deletingATemplateRemovesItsItems() {
    // Template 2 is duplicated and confirmed first, so the deletion hits a user template that has
    // items.
    session_->select(2);
    session_->duplicate();
    const qint64 copy = session_->shown().code;
    session_->confirm(QStringLiteral("APAGAR"), QStringLiteral("PADRÃO"));
    QVERIFY(!committedItems(*checker_, copy).isEmpty());
    QCOMPARE(session_->refusalToDelete(), TemplateRefusal::None);
    session_->remove();
    QVERIFY(!session_->shown().exists());
    QCOMPARE(committedTemplate(*checker_, copy), QString());
    QCOMPARE(committedItems(*checker_, copy), QStringList());
    // After removal nothing is shown, so asking again is refused as NothingToDelete.
    QCOMPARE(session_->refusalToDelete(), TemplateRefusal::NothingToDelete);
}

void TestTemplateSession::alteringLocksTheRowAndRereadsIt() {
    // other plays a second station on the checker connection; it inserts and commits template 50
    // before the session shows it.
    db::Transaction other(*checker_);
    db::Query seed(other);
    seed.setSql(
        "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES (50, 'DIABETES', "
        "'ANTES', 'N')");
    seed.exec();
    other.commit();
    session_->select(50);
    // Another station renames it after this one showed it.
    db::Query rename(other);
    rename.setSql("UPDATE DIETAS SET DIE_DES__ = 'DEPOIS' WHERE DIE_COD__ = 50");
    rename.exec();
    other.commit();

    // startAltering rereads the row instead of keeping what select showed, so the name committed
    // meanwhile by the other station appears.
    QCOMPARE(session_->startAltering(), TemplateRefusal::None);
    QCOMPARE(session_->shown().name, QStringLiteral("DEPOIS"));
    // While the session is altering, another station's update of the same row throws db::Error.
    db::Query steal(other);
    steal.setSql("UPDATE DIETAS SET DIE_DES__ = 'OUTRA' WHERE DIE_COD__ = 50");
    QVERIFY_THROWS_EXCEPTION(db::Error, steal.exec());
    // The failed transaction is rolled back before the session's confirm commits its own values.
    other.forceRollback();
    session_->confirm(QStringLiteral("MINHA"), QStringLiteral("DIABETES"));
    QCOMPARE(committedTemplate(*checker_, 50), QStringLiteral("MINHA|DIABETES|N"));
}

void TestTemplateSession::alteringATemplateGoneMeanwhileShowsNone() {
    session_->select(2);
    session_->duplicate();
    const qint64 copy = session_->shown().code;
    session_->confirm(QStringLiteral("SOME"), QStringLiteral("PADRÃO"));
    db::Transaction other(*checker_);
    db::Query drop(other);
    drop.setSql(QStringLiteral("DELETE FROM DIETAS WHERE DIE_COD__ = %1").arg(copy));
    drop.exec();
    other.commit();
    // The copy was deleted and committed by another station after it was shown; startAltering
    // finds no row, refuses and clears what is shown.
    QCOMPARE(session_->startAltering(), TemplateRefusal::NothingToAlter);
    QVERIFY(!session_->shown().exists());
    QVERIFY(!session_->editing());
}

void TestTemplateSession::deletingATemplateAnotherStationAltersFailsAtOnce() {
    session_->select(2);
    session_->duplicate();
    const qint64 copy = session_->shown().code;
    session_->confirm(QStringLiteral("DISPUTADO"), QStringLiteral("PADRÃO"));
    db::Transaction otherTransaction(*checker_);
    // A whole second session on the checker connection holds the copy open for altering.
    TemplateSession other(otherTransaction);
    other.select(copy);
    QCOMPARE(other.startAltering(), TemplateRefusal::None);

    // remove throws db::Error while the other session is altering; afterwards the session's
    // transaction is inactive but the template is still shown.
    QVERIFY_THROWS_EXCEPTION(db::Error, session_->remove());
    QVERIFY(!transaction_->isActive());
    QCOMPARE(session_->shown().code, copy);
    // The held row also makes this session's own startAltering throw, and the failure leaves it
    // not editing.
    QVERIFY_THROWS_EXCEPTION(db::Error, session_->startAltering());
    QVERIFY(!session_->editing());
    // Cancelling the other session ends its alteration without committing anything, so the values
    // confirmed earlier remain.
    other.cancel();
    QCOMPARE(committedTemplate(*checker_, copy), QStringLiteral("DISPUTADO|PADRÃO|N"));
}

QTEST_GUILESS_MAIN(TestTemplateSession)
#include "tst_templatesession.moc"
