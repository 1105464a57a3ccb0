// The real print preview: its "Exportar PDF" action writes the document through the
// file-dialog service.
#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "pdftools.h"
#include "report/document.h"
#include "report/preview.h"
#include "scriptedfiles.h"
#include "scriptedmessages.h"

using namespace report;

namespace {

// A one-band document whose accented text is looked for in the exported PDF.
Document sample() {
    Document d;
    Band b(10);
    b.add(Item::textBox(QRectF(0, 0, 100, 10), QStringLiteral("PLANO DE NUTRIÇÃO")));
    d.addBand(b);
    return d;
}

// Runs `action` on the preview dialog once it is shown, then closes it.
void onPreview(std::function<void(QPrintPreviewDialog*)> action) {
    // The zero-delay timer fires once the event loop runs, which happens inside the modal exec of
    // the preview, so the active modal widget is the dialog. If it is not a print preview, nothing
    // runs and the test's own checks fail. reject() closes the dialog so that preview() returns.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        action(dialog);
        dialog->reject();
    });
}

}  // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void exportWritesThePdf();
    void exportCancelledWritesNothing();
    void unwritablePathIsReported();
};

void TestReportPreview::exportWritesThePdf() {
    REQUIRE_TOOL("pdftotext");
    testsupport::ScriptedFiles files;
    testsupport::ScriptedMessages boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath("plano.pdf");
    // The next save-file request is answered with this path.
    files.answer(path);
    bool found = false;
    onPreview([&](QPrintPreviewDialog* dialog) {
        // The action is looked up by object name, and its visible label is checked separately.
        auto* action = dialog->findChild<QAction*>("actExportarPdf");
        found = action && action->text() == QStringLiteral("Exportar PDF");
        if (action) action->trigger();
    });
    PreviewReports().preview(sample(), QStringLiteral("Plano"), nullptr);
    QVERIFY(found);
    // The save dialog must offer the PDF filter and nothing else.
    QCOMPARE(files.filters, QStringList{"PDF (*.pdf)"});
    QVERIFY(testsupport::pdfText(path).contains(QStringLiteral("PLANO DE NUTRIÇÃO")));
    // A successful export shows no message box.
    QCOMPARE(boxes.take(), QStringList{});
}

void TestReportPreview::exportCancelledWritesNothing() {
    testsupport::ScriptedFiles files;  // no answer: cancelled
    testsupport::ScriptedMessages boxes;
    QTemporaryDir dir;
    onPreview([](QPrintPreviewDialog* d) { d->findChild<QAction*>("actExportarPdf")->trigger(); });
    PreviewReports().preview(sample(), QStringLiteral("Plano"), nullptr);
    // The file dialog is still asked exactly once.
    QCOMPARE(files.filters.size(), 1);
    QCOMPARE(boxes.take(), QStringList{});
    // Cancelling must leave the temporary folder empty.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestReportPreview::unwritablePathIsReported() {
    testsupport::ScriptedFiles files;
    testsupport::ScriptedMessages boxes;
    // The parent folder does not exist, so writing fails, and the failure must appear as an
    // information message naming the path.
    const QString path = QStringLiteral("/pasta-que-nao-existe/plano.pdf");
    files.answer(path);
    onPreview([](QPrintPreviewDialog* d) { d->findChild<QAction*>("actExportarPdf")->trigger(); });
    PreviewReports().preview(sample(), QStringLiteral("Plano"), nullptr);
    QCOMPARE(boxes.take(),
             QStringList{"information: Não foi possível gravar o arquivo " + path + "."});
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
