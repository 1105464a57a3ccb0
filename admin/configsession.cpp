/*
 * Drives the settings window's cycle of browse, edit and confirm or cancel over a single
 * db::Transaction. Browsing reads the row and then commits, so nothing stays held. Editing locks
 * the row in the same transaction, and confirming saves, commits and then writes the connection
 * settings.
 */
#include "admin/configsession.h"

#include "admin/configrules.h"
#include "db/transaction.h"

namespace admin {
namespace {

const QString kLocation = QStringLiteral("CaminhoBD");
const QString kUser = QStringLiteral("UsuarioBD");
const QString kPassword = QStringLiteral("SenhaBD");

}  // namespace

ConfigSession::ConfigSession(db::Transaction& transaction, SettingsAccess settings)
    : transaction_(transaction), settings_(std::move(settings)) {}

void ConfigSession::open() {
    state_ = ConfigState::Browse;
    reread();
}

void ConfigSession::reread() {
    config_ = ConfigStore(transaction_).read();
    transaction_.commit();  // browsing holds no transaction open
    connection_ = {settings_.read(kLocation), settings_.read(kUser), settings_.read(kPassword)};
}

void ConfigSession::startEditing(ConfigState group) {
    try {
        // If the lock fails, for example because another station holds the row, the rollback
        // releases everything and state_ stays Browse.
        config_ = ConfigStore(transaction_).lockAndRead();
    } catch (...) {
        transaction_.forceRollback();
        throw;
    }
    state_ = group;
}

void ConfigSession::confirm(const PracticeConfig& edited, const ConnectionSettings& typed) {
    PracticeConfig row = edited;
    // The key always comes from the row read when editing began, never from the edited copy.
    row.code = config_.code;
    ConfigStore(transaction_).save(row);
    // The commit comes before the settings writes, so a failing save or commit leaves the settings
    // store untouched.
    transaction_.commit();
    if (state_ == ConfigState::General) {
        settings_.write(kLocation, storedLocation(typed.location));
        settings_.write(kUser, typed.user.trimmed());
        settings_.write(kPassword, typed.password);
    }
    state_ = ConfigState::Browse;
    // Rereading shows the values as stored, including the location after its case rule.
    reread();
}

void ConfigSession::cancel() {
    transaction_.forceRollback();
    state_ = ConfigState::Browse;
    reread();
}

}  // namespace admin
