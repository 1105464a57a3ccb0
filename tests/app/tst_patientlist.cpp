#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QtTest>

#include "app/frmmenu.h"
#include "app/patientlist.h"
#include "app/patientpages.h"
#include "app/settings.h"
#include "db/query.h"
#include "scriptedmessages.h"
#include "testdb.h"

using testsupport::ScriptedMessages;
using testsupport::TestDatabase;

namespace {

constexpr int kPatients = 3000;

struct Listed {
    qint64 code;
    QString name;
};

// Made-up names with accents, shared surnames and repeated full names, so that
// ties are broken by the appointment and the code.
QString madeUpName(QRandomGenerator& random) {
    static const char* const first[] = {"ANA",    "ANTÔNIO", "ÁUREA",  "BEATRIZ",  "CAIO",
                                        "ÉRICA",  "EDUARDO", "ÍTALO",  "JOÃO",     "JOSÉ",
                                        "MARIA",  "ÔNIX",    "ÚRSULA", "ZACARIAS", "LUÍS",
                                        "ÂNGELA", "CÉLIA",   "DÉBORA", "OTÁVIO",   "VÂNIA"};
    static const char* const last[] = {"SILVA", "SOUZA",     "CONCEIÇÃO", "ARAÚJO",
                                       "LIMA",  "GONÇALVES", "ÁVILA"};
    const auto pick = [&random](const auto& list) {
        return QString::fromUtf8(list[random.bounded(int(std::size(list)))]);
    };
    return pick(first) + QLatin1Char(' ') + pick(last) + QLatin1Char(' ') + pick(last);
}

}  // namespace

// The main window's list on a database of 3,000 patients: read a page at a time in
// either order, the search seeking the name in the database, and other stations'
// changes seen after the next first letter.
class TestPatientList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void scrollingShowsEveryPatientOnceInOrder_data();
    void scrollingShowsEveryPatientOnceInOrder();
    void searchLandsWhereAScanWould_data();
    void searchLandsWhereAScanWould();
    void typingFindsTheFirstNameInListOrder_data();
    void typingFindsTheFirstNameInListOrder();
    void accentedNamesSortAsTheDatabaseDoes();
    void stampMovesOnlyWhenAChangeIsCommitted();
    void otherStationsChangesShowAfterTheNextFirstLetter_data();
    void otherStationsChangesShowAfterTheNextFirstLetter();

private:
    void fill();
    void setOrder(int order);
    std::vector<Listed> expected(int order);
    void startMenu();
    std::vector<qint64> shownCodes() const;
    void exec(const QString& sql);

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> other_;
    std::unique_ptr<ScriptedMessages> boxes_;
    std::unique_ptr<TfrmMenu> menu_;
    QLineEdit* txtBusca_ = nullptr;
    QTableView* grid_ = nullptr;
};

void TestPatientList::initTestCase() {
    database_ = std::make_unique<TestDatabase>();
    other_ = database_->connection();
    fill();
}

void TestPatientList::cleanupTestCase() {
    other_.reset();
    database_.reset();
}

void TestPatientList::init() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
    boxes_ = std::make_unique<ScriptedMessages>();
    GravaRegistro(kChaveRegistro, true, database_->path(), "CaminhoBD");
}

void TestPatientList::cleanup() {
    const QStringList unchecked = boxes_->take();
    if (menu_) {
        boxes_->answer(true);
        menu_->close();
    }
    menu_.reset();
    boxes_.reset();
    setOrder(0);
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

// 3,000 patients: about half with no next appointment, the others on a few dates
// with or without a time; and a few without a name, which the list leaves out.
void TestPatientList::fill() {
    QRandomGenerator random(2112);
    db::Transaction t(*other_);
    db::Query q(t);
    q.setSql(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_NAS__, "
        "PAC_CON_P, PAC_CON_H) VALUES (:C, CAST('TODAY' AS DATE), :N, 'F', 'BRANCO', :B, :P, :H)");
    for (int code = 1; code <= kPatients + 5; ++code) {
        q.param("C").setInteger(code);
        if (code % 600 == 0)
            q.param("N").setNull();
        else
            q.param("N").setText(madeUpName(random));
        q.param("B").setDate(QDate(2010, 1, 1).addDays(random.bounded(4000)));
        const bool scheduled = random.bounded(2) == 0;
        q.param("P").setDate(scheduled ? QDate(2027, 3, 1).addDays(random.bounded(12)) : QDate());
        q.param("H").setTime(scheduled && random.bounded(3) != 0
                                 ? QTime(8 + random.bounded(4), 30 * random.bounded(2))
                                 : QTime());
        q.exec();
    }
    t.commit();
}

void TestPatientList::exec(const QString& sql) {
    db::Transaction t(*other_);
    db::Query q(t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

void TestPatientList::setOrder(int order) {
    exec("UPDATE CONFIG_RELATORIOS SET CRE_ORD_M = " + QString::number(order));
}

// Every listed patient in list order, as the database sorts the whole table.
std::vector<Listed> TestPatientList::expected(int order) {
    db::Transaction t(*other_);
    db::Query q(t);
    q.setSql(QString("SELECT PAC_COD__, PAC_NOM__ FROM PACIENTES WHERE PAC_NOM__ IS NOT NULL "
                     "ORDER BY ") +
             (order == 0 ? "PAC_NOM__, PAC_CON_P, PAC_CON_H, PAC_COD__"
                         : "PAC_CON_P, PAC_CON_H, PAC_NOM__, PAC_COD__"));
    std::vector<Listed> out;
    for (q.open(); !q.eof(); q.next()) out.push_back({q.field(0).asInteger(), q.field(1).asText()});
    return out;
}

void TestPatientList::startMenu() {
    menu_ = std::make_unique<TfrmMenu>([] { return 1280; });
    QVERIFY(menu_->FormCreate());
    QVERIFY(boxes_->take().isEmpty());
    menu_->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu_.get()));
    txtBusca_ = menu_->findChild<QLineEdit*>("txtBusca");
    grid_ = menu_->findChild<QTableView*>("grdResultado");
    QVERIFY(txtBusca_ && grid_);
}

std::vector<qint64> TestPatientList::shownCodes() const {
    std::vector<qint64> out;
    for (int r = 0; r < menu_->patientList().rowCount(); ++r)
        out.push_back(menu_->patientList().codeAt(r));
    return out;
}

void TestPatientList::scrollingShowsEveryPatientOnceInOrder_data() {
    QTest::addColumn<int>("order");
    QTest::newRow("by name") << 0;
    QTest::newRow("by next appointment") << 1;
}

// Down to the end with the scroll bar, then from the end (Ctrl+End) back up to
// the top: both ways the grid holds every listed patient once, in order.
void TestPatientList::scrollingShowsEveryPatientOnceInOrder() {
    QFETCH(int, order);
    setOrder(order);
    std::vector<qint64> all;
    for (const Listed& l : expected(order)) all.push_back(l.code);
    QCOMPARE(int(all.size()), kPatients);

    startMenu();
    PatientListModel& model = menu_->patientList();
    QCOMPARE(model.rowCount(), PatientListModel::kPage);
    QScrollBar* bar = grid_->verticalScrollBar();
    for (int i = 0; i < 100 && !model.endsAtListEnd(); ++i) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QVERIFY(model.endsAtListEnd());
    QCOMPARE(shownCodes(), all);

    menu_->refreshAfterModal();  // the first page again
    QCOMPARE(model.rowCount(), PatientListModel::kPage);
    grid_->setFocus();
    QTest::keyClick(grid_, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(!model.startsAtListStart());
    QVERIFY(model.rowCount() <= PatientListModel::kPage);
    QCOMPARE(model.codeAt(grid_->currentIndex().row()), all.back());
    for (int i = 0; i < 100 && !model.startsAtListStart(); ++i) {
        bar->setValue(bar->minimum());
        QCoreApplication::processEvents();
        // Rows come in above; the cursor stays on its patient.
        QCOMPARE(model.codeAt(grid_->currentIndex().row()), all.back());
    }
    QVERIFY(model.startsAtListStart());
    QCOMPARE(shownCodes(), all);
    QTest::keyClick(grid_, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(grid_->currentIndex().row(), 0);
}

void TestPatientList::searchLandsWhereAScanWould_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("prefix");
    for (int order : {0, 1}) {
        const char* tag = order == 0 ? "name" : "appointment";
        const auto row = [&](const char* name, const QString& prefix) {
            QTest::addRow("%s: %s", tag, name) << order << prefix;
        };
        row("first letter", "J");
        row("two letters", "JO");
        row("whole first name", "JOÃO ");
        row("first and last name", "MARIA SILVA");
        row("accented first letter", "Á");
        row("accent inside", "ÁUREA ARAÚJO");
        row("unaccented where the name has an accent", "AUREA");
        row("lower case", "maria");
        row("before the first name", "AAAA");
        row("past the last name", "ÚRSULA ÁVILA ÁVILAZ");
        row("last initial of all", "Ú");
        row("leading space", " MARIA");
        row("empty", "");
    }
}

// The row the search lands on is the one a scan of the whole list finds, and the
// rows around it are the list's own.
void TestPatientList::searchLandsWhereAScanWould() {
    QFETCH(int, order);
    QFETCH(QString, prefix);
    setOrder(order);
    const std::vector<Listed> all = expected(order);
    int scanned = -1;
    for (int i = 0; i < int(all.size()) && scanned < 0; ++i)
        if (!prefix.isEmpty() && all[i].name.startsWith(prefix)) scanned = i;

    PatientListModel model;
    model.attach(*other_, patientlist::orderFor(order));
    model.reload();
    const int before = model.codeAt(0);
    const int row = model.locate(prefix);
    if (scanned < 0) {
        QCOMPARE(row, -1);
        QCOMPARE(model.codeAt(0), before);  // nothing moved
        return;
    }
    QVERIFY(row >= 0);
    QCOMPARE(model.at(row).code, all[scanned].code);
    const int first = scanned - row;
    QVERIFY(first >= 0);
    for (int r = 0; r < model.rowCount(); ++r) QCOMPARE(model.codeAt(r), all[first + r].code);
    QCOMPARE(model.startsAtListStart(), first == 0);
    QCOMPARE(model.endsAtListEnd(), first + model.rowCount() == int(all.size()));
}

void TestPatientList::typingFindsTheFirstNameInListOrder_data() {
    QTest::addColumn<int>("order");
    QTest::newRow("by name") << 0;
    QTest::newRow("by next appointment") << 1;
}

// Letter by letter in the window, the cursor is on the first name that begins
// with what was typed; a text nobody's name begins with leaves it in place.
void TestPatientList::typingFindsTheFirstNameInListOrder() {
    QFETCH(int, order);
    setOrder(order);
    const std::vector<Listed> all = expected(order);
    startMenu();
    const auto firstWith = [&all](const QString& prefix) {
        for (const Listed& l : all)
            if (l.name.startsWith(prefix)) return l.code;
        return qint64(-1);
    };
    const auto current = [this] {
        return menu_->patientList().codeAt(grid_->currentIndex().row());
    };
    txtBusca_->setFocus();
    QString typed;
    for (QChar c : QStringLiteral("ZACARIAS S")) {
        QTest::keyClick(txtBusca_, c.toLatin1());
        typed += c;
        QCOMPARE(txtBusca_->text(), typed);
        QCOMPARE(current(), firstWith(typed));
    }
    const qint64 before = current();
    QTest::keyClick(txtBusca_, 'Q');
    QCOMPARE(current(), before);
    txtBusca_->clear();
    QCOMPARE(current(), before);
}

// The list's order is the database's: a name that begins with an accented letter
// comes where the database's collation puts it, whatever Qt would say.
void TestPatientList::accentedNamesSortAsTheDatabaseDoes() {
    PatientListModel model;
    model.attach(*other_, patientlist::Order::Name);
    model.reload();
    while (model.canFetchMore({})) model.fetchMore({});
    const auto firstRow = [&model](const QString& prefix) {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.at(r).name.startsWith(prefix)) return r;
        return -1;
    };
    const QString accented = QString::fromUtf8("ÉRICA");
    const int erica = firstRow(accented), eduardo = firstRow("EDUARDO"),
              zacarias = firstRow("ZACARIAS");
    QVERIFY(erica >= 0 && eduardo >= 0 && zacarias >= 0);

    db::Transaction t(*other_);
    db::Query q(t);
    q.setSql(
        "SELECT IIF(CAST(:A AS VARCHAR(100) CHARACTER SET WIN1252) > "
        "CAST(:B AS VARCHAR(100) CHARACTER SET WIN1252), 1, 0) FROM RDB$DATABASE");
    const auto databaseSaysAfter = [&q](const QString& a, const QString& b) {
        q.param("A").setText(a);
        q.param("B").setText(b);
        q.open();
        const bool after = q.field(0).asInteger() == 1;
        q.close();
        return after;
    };
    QCOMPARE(erica > zacarias, databaseSaysAfter(accented, "ZACARIAS"));
    QCOMPARE(erica > eduardo, databaseSaysAfter(accented, "EDUARDO"));
    QCOMPARE(zacarias > eduardo, true);
}

// The change stamp moves when a transaction that changed patients commits, and
// only then: not while it is open, not when it rolls back, not for other tables.
void TestPatientList::stampMovesOnlyWhenAChangeIsCommitted() {
    auto reader = std::make_unique<patientlist::PageReader>(*other_);
    const auto stamp = [&] {
        const auto s = reader->stamp();
        return s ? *s : -1;
    };
    const qint64 start = stamp();
    QVERIFY(start >= 0);

    auto writer = database_->connection();
    db::Transaction t(*writer);
    db::Query q(t);
    q.setSql("UPDATE PACIENTES SET PAC_CON_H = '10:00' WHERE PAC_COD__ = 7");
    QCOMPARE(q.exec(), 1);
    QCOMPARE(stamp(), start);  // still open: nothing to see yet
    t.rollback();
    QCOMPARE(stamp(), start);
    q.setSql("UPDATE CONFIG_RELATORIOS SET CRE_ORD_M = CRE_ORD_M");
    q.exec();
    t.commit();
    QCOMPARE(stamp(), start);
    q.setSql("UPDATE PACIENTES SET PAC_CON_H = '10:00' WHERE PAC_COD__ = 7");
    q.exec();
    t.commit();
    QVERIFY(stamp() > start);
}

void TestPatientList::otherStationsChangesShowAfterTheNextFirstLetter_data() {
    QTest::addColumn<int>("order");
    QTest::newRow("by name") << 0;
    QTest::newRow("by next appointment") << 1;
}

// Another station adds, renames and deletes patients at the top of the list; the
// next first letter typed shows the list as it now is.
void TestPatientList::otherStationsChangesShowAfterTheNextFirstLetter() {
    QFETCH(int, order);
    setOrder(order);
    startMenu();
    const qint64 added = 90000 + order;
    const std::vector<Listed> before = expected(order);
    const qint64 renamed = before[1].code;
    const qint64 deleted = before[2].code;
    exec(QString("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
                 "VALUES (%1, CAST('TODAY' AS DATE), 'AAA NOVO', 'M', 'BRANCO')")
             .arg(added));
    exec(QString("UPDATE PACIENTES SET PAC_NOM__ = 'AAB RENOMEADO' WHERE PAC_COD__ = %1")
             .arg(renamed));
    exec(QString("DELETE FROM PACIENTES WHERE PAC_COD__ = %1").arg(deleted));

    txtBusca_->setFocus();
    QTest::keyClick(txtBusca_, 'A');
    const std::vector<Listed> now = expected(order);
    const PatientListModel& model = menu_->patientList();
    QVERIFY(model.startsAtListStart());
    for (int r = 0; r < model.rowCount(); ++r) {
        QCOMPARE(model.codeAt(r), now[r].code);
        QCOMPARE(model.at(r).name, now[r].name);
    }
    const auto shown = shownCodes();
    QVERIFY(std::find(shown.begin(), shown.end(), added) != shown.end());
    QVERIFY(std::find(shown.begin(), shown.end(), deleted) == shown.end());
    QCOMPARE(model.at(grid_->currentIndex().row()).name, QString("AAA NOVO"));
    QTest::keyClick(txtBusca_, 'A');
    QTest::keyClick(txtBusca_, 'B');
    QCOMPARE(model.codeAt(grid_->currentIndex().row()), renamed);
}

QTEST_MAIN(TestPatientList)
#include "tst_patientlist.moc"
