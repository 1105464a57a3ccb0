/*
 * Test fixture for the configuration window. Fixture builds a fresh test database with two
 * connections to it. The window works through context.connection, while exec, setLogo, column,
 * logo and rows each use the checker connection in their own transaction, so they read only what
 * has been committed. open creates and activates the window, reopen replaces it, and control and
 * its wrappers find child widgets by object name.
 */
#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../patients/patientfixture.h"
#include "admin/frmconfig.h"
#include "app/settings.h"
#include "common/inputwidgets.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "scriptedmessages.h"
#include "testdb.h"

namespace configtest {

inline QString setting(const QString& name) {
    return LeRegistro(kChaveRegistro, name);
}

// A picture file: red on the right half, transparent on the left half.
inline QString writePicture(const QTemporaryDir& dir, const QString& name, QSize size) {
    // For a width of 5 the red area starts at 2 and is 3 wide, so odd widths are fully covered;
    // the painter ends before the image is saved.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(),
                         Qt::red);
    }
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

// The configuration window on a database, with a second connection that sees only
// what the window committed.
class Fixture {
public:
    // Through the Firebird server on 127.0.0.1, or embedded.
    explicit Fixture(bool throughServer = false) {
        // Clears the stored user settings under that organisation and application name, so each
        // fixture starts without saved values.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
        database = std::make_unique<testsupport::TestDatabase>();
        const QString name = throughServer ? database->serverPath() : database->path();
        connection = makeConnection(name);
        checker = makeConnection(name);
        context.connection = connection.get();
        // A fixed server date keeps date-dependent results the same on every run.
        context.serverDate = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    }
    ~Fixture() {
        // The window goes first because it reaches the connection through the raw pointer in
        // context.
        window.reset();
        connection.reset();
        checker.reset();
    }

    static std::unique_ptr<db::Connection> makeConnection(const QString& name) {
        auto c = std::make_unique<db::Connection>();
        c->setDatabaseName(name);
        c->setUser(testsupport::testUser());
        c->setPassword(testsupport::testPassword());
        return c;
    }

    void open() {
        window = std::make_unique<TfrmConfig>(context, settingsStoreAccess());
        window->show();
        QApplication::setActiveWindow(window.get());
        // On failure QVERIFY returns from open only, so callers go on with the window as it is.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void reopen() {
        window.reset();
        open();
    }

    template <typename T = QWidget>
    T* control(const QString& name) const {
        T* w = window->findChild<T*>(name);
        // A missing control is logged and null is returned.
        if (!w) qWarning("no control %s", qPrintable(name));
        return w;
    }
    QPushButton* button(const QString& name) const { return control<QPushButton>(name); }
    QPlainTextEdit* memo(const QString& name) const { return control<QPlainTextEdit>(name); }
    QLineEdit* edit(const QString& name) const { return control<QLineEdit>(name); }
    QCheckBox* check(const QString& name) const { return control<QCheckBox>(name); }
    QAction* action(const QString& name) const { return control<QAction>(name); }
    PhotoView* logoView() const { return control<PhotoView>("txtFoto"); }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // isHidden reports the control's own hidden flag, whether or not its parent is shown.
    bool showing(const QString& name) const { return !button(name)->isHidden(); }

    void exec(const QString& sql) {
        db::Transaction t(*checker);
        db::Query q(t);
        q.setSql(sql);
        q.exec();
        t.commit();
    }
    void setLogo(const QByteArray& bytes) {
        db::Transaction t(*checker);
        db::Query q(t);
        q.setSql(QStringLiteral("UPDATE CONFIG_RELATORIOS SET CRE_LOG__ = :L"));
        // A null QByteArray stores SQL NULL, and any other, even an empty one, is stored as a
        // blob; every row is updated.
        if (bytes.isNull())
            q.param(QStringLiteral("L")).setNull();
        else
            q.param(QStringLiteral("L")).setBlob(bytes);
        q.exec();
        t.commit();
    }
    // A committed column of the settings row (empty when there is no row).
    QString column(const QString& name) {
        db::Transaction t(*checker);
        db::Query q(t);
        // The name is placed into the SQL as written, so it can be an expression, as rows does
        // with COUNT(*).
        q.setSql(QStringLiteral("SELECT %1 FROM CONFIG_RELATORIOS").arg(name));
        q.open();
        return q.eof() ? QString() : q.field(0).asText();
    }
    QByteArray logo() {
        db::Transaction t(*checker);
        db::Query q(t);
        q.setSql(QStringLiteral("SELECT CRE_LOG__ FROM CONFIG_RELATORIOS"));
        q.open();
        return q.eof() ? QByteArray() : q.field(0).asBytes();
    }
    // COUNT(*) comes back as text and is converted to an int.
    int rows() { return column(QStringLiteral("COUNT(*)")).toInt(); }

    std::unique_ptr<testsupport::TestDatabase> database;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Connection> checker;
    AppContext context;
    testsupport::ScriptedMessages boxes;
    patienttest::ScriptedFiles files;
    std::unique_ptr<TfrmConfig> window;
};

}  // namespace configtest
