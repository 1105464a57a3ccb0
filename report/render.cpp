// Drawing the laid-out pages on a paged device of any resolution.
#include <QFile>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "document.h"

namespace report {

namespace {

// Maps millimetres on the paper to the painter's coordinates on one device.
class DeviceMap {
public:
    // The scales are device units per millimetre: at 1200 dpi, 1200 / 25.4 ≈ 47.24.
    explicit DeviceMap(const QPagedPaintDevice& device)
        : scaleX_(device.logicalDpiX() / 25.4), scaleY_(device.logicalDpiY() / 25.4) {
        const QPageLayout layout = device.pageLayout();
        // In standard mode the painter's origin is the paint rect's corner inside the margins, so
        // that corner is subtracted from paper positions; in full-page mode the origin stays at
        // the paper's corner.
        if (layout.mode() == QPageLayout::StandardMode)
            origin_ = layout.paintRect(QPageLayout::Millimeter).topLeft();
    }
    QPointF point(const QPointF& mm) const {
        // With a 10 mm left margin, a point 15 mm from the paper edge lands 5 mm from the
        // painter's origin, about 236 units at 1200 dpi.
        return QPointF((mm.x() - origin_.x()) * scaleX_, (mm.y() - origin_.y()) * scaleY_);
    }
    QRectF rect(const QRectF& mm) const {
        return QRectF(point(mm.topLeft()), point(mm.bottomRight()));
    }
    // Line widths use the horizontal scale only.
    double width(double mm) const { return mm * scaleX_; }

private:
    double scaleX_, scaleY_;
    QPointF origin_;
};

QPen pen(const DeviceMap& map, const Item& item) {
    QPen p(item.color);
    // At least one device unit wide so thin lines still show; flat caps end lines exactly at their
    // end points.
    p.setWidthF(std::max(1.0, map.width(item.lineWidth)));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void drawFrame(QPainter& painter, const DeviceMap& map, const PlacedItem& p) {
    const int sides = p.item.frame;
    // frame is a bit set of sides; zero draws nothing.
    if (!sides) return;
    painter.setPen(pen(map, p.item));
    const QRectF r = map.rect(p.rect);
    if (sides & TopSide) painter.drawLine(r.topLeft(), r.topRight());
    if (sides & BottomSide) painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (sides & LeftSide) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (sides & RightSide) painter.drawLine(r.topRight(), r.bottomRight());
}

void drawText(QPainter& painter, const DeviceMap& map, const PlacedItem& p) {
    const Item& item = p.item;
    const double pad = item.padding;
    const double block = p.lines.size() * p.lineHeight;
    const double room = p.rect.height() - 2 * pad;
    double top = p.rect.top() + pad;
    // Vertical alignment shifts the whole wrapped block. A box 20 high with padding 0.5 has room
    // 19; two lines of 5 make a block of 10, so centring adds 4.5 and bottom alignment adds 9. A
    // block taller than the room gives a negative shift.
    if (item.align & Qt::AlignVCenter) top += (room - block) / 2;
    if (item.align & Qt::AlignBottom) top += room - block;
    painter.setFont(toQFont(item.font));
    painter.setPen(item.color);
    const Qt::Alignment horizontal = item.align & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < p.lines.size(); ++i) {
        const QRectF line(p.rect.left() + pad, top + i * p.lineHeight, p.rect.width() - 2 * pad,
                          p.lineHeight);
        // Each pre-wrapped line gets its own rect and is centred vertically in it; TextDontClip
        // lets glyphs run past that rect.
        painter.drawText(map.rect(line), int(horizontal | Qt::AlignVCenter) | Qt::TextDontClip,
                         p.lines[i]);
    }
    // The frame is drawn after the text, so it lies on top.
    drawFrame(painter, map, p);
}

// Transparent pixels print white, not black.
QImage onWhite(const QImage& image) {
    // Images without alpha are returned unchanged; others are painted over a white RGB32 canvas of
    // the same size.
    if (!image.hasAlphaChannel()) return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

void drawImage(QPainter& painter, const DeviceMap& map, const PlacedItem& p) {
    if (p.item.image.isNull()) return;
    const QRectF box = map.rect(p.rect);
    QSizeF size = QSizeF(p.item.image.size());
    // Fits the image inside the box keeping its proportions, then centres it: a 200×100 image in a
    // 60×60 box becomes 60×30, with 15 free above and below.
    size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(box.center());
    painter.drawImage(target, onWhite(p.item.image));
}

void drawItem(QPainter& painter, const DeviceMap& map, const PlacedItem& p) {
    switch (p.item.kind) {
        case Item::Text:
            drawText(painter, map, p);
            break;
        case Item::Rule:
            painter.setPen(pen(map, p.item));
            // A rule is the line between the two corners of its rect.
            painter.drawLine(map.point(p.rect.topLeft()), map.point(p.rect.bottomRight()));
            break;
        case Item::Box:
            painter.setPen(pen(map, p.item));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(map.rect(p.rect));
            break;
        case Item::Image:
            drawImage(painter, map, p);
            break;
        case Item::Painted:
            if (p.item.paint) {
                // save and restore keep the callback's pen, brush or transform changes away from
                // later items; a null callback draws nothing.
                painter.save();
                p.item.paint(painter, map.rect(p.rect));
                painter.restore();
            }
            break;
    }
}

}  // namespace

void Document::render(QPagedPaintDevice& device) const {
    render(device, layout());
}

void Document::render(QPagedPaintDevice& device, const std::vector<Page>& pages) const {
    // The document's layout is applied only while the device is not yet painting; a device already
    // painting keeps its current layout.
    if (!device.paintingActive()) device.setPageLayout(pageLayout());
    QPainter painter;
    // If the painter cannot begin, nothing is drawn and no error is reported.
    if (!painter.begin(&device)) return;
    painter.setRenderHint(QPainter::Antialiasing);
    // Built after begin, so it reads the layout the device paints with.
    const DeviceMap map(device);
    for (size_t i = 0; i < pages.size(); ++i) {
        // A new page starts between pages only, never before the first.
        if (i > 0) device.newPage();
        for (const PlacedItem& p : pages[i].items) drawItem(painter, map, p);
    }
    painter.end();
}

bool Document::writePdf(const QString& path, const QString& title) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        // The writer lives in this block, so it is destroyed before the file is closed and its
        // error state read.
        QPdfWriter writer(&file);
        // This resolution sets DeviceMap's scale for the PDF.
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Calyndra"));
        if (!title.isEmpty()) writer.setTitle(title);
        writer.setPageLayout(pageLayout());
        render(writer);
    }
    file.close();
    // True only when opening, writing and closing left no file error.
    return file.error() == QFileDevice::NoError;
}

}  // namespace report
