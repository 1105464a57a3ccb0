/*
 * Reads the test run's credentials and server from the environment, and gives each test its own
 * database file in a temporary folder. That file is copied from the run's template when the
 * template exists, or else created from the schema. The database is reached embedded by its path,
 * or through the run's server by "address:path".
 */
#include "testdb.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

#include "db/connection.h"
#include "db/script.h"

namespace testsupport {

QString testUser() {
    const QString u = qEnvironmentVariable("ISC_USER");
    // An empty or unset ISC_USER falls back to SYSDBA; the password has no fallback and may be
    // empty.
    return u.isEmpty() ? QStringLiteral("SYSDBA") : u;
}

QString testPassword() {
    return qEnvironmentVariable("ISC_PASSWORD");
}

QString serverAddress() {
    return qEnvironmentVariable("CALYNDRA_TEST_SERVER");
}

bool serverAvailable() {
    return !serverAddress().isEmpty();
}

// Expects the address as "host/port" and reads firebird.conf under the FIREBIRD folder; with
// "host/3051" and a line "RemoteServicePort = 3051" it returns true.
bool serverOnDefaultPort() {
    const QString address = serverAddress();
    const qsizetype slash = address.indexOf(QLatin1Char('/'));
    const QString root = qEnvironmentVariable("FIREBIRD");
    // No slash in the address, no FIREBIRD folder or no readable file gives false.
    if (slash < 0 || root.isEmpty()) return false;
    QFile conf(root + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // The anchor and leading blanks skip lines that start with '#', and only the first matching
    // line decides; the ports are compared as text, so "03051" does not match "3051".
    static const QRegularExpression setting(
        QStringLiteral("^\\s*RemoteServicePort\\s*=\\s*(\\d+)"));
    while (!conf.atEnd()) {
        const auto match = setting.match(QString::fromUtf8(conf.readLine()));
        if (match.hasMatch()) return match.captured(1) == address.mid(slash + 1);
    }
    return false;
}

void createFromSchema(const QString& path) {
    db::createDatabase(path, testUser(), testPassword());
}

TestDatabase::TestDatabase() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    path_ = dir_.path() + QStringLiteral("/DADOS.FDB");
    const QString templ = qEnvironmentVariable("CALYNDRA_TEMPLATE_DB");
    if (!templ.isEmpty() && QFileInfo::exists(templ)) {
        // The copy goes into a folder just created, so no file stands at path_ for QFile::copy to
        // refuse.
        if (!QFile::copy(templ, path_))
            throw std::runtime_error("cannot copy the template database");
        // Read and write for owner, group and others let a process of another user, such as a
        // server, open the copy too.
        QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    } else {
        createFromSchema(path_);
    }
}

TestDatabase::~TestDatabase() = default;

QString TestDatabase::serverPath() const {
    return serverAddress() + QLatin1Char(':') + path_;
}

std::unique_ptr<db::Connection> TestDatabase::connection() const {
    auto c = std::make_unique<db::Connection>();
    c->setDatabaseName(path_);
    c->setUser(testUser());
    c->setPassword(testPassword());
    return c;
}

std::unique_ptr<db::Connection> TestDatabase::station() const {
    auto c = connection();
    // Without a server the station connection stays the embedded one from connection().
    if (serverAvailable()) c->setDatabaseName(serverPath());
    return c;
}

}  // namespace testsupport
