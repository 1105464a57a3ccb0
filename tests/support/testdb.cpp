#include "testdb.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "db/connection.h"
#include "db/script.h"

namespace testsupport {

QString testUser() {
    const QString u = qEnvironmentVariable("ISC_USER");
    return u.isEmpty() ? QStringLiteral("SYSDBA") : u;
}

QString testPassword() {
    return qEnvironmentVariable("ISC_PASSWORD");
}

bool serverAvailable() {
    return qEnvironmentVariable("CALYNDRA_TEST_SERVER") == QLatin1String("1");
}

void createFromSchema(const QString& path) {
    db::createDatabase(path, testUser(), testPassword());
}

TestDatabase::TestDatabase() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    path_ = dir_.path() + QStringLiteral("/DADOS.FDB");
    const QString templ = qEnvironmentVariable("CALYNDRA_TEMPLATE_DB");
    if (!templ.isEmpty() && QFileInfo::exists(templ)) {
        if (!QFile::copy(templ, path_))
            throw std::runtime_error("cannot copy the template database");
        QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    } else {
        createFromSchema(path_);
    }
}

TestDatabase::~TestDatabase() = default;

std::unique_ptr<db::Connection> TestDatabase::connection() const {
    auto c = std::make_unique<db::Connection>();
    c->setDatabaseName(path_);
    c->setUser(testUser());
    c->setPassword(testPassword());
    return c;
}

std::unique_ptr<db::Connection> TestDatabase::station() const {
    auto c = connection();
    if (serverAvailable()) c->setDatabaseName(serverPath());
    return c;
}

}  // namespace testsupport
