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
    // The same file reached through the Firebird server on 127.0.0.1.
    QString serverPath() const { return QStringLiteral("127.0.0.1:") + path_; }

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

// True when the test command started a Firebird server on 127.0.0.1 for this run.
bool serverAvailable();

// Creates a database file at `path` from the schema (used for the template).
void createFromSchema(const QString& path);

}  // namespace testsupport

// Skips the current Qt test when no Firebird server runs for this test run.
#define REQUIRE_SERVER()                                                                      \
    do {                                                                                      \
        if (!testsupport::serverAvailable())                                                  \
            QSKIP("no Firebird server on 127.0.0.1 for this run (set CALYNDRA_TEST_SERVER)"); \
    } while (0)
