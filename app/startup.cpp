/*
 * Builds the connection strings that start-up tries and the Portuguese texts it shows. The
 * three-argument forms take the program folder and the file-system case rule as arguments; the
 * one-argument forms fill in the running program's folder and the platform's rule.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/filecase.h"

namespace startup {

QString defaultConnectionString(const QString& programFolder, bool caseInsensitiveFileSystem) {
    QString folder = QDir::toNativeSeparators(programFolder);
    // Without a trailing separator, "DADOS.FDB" would be glued onto the folder's last name.
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    if (caseInsensitiveFileSystem) folder = upperCaseAsciiLetters(folder);
    return QStringLiteral("127.0.0.1:") + folder + QStringLiteral("DADOS.FDB");
}

QString defaultConnectionString() {
    return defaultConnectionString(QCoreApplication::applicationDirPath(), fileSystemIgnoresCase());
}

QString fallbackWarning(const QString& connectionString) {
    return QStringLiteral("ATENÇÃO, o sistema foi configurado para acesar os dados em ") +
           connectionString +
           QStringLiteral(
               ". Caso esse não seja o caminho correto para o banco de dados verifique "
               "sua conexão de rede, ou entre em contato com o seu administrador de rede.");
}

QStringList connectionAttempts(const QString& stored, const QString& programFolder,
                               bool caseInsensitiveFileSystem) {
    QStringList attempts;
    // A blank setting is skipped, but a non-blank one is kept exactly as stored, spaces included.
    if (!stored.trimmed().isEmpty()) attempts << stored;
    const QString server = defaultConnectionString(programFolder, caseInsensitiveFileSystem);
    // contains() is an exact, case-sensitive match, so strings that differ only in case are each
    // tried.
    if (!attempts.contains(server)) attempts << server;
    const QString local =
        QDir::toNativeSeparators(QDir(programFolder).filePath(QStringLiteral("DADOS.FDB")));
    // The local path has no host prefix, so the file is opened directly. It is added only when the
    // file exists.
    if (QFileInfo::exists(local) && !attempts.contains(local)) attempts << local;
    return attempts;
}

QStringList connectionAttempts(const QString& stored) {
    return connectionAttempts(stored, QCoreApplication::applicationDirPath(),
                              fileSystemIgnoresCase());
}

QString failedAttempt(int index, const QString& connectionString, const QString& reason) {
    static const char* const ordinals[] = {"Primeira", "Segunda", "Terceira"};
    // index counts from 1. The first three attempts are named in words; later ones read as, for
    // example, "4ª".
    const QString ordinal = index >= 1 && index <= 3 ? QString::fromUtf8(ordinals[index - 1])
                                                     : QString::number(index) + QStringLiteral("ª");
    return ordinal + QStringLiteral(" tentativa: ") + connectionString + QLatin1Char('\n') + reason;
}

QString nothingOpened(const QStringList& failedAttempts) {
    return QStringLiteral(
               "Não foi possível abrir o banco de dados. A configuração do caminho do banco de "
               "dados não foi alterada.\n\n") +
           failedAttempts.join(QStringLiteral("\n\n"));
}

}  // namespace startup
