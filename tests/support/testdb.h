#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace db {
class Connection;
}

namespace testsupport {

// A fresh database made from the program's schema and reference rows, in a
// temporary folder that disappears with the object. Copies the template made once
// per test run (CALYNDRA_TEMPLATE_DB) when there is one, else creates the file.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    const QString& path() const { return path_; }
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    // The same file reached through the test run's Firebird server (serverAddress()).
    QString serverPath() const;

    // A connection to this database (embedded), not yet opened.
    std::unique_ptr<db::Connection> connection() const;
    // A station's connection: through the server when this run has one, else
    // embedded (several embedded attachments of one process meet in one engine).
    std::unique_ptr<db::Connection> station() const;

private:
    QTemporaryDir dir_;
    QString path_;
};

// Credentials for test connections: ISC_USER / ISC_PASSWORD, else SYSDBA.
QString testUser();
QString testPassword();

// The Firebird server the test command started for this run, as a connection
// string's server part ("127.0.0.1/PORT", from CALYNDRA_TEST_SERVER); empty when
// there is none. That server has its own root and port: never the machine's own.
QString serverAddress();
// True when there is such a server.
bool serverAvailable();
// True when that server is also the one "127.0.0.1:path" (no port) reaches: the
// client's firebird.conf (under FIREBIRD) names its port as the default.
bool serverOnDefaultPort();

// Creates a database file at `path` from the schema (used for the template).
void createFromSchema(const QString& path);

}  // namespace testsupport

// Skips the current Qt test when no Firebird server runs for this test run.
#define REQUIRE_SERVER()                                                           \
    do {                                                                           \
        if (!testsupport::serverAvailable())                                       \
            QSKIP("no Firebird server for this run (scripts/test.sh starts one)"); \
    } while (0)

// The same, for tests of connection strings without a port.
#define REQUIRE_SERVER_ON_DEFAULT_PORT()                                                    \
    do {                                                                                    \
        REQUIRE_SERVER();                                                                   \
        if (!testsupport::serverOnDefaultPort())                                            \
            QSKIP("the client's default port is not the test server's (FIREBIRD not set)"); \
    } while (0)
