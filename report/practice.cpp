/*
 * Builds the header and footer bands that frame practice reports, from one configuration row.
 * readPracticeSettings loads the header text, the footer text and the decoded logo. practiceHeader
 * and practiceFooter place these as items in a Band sized to its content. Each text box takes its
 * height from wrappedHeight, which counts the lines its text wraps into.
 */
#include "practice.h"

#include <algorithm>

#include "common/logo.h"
#include "db/query.h"

namespace report {

namespace {

// Height of a text box whose text wraps inside width minus padding on both sides: 3 lines of
// height 5 with padding 0.5 give 3 × 5 + 1 = 16.
double wrappedHeight(const QString& text, const Font& font, double width, double padding) {
    return wrapText(text, font, width - 2 * padding).size() * lineHeight(font) + 2 * padding;
}

}  // namespace

PracticeSettings readPracticeSettings(db::Transaction& transaction) {
    db::Query q(transaction);
    q.setSql(QStringLiteral("SELECT CRE_CAB__, CRE_LOG__, CRE_ROD__ FROM CONFIG_RELATORIOS"));
    q.open();
    PracticeSettings s;
    // Only the first row is read; with no row every field keeps its empty default.
    if (q.eof()) return s;
    s.header = q.field(QStringLiteral("CRE_CAB__")).asText();
    s.logo = decodeStoredLogo(q.field(QStringLiteral("CRE_LOG__")).asBytes());
    s.footer = q.field(QStringLiteral("CRE_ROD__")).asText();
    q.close();
    return s;
}

Band practiceHeader(const PracticeSettings& settings, double width, const HeaderStyle& style) {
    Band band;
    const QSizeF logo = style.logoSize;
    // The text starts 2 units right of the logo and leaves the same margin on the right, so it is
    // centred on the page: width 190 and a logo 30 wide give textLeft 32 and textWidth 126.
    const double textLeft = logo.width() + 2;
    const double textWidth = width - 2 * textLeft;
    // Never shorter than the logo, so the rule below clears both.
    const double textHeight =
        std::max(logo.height(), wrappedHeight(settings.header, style.font, textWidth, 0.5));
    band.add(Item::picture(QRectF(QPointF(0, 0), logo), settings.logo));
    band.add(Item::textBox(QRectF(textLeft, 0, textWidth, textHeight), settings.header, style.font,
                           Qt::AlignCenter));
    double y = textHeight + 1;
    band.add(Item::rule(0, y, width, y, 0.4));
    if (!style.title.isEmpty()) {
        const double h = wrappedHeight(style.title, style.titleFont, width, 0.5);
        band.add(Item::textBox(QRectF(0, y + 1, width, h), style.title, style.titleFont,
                               Qt::AlignCenter));
        y += h + 2;
        band.add(Item::rule(0, y, width, y, 0.4));
    }
    // The band ends 2 below the last rule, whether or not a title was added.
    band.height = y + 2;
    return band;
}

Band practiceFooter(const PracticeSettings& settings, double width) {
    Band band;
    const Font text{9, true};
    const Font small{7, true, true};
    const double side = 40;
    // At least one line tall even when the footer text is empty; the box sits between two side
    // columns 40 wide, so it is 110 wide on a width of 190.
    const double h =
        std::max(lineHeight(text) + 1, wrappedHeight(settings.footer, text, width - 2 * side, 0.5));
    band.add(Item::rule(0, 0.5, width, 0.5, 0.4));
    band.add(Item::textBox(QRectF(side, 1, width - 2 * side, h), settings.footer, text,
                           Qt::AlignHCenter | Qt::AlignTop));
    band.add(Item::textBox(QRectF(0, 1, side, lineHeight(small) + 1),
                           QStringLiteral("Página {pagina} de {paginas}"), Font{7}, Qt::AlignLeft));
    // The label sits in the right column on the line below the footer text, which is why the band
    // height adds a small line to h.
    band.add(Item::textBox(QRectF(width - side, h + 1, side, lineHeight(small) + 1),
                           QStringLiteral("CALYNDRA"), small, Qt::AlignRight));
    band.height = h + lineHeight(small) + 2;
    return band;
}

}  // namespace report
