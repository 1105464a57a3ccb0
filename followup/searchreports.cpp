// The printed appointment and payment lists.
#include "common/ptbr.h"
#include "searches.h"

using report::Band;
using report::Font;
using report::Item;

namespace searches {

namespace {

const Font kGroupFont{10, true, true};
const Font kHeadingFont{9, true};
const Font kRowFont{9};
const Font kTotalFont{9, true};
// kRow is the height in mm of one printed text line. Every band below is sized from it.
constexpr double kRow = 4.6;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A column of a list: its left edge and width in mm, and how its texts align.
struct Column {
    double left;
    double width;
    Qt::Alignment align;
};

// Both lists share these margins, this practice header carrying the list's title, and the practice
// footer.
report::Document listDocument(const QString& title, const report::PracticeSettings& practice) {
    report::Document d;
    d.setMargins(10, 10, 10, 15);
    report::HeaderStyle style;
    style.font = Font{16, true, true, true};
    style.logoSize = QSizeF(28, 23);
    style.title = title;
    d.setPageHeader(report::practiceHeader(practice, d.contentWidth(), style));
    d.setPageFooter(report::practiceFooter(practice, d.contentWidth()));
    return d;
}

// texts.value() gives an empty text for a missing entry, so fewer texts than columns leave the
// last cells blank.
void addCells(Band& band, double top, const std::vector<Column>& columns, const QStringList& texts,
              const Font& font) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        band.add(
            Item::textBox(QRectF(c.left, top, c.width, kRow), texts.value(int(i)), font, c.align));
    }
}

Band textBand(const QString& text, const Font& font, double width, Qt::Alignment align,
              double left = 0) {
    Band band(kRow + 1.5);
    band.add(Item::textBox(QRectF(left, 0.5, width - left, kRow + 0.5), text, font, align));
    return band;
}

// The rule is drawn 0.5 under the band's current bottom and the band grows to 2 past it. For
// example, a 6.1 band gets a rule at 6.6 and becomes 8.6 tall.
void addRule(Band& band, double width) {
    const double y = band.height + 0.5;
    band.add(Item::rule(0, y, width, y, 0.3));
    band.height = y + 2;
}

// HORA, CÓDIGO, NOME, TELEFONE, CELULAR.
std::vector<Column> appointmentColumns(double width) {
    // For a width of 190: HORA spans 0–14, CÓDIGO 16–34, NOME 40–118, TELEFONE 122–154 and CELULAR
    // 156–190. NOME absorbs any change in width.
    return {{0, 14, kRight},
            {16, 18, kRight},
            {40, width - 112, kLeft},
            {width - 68, 32, kRight},
            {width - 34, 34, kRight}};
}

// CÓDIGO, NOME, VALOR.
std::vector<Column> paymentColumns(double width) {
    // Columns start at 4, the same indent as the form heading. For a width of 190: CÓDIGO spans
    // 4–22, NOME 28–140 and VALOR 150–190.
    return {{4, 18, kRight}, {28, width - 78, kLeft}, {width - 40, 40, kRight}};
}

Band headingBand(const QString& group, const std::vector<Column>& columns,
                 const QStringList& headings, double width, double indent = 0) {
    // The group line takes kRow+1.5 (6.1) and the column headings go directly below it, giving a
    // band of 11.2.
    Band band = textBand(group, kGroupFont, width, kLeft, indent);
    addCells(band, band.height, columns, headings, kHeadingFont);
    band.height += kRow + 0.5;
    // Marked to keep with the next band, so the heading is tied to the first row printed under it.
    band.keepWithNext = true;
    return band;
}

Band rowBand(const std::vector<Column>& columns, const QStringList& texts) {
    Band band(kRow);
    addCells(band, 0, columns, texts, kRowFont);
    return band;
}

// Sums in whole cents, so that every total is the sum of the amounts as printed.
qint64 cents(double amount) {
    // Example: two payments of 10.004 print 10.00 each and add to 2001 cents, 20.01 in print.
    // Counted in cents they are 1000+1000, printed 20.00.
    return qRound64(amount * 100);
}

QString centsText(qint64 amount) {
    return amountText(double(amount) / 100);
}

QString consultations(qsizetype count) {
    return "Total de " + QString::number(count) + " consultas";
}

}  // namespace

QString appointmentsTitle() {
    return QStringLiteral("PESQUISA DE CONSULTAS");
}

QString paymentsTitle() {
    return QStringLiteral("PESQUISA FINANCEIRA ");
}

report::Document appointmentsDocument(const std::vector<Appointment>& rows,
                                      const report::PracticeSettings& practice) {
    report::Document d = listDocument(appointmentsTitle(), practice);
    const double width = d.contentWidth();
    const std::vector<Column> columns = appointmentColumns(width);
    const QStringList headings = {"HORA", "CÓDIGO", "NOME", "TELEFONE", "CELULAR"};
    // Groups are runs of equal dates, so rows must arrive sorted by date, as appointmentsSql
    // orders them. Unsorted rows would split a date into several groups.
    for (size_t first = 0; first < rows.size();) {
        const QDate date = rows[first].date;
        size_t end = first;
        // end stops at the first row of another date, or at the end of rows.
        for (; end < rows.size() && rows[end].date == date; ++end) {
        }
        d.addBand(
            headingBand("DATA DA CONSULTA:  " + ptbr::formatDate(date), columns, headings, width));
        for (size_t i = first; i < end; ++i) {
            const Appointment& a = rows[i];
            d.addBand(rowBand(columns, {timeText(a.time), QString::number(a.code), a.name,
                                        phoneText(a.phone), phoneText(a.mobile)}));
        }
        // Each date ends with its own count, right-aligned and ruled off.
        Band footer = textBand(consultations(qsizetype(end - first)), kTotalFont, width, kRight);
        addRule(footer, width);
        d.addBand(footer);
        first = end;
    }
    // The grand count follows all groups. With no rows it is the only band and reads 0.
    d.addBand(textBand(consultations(qsizetype(rows.size())), kTotalFont, width, kLeft));
    return d;
}

report::Document paymentsDocument(const std::vector<Payment>& rows,
                                  const report::PracticeSettings& practice) {
    report::Document d = listDocument(paymentsTitle(), practice);
    const double width = d.contentWidth();
    const std::vector<Column> columns = paymentColumns(width);
    const QStringList headings = {"CÓDIGO", "NOME", "VALOR"};
    // Every sum is kept in cents, so the totals add up exactly.
    qint64 total = 0;
    for (size_t first = 0; first < rows.size();) {
        const QDate date = rows[first].date;
        Band dateHeader = textBand("DATA:  " + ptbr::formatDate(date), kGroupFont, width, kLeft);
        dateHeader.keepWithNext = true;
        d.addBand(dateHeader);
        qint64 dateSum = 0;
        // The inner loops assume rows ordered by date and then by form, as paymentsSql sorts them.
        // The same form reappearing later in a date would open a second group.
        while (first < rows.size() && rows[first].date == date) {
            const QString form = rows[first].form;
            d.addBand(headingBand("FORMA:  " + form, columns, headings, width, 4));
            qint64 formSum = 0;
            // This loop advances first itself, which is why the outer for has no increment.
            for (; first < rows.size() && rows[first].date == date && rows[first].form == form;
                 ++first) {
                const Payment& p = rows[first];
                d.addBand(rowBand(columns,
                                  {QString::number(p.code), p.name, centsText(cents(p.amount))}));
                formSum += cents(p.amount);
            }
            d.addBand(textBand("TOTAL DE " + form + "   " + centsText(formSum), kTotalFont, width,
                               kRight));
            // Date and grand totals are built from the rounded form sums, never from the raw
            // doubles.
            dateSum += formSum;
        }
        Band dateFooter = textBand("TOTAL EM " + ptbr::formatDate(date) + "  " + centsText(dateSum),
                                   kTotalFont, width, kLeft);
        addRule(dateFooter, width);
        d.addBand(dateFooter);
        total += dateSum;
    }
    // With no rows only this band prints, with a total of zero.
    d.addBand(textBand("TOTAL GERAL " + centsText(total), kTotalFont, width, kRight));
    return d;
}

}  // namespace searches
