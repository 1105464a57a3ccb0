/*
 * Tests TfrmBackup against a local test database: its fixed layout, refusals of backup and restore
 * made before any reconnect, a corrupted archive, password-protected copies, and both operations
 * started from the main window. Each test gets fresh fixtures from init. Settings live in an
 * in-memory map reached through the lambdas given to BackupSettings, folder and file pickers are
 * answered from picks_, and message boxes are recorded and answered by boxes_. connects_ counts
 * opens of the shared connection after init, so a refusal must leave it at 0 and one completed
 * backup at 1, and cleanup fails the test if any shown box was not taken.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "admin/backuptexts.h"
#include "admin/frmbackup.h"
#include "app/frmmenu.h"
#include "app/settings.h"
#include "archivefixtures.h"
#include "common/filedialogs.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "modalscript.h"
#include "scriptedfiles.h"
#include "scriptedmessages.h"
#include "testdb.h"

using namespace testsupport;
namespace texts = admin::texts;

namespace {

// Clock for every backup; backupNow builds the expected archive name from it as day, month, year,
// then hour, minute, second.
const QDateTime kWhen(QDate(2025, 12, 11), QTime(14, 30, 15));

// Answers the folder and file dialogs from a queue; empty is a cancelled dialog.
void exec(db::Connection& c, const QString& sql) {
    // Runs one statement in its own transaction and commits it.
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

// name is placed inside quotes and next is inserted as written, so callers pass NULL or a quoted
// date literal for PAC_CON_P.
void addPatient(db::Connection& c, int code, const QString& name, const QString& next = "NULL") {
    exec(c, QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                           "PAC_COR__, PAC_NAS__, PAC_CON_P) VALUES (%1, CAST('TODAY' AS DATE), "
                           "'%2', 'F', 'BRANCO', '03/15/2015', %3)")
                .arg(code)
                .arg(name, next));
}

// Fills and confirms the password dialog.
ModalScript::Handler password(const QString& text, bool confirm) {
    // The confirmation field is filled only when confirm is set, as when a password is first
    // chosen; the restore prompts pass false.
    return [text, confirm](QDialog& d) {
        d.findChild<QLineEdit*>("txtSenha")->setText(text);
        if (confirm) d.findChild<QLineEdit*>("txtConfirmacao")->setText(text);
        QTest::mouseClick(d.findChild<QPushButton*>("btnConfirmar"), Qt::LeftButton);
        return d.result();
    };
}

}  // namespace

class TestFrmBackup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowShape();
    void backupRefusals_data();
    void backupRefusals();
    void restoreRefusals_data();
    void restoreRefusals();
    void badArchiveLeavesEverythingAsItWas();
    void protectedCopies();
    void bothOperationsFromTheMainWindow();

private:
    void openWindow(const QString& connectionString = {});
    void click(const char* name);
    void checkIdle();
    QString backupNow();

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<QTemporaryDir> destination_;
    std::unique_ptr<ScriptedMessages> boxes_;
    std::unique_ptr<testsupport::ScriptedFiles> picks_;
    std::unique_ptr<TfrmBackup> window_;
    QMap<QString, QString> settings_;
    int connects_ = 0;
};

void TestFrmBackup::init() {
    database_ = std::make_unique<TestDatabase>();
    connection_ = database_->connection();
    // Counts each open; the counter is reset after this first open, so tests see only the opens
    // the window causes.
    connection_->addAfterConnect([this] { ++connects_; });
    connection_->open();
    connects_ = 0;
    destination_ = std::make_unique<QTemporaryDir>();
    boxes_ = std::make_unique<ScriptedMessages>();
    picks_ = std::make_unique<testsupport::ScriptedFiles>();
    // CaminhoNP points at the database folder; the nodb case moves it to an empty folder to get
    // kBancoNaoEncontrado.
    settings_ = {{"CaminhoNP", database_->folder()}};
}

void TestFrmBackup::cleanup() {
    // The window is destroyed first so nothing still uses the connection, and the boxes are taken
    // before their recorder goes, so leftovers fail the test only after teardown.
    window_.reset();
    const QStringList unchecked = boxes_->take();
    picks_.reset();
    boxes_.reset();
    connection_.reset();
    database_.reset();
    destination_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

void TestFrmBackup::openWindow(const QString& connectionString) {
    // An empty argument keeps the test database; otherwise the connection is renamed before the
    // window reads it, which the refusal tests use to point at a database elsewhere.
    if (!connectionString.isEmpty()) connection_->setDatabaseName(connectionString);
    // The window reads and writes settings_, so tests can preset values and check what it stored,
    // such as SenhaBackup.
    BackupSettings settings{[this](const QString& n) { return settings_.value(n); },
                            [this](const QString& n, const QString& v) { settings_[n] = v; },
                            QStringLiteral("consultorio")};
    window_ = std::make_unique<TfrmBackup>(*connection_, settings, [] { return kWhen; });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestFrmBackup::click(const char* name) {
    auto* w = window_->findChild<QAbstractButton*>(name);
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton);
}

// The state that every finished or refused operation must return to: both buttons enabled,
// connection open, progress bar at 0.
void TestFrmBackup::checkIdle() {
    QVERIFY(window_->findChild<QPushButton*>("btnIniciar")->isEnabled());
    QVERIFY(window_->findChild<QPushButton*>("btnFechar")->isEnabled());
    QVERIFY(connection_->isOpen());
    QCOMPARE(window_->findChild<QProgressBar*>("prbProgresso")->value(), 0);
}

// Picks the destination, starts the backup and returns the archive path that kWhen fixes, without
// checking it exists.
QString TestFrmBackup::backupNow() {
    window_->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
    picks_->answer(destination_->path());
    click("btnDirDestino");
    click("btnIniciar");
    return destination_->path() + "/CalyndraBK_11122025_143015.ZIP";
}

void TestFrmBackup::windowShape() {
    openWindow();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Controle de Cópias de Segurança"));
    // The window must fit inside 1024 by 728 and cannot be resized, because its minimum and
    // maximum sizes are equal.
    QVERIFY(window_->width() <= 1024 && window_->height() <= 728);
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    auto* tabs = window_->findChild<QTabWidget*>("PageControl1");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Criar Cópia de Segurança"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Restaurar Cópia de Segurança"));
    QVERIFY(window_->findChild<QLineEdit*>("txtDirDestino")->isReadOnly());
    QVERIFY(!window_->findChild<QLineEdit*>("txtOrigem")->isReadOnly());
    QCOMPARE(window_->findChild<QPushButton*>("btnIniciar")->text(), QStringLiteral("&Iniciar"));
    QCOMPARE(window_->findChild<QPushButton*>("btnFechar")->text(), QStringLiteral("&Fechar"));
    tabs->setCurrentIndex(1);
    click("btnOrigem");
    // The restore picker must offer only the zip filter, as recorded by the scripted picker.
    QCOMPARE(picks_->filters, QStringList{"Arquivos Compactados (*.zip *.ZIP)"});
}

void TestFrmBackup::backupRefusals_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no destination") << "blank" << texts::kDestinoNaoInformado;
    QTest::newRow("no database here") << "nodb" << texts::kBancoNaoEncontrado;
    QTest::newRow("removed destination") << "removed" << texts::kSemPermissaoDestino;
    // The connection is renamed to a database on another host, and the message quotes that
    // location.
    QTest::newRow("database elsewhere")
        << "elsewhere" << texts::bancoNaoFicaAqui("servidor:/srv/DADOS.FDB");
}

void TestFrmBackup::backupRefusals() {
    QFETCH(QString, situation);
    QFETCH(QString, expected);
    // nodb: the folder setting points at the empty destination, so no database is found there.
    if (situation == "nodb") settings_["CaminhoNP"] = destination_->path() + "/";
    openWindow(situation == "elsewhere" ? "servidor:/srv/DADOS.FDB" : QString());
    if (situation != "blank") {
        // Every case except blank picks a real pen folder; removed deletes it after it was chosen.
        picks_->answer(destination_->path() + "/pen");
        QVERIFY(QDir().mkpath(destination_->path() + "/pen"));
        click("btnDirDestino");
        QCOMPARE(window_->findChild<QLineEdit*>("txtDirDestino")->text(),
                 destination_->path() + "/pen");
    }
    if (situation == "removed") QVERIFY(QDir(destination_->path() + "/pen").removeRecursively());
    click("btnIniciar");
    // Each refusal shows one information box, moves focus to the destination box, never reconnects
    // and writes no file.
    QCOMPARE(boxes_->take(), QStringList{"information: " + expected});
    QCOMPARE(QApplication::focusWidget(), window_->findChild<QLineEdit*>("txtDirDestino"));
    QCOMPARE(connects_, 0);
    checkIdle();
    QCOMPARE(QDir(destination_->path()).entryList(QDir::Files), QStringList{});
}

void TestFrmBackup::restoreRefusals_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("expected");
    // Every restore opens with a confirmation; answering no stops there with no further box.
    const QString ask = "confirm: " + texts::kPerguntaRestaurar;
    QTest::newRow("answered no") << "no" << QStringList{ask};
    QTest::newRow("no archive") << "blank"
                                << QStringList{ask, "information: " + texts::kOrigemNaoInformada};
    QTest::newRow("archive missing")
        << "missing" << QStringList{ask, "information: " + texts::kBackupNaoEncontrado};
    QTest::newRow("database elsewhere")
        << "elsewhere"
        << QStringList{ask, "information: " + texts::bancoNaoFicaAqui("127.0.0.1:/srv/DADOS.FDB")};
}

void TestFrmBackup::restoreRefusals() {
    QFETCH(QString, situation);
    QFETCH(QStringList, expected);
    openWindow();
    window_->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    auto* txtOrigem = window_->findChild<QLineEdit*>("txtOrigem");
    const QString archive = destination_->path() + "/copia.zip";
    if (situation != "missing") writeAll(archive, "x");
    if (situation != "blank") QTest::keyClicks(txtOrigem, archive);
    // Renamed after the window opened, so the location is checked when Iniciar is clicked.
    if (situation == "elsewhere") connection_->setDatabaseName("127.0.0.1:/srv/DADOS.FDB");
    boxes_->answer(situation != "no");
    // The hash taken before starting shows that the refused restore leaves the database file
    // unchanged.
    const QByteArray before = hashOf(database_->path());
    click("btnIniciar");
    QCOMPARE(boxes_->take(), expected);
    if (situation != "no") QCOMPARE(QApplication::focusWidget(), txtOrigem);
    QCOMPARE(connects_, 0);
    checkIdle();
    QCOMPARE(hashOf(database_->path()), before);
}

void TestFrmBackup::badArchiveLeavesEverythingAsItWas() {
    openWindow();
    const QString archive = backupNow();
    QCOMPARE(boxes_->take(), QStringList{"notice: " + texts::kBackupSucesso});
    QCOMPARE(connects_, 1);
    checkIdle();
    QByteArray bytes = readAll(archive);
    // Flips one bit of the middle byte, e.g. byte 500 of a 1000-byte archive, so the archive is
    // damaged but keeps its size.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    writeAll(archive, bytes);

    window_->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    picks_->answer(archive);
    click("btnOrigem");
    const QByteArray before = hashOf(database_->path());
    boxes_->answer(true);
    click("btnIniciar");
    const QStringList shown = boxes_->take();
    // Two boxes: the restore confirmation, then the invalid-archive message, which must end with
    // kNaoAlterado.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].startsWith("information: Impossível Continuar. O arquivo escolhido não é uma "
                                 "Cópia de Segurança válida"),
             qPrintable(shown[1]));
    QVERIFY(shown[1].endsWith(texts::kNaoAlterado));
    // Still 1 from the backup: the damaged archive is rejected without reconnecting.
    QCOMPARE(connects_, 1);
    checkIdle();
    QCOMPARE(hashOf(database_->path()), before);
    // No other file may remain beside the database after the failed restore.
    QCOMPARE(QDir(database_->folder()).entryList(QDir::Files), QStringList{"DADOS.FDB"});
}

void TestFrmBackup::protectedCopies() {
    openWindow();
    ModalScript modals;
    modals.expect("frmSenha", password("segredo", true));
    // Ticking chkProteger opens the password dialog, and the chosen password is stored under
    // SenhaBackup.
    window_->findChild<QCheckBox*>("chkProteger")->click();
    QCOMPARE(settings_.value("SenhaBackup"), QStringLiteral("segredo"));
    addPatient(*connection_, 1, "ANA CLARA");
    const QString archive = backupNow();
    QCOMPARE(boxes_->take(), QStringList{"notice: " + texts::kBackupSucesso});
    // Added after the backup, so a successful restore must drop this row.
    addPatient(*connection_, 2, "BRUNO SOUZA");

    window_->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    QTest::keyClicks(window_->findChild<QLineEdit*>("txtOrigem"), archive);
    const QByteArray before = hashOf(database_->path());
    // A wrong password is refused with kSenhaIncorreta, and the database hash stays the same.
    modals.expect("frmSenha", password("errada", false));
    boxes_->answer(true);
    click("btnIniciar");
    QCOMPARE(boxes_->take(), (QStringList{"confirm: " + texts::kPerguntaRestaurar,
                                          "information: " + texts::kSenhaIncorreta}));
    QCOMPARE(hashOf(database_->path()), before);
    checkIdle();

    modals.expect("frmSenha", password("segredo", false));
    boxes_->answer(true);
    click("btnIniciar");
    QCOMPARE(boxes_->take(), (QStringList{"confirm: " + texts::kPerguntaRestaurar,
                                          "notice: " + texts::kRestauracaoSucesso}));
    QCOMPARE(modals.unexpected(), QStringList{});
    QCOMPARE(modals.pending(), 0);
    checkIdle();
    db::Transaction t(*connection_);
    db::Query q(t);
    q.setSql("SELECT LIST(PAC_NOM__) FROM PACIENTES");
    q.open();
    // LIST joins every name, so the single text ANA CLARA shows that exactly one patient survived
    // the restore.
    QCOMPARE(q.field(0).asText(), QStringLiteral("ANA CLARA"));
}

void TestFrmBackup::bothOperationsFromTheMainWindow() {
    // Stored settings are cleared and then given this test's database path and folder, so the main
    // window opens this database.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
    GravaRegistro(kChaveRegistro, true, database_->path(), "CaminhoBD");
    GravaRegistro(kChaveRegistro, true, database_->folder(), "CaminhoNP");
    // The third value fills PAC_CON_P; in the default order ANA is listed before ZECA.
    addPatient(*connection_, 1, "ZECA", "'01/10/2026'");
    addPatient(*connection_, 2, "ANA", "'01/20/2026'");
    // Closed so that the main window's own connection is the one in use.
    connection_->close();
    TfrmMenu menu([] { return 1280; });
    QVERIFY(menu.FormCreate());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    auto* action = menu.findChild<QAction*>("actBackup");
    QVERIFY(action->isEnabled());
    const auto names = [&menu] {
        QStringList out;
        for (int r = 0; r < menu.patientList().rowCount(); ++r)
            out << menu.patientList().at(r).name;
        return out;
    };
    QCOMPARE(names(), (QStringList{"ANA", "ZECA"}));

    ModalScript modals;
    QString archive;
    modals.expect("frmBackup", [&](QDialog& d) {
        picks_->answer(destination_->path());
        QTest::mouseClick(d.findChild<QAbstractButton*>("btnDirDestino"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("btnIniciar"), Qt::LeftButton);
        // The main window's backup window does not get kWhen, so the archive path is taken from
        // the single file found in the destination.
        archive = QDir(destination_->path())
                      .filePath(QDir(destination_->path()).entryList(QDir::Files).value(0));
        return int(QDialog::Rejected);
    });
    action->trigger();
    QCOMPARE(boxes_->take(), QStringList{"notice: " + texts::kBackupSucesso});
    QVERIFY(QFileInfo(archive).fileName().startsWith("CalyndraBK_"));

    auto* txtBusca = menu.findChild<QLineEdit*>("txtBusca");
    // Setting CRE_ORD_M to 1, adding BETO and reconnecting makes the list follow PAC_CON_P,
    // earliest first: BETO, ZECA, ANA.
    exec(menu.BancoDeDados(), "UPDATE CONFIG_RELATORIOS SET CRE_ORD_M = 1");
    addPatient(menu.BancoDeDados(), 3, "BETO", "'01/05/2026'");
    menu.BancoDeDados().forceClose();
    menu.BancoDeDados().open();
    QCOMPARE(names(), (QStringList{"BETO", "ZECA", "ANA"}));
    // A search is typed so the test can check that the restore clears it.
    QTest::keyClicks(txtBusca, "Z");

    modals.expect("frmBackup", [&](QDialog& d) {
        d.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
        QTest::keyClicks(d.findChild<QLineEdit*>("txtOrigem"), archive);
        boxes_->answer(true);
        QTest::mouseClick(d.findChild<QPushButton*>("btnIniciar"), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    action->trigger();
    QCOMPARE(boxes_->take(), (QStringList{"confirm: " + texts::kPerguntaRestaurar,
                                          "notice: " + texts::kRestauracaoSucesso}));
    QCOMPARE(modals.unexpected(), QStringList{});
    // The restore brings back the backed-up state: BETO is gone, the order setting reverts, and
    // the names are listed as before.
    QCOMPARE(names(), (QStringList{"ANA", "ZECA"}));
    QCOMPARE(txtBusca->text(), QString());
    QCOMPARE(menu.focusWidget(), txtBusca);
    // The grid must have screen updates enabled again once the restore is finished.
    QVERIFY(menu.findChild<QTableView*>("grdResultado")->updatesEnabled());
    // Answers yes to the box raised on close, then discards the recorded boxes so cleanup does not
    // fail on them.
    boxes_->answer(true);
    menu.close();
    boxes_->take();
}

QTEST_MAIN(TestFrmBackup)
#include "tst_frmbackup.moc"
