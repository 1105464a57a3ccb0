/*
 * Shows a document in Qt's print preview and exports it as PDF. createPreviewDialog sets up the
 * caller's printer from the document's page layout and repaints the document whenever the dialog
 * asks. It also adds an export action that runs exportPdf. PreviewReports::preview owns the
 * printer and the dialog for one modal run.
 */
#include "preview.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "common/filedialogs.h"
#include "common/messages.h"
#include "document.h"

namespace report {

void exportPdf(const Document& document, const QString& title, QWidget* parent) {
    QString path = fileDialogs().saveFileName(parent, QStringLiteral("Exportar PDF"),
                                              QStringLiteral("PDF (*.pdf)"), title + ".pdf");
    // An empty name means the save dialog was cancelled.
    if (path.isEmpty()) return;
    if (!document.writePdf(path, title))
        messages().information("Não foi possível gravar o arquivo " + path + ".");
}

QPrintPreviewDialog* createPreviewDialog(const Document& document, const QString& title,
                                         QPrinter& printer, QWidget* parent) {
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    printer.setDocName(title);
    auto* dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setWindowTitle(title);
    // The document is captured by reference, so it must outlive the dialog.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [&document](QPrinter* p) { document.render(*p); });
    auto* action = new QAction(QStringLiteral("Exportar PDF"), dialog);
    action->setObjectName(QStringLiteral("actExportarPdf"));
    QObject::connect(action, &QAction::triggered, dialog,
                     [&document, title, dialog] { exportPdf(document, title, dialog); });
    // Without a tool bar the action is added to the dialog itself, so it can still be found by its
    // object name.
    if (auto* bar = dialog->findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(action);
    } else {
        dialog->addAction(action);
    }
    return dialog;
}

void PreviewReports::preview(const Document& document, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog* dialog = createPreviewDialog(document, title, printer, parent);
    dialog->resize(1000, 700);
    dialog->exec();
    // The dialog is deleted here, before the stack printer it points to goes out of scope.
    delete dialog;
}

}  // namespace report
