#include "startup.h"

#include <QCoreApplication>
#include <QDir>

#include "common/filecase.h"

namespace startup {

QString defaultConnectionString(const QString& programFolder, bool caseInsensitiveFileSystem) {
    QString folder = QDir::toNativeSeparators(programFolder);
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

}  // namespace startup
