/*
 * Measures text in millimetres and implements the simple builders of Item and Document. Each font
 * gets one cached font-metrics object, made against a 1×1 image whose resolution is set to
 * kMeasureDpi; results are converted from those pixels to millimetres, so measures do not depend
 * on the screen or printer. wrapText splits text into paragraphs at line feeds and each paragraph
 * into lines at spaces, cutting a word into pieces only when it alone is too wide. The Document
 * methods here only record the page setup, bands, cross tables and page items in order; Paginator
 * lays them out.
 */
#include "document.h"

#include <QFont>
#include <QFontMetricsF>
#include <vector>

namespace report {

namespace {

// Text is measured at a fixed high resolution so that the layout is the same on
// every device it is later drawn on.
constexpr double kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;

const QImage& measureDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // Dots per metre from dots per inch: 1200 / 25.4 * 1000 rounds to 47244.
        const int dpm = qRound(kMeasureDpi / kMmPerInch * 1000);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

// Every Font field is compared, since a Font is the cache key.
bool sameFont(const Font& a, const Font& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.family == b.family;
}

// Making a font's metrics costs more than measuring a short text with them; a long
// list measures thousands of texts in a handful of fonts.
QFontMetricsF metrics(const Font& font) {
    struct Entry {
        Font font;
        QFontMetricsF metrics;
    };
    // Each thread has its own cache, which only grows, by one entry per distinct font.
    thread_local std::vector<Entry> cache;
    for (const Entry& e : cache)
        if (sameFont(e.font, font)) return e.metrics;
    cache.push_back({font, QFontMetricsF(toQFont(font), &measureDevice())});
    return cache.back().metrics;
}

// For example, 1200 measuring pixels are 25.4 mm.
double toMm(double px) {
    return px * kMmPerInch / kMeasureDpi;
}

// Breaks one word wider than `width` into pieces that fit (at least one character each).
QStringList breakWord(const QString& word, const QFontMetricsF& fm, double width) {
    QStringList pieces;
    QString piece;
    for (const QChar c : word) {
        // The piece is cut before the character that would overflow; the emptiness test keeps at
        // least one character per piece, even when one character alone is wider.
        if (!piece.isEmpty() && toMm(fm.horizontalAdvance(piece + c)) > width) {
            pieces.append(piece);
            piece.clear();
        }
        piece += c;
    }
    if (!piece.isEmpty()) pieces.append(piece);
    return pieces;
}

void wrapParagraph(const QString& paragraph, const QFontMetricsF& fm, double width,
                   QStringList& lines) {
    QString line;
    bool first = true;
    // Splitting at single spaces turns a run of spaces into empty words, so the extra spaces stay
    // in the line.
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
        const QString candidate = first ? word : line + QLatin1Char(' ') + word;
        // The first word is always taken, even when too wide; the check below then cuts it.
        if (first || toMm(fm.horizontalAdvance(candidate)) <= width) {
            line = candidate;
        } else {
            lines.append(line);
            line = word;
        }
        first = false;
        // A line that is still too wide holds one word only, since a fitting candidate never gets
        // here; every piece but the last becomes a line, and the last stays open for the next
        // word.
        if (toMm(fm.horizontalAdvance(line)) > width) {
            QStringList pieces = breakWord(line, fm, width);
            line = pieces.takeLast();
            lines.append(pieces);
        }
    }
    // Appended even when empty, so an empty paragraph yields one blank line.
    lines.append(line);
}

}  // namespace

double textWidth(const QString& text, const Font& font) {
    return toMm(metrics(font).horizontalAdvance(text));
}

double lineHeight(const Font& font) {
    return toMm(metrics(font).lineSpacing());
}

QStringList wrapText(const QString& text, const Font& font, double width) {
    const QFontMetricsF fm = metrics(font);
    // Most texts are one line that fits: measured once, not word by word.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
        toMm(fm.horizontalAdvance(text)) <= width)
        return {text};
    QStringList lines;
    QString normal = text;
    // Only \r\n pairs become line feeds.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& paragraph : normal.split(QLatin1Char('\n')))
        wrapParagraph(paragraph, fm, width, lines);
    return lines;
}

Item Item::textBox(const QRectF& rect, const QString& text, const Font& font, Qt::Alignment align,
                   int frame) {
    Item i;
    i.kind = Text;
    i.rect = rect;
    i.text = text;
    i.font = font;
    i.align = align;
    i.frame = frame;
    return i;
}

Item Item::rule(double x1, double y1, double x2, double y2, double width) {
    Item i;
    i.kind = Rule;
    i.rect = QRectF(x1, y1, x2 - x1, y2 - y1);
    i.lineWidth = width;
    return i;
}

Item Item::box(const QRectF& rect, double width) {
    Item i;
    i.kind = Box;
    i.rect = rect;
    i.lineWidth = width;
    return i;
}

Item Item::picture(const QRectF& rect, const QImage& image) {
    Item i;
    i.kind = Image;
    i.rect = rect;
    i.image = image;
    return i;
}

Item Item::painted(const QRectF& rect, Painter paint) {
    Item i;
    i.kind = Painted;
    i.rect = rect;
    i.paint = std::move(paint);
    return i;
}

Document::Document() = default;

void Document::setMargins(double left, double top, double right, double bottom) {
    margins_ = QMarginsF(left, top, right, bottom);
}

// The page layout has no margins, because margins_ is applied by the pagination; fullRect is then
// the whole oriented paper.
QPageLayout Document::pageLayout() const {
    return QPageLayout(QPageSize(pageSize_), orientation_, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QSizeF Document::paperSize() const {
    return pageLayout().fullRect(QPageLayout::Millimeter).size();
}

// For example, A4 portrait with the default margins gives 210 - 10 - 10 = 190 mm.
double Document::contentWidth() const {
    return paperSize().width() - margins_.left() - margins_.right();
}

double Document::contentHeight() const {
    return paperSize().height() - margins_.top() - margins_.bottom();
}

void Document::addBand(const Band& band) {
    entries_.push_back(Entry{band, {}});
}

void Document::addCrossTable(const CrossTable& table) {
    // A cross table is stored as an entry with an empty band and a one-element table vector;
    // Paginator tells entries apart by whether the vector is empty.
    entries_.push_back(Entry{Band{}, {table}});
}

void Document::addPageItem(int page, const Item& item) {
    pageItems_.emplace_back(page, item);
}

QFont toQFont(const Font& font) {
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

}  // namespace report
