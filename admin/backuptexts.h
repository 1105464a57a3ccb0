/*
 * Holds the Portuguese messages of the backup and restore window as shared inline constants. Most
 * are complete sentences shown as they stand. One function fills in the database path.
 */
#pragma once

#include <QString>

// The texts of the backup window and of the operations behind it.
namespace admin::texts {

inline const QString kDestinoNaoInformado =
    QStringLiteral("Impossível Continuar. O Destino do arquivo não foi informado.");
inline const QString kBancoNaoEncontrado =
    QStringLiteral("Impossível Continuar. O Banco de Dados não foi encontrado nesse Computador.");
inline const QString kSemPermissaoDestino = QStringLiteral(
    "Impossível Continuar. Você não tem permissão para gravar no destino especificado.");
inline const QString kBackupSucesso = QStringLiteral("Backup executado com sucesso!");
// The two lines are split by "\n" and form a yes-or-no question asked before a restore overwrites
// the database.
inline const QString kPerguntaRestaurar = QStringLiteral(
    "A Restauração da Cópia de Segurança ira sobrescrever o arquivo de Banco de Dados Atual.\n"
    "Voce tem Certeza de que deseja Continuar ???");
inline const QString kOrigemNaoInformada =
    QStringLiteral("Impossível Continuar. O Arquivo de origem não foi informado.");
inline const QString kBackupNaoEncontrado = QStringLiteral(
    "Impossível Continuar. O arquivo de Backup não foi encontrado nesse Computador.");
// One message covers two causes that the caller does not tell apart: no write permission, or the
// program being open at another station.
inline const QString kEmUso = QStringLiteral(
    "Impossível Continuar. Você não tem permissão para gravar no destino especificado ou o "
    "programa esta em uso em outra estação.");
inline const QString kRestauracaoSucesso = QStringLiteral("Restauração executada com sucesso!");
inline const QString kNaoAlterado = QStringLiteral("O Banco de Dados atual não foi alterado.");
// This is the password message for a restore that leaves the current database untouched.
inline const QString kSenhaIncorreta =
    QStringLiteral("Senha incorreta. O Banco de Dados atual não foi alterado.");

// The database in use is not the installation's own file on this computer.
inline QString bancoNaoFicaAqui(const QString& caminhoBD) {
    // `caminhoBD` is inserted as given, in parentheses, into the sentence.
    return QStringLiteral(
               "Impossível Continuar. O Banco de Dados em uso (%1) não fica nesse Computador.")
        .arg(caminhoBD);
}

}  // namespace admin::texts
