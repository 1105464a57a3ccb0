/*
 * Measures a cross table once, before pagination. It computes the row-label column width, each
 * data column width, the header height and each row height, all in millimetres with padding on
 * both sides. It then groups the columns greedily into chunks that fit across the page beside the
 * labels. lastRowFitting and place work only from these stored measures: the paginator asks how
 * many rows fit in the remaining height, then gets positioned cell items for one chunk and row
 * range, which it shifts onto the page.
 */
#include "crosstable_layout.h"

#include <algorithm>

namespace report {

namespace {

// A row with fewer cells than headers reads its missing cells as empty text.
const QString& at(const QStringList& list, int i) {
    static const QString empty;
    return i < list.size() ? list[i] : empty;
}

}  // namespace

CrossTableLayout::CrossTableLayout(const CrossTable& table, double pageWidth)
    : table_(table), bold_(table.font) {
    bold_.bold = true;
    const double pad = 2 * table.padding;
    for (const QString& label : table.rowLabels)
        labelWidth_ = std::max(labelWidth_, textWidth(label, bold_) + pad);
    // Labels are capped at maxColumnWidth and at half the page, and longer labels wrap; on a 190
    // mm page this cap is min(60, 95) = 60 mm.
    labelWidth_ = std::min(labelWidth_, std::min(table.maxColumnWidth, pageWidth / 2));

    for (int c = 0; c < table.columnHeaders.size(); ++c) {
        double w = textWidth(table.columnHeaders[c], bold_) + pad;
        for (const QStringList& row : table.cells)
            w = std::max(w, textWidth(at(row, c), table.font) + pad);
        // The cap at the room left beside the labels means every single column fits on a page, so
        // every chunk holds at least one column.
        widths_.push_back(std::min(w, std::min(table.maxColumnWidth, pageWidth - labelWidth_)));
    }

    for (int c = 0; c < table.columnHeaders.size(); ++c)
        headerHeight_ =
            std::max(headerHeight_, textHeight(table.columnHeaders[c], bold_, widths_[size_t(c)]));
    // Row heights use the capped widths, so wrapped text makes a row taller; the row count follows
    // rowLabels only.
    for (int r = 0; r < table.rowLabels.size(); ++r) {
        double h = textHeight(table.rowLabels[r], bold_, labelWidth_);
        const QStringList& row =
            r < int(table.cells.size()) ? table.cells[size_t(r)] : QStringList();
        for (int c = 0; c < table.columnHeaders.size(); ++c)
            h = std::max(h, textHeight(at(row, c), table.font, widths_[size_t(c)]));
        rowHeights_.push_back(h);
    }

    double used = labelWidth_;
    for (int c = 0; c < int(widths_.size()); ++c) {
        // A new chunk starts when the next column would overflow, with 1e-6 of slack for rounding;
        // for example, a 190 mm page with 40 mm labels and three 60 mm columns gives 160 mm for
        // two columns, so the third starts chunk {2}.
        if (chunks_.empty() || used + widths_[size_t(c)] > pageWidth + 1e-6) {
            chunks_.emplace_back();
            used = labelWidth_;
        }
        chunks_.back().push_back(c);
        used += widths_[size_t(c)];
    }
    // With no columns there is still one empty chunk, so the labels are placed.
    if (chunks_.empty()) chunks_.emplace_back();
}

double CrossTableLayout::textHeight(const QString& text, const Font& font, double width) const {
    const double pad = 2 * table_.padding;
    // The inner width is floored at 1 mm, so wrapping never receives a zero or negative width.
    return wrapText(text, font, std::max(1.0, width - pad)).size() * lineHeight(font) + pad;
}

// Returns at least first, even when that row alone is taller than height; first must be below
// rowCount().
int CrossTableLayout::lastRowFitting(int first, double height) const {
    int last = first;
    double used = rowHeights_[size_t(first)];
    while (last + 1 < rowCount() && used + rowHeights_[size_t(last + 1)] <= height + 1e-6)
        used += rowHeights_[size_t(++last)];
    return last;
}

PlacedItem CrossTableLayout::cell(const QString& text, const QRectF& rect, const Font& font,
                                  Qt::Alignment align) const {
    Item item = Item::textBox(rect, text, font, align | Qt::AlignVCenter, AllSides);
    item.padding = table_.padding;
    item.lineWidth = 0.15;
    PlacedItem p{item, rect, {}, lineHeight(font)};
    // Lines are wrapped here because these items skip the band measuring that wraps band texts.
    p.lines = wrapText(text, font, std::max(1.0, rect.width() - 2 * table_.padding));
    return p;
}

// Every row range repeats the header row at y = 0, with the labels at x = 0.
std::vector<PlacedItem> CrossTableLayout::place(size_t chunk, int first, int last) const {
    std::vector<PlacedItem> items;
    const std::vector<int>& columns = chunks_[chunk];
    double x = labelWidth_;
    for (int c : columns) {
        items.push_back(cell(table_.columnHeaders[c],
                             QRectF(x, 0, widths_[size_t(c)], headerHeight_), bold_,
                             Qt::AlignHCenter));
        x += widths_[size_t(c)];
    }
    double y = headerHeight_;
    for (int r = first; r <= last; ++r) {
        const double h = rowHeights_[size_t(r)];
        items.push_back(
            cell(table_.rowLabels[r], QRectF(0, y, labelWidth_, h), bold_, Qt::AlignRight));
        const QStringList& row =
            r < int(table_.cells.size()) ? table_.cells[size_t(r)] : QStringList();
        x = labelWidth_;
        for (int c : columns) {
            items.push_back(
                cell(at(row, c), QRectF(x, y, widths_[size_t(c)], h), table_.font, Qt::AlignRight));
            x += widths_[size_t(c)];
        }
        y += h;
    }
    return items;
}

}  // namespace report
