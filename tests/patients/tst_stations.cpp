/*
 * Simulates two stations on one database. The fixture's window uses its own connection, a second
 * TfrmPaciente uses other_ through otherContext_, and the checker reads what has been committed.
 * Each test starts with patient 1 (ANA, RUA A) and a fresh ModalScript, and cleanup fails the test
 * on an unscripted dialog or an unread box. The tests interleave clicks in both windows with
 * direct SQL from the fixture to create deletions, locks and failures, then check the boxes shown
 * and the rows stored. MON$ tables are read to see open transactions and prepared statements, and
 * photo tests check the PAC_FOT__ blob.
 */
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "common/edits.h"
#include "consultations/dayprofilegrid.h"
#include "db/error.h"
#include "followup/frmconfirmaconsulta.h"
#include "modalscript.h"
#include "patientfixture.h"

using patienttest::Fixture;
using patienttest::retype;
using testsupport::ModalScript;

// Stations sharing one database through the patient window and the dialogs of a
// consultation's end: each window opened before the other one confirms, and
// nothing one station stored is lost or half-stored by the other.
class TestStations : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void profileEditStartsFromTheOtherStationsSave();
    void profileBeingEditedElsewhereFailsAtOnce();
    void deletedPatientIsToldAndNothingSaved();
    void notesOfTheOtherStationSurviveAConsultation();
    void deletedConsultationIsToldAndReloaded();
    void alteredConsultationIsTheOneLocked();
    void failedNewConsultationLeavesNothing();
    void browsingHoldsNoTransaction();
    void statementsAreFreedWithTheWindows();
    void photoKeptByteForByte_data();
    void photoKeptByteForByte();
    void newPhotoIsScaledDown();
    void dialogOfADeletedRowSaysSo_data();
    void dialogOfADeletedRowSaysSo();
    void dialogOfARowEditedElsewhereFailsAtOnce();

private:
    // Returns a second patient window on otherContext_ that already shows the patient. The caller
    // owns it, so it is destroyed at the end of the test that opened it.
    std::unique_ptr<TfrmPaciente> openOther(int code);
    void addConsultation(int code, const QString& date, const QString& weight);
    qint64 scalar(const QString& sql);
    qint64 oldestActive();
    // The weight edit in grid column 1, which holds the consultation shown.
    QLineEdit* peso(TfrmPaciente& w) const { return w.grade()->value("txtPeso", 1); }

    std::unique_ptr<Fixture> f_;
    std::unique_ptr<db::Connection> other_;
    // Shares the fixture's serverDate but points at the other_ connection.
    AppContext otherContext_;
    std::unique_ptr<ModalScript> modals_;
};

void TestStations::init() {
    f_ = std::make_unique<Fixture>();
    // Every connection meets the others through the server when this run has one.
    const QString path =
        testsupport::serverAvailable() ? f_->database->serverPath() : f_->database->path();
    // The fixture's connection and its checker are pointed at the same path as the station created
    // next, so all three meet the same database and see each other's locks.
    f_->connection->setDatabaseName(path);
    f_->checker->setDatabaseName(path);
    other_ = f_->database->station();
    otherContext_ = AppContext{other_.get(), f_->context.serverDate};
    modals_ = std::make_unique<ModalScript>();
    f_->exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_NAS__, "
        "PAC_END__) VALUES (1, '01/10/2020', 'ANA', 'F', 'BRANCO', '03/15/2016', 'RUA A')");
}

void TestStations::cleanup() {
    // The unexpected dialogs are read before the script is destroyed. The fixture's window is
    // freed before other_ and the fixture, so it is gone before the connections go.
    const QStringList unexpected = modals_->unexpected();
    modals_.reset();
    const QStringList boxes = f_->boxes.take();
    f_->window.reset();
    other_.reset();
    f_.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join('|')));
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
}

std::unique_ptr<TfrmPaciente> TestStations::openOther(int code) {
    auto w = std::make_unique<TfrmPaciente>(otherContext_);
    w->SelecionarPaciente(code);
    w->show();
    return w;
}

// Inserts a consultation for patient 1 with age 10 and menu type PADRÃO. The weight is placed
// unquoted into the SQL, so it must be numeric text.
void TestStations::addConsultation(int code, const QString& date, const QString& weight) {
    f_->exec(QString("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, "
                     "CON_CAR__, CON_PES__) VALUES (%1, 1, '%2', 10, 'PADRÃO', %3)")
                 .arg(code)
                 .arg(date, weight));
}

// Opens a new checker transaction on each call, so the value reflects every commit made so far.
// Returns the first field of the first row.
qint64 TestStations::scalar(const QString& sql) {
    db::Transaction t(*f_->checker);
    db::Query q(t);
    q.setSql(sql);
    q.open();
    return q.field(0).asInteger();
}

// The server's oldest active transaction number. It advances only when no transaction older than
// it is still open.
qint64 TestStations::oldestActive() {
    return scalar("SELECT MON$OLDEST_ACTIVE FROM MON$DATABASE");
}

// Station A saves the new name while B still shows ANA. When B starts editing it re-reads the row,
// so B's save keeps ANA MARIA and adds only the new address.
void TestStations::profileEditStartsFromTheOtherStationsSave() {
    f_->open(1);
    auto b = openOther(1);
    f_->click("btnEditar");
    retype(f_->edit("txtNome"), "ANA MARIA");
    f_->click("btnConfirmar");
    QCOMPARE(f_->column(1, "PAC_NOM__"), QStringLiteral("ANA MARIA"));

    // B still shows the name it read; editing re-reads the row it locks.
    auto* nomeB = b->findChild<QLineEdit*>("txtNome");
    QCOMPARE(nomeB->text(), QStringLiteral("ANA"));
    b->btnEditar()->click();
    QVERIFY(b->editandoPerfil());
    QCOMPARE(nomeB->text(), QStringLiteral("ANA MARIA"));
    retype(b->findChild<QLineEdit*>("txtEndereco"), "RUA NOVA");
    b->btnConfirmar()->click();
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(f_->column(1, "PAC_NOM__"), QStringLiteral("ANA MARIA"));
    QCOMPARE(f_->column(1, "PAC_END__"), QStringLiteral("RUA NOVA"));
}

// While A is editing, B's edit fails at once with an error box that mentions the concurrent
// update, and B stays out of edit mode. After A cancels, B can edit.
void TestStations::profileBeingEditedElsewhereFailsAtOnce() {
    f_->open(1);
    auto b = openOther(1);
    f_->click("btnEditar");
    b->btnEditar()->click();
    const QStringList shown = f_->boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("concurrent"),
             qPrintable(shown[0]));
    QVERIFY(!b->editandoPerfil());
    f_->click("btnCancelar");
    b->btnEditar()->click();  // free again
    QVERIFY(b->editandoPerfil());
    b->btnCancelar()->click();
}

// The patient is deleted behind the window's back. Pressing edit then shows the box and clears the
// window: the code is 0, the name is blank and the patient list is empty.
void TestStations::deletedPatientIsToldAndNothingSaved() {
    f_->open(1);
    f_->exec("DELETE FROM PACIENTES WHERE PAC_COD__ = 1");
    f_->click("btnEditar");
    QCOMPARE(f_->boxes.take(),
             QStringList{"information: Este registro foi excluído em outra estação."});
    QVERIFY(!f_->window->editandoPerfil());
    QCOMPARE(f_->window->codigoPaciente(), 0);
    QCOMPARE(f_->edit("txtNome")->text(), QString());
    QCOMPARE(f_->codes(), QList<int>{});
}

// A read the notes before B saved them. Altering the consultation re-reads them, and confirming it
// stores the weight without writing A's stale, empty notes over B's.
void TestStations::notesOfTheOtherStationSurviveAConsultation() {
    addConsultation(10, "11/02/2026", "30");
    f_->open(1);  // A reads the notes (none)
    auto b = openOther(1);
    b->btnEditar()->click();
    b->txtAndamento()->setPlainText("NOTA DA ESTACAO B");
    b->btnConfirmar()->click();
    QCOMPARE(f_->column(1, "PAC_AND__"), QStringLiteral("NOTA DA ESTACAO B"));

    f_->click("btnAlterarConsulta");
    QCOMPARE(f_->window->txtAndamento()->toPlainText(), QStringLiteral("NOTA DA ESTACAO B"));
    retype(peso(*f_->window), "31");
    modals_->expect("frmConfirmaConsulta", [](QDialog& d) { return d.result(); });
    f_->click("btnConfirmaConsulta");
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(f_->column(1, "PAC_AND__"), QStringLiteral("NOTA DA ESTACAO B"));
    QCOMPARE(scalar("SELECT CON_PES__ FROM CONSULTAS WHERE CON_COD__ = 10"), 31);
}

// The consultation shown, 11, is deleted. Altering then gives the box and reloads consultation 10
// with weight 28. Altering again locks 10, so an update from the fixture's own connection throws
// db::Error.
void TestStations::deletedConsultationIsToldAndReloaded() {
    addConsultation(10, "06/01/2026", "28");
    addConsultation(11, "11/02/2026", "30");
    f_->open(1);
    QCOMPARE(f_->window->consultaAtual(), 11);
    f_->exec("DELETE FROM CONSULTAS WHERE CON_COD__ = 11");

    f_->click("btnAlterarConsulta");
    QCOMPARE(f_->boxes.take(),
             QStringList{"information: Este registro foi excluído em outra estação."});
    QVERIFY(f_->window->podeFechar());
    QCOMPARE(f_->window->consultaAtual(), 10);
    QCOMPARE(peso(*f_->window)->text(), QStringLiteral("28"));

    // Altering now locks the consultation shown: a third station cannot write it.
    f_->click("btnAlterarConsulta");
    QVERIFY(!f_->window->podeFechar());
    QVERIFY_THROWS_EXCEPTION(db::Error,
                             f_->exec("UPDATE CONSULTAS SET CON_PES__ = 99 WHERE CON_COD__ = 10"));
    f_->click("btnCancelaConsulta");
}

// Consultation 21 is added after the window opened, with the same date and a higher code. Altering
// must still lock and save 20, the one shown, and leave 21's weight at 32.
void TestStations::alteredConsultationIsTheOneLocked() {
    addConsultation(20, "11/02/2026", "31");
    f_->open(1);
    QCOMPARE(f_->window->consultaAtual(), 20);
    addConsultation(21, "11/02/2026", "32");  // another station, same date, higher code

    f_->click("btnAlterarConsulta");
    QCOMPARE(f_->window->consultaAtual(), 20);
    QCOMPARE(peso(*f_->window)->text(), QStringLiteral("31"));
    retype(peso(*f_->window), "33");
    modals_->expect("frmConfirmaConsulta", [](QDialog& d) { return d.result(); });
    f_->click("btnConfirmaConsulta");
    QCOMPARE(scalar("SELECT CON_PES__ FROM CONSULTAS WHERE CON_COD__ = 20"), 33);
    QCOMPARE(scalar("SELECT CON_PES__ FROM CONSULTAS WHERE CON_COD__ = 21"), 32);
}

// The trigger raises on every plan insert, so copying the plan into the new consultation fails
// after the consultation itself is written. Afterwards 1 consultation and 1 plan row must remain,
// even after an unrelated profile commit, so the failed command was not committed later.
void TestStations::failedNewConsultationLeavesNothing() {
    addConsultation(10, "11/02/2026", "30");
    f_->exec(
        "INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
        "VALUES (10, '03 - ALMOÇO', 19, 2)");
    // The plan's copy fails after the consultation itself was inserted.
    f_->exec("CREATE EXCEPTION E_PLANO_RECUSADO 'plano recusado'");
    f_->exec(
        "CREATE TRIGGER T_PLANO_RECUSADO FOR CONSULTAS_PLANO BEFORE INSERT AS "
        "BEGIN EXCEPTION E_PLANO_RECUSADO; END");
    f_->open(1);
    modals_->expect("frmGeraData", [](QDialog& d) {
        d.findChild<DateEdit*>("txtData")->setText("13/12/2026");
        d.findChild<QPushButton*>("btnConfirmar")->click();
        return d.result();
    });
    f_->click("btnNovaConsulta");
    const QStringList shown = f_->boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("plano recusado"),
             qPrintable(shown[0]));
    QVERIFY(f_->window->podeFechar());
    QCOMPARE(f_->window->consultaAtual(), 10);

    // A later, unrelated commit of the window stores no half of the command.
    f_->click("btnEditar");
    f_->click("btnConfirmar");
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(scalar("SELECT COUNT(*) FROM CONSULTAS"), 1);
    QCOMPARE(scalar("SELECT COUNT(*) FROM CONSULTAS_PLANO"), 1);
}

void TestStations::browsingHoldsNoTransaction() {
    addConsultation(9, "06/01/2026", "28");
    addConsultation(10, "11/02/2026", "30");
    f_->open(1);
    // Five updates are committed elsewhere while the window only shows the patient. If the window
    // held a transaction, the oldest active number would stay put; it must move forward.
    const qint64 before = oldestActive();
    for (int i = 0; i < 5; ++i)
        f_->exec(QString("UPDATE CONSULTAS SET CON_PES__ = %1 WHERE CON_COD__ = 10").arg(31 + i));
    const qint64 after = oldestActive();
    QVERIFY2(after > before, qPrintable(QString("%1 -> %2").arg(before).arg(after)));

    // While a consultation is altered the window holds its transaction, as it must.
    f_->click("btnAlterarConsulta");
    const qint64 editing = oldestActive();
    f_->exec("UPDATE CONSULTAS SET CON_OBS_P = 'X' WHERE CON_COD__ = 9");
    // While the consultation is being altered, the window's open transaction holds the oldest
    // active number in place across another station's commit.
    QCOMPARE(oldestActive(), editing);
    f_->click("btnCancelaConsulta");
}

void TestStations::statementsAreFreedWithTheWindows() {
    addConsultation(10, "11/02/2026", "30");
    const auto count = [this] {
        // A read-only transaction on the fixture's own connection counts that attachment's
        // statements, including this one. The count is taken the same way before and after, so the
        // extra statement cancels out.
        db::Transaction t(*f_->connection, db::Transaction::Access::ReadOnly);
        db::Query q(t);
        q.setSql(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        q.open();
        return q.field(0).asInteger();
    };
    f_->connection->open();
    const qint64 start = count();
    // Opening and destroying the window twenty times must leave the same number of prepared
    // statements on the connection.
    for (int i = 0; i < 20; ++i) {
        f_->open(1);
        f_->window.reset();
    }
    QCOMPARE(count(), start);
}

namespace {
// Encodes the image in the given format into a byte array. Test rows compare those exact bytes
// with what is stored.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
// Every pixel's colour depends on its position. For example, pixel (300, 10) is rgb(300%256, 10,
// 310%256) = rgb(44, 10, 54).
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}
}  // namespace

// The photos are written straight into the column. Saves that never touch the photo must leave
// these bytes unchanged, for both formats.
void TestStations::photoKeptByteForByte_data() {
    QTest::addColumn<QByteArray>("photo");
    QTest::newRow("jpeg") << encoded(gradient(640, 480), "JPEG");
    QTest::newRow("png") << encoded(gradient(64, 48), "PNG");
}

void TestStations::photoKeptByteForByte() {
    QFETCH(QByteArray, photo);
    {
        db::Transaction t(*f_->checker);
        db::Query q(t);
        q.setSql("UPDATE PACIENTES SET PAC_FOT__ = :F WHERE PAC_COD__ = 1");
        q.param("F").setBlob(photo);
        q.exec();
        t.commit();
    }
    f_->open(1);
    // Two saves that change only the address; the photo must survive both of them unchanged.
    for (int i = 0; i < 2; ++i) {
        f_->click("btnEditar");
        retype(f_->edit("txtEndereco"), QString("RUA %1").arg(i));
        f_->click("btnConfirmar");
    }
    QCOMPARE(f_->column(1, "PAC_END__"), QStringLiteral("RUA 1"));
    QCOMPARE(f_->bytes(1, "PAC_FOT__"), photo);
}

// A 1600×1000 photo is stored at 800×500, which halves both sides and keeps the aspect ratio.
// Removing the photo stores a 1×1 JPEG, not an empty column.
void TestStations::newPhotoIsScaledDown() {
    QTemporaryDir dir;
    const QString file = dir.filePath("foto.jpg");
    QVERIFY(gradient(1600, 1000).save(file, "JPEG"));
    f_->open(1);
    f_->click("btnEditar");
    // Sets the path that the window's file dialog will return when btnAdicionaFoto asks for a
    // file.
    f_->files.answer(file);
    f_->click("btnAdicionaFoto");
    f_->click("btnConfirmar");
    QImage stored;
    QVERIFY(stored.loadFromData(f_->bytes(1, "PAC_FOT__"), "JPEG"));
    QCOMPARE(stored.size(), QSize(800, 500));

    f_->click("btnEditar");
    f_->click("btnRemoveFoto");
    f_->click("btnConfirmar");
    QVERIFY(stored.loadFromData(f_->bytes(1, "PAC_FOT__"), "JPEG"));
    QCOMPARE(stored.size(), QSize(1, 1));  // no photo: the blank image
}

// Each row names the chooser button to press and the deletion to run first, so the button meets a
// row that is already gone.
void TestStations::dialogOfADeletedRowSaysSo_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("deletion");
    QTest::newRow("next appointment") << "btnPaciente"
                                      << "DELETE FROM PACIENTES WHERE PAC_COD__ = 1";
    QTest::newRow("payment") << "JvXPButton1"
                             << "DELETE FROM CONSULTAS WHERE CON_COD__ = 10";
}

void TestStations::dialogOfADeletedRowSaysSo() {
    QFETCH(QString, button);
    QFETCH(QString, deletion);
    addConsultation(10, "11/02/2026", "30");
    TfrmConfirmaConsulta chooser(f_->context, "10", "1", true, {}, nullptr);
    // In the patient row, every consultation is deleted before the patient's own row.
    if (button == "btnPaciente") f_->exec("DELETE FROM CONSULTAS");
    f_->exec(deletion);
    // The click must show only the information box. Any dialog it opened would be unscripted and
    // fail the test in cleanup.
    chooser.findChild<QPushButton*>(button)->click();  // no dialog opens
    QCOMPARE(f_->boxes.take(),
             QStringList{"information: Este registro foi excluído em outra estação."});
}

// A holds the patient's row by editing it. The chooser built on the other station's context must
// then fail at once, with an error box that mentions the concurrent update. A then cancels its
// edit.
void TestStations::dialogOfARowEditedElsewhereFailsAtOnce() {
    f_->open(1);
    f_->click("btnEditar");  // this station holds the patient's row
    TfrmConfirmaConsulta chooser(otherContext_, "", "1", false, {}, nullptr);
    chooser.findChild<QPushButton*>("btnPaciente")->click();
    const QStringList shown = f_->boxes.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("concurrent"),
             qPrintable(shown[0]));
    f_->click("btnCancelar");
}

QTEST_MAIN(TestStations)
#include "tst_stations.moc"
