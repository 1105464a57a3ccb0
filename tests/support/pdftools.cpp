/*
 * Runs poppler's command-line tools as child processes and reads their standard output. Text is
 * normalised to NFKC so it compares equal to plain strings. pdfWords parses the bounding-box
 * output, and pdfLines builds lines from those words. Any tool that fails, exits with an error or
 * takes longer than 60 seconds gives empty text, no words, 0 pages or a null image, so a test sees
 * an empty result rather than an exception.
 */
#include "pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>

namespace testsupport {

namespace {

QByteArray run(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    // A timeout or a nonzero exit code returns an empty array, which becomes an empty string after
    // normalisation.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

QString normalised(const QByteArray& utf8) {
    return QString::fromUtf8(utf8).normalized(QString::NormalizationForm_KC);
}

}  // namespace

bool hasTool(const QString& name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

QString pdfText(const QString& path) {
    return normalised(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
}

QString pdfPageText(const QString& path, int page) {
    const QString n = QString::number(page);
    return normalised(
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), n, QStringLiteral("-l"), n, path, QStringLiteral("-")}));
}

int pdfPageCount(const QString& path) {
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Without a "Pages:" line, as when pdfinfo fails, the count is 0.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QList<PdfWord> pdfWords(const QString& path) {
    const QByteArray html = run(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")});
    QList<PdfWord> words;
    QXmlStreamReader xml(html);
    // The counter grows at each page element, so the words that follow carry a 1-based page
    // number.
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) ++page;
        if (xml.name() != QLatin1String("word")) continue;
        const auto a = xml.attributes();
        const QPointF topLeft(a.value("xMin").toDouble(), a.value("yMin").toDouble());
        const QPointF bottomRight(a.value("xMax").toDouble(), a.value("yMax").toDouble());
        // readElementText consumes the word's text and its end tag before the loop reads on.
        words.append({page, QRectF(topLeft, bottomRight),
                      xml.readElementText().normalized(QString::NormalizationForm_KC)});
    }
    return words;
}

QStringList pdfLines(const QString& path) {
    QList<PdfWord> words = pdfWords(path);
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        // Stable sorting by page and then by the bottom edge keeps words of equal bottom in the
        // tool's order.
        return a.page != b.page ? a.page < b.page : a.box.bottom() < b.box.bottom();
    });
    QStringList lines;
    for (qsizetype first = 0; first < words.size();) {
        qsizetype end = first + 1;
        // A line takes the words whose bottom is within 1 point of its first word's bottom; with
        // bottoms 100.0, 100.8 and 101.3, the first two form one line and 101.3 starts the next.
        while (end < words.size() && words[end].page == words[first].page &&
               words[end].box.bottom() - words[first].box.bottom() <= 1)
            ++end;
        QList<PdfWord> line = words.mid(first, end - first);
        std::stable_sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) {
            return a.box.left() < b.box.left();
        });
        QStringList texts;
        for (const PdfWord& w : line) texts << w.text;
        lines << texts.join(QLatin1Char(' '));
        first = end;
    }
    return lines;
}

QImage pdfPageImage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/page");
    const QString n = QString::number(page);
    QProcess p;
    p.start(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         n, QStringLiteral("-l"), n, QStringLiteral("-singlefile"), path, base});
    // Because of -singlefile, pdftoppm writes base + ".png" without a page suffix; the image is
    // read before the temporary folder is removed.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(base + QStringLiteral(".png"));
}

}  // namespace testsupport
