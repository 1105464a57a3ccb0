// calyndra-install: prepares an installation folder. Creates DADOS.FDB from the
// schema and the reference rows when it is missing (an existing database is never
// touched), checks that it opens, and writes the per-user settings CaminhoNP and,
// when none is stored yet, CaminhoBD.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "app/settings.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/lockfolder.h"
#include "db/query.h"
#include "db/script.h"
#include "db/transaction.h"

namespace {

// Opens its own transaction and query for each count; both end when the function returns. The
// table name is pasted into the SQL as it stands, so only plain table names may be passed, as the
// two calls below do.
int countRows(db::Connection& connection, const QString& table) {
    db::Transaction transaction(connection);
    db::Query query(transaction);
    query.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
    query.open();
    return static_cast<int>(query.field(QStringLiteral("N")).asInteger());
}

}  // namespace

int main(int argc, char** argv) {
    // Called before the application object is built, matching the main program.
    db::useOwnLockFolder();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Exactly one argument is accepted, and it must not look like an option. Anything else prints
    // the usage line and exits with code 2.
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        err << "uso: calyndra-install <pasta de instalação>\n";
        return 2;
    }
    // The separator is appended so that the database path can be built by plain concatenation and
    // CaminhoNP is stored with it.
    const QString folder = QDir(args[1]).absolutePath() + QDir::separator();
    const QString database = folder + QStringLiteral("DADOS.FDB");
    // Any `db::Error` from creating, opening or counting exits with code 1 before either setting
    // is written.
    try {
        QDir().mkpath(folder);
        if (QFileInfo::exists(database)) {
            out << "Banco de dados existente mantido: " << database << "\n";
        } else {
            db::createDatabase(database, databaseUser(), databasePassword());
            out << "Banco de dados criado: " << database << "\n";
        }
        db::Connection connection;
        connection.setDatabaseName(database);
        connection.setUser(databaseUser());
        connection.setPassword(databasePassword());
        connection.open();
        out << "Grupos de alimentos: " << countRows(connection, QStringLiteral("REFERENCIAS"))
            << ", pacientes: " << countRows(connection, QStringLiteral("PACIENTES")) << "\n";
        connection.close();
    } catch (const db::Error& e) {
        err << e.message() << "\n";
        return 1;
    }
    GravaRegistro(kChaveRegistro, true, folder, QStringLiteral("CaminhoNP"));
    // An existing CaminhoBD is kept even if it names another database. The line printed below
    // shows the stored value, which may differ from the file just checked.
    if (LeRegistro(kChaveRegistro, QStringLiteral("CaminhoBD")).isEmpty())
        GravaRegistro(kChaveRegistro, true, database, QStringLiteral("CaminhoBD"));
    out << "CaminhoNP = " << folder
        << "\nCaminhoBD = " << LeRegistro(kChaveRegistro, QStringLiteral("CaminhoBD")) << "\n";
    return 0;
}
