#pragma once

#include <vector>

#include "document.h"

namespace report {

// Measures a cross table once: column widths, row heights and the groups of columns
// that fit across the page beside the row labels.
class CrossTableLayout {
public:
    CrossTableLayout(const CrossTable& table, double pageWidth);

    int rowCount() const { return int(rowHeights_.size()); }
    double headerHeight() const { return headerHeight_; }
    double rowHeight(int row) const { return rowHeights_[size_t(row)]; }
    const std::vector<std::vector<int>>& columnChunks() const { return chunks_; }
    // The last row from `first` whose rows fit in `height` (at least `first`).
    int lastRowFitting(int first, double height) const;
    // The items of rows `first`..`last` of column group `chunk`, headers included, placed
    // from (0, 0).
    std::vector<PlacedItem> place(size_t chunk, int first, int last) const;

private:
    PlacedItem cell(const QString& text, const QRectF& rect, const Font& font,
                    Qt::Alignment align) const;
    double textHeight(const QString& text, const Font& font, double width) const;

    const CrossTable& table_;
    Font bold_;
    double labelWidth_ = 0;
    std::vector<double> widths_;
    std::vector<double> rowHeights_;
    double headerHeight_ = 0;
    std::vector<std::vector<int>> chunks_;
};

}  // namespace report
