#pragma once

#include <QString>

#include "admin/configsession.h"

// The settings kept outside the database, per user: on Windows the registry key
// HKEY_CURRENT_USER\SOFTWARE\Calyndra\Calyndra20, elsewhere the user's
// configuration file for organisation "Calyndra", application "Calyndra20".
inline const QString kChaveRegistro = QStringLiteral("SOFTWARE\\Calyndra\\Calyndra20");

// Text of value `name` under `key`; empty when the key or the value is missing.
QString LeRegistro(const QString& key, const QString& name);
// Writes `value` as value `name` under `key`. The settings file always creates what
// it needs, so `create` only documents the caller's intent.
void GravaRegistro(const QString& key, bool create, const QString& value, const QString& name);

// Database user and password: the settings "UsuarioBD" / "SenhaBD" when stored,
// else the Firebird client variables ISC_USER / ISC_PASSWORD, else the values the
// program was built with.
QString databaseUser();
QString databasePassword();

// The maker's web site (setting "EnderecoSite") and its news page (setting
// "EnderecoNews", by default "news.html" at the root of the site), as stored or,
// when empty, the defaults.
inline const QString kEnderecoSitePadrao = QStringLiteral("https://www.calyndra.com.br");
QString enderecoSite();
QString enderecoNews();

// The settings store as the configuration window reads and writes it.
admin::SettingsAccess settingsStoreAccess();
