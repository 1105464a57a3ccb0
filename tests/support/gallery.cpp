// Renders the program's windows to PNG files for a look at them as a user would
// see them: gallery <output folder>. Uses the database named by the current
// settings (CaminhoBD), like the program.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "app/application.h"
#include "app/frmmenu.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    TfrmMenu menu([] { return 1280; });
    if (!menu.FormCreate()) return 1;
    menu.show();
    QTest::qWaitForWindowExposed(&menu);
    menu.grab().save(out + "/menu.png");
    auto* search = menu.findChild<QLineEdit*>("txtBusca");
    QTest::keyClicks(search, "MA");
    menu.grab().save(out + "/menu-busca.png");
    return 0;
}
