#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// A band report over QPainter: a page setup, a title band (first page only), a page
// header and footer (every page) and bands in order. Every measure is in millimetres;
// band items are placed from the band's top-left corner at the left margin.
namespace report {

struct Font {
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString family = QStringLiteral("Arial");
};

enum Side { NoSides = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };

// One thing drawn in a band. A text item wraps inside its box and grows downwards
// with its text (the band grows with it); `stretch` makes an item as tall as its band.
struct Item {
    enum Kind { Text, Rule, Box, Image, Painted };
    using Painter = std::function<void(QPainter&, const QRectF& deviceRect)>;

    Kind kind = Text;
    QRectF rect;
    QString text;
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    int frame = NoSides;     // sides of the box drawn around a text
    double lineWidth = 0.2;  // rules, boxes and frames
    double padding = 0.5;    // between a text's frame and its lines
    bool stretch = false;
    QColor color = Qt::black;
    QImage image;   // kept in proportion and centred in `rect`
    Painter paint;  // given the painter and the item's rectangle on the device

    static Item textBox(const QRectF& rect, const QString& text, const Font& font = {},
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop, int frame = NoSides);
    static Item rule(double x1, double y1, double x2, double y2, double width = 0.3);
    static Item box(const QRectF& rect, double width = 0.2);
    static Item picture(const QRectF& rect, const QImage& image);
    static Item painted(const QRectF& rect, Painter paint);
};

struct Band {
    double height = 0;
    std::vector<Item> items;
    bool keepWithNext = false;  // printed on the same page as the band that follows

    Band() = default;
    explicit Band(double h) : height(h) {}
    Band& add(const Item& item) {
        items.push_back(item);
        return *this;
    }
};

// A cross table: row labels down the left, column headers across the top, one text
// per cell. Columns are as wide as their widest text. What does not fit goes on
// further pages, rows first and then the next columns, with labels and headers repeated.
struct CrossTable {
    QStringList rowLabels;
    QStringList columnHeaders;
    std::vector<QStringList> cells;  // cells[row][column]
    Font font{7};
    double padding = 1;          // each side of a text inside its cell
    double maxColumnWidth = 60;  // a longer text wraps
};

// An item placed on a page, in millimetres from the page's top-left corner. A text
// item carries its wrapped lines and the height of one line.
struct PlacedItem {
    Item item;
    QRectF rect;
    QStringList lines;
    double lineHeight = 0;
};

struct Page {
    std::vector<PlacedItem> items;
};

class Document {
public:
    Document();

    void setPageSize(QPageSize::PageSizeId size) { pageSize_ = size; }
    void setOrientation(QPageLayout::Orientation o) { orientation_ = o; }
    void setMargins(double left, double top, double right, double bottom);
    QPageLayout pageLayout() const;
    QSizeF paperSize() const;  // mm, oriented
    double contentWidth() const;
    double contentHeight() const;
    double leftMargin() const { return margins_.left(); }
    double topMargin() const { return margins_.top(); }

    void setTitle(const Band& band) { title_ = band; }
    void setPageHeader(const Band& band) { header_ = band; }
    void setPageFooter(const Band& band) { footer_ = band; }
    void addBand(const Band& band);
    void addCrossTable(const CrossTable& table);
    // Items placed on a page by page number (1-based) directly, outside the band flow.
    void addPageItem(int page, const Item& item);

    // The pages with every item positioned; "{pagina}" and "{paginas}" are replaced.
    std::vector<Page> layout() const;
    void render(QPagedPaintDevice& device) const;
    void render(QPagedPaintDevice& device, const std::vector<Page>& pages) const;
    // False when the file cannot be written.
    bool writePdf(const QString& path, const QString& title = {}) const;

private:
    struct Entry {
        Band band;
        std::vector<CrossTable> table;  // one element when the entry is a cross table
    };
    QPageSize::PageSizeId pageSize_ = QPageSize::A4;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{10, 10, 10, 10};
    Band title_, header_, footer_;
    std::vector<Entry> entries_;
    std::vector<std::pair<int, Item>> pageItems_;

    friend class Paginator;
};

// Text measuring in millimetres, the same on every device.
double textWidth(const QString& text, const Font& font);
double lineHeight(const Font& font);
// `text` broken into lines no wider than `width`: at blanks, inside a word only when
// the word alone is wider.
QStringList wrapText(const QString& text, const Font& font, double width);

// The Qt font an item's font description stands for (measuring and painting share it).
QFont toQFont(const Font& font);

}  // namespace report
