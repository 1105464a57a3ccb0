#include <QTextStream>

#include "app/application.h"
#include "app/desktopopener.h"
#include "app/frmmenu.h"
#include "app/messageboxes.h"
#include "app/nativefiledialogs.h"
#include "app/singleinstance.h"
#include "db/lockfolder.h"
#include "report/preview.h"

// "--verificar": starts as usual, prints the window's caption and the number of
// patients listed, and ends without showing anything (installation check); its
// messages go to the error output instead of boxes.
int main(int argc, char** argv) {
    // Lock files in a folder of this user: no group shared with the server needed.
    db::useOwnLockFolder();
    Application app(argc, argv);
    const bool checkOnly = app.arguments().contains(QStringLiteral("--verificar"));
    // The check shows no box: its messages go to the error output.
    MessageBoxes boxes;
    NativeFileDialogs files;
    DesktopOpener opener;
    report::PreviewReports previews;
    if (!checkOnly) {
        setMessageService(&boxes);
        setFileDialogService(&files);
        setUrlOpener(&opener);
        setReportService(&previews);
    }

    // A second start in the same session brings the open program forward and ends.
    SingleInstance instance(SingleInstance::settingsFolder());
    bool answered = false;
    if (!checkOnly && !instance.claim(&answered)) {
        QTextStream(stdout) << (answered
                                    ? "Calyndra já está aberto: a janela foi trazida à frente.\n"
                                    : "Calyndra já está aberto nesta sessão.\n");
        return 0;
    }

    TfrmMenu frmMenu;
    QObject::connect(&instance, &SingleInstance::activationRequested, &frmMenu,
                     [&frmMenu] { bringToFront(&frmMenu); });
    if (!frmMenu.FormCreate()) return 0;
    if (checkOnly) {
        QTextStream(stdout) << frmMenu.windowTitle()
                            << "\nPACIENTES: " << frmMenu.patientList().rowCount()
                            << "\nCONEXAO: " << frmMenu.BancoDeDados().databaseName() << "\n";
        return frmMenu.BancoDeDados().isOpen() ? 0 : 1;
    }
    frmMenu.show();
    return app.exec();
}
