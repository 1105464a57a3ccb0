/*
 * Reads and writes per-user values through QSettings, native format, organisation "Calyndra",
 * application "Calyndra20". A registry-style key becomes a group, and the application's own key
 * becomes the store's root. A new QSettings is built on each call. The database credentials and
 * the site addresses fall back from the stored value to the environment and then to built-in
 * defaults.
 */
#include "settings.h"

#include <QSettings>
#include <QUrl>

namespace {

// "SOFTWARE\Calyndra\Calyndra20" names the application's own settings store;
// any other key is a group inside it.
QString groupFor(const QString& key) {
    QString group = key;
    // Compared without case, as registry key names are. The application's own key maps to the
    // root, not to a group.
    if (group.compare(kChaveRegistro, Qt::CaseInsensitive) == 0) return {};
    // Backslashes become QSettings' group separator, so "A\B" becomes the nested group "A/B".
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

#define CALYNDRA_SETTINGS(name)                                                               \
    QSettings name(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calyndra"), \
                   QStringLiteral("Calyndra20"))

// Order: the stored setting, then the environment variable, then the built-in value. An empty
// value counts as missing at each step.
QString fromSettingsOrEnv(const char* settingName, const char* envName, const char* builtIn) {
    const QString stored = LeRegistro(kChaveRegistro, QString::fromLatin1(settingName));
    if (!stored.isEmpty()) return stored;
    const QString env = qEnvironmentVariable(envName);
    if (!env.isEmpty()) return env;
    return QString::fromUtf8(builtIn);
}

}  // namespace

QString LeRegistro(const QString& key, const QString& name) {
    CALYNDRA_SETTINGS(settings);
    const QString group = groupFor(key);
    if (!group.isEmpty()) settings.beginGroup(group);
    return settings.value(name).toString();
}

void GravaRegistro(const QString& key, bool /*create*/, const QString& value, const QString& name) {
    CALYNDRA_SETTINGS(settings);
    const QString group = groupFor(key);
    if (!group.isEmpty()) settings.beginGroup(group);
    settings.setValue(name, value);
    // Writes at once, so a QSettings built on a later call sees the value.
    settings.sync();
}

QString databaseUser() {
    return fromSettingsOrEnv("UsuarioBD", "ISC_USER", CALYNDRA_DEFAULT_DB_USER);
}

QString databasePassword() {
    return fromSettingsOrEnv("SenhaBD", "ISC_PASSWORD", CALYNDRA_DEFAULT_DB_PASSWORD);
}

admin::SettingsAccess settingsStoreAccess() {
    return {[](const QString& name) { return LeRegistro(kChaveRegistro, name); },
            [](const QString& name, const QString& value) {
                GravaRegistro(kChaveRegistro, true, value, name);
            }};
}

QString enderecoSite() {
    // A value of only spaces counts as unset.
    const QString stored = LeRegistro(kChaveRegistro, QStringLiteral("EnderecoSite")).trimmed();
    return stored.isEmpty() ? kEnderecoSitePadrao : stored;
}

QString enderecoNews() {
    const QString stored = LeRegistro(kChaveRegistro, QStringLiteral("EnderecoNews")).trimmed();
    if (!stored.isEmpty()) return stored;
    const QUrl site(enderecoSite());
    // Without a host there is no site root to resolve against, so the site address itself is
    // returned.
    if (!site.isValid() || site.host().isEmpty()) return enderecoSite();
    return site.resolved(QUrl(QStringLiteral("/news.html"))).toString();
}
