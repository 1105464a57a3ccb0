/*
 * Names each preview's PDF by its place in the list, report1.pdf, report2.pdf and so on. Title,
 * path and document are appended at the same index, and only after the PDF was written.
 */
#include "pdfreports.h"

#include <QtTest>

namespace testsupport {

PdfReports::PdfReports() {
    setReportService(this);
}

PdfReports::~PdfReports() {
    setReportService(nullptr);
}

void PdfReports::preview(const report::Document& document, const QString& title, QWidget*) {
    const QString path = dir_.filePath(QStringLiteral("report%1.pdf").arg(files.size() + 1));
    QVERIFY2(document.writePdf(path, title), qPrintable(path));
    titles.append(title);
    files.append(path);
    documents.push_back(document);
}

}  // namespace testsupport
