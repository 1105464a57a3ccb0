/*
 * Sets the organisation and application names and the pt-BR locale when the application object is
 * built. It also wraps event delivery, so a db::Error thrown by a handler is shown through
 * dbErrorText and the event counts as not handled.
 */
#include "application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/dberrors.h"
#include "common/messages.h"
#include "db/error.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Calyndra"));
    setApplicationName(QStringLiteral("Calyndra20"));
    usePortuguese();
}

void Application::usePortuguese() {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    // Parented to the application so it lives as long as it. It is installed only when Qt's pt-BR
    // qtbase translation is found.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& e) {
        messages().error(dbErrorText(e));
        return false;
    }
}
