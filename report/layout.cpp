// Pagination: bands measured with their grown texts, placed page after page.
#include <algorithm>
#include <map>

#include "crosstable_layout.h"
#include "document.h"

namespace report {

namespace {

struct Measured {
    double height = 0;
    std::vector<PlacedItem> items;  // relative to the band's top-left corner
};

// The box only ever grows; for example, 3 lines of 4 mm with 0.5 mm padding need 3 * 4 + 1 = 13
// mm.
PlacedItem placeText(const Item& item) {
    PlacedItem p{item, item.rect, {}, lineHeight(item.font)};
    const double inner = std::max(1.0, item.rect.width() - 2 * item.padding);
    p.lines = wrapText(item.text, item.font, inner);
    const double needed = p.lines.size() * p.lineHeight + 2 * item.padding;
    if (needed > p.rect.height()) p.rect.setHeight(needed);
    return p;
}

// The band height becomes the larger of its set height and its lowest item bottom; stretch items
// are extended only after every item is measured, so a tall later item counts too.
Measured measure(const Band& band) {
    Measured m;
    m.height = band.height;
    for (const Item& item : band.items) {
        PlacedItem p =
            item.kind == Item::Text ? placeText(item) : PlacedItem{item, item.rect, {}, 0};
        m.height = std::max(m.height, p.rect.bottom());
        m.items.push_back(std::move(p));
    }
    for (PlacedItem& p : m.items)
        if (p.item.stretch) p.rect.setBottom(m.height);
    return m;
}

// Page numbers are known only once every page is laid out; the text is wrapped again.
void replacePageNumbers(PlacedItem& p, int page, int count) {
    // The "{pagina" test covers both placeholders; the wrapped lines are redone, but the rect
    // keeps its height.
    if (p.item.kind != Item::Text || !p.item.text.contains(QLatin1String("{pagina"))) return;
    p.item.text.replace(QLatin1String("{paginas}"), QString::number(count));
    p.item.text.replace(QLatin1String("{pagina}"), QString::number(page));
    p.lines =
        wrapText(p.item.text, p.item.font, std::max(1.0, p.rect.width() - 2 * p.item.padding));
}

}  // namespace

class Paginator {
public:
    // The footer is measured once; bottom() reserves its height on every page.
    explicit Paginator(const Document& d) : d_(d), footer_(measure(d.footer_)) {}

    std::vector<Page> run() {
        newPage();
        for (size_t i = 0; i < d_.entries_.size(); ++i) {
            const auto& e = d_.entries_[i];
            if (!e.table.empty())
                placeTable(e.table.front());
            else
                placeBand(measured(i), keptHeight(i));
            // The cache entry is dropped once its band has been placed.
            measured_.erase(i);
        }
        // Page items may add pages, so they are placed before finish() counts the pages.
        placePageItems();
        finish();
        return std::move(pages_);
    }

private:
    double bottom() const {
        return d_.paperSize().height() - d_.margins_.bottom() - footer_.height;
    }
    double left() const { return d_.margins_.left(); }

    void put(const Measured& m, double x, double y) {
        for (PlacedItem p : m.items) {
            p.rect.translate(x, y);
            pages_.back().items.push_back(std::move(p));
        }
    }

    // The title appears only on the first page and only when it has items; bodyTop_ marks an empty
    // body, so a page that holds nothing yet is never broken again.
    void newPage() {
        pages_.emplace_back();
        y_ = d_.margins_.top();
        if (pages_.size() == 1 && !d_.title_.items.empty()) {
            const Measured t = measure(d_.title_);
            put(t, left(), y_);
            y_ += t.height;
        }
        const Measured h = measure(d_.header_);
        put(h, left(), y_);
        y_ += h.height;
        bodyTop_ = y_;
    }

    // Height of band `i` and of the bands it keeps with it on one page.
    double keptHeight(size_t i) const {
        double h = 0;
        for (; i < d_.entries_.size(); ++i) {
            const auto& e = d_.entries_[i];
            // A following table counts its header and first row, so a band kept with a table is
            // not left alone at the bottom of a page.
            if (!e.table.empty()) return h + firstTableRowsHeight(e.table.front());
            h += measured(i).height;
            if (!e.band.keepWithNext) break;
        }
        return h;
    }

    void placeBand(const Measured& m, double kept) {
        // A chain taller than a whole page cannot be kept together: only the band counts.
        const double need = kept > bottom() - bodyTop_ ? m.height : std::max(m.height, kept);
        if (y_ > bodyTop_ && y_ + need > bottom()) newPage();
        put(m, left(), y_);
        y_ += m.height;
    }

    void placeTable(const CrossTable& table) {
        const CrossTableLayout t(table, d_.contentWidth());
        for (size_t chunk = 0; chunk < t.columnChunks().size(); ++chunk) {
            // Each column chunk after the first starts on a new page and runs through all the
            // rows.
            if (chunk > 0) newPage();
            int row = 0;
            while (row < t.rowCount()) {
                if (y_ > bodyTop_ && y_ + t.headerHeight() + t.rowHeight(row) > bottom()) newPage();
                // lastRowFitting returns at least row, so every pass places at least one row.
                const int last = t.lastRowFitting(row, bottom() - y_ - t.headerHeight());
                std::vector<PlacedItem> items = t.place(chunk, row, last);
                const double top = y_;
                for (PlacedItem& p : items) {
                    p.rect.translate(left(), top);
                    y_ = std::max(y_, p.rect.bottom());
                    pages_.back().items.push_back(std::move(p));
                }
                row = last + 1;
                // Remaining rows continue on a new page, under a repeated header.
                if (row < t.rowCount()) newPage();
            }
        }
    }

    double firstTableRowsHeight(const CrossTable& table) const {
        const CrossTableLayout t(table, d_.contentWidth());
        return t.headerHeight() + (t.rowCount() > 0 ? t.rowHeight(0) : 0);
    }

    void placePageItems() {
        for (const auto& [page, item] : d_.pageItems_) {
            while (int(pages_.size()) < page) newPage();
            Band b;
            b.items.push_back(item);
            Measured m = measure(b);
            Page& target = pages_[size_t(std::max(1, page) - 1)];
            for (PlacedItem p : m.items) {
                p.rect.translate(left(), d_.margins_.top());
                target.items.push_back(std::move(p));
            }
        }
    }

    void finish() {
        const int count = int(pages_.size());
        for (int i = 0; i < count; ++i) {
            Page& page = pages_[size_t(i)];
            for (PlacedItem p : footer_.items) {
                // Each page gets its own copy of the footer, starting just below the body area.
                p.rect.translate(left(), bottom());
                page.items.push_back(std::move(p));
            }
            for (PlacedItem& p : page.items) replacePageNumbers(p, i + 1, count);
        }
    }

    // Each band is measured once, though the bands kept with it look ahead at it.
    const Measured& measured(size_t i) const {
        // measured_ is mutable, so the const keptHeight can fill it.
        auto it = measured_.find(i);
        if (it == measured_.end()) it = measured_.emplace(i, measure(d_.entries_[i].band)).first;
        return it->second;
    }

    const Document& d_;
    mutable std::map<size_t, Measured> measured_;
    Measured footer_;
    std::vector<Page> pages_;
    double y_ = 0;
    double bodyTop_ = 0;
};

std::vector<Page> Document::layout() const {
    return Paginator(*this).run();
}

}  // namespace report
