#pragma once

#include <QString>
#include <functional>

#include "admin/configstore.h"

namespace db {
class Transaction;
}

namespace admin {

// Browse, or editing one group of settings.
enum class ConfigState { Browse, General, ExtrasAnthropometry, ExtrasExams };

// The connection settings kept outside the database, edited with the general
// group: the database location ("CaminhoBD"), user ("UsuarioBD") and password
// ("SenhaBD"). An empty user or password keeps the program's defaults.
struct ConnectionSettings {
    QString location;
    QString user;
    QString password;
    bool operator==(const ConnectionSettings&) const = default;
};

// Reads and writes the settings store by value name.
struct SettingsAccess {
    std::function<QString(const QString& name)> read;
    std::function<void(const QString& name, const QString& value)> write;
};

// The lifecycle of the settings: browse, start editing a group (the row locked
// against other stations), confirm (one write of the whole row, commit, then the
// connection settings) or cancel (roll back, everything read again).
class ConfigSession {
public:
    ConfigSession(db::Transaction& transaction, SettingsAccess settings);

    // Reads the row and the connection settings; browse.
    void open();

    ConfigState state() const { return state_; }
    bool editing() const { return state_ != ConfigState::Browse; }
    const PracticeConfig& config() const { return config_; }
    const ConnectionSettings& connection() const { return connection_; }

    // Locks the row and reads it again. When another station holds it the error
    // propagates and the session stays in browse with nothing held.
    void startEditing(ConfigState group);
    // Writes `edited`, commits and, for the general group, stores `typed` (the
    // location by its case rule). A failure propagates and leaves the state, the
    // open transaction and the settings store as they were.
    void confirm(const PracticeConfig& edited, const ConnectionSettings& typed);
    // Rolls back and reads everything again; browse.
    void cancel();

private:
    void reread();

    db::Transaction& transaction_;
    SettingsAccess settings_;
    ConfigState state_ = ConfigState::Browse;
    PracticeConfig config_;
    ConnectionSettings connection_;
};

}  // namespace admin
