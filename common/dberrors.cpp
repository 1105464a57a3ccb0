#include "dberrors.h"

#include <ibase.h>

bool isDatabaseInUse(const db::Error& error) {
    return error.has(isc_already_opened);
}

QString dbErrorSentence(const db::Error& error, const QString& database) {
    if (isDatabaseInUse(error)) {
        const QString name = database.isEmpty() ? QString() : database + QLatin1Char(' ');
        return QStringLiteral("O banco de dados ") + name +
               QStringLiteral("está em uso por outro programa neste computador.");
    }
    if (error.has(isc_lock_conflict) || error.has(isc_update_conflict) || error.has(isc_deadlock) ||
        error.has(isc_lock_timeout))
        return QStringLiteral(
            "Este registro está sendo alterado em outra estação. Aguarde o término da "
            "alteração e tente novamente.");
    if (error.has(isc_network_error))
        return QStringLiteral(
            "Não foi possível comunicar com o servidor do banco de dados. Verifique a conexão "
            "de rede e se o servidor está ligado.");
    if (error.has(isc_login))
        return QStringLiteral("O usuário ou a senha do banco de dados não conferem.");
    return QStringLiteral("O banco de dados não pôde completar a operação.");
}

QString dbErrorText(const db::Error& error, const QString& database) {
    const QString sentence = dbErrorSentence(error, database);
    if (error.message().isEmpty()) return sentence;
    return sentence + QStringLiteral("\n\n") + error.message();
}
