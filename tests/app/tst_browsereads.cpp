/*
 * Checks that the main window does not keep a transaction open after listing patients. The test
 * inserts three patients, opens the menu and sees them listed, then commits five updates on the
 * test's connection. The monitoring table's oldest active transaction must have moved past its
 * earlier value.
 */
#include <QSettings>
#include <QtTest>

#include "app/frmmenu.h"
#include "app/settings.h"
#include "db/query.h"
#include "scriptedmessages.h"
#include "testdb.h"

// A main window left open all day holds no transaction: while another station
// commits, the oldest active transaction moves on.
class TestBrowseReads : public QObject {
    Q_OBJECT
private slots:
    void openMainWindowLetsTheOldestActiveAdvance();
};

namespace {
// Reads the first column of sql as an integer inside a fresh transaction used for that single
// read.
qint64 scalar(db::Connection& c, const QString& sql) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(sql);
    q.open();
    return q.field(0).asInteger();
}
}  // namespace

void TestBrowseReads::openMainWindowLetsTheOldestActiveAdvance() {
    // Clears stored settings for this organisation and application, then stores the test database
    // path under CaminhoBD for the menu.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
    testsupport::TestDatabase database;
    testsupport::ScriptedMessages boxes;
    GravaRegistro(kChaveRegistro, true, database.path(), "CaminhoBD");
    auto station = database.connection();
    // Codes 1 to 3, each insert committed in its own transaction.
    for (int code = 1; code <= 3; ++code) {
        db::Transaction t(*station);
        db::Query q(t);
        q.setSql(
            "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__) "
            "VALUES (:C, CAST('TODAY' AS DATE), 'ANA', 'F', 'BRANCO')");
        q.param("C").setInteger(code);
        q.exec();
        t.commit();
    }
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    menu.show();
    // The list showing all three rows proves the window has read the table before the measurement.
    QCOMPARE(menu.patientList().rowCount(), 3);

    const QString oldest = "SELECT MON$OLDEST_ACTIVE FROM MON$DATABASE";
    // If the window held a transaction, MON$OLDEST_ACTIVE would stay at it however many later
    // transactions commit. The failure message shows both values.
    const qint64 before = scalar(*station, oldest);
    for (int i = 0; i < 5; ++i) {
        db::Transaction t(*station);
        db::Query q(t);
        q.setSql("UPDATE PACIENTES SET PAC_OBS__ = :O WHERE PAC_COD__ = 1");
        q.param("O").setText(QString::number(i));
        q.exec();
        t.commit();
    }
    const qint64 after = scalar(*station, oldest);
    QVERIFY2(after > before, qPrintable(QString("%1 -> %2").arg(before).arg(after)));
    // No messages may have appeared, and a yes is queued for any question the window asks when it
    // closes.
    QCOMPARE(boxes.take(), QStringList{});
    boxes.answer(true);
    menu.close();
}

QTEST_MAIN(TestBrowseReads)
#include "tst_browsereads.moc"
