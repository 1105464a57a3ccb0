#pragma once

#include <QString>

namespace admin {

// Where the database the program uses lives, seen from this computer.
struct DatabaseLocation {
    // True when the connection string names the installation's own DADOS.FDB,
    // either as a plain path or through a server on this computer.
    bool onThisComputer = false;
    // The engine that reaches it: empty for the embedded engine, else the server
    // part of the connection string ("127.0.0.1", "localhost/3051").
    QString host;
    // The file itself (installation directory + "DADOS.FDB").
    QString file;
};

// The installation's database file: `installDir` (CaminhoNP) + "DADOS.FDB".
QString installedDatabaseFile(const QString& installDir);

// Compares the connection string (CaminhoBD) with the installation's file. A
// server part counts as this computer when it is 127.0.0.1, localhost or this
// host's name (with or without a port).
DatabaseLocation locateDatabase(const QString& connectionString, const QString& installDir,
                                const QString& thisHostName);

}  // namespace admin
