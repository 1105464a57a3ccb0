#pragma once

#include <QString>
#include <QStringList>

// The pieces of start-up that need no window: the default connection string and
// the texts start-up shows.
namespace startup {

inline const QString kResolucaoMinima =
    QStringLiteral("A resolução Mínima para a execução do programa é de 1024x768.");
inline const QString kPerguntaSair = QStringLiteral("Tem certeza que deseja encerrar o Calyndra?");
constexpr int kLarguraMinima = 1024;

// "127.0.0.1:" + the program's folder (ending with a separator) + "DADOS.FDB". The
// folder's letters a to z are upper-cased only where the file system ignores case;
// elsewhere the upper-cased path would name a folder that does not exist.
QString defaultConnectionString(const QString& programFolder, bool caseInsensitiveFileSystem);
// The same for this program on this platform.
QString defaultConnectionString();

// The warning shown after start-up fell back to the default database.
QString fallbackWarning(const QString& connectionString);

// The connection strings start-up tries, in order: the stored one (when there is
// one), the default one through the server on this computer and, when the
// program's folder holds DADOS.FDB, that file opened directly (the installation's
// embedded default). Each string appears once.
QStringList connectionAttempts(const QString& stored, const QString& programFolder,
                               bool caseInsensitiveFileSystem);
QStringList connectionAttempts(const QString& stored);

// One failed attempt for the box shown when nothing opened: its ordinal, the
// connection string and the reason (Portuguese sentence, then the server's text).
QString failedAttempt(int index, const QString& connectionString, const QString& reason);
// The box shown when no attempt opened: the stored setting is kept as it was.
QString nothingOpened(const QStringList& failedAttempts);

}  // namespace startup
