// The configuration window on the practice database with a stored 1000 x 750
// logo: opening it until painted, and a general "Confirmar" with a new logo.
#include <QAction>
#include <QPainter>
#include <QTemporaryDir>
#include <stdexcept>

#include "admin/configstore.h"
#include "admin/frmconfig.h"
#include "app/frmmenu.h"
#include "app/settings.h"
#include "bench/scenarios.h"
#include "common/filedialogs.h"
#include "common/logo.h"
#include "db/connection.h"
#include "db/transaction.h"

namespace bench {
namespace {

// The size of every generated logo. Scale texts repeat it as "1000 x 750".
const QSize kLogoSize(1000, 750);

std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// A picture with a transparent band, `hue` telling one run's picture from another's.
QImage picture(int hue) {
    // The picture starts fully transparent and is painted from x = 100 to 999, so the leftmost 100
    // columns stay transparent. The hue wraps at 360: a run whose hue argument is 370 paints with
    // hue 10.
    QImage image(kLogoSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(100, 0, 900, 750, QColor::fromHsv(hue % 360, 200, 220));
    painter.drawEllipse(200, 100, 600, 500);
    return image;
}

// Answers every file dialog with one file.
class OneFile final : public FileDialogService {
public:
    // Construction installs this object as the process-wide file dialog service. Destruction sets
    // the service to null, not back to any earlier one, so its lifetime bounds the fake answers.
    explicit OneFile(QString file) : file_(std::move(file)) { setFileDialogService(this); }
    ~OneFile() override { setFileDialogService(nullptr); }
    // Every dialog gets the same path whatever its parent, caption or filter, including the
    // directory chooser.
    QString openFileName(QWidget*, const QString&, const QString&) override { return file_; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return file_;
    }
    QString existingDirectory(QWidget*, const QString&) override { return file_; }

private:
    QString file_;
};

// Locks and reads the settings row, replaces only the logo, saves and commits, all in one
// transaction.
void storeLogo(db::Connection& connection, const QByteArray& logo) {
    db::Transaction t(connection);
    admin::ConfigStore store(t);
    admin::PracticeConfig config = store.lockAndRead();
    config.logo = logo;
    store.save(config);
    t.commit();
}

// What the window reads when it opens, straight through the db layer.
void openingStatements(db::Connection& connection, Laps& laps) {
    // The row is read without a lock, unlike storeLogo. The logo-size check below comes after the
    // last lap, so it is not part of the timed total.
    db::Transaction t(connection);
    const admin::PracticeConfig config = admin::ConfigStore(t).read();
    t.commit();
    laps.lap(QStringLiteral("settings row"));
    const admin::SettingsAccess settings = settingsStoreAccess();
    for (const char* name : {"CaminhoBD", "UsuarioBD", "SenhaBD"})
        settings.read(QString::fromLatin1(name));
    laps.lap(QStringLiteral("connection settings"));
    // Fewer than 1000 encoded bytes is taken to mean no stored logo: the check runs on every
    // baseline, not only the first.
    if (config.logo.size() < 1000) throw failure(QStringLiteral("no stored logo"));
}

class ConfigWindowBench {
public:
    // Keeps references only: the session and main window must outlive this object, as they do in
    // measureConfigWindow.
    ConfigWindowBench(Session& s, TfrmMenu& menu) : s_(s), menu_(menu) {}

    void opening() {
        Measure m;
        m.operation = QStringLiteral("open the configuration window");
        m.scale = QStringLiteral("1000 x 750 logo");
        m.run = [&](Laps& laps) {
            // The window is built and destroyed inside each run. Its destruction and the
            // expectQuiet check come after the last lap and do not count.
            TfrmConfig window(menu_.context(), settingsStoreAccess(), &menu_);
            laps.lap(QStringLiteral("build, read the row, decode the logo"));
            showAndWaitForPaint(&window, &window);
            laps.lap(QStringLiteral("show and first paint"));
            expectQuiet(s_.boxes, s_.modals, m.operation);
        };
        // The baseline reuses the main window's own connection rather than opening another.
        m.baseline = [&](Laps& laps) { openingStatements(menu_.BancoDeDados(), laps); };
        s_.harness.measure(m);
    }

    void confirmingANewLogo() {
        // The folder, the fake dialog and the window all live across every repetition, because
        // measure runs before this function returns.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("logo.png"));
        OneFile files(file);
        TfrmConfig window(menu_.context(), settingsStoreAccess(), &menu_);
        try {
            // The window is shown once, outside the timing. A failure here records the measurement
            // as failed and measures nothing.
            showAndWaitForPaint(&window, &window);
        } catch (const std::exception& e) {
            s_.harness.fail(QStringLiteral("general Confirmar with a new logo"),
                            QStringLiteral("1000 x 750 logo"), QString::fromUtf8(e.what()));
            return;
        }
        // Counts runs, warm-ups included, so each run saves a different picture: hues 37, 74, 111,
        // and so on. These never equal the hue 0 used by storeLogo or the hue 1 used by the
        // baseline.
        int run = 0;
        Measure m;
        m.operation = QStringLiteral("general Confirmar with a new logo");
        m.scale = QStringLiteral("1000 x 750 logo");
        m.run = [&](Laps& laps) {
            // The PNG is written to the path the fake dialog will return, before the clock
            // restarts.
            picture(++run * 37).save(file, "PNG");
            // Entering edit mode and settling is excluded from the timing by skip.
            window.btnAlteraGClick();
            settle();
            laps.skip();
            // Triggering the insert action asks the fake dialog for a file, and it returns the PNG
            // saved above.
            window.findChild<QAction*>(QStringLiteral("mniInsere"))->trigger();
            laps.lap(QStringLiteral("choose: read, lay on white, encode"));
            clickButton(&window, QStringLiteral("btnConfirmaG"));
            laps.lap(QStringLiteral("confirm: update, commit, settings, read again"));
            settle();
            laps.lap(QStringLiteral("repaint"));
            expectQuiet(s_.boxes, s_.modals, m.operation);
        };
        // Encoded once, outside the timing, so the baseline times only the database lock, read,
        // update and commit.
        const QByteArray encoded = encodeLogo(picture(1));
        m.baseline = [&](Laps& laps) {
            db::Transaction t(menu_.BancoDeDados());
            admin::ConfigStore store(t);
            admin::PracticeConfig config = store.lockAndRead();
            laps.lap(QStringLiteral("lock and read the row"));
            config.logo = encoded;
            store.save(config);
            t.commit();
            laps.lap(QStringLiteral("update, commit"));
        };
        s_.harness.measure(m);
    }

private:
    Session& s_;
    TfrmMenu& menu_;
};

}  // namespace

// A logo of picture(0) is stored before any measuring, so opening the window has a full-size logo
// to decode. A failure to open or store records one failure and measures nothing.
void measureConfigWindow(Session& s, const QString& path) {
    std::unique_ptr<TfrmMenu> menu;
    try {
        menu = openMainWindow(s.boxes, path);
        storeLogo(menu->BancoDeDados(), encodeLogo(picture(0)));
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("configuration window"), QStringLiteral("practice"),
                       QString::fromUtf8(e.what()));
        return;
    }
    ConfigWindowBench bench(s, *menu);
    // The window-opening measurement runs first, while the stored logo is still picture(0).
    // confirmingANewLogo replaces the logo on every run.
    bench.opening();
    bench.confirmingANewLogo();
}

}  // namespace bench
