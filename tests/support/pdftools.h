#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Reading PDF files back with poppler's tools. A test that needs a missing tool
// skips: REQUIRE_TOOL("pdftotext").
namespace testsupport {

bool hasTool(const QString& name);

// The text of every page (pages separated by form feeds), NFKC-normalised.
QString pdfText(const QString& path);
// The text of one page (1-based).
QString pdfPageText(const QString& path, int page);
int pdfPageCount(const QString& path);

struct PdfWord {
    int page = 0;  // 1-based
    QRectF box;    // points from the page's top-left corner
    QString text;  // NFKC-normalised
};
// Every word with its position (pdftotext -bbox-layout).
QList<PdfWord> pdfWords(const QString& path);

// The text lines of every page in reading order: the words that share a baseline,
// left to right, joined by one blank (columns of a table read as one line).
QStringList pdfLines(const QString& path);

// One page rendered at `dpi` (pdftoppm); null when it cannot be rendered.
QImage pdfPageImage(const QString& path, int page, int dpi = 72);

}  // namespace testsupport

#define REQUIRE_TOOL(name)                                                 \
    do {                                                                   \
        if (!testsupport::hasTool(QStringLiteral(name)))                   \
            QSKIP(qPrintable(QStringLiteral(name) + " is not installed")); \
    } while (0)
