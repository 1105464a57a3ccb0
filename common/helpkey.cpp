/*
 * Binds F1 in a window to its manual page; the page callback is asked at each press, so the tab
 * shown then decides the topic.
 */
#include "helpkey.h"

#include <QShortcut>
#include <QWidget>

#include "common/help.h"

void installHelpKey(QWidget* window, const QString& windowName, std::function<QString()> page) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setObjectName(QStringLiteral("helpKey"));
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, [windowName, page = std::move(page)] {
        help::openTopic(help::topicFor(windowName, page ? page() : QString()));
    });
}
