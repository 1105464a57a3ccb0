/*
 * PyramidPanel makes one GroupImage per food group and forwards each image's click and
 * context-popup signals with the group code. On every resize it computes each group's band polygon
 * inside the panel inset by 4 px. Each image then takes the band's bounding box as its geometry
 * and masks itself to the polygon, so only the band's own area is clickable. Painting fills the
 * band in the group colour, outlines it in a darker shade and centres the caption when it fits.
 */
#include "pyramid.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "plans/foodgroups.h"

GroupImage::GroupImage(const FoodGroup& group, QWidget* parent)
    : QWidget(parent), code_(group.code), colour_(group.colour) {
    setObjectName(group.imageName);
    setProperty("tag", group.code);
    setProperty("helpKeyword", group.name);
    setProperty("hint", balloonText(group));
    // The caption is the group name from its second space-separated word onward.
    caption_ = group.name.section(QLatin1Char(' '), 1);  // "BRANCO"
    setCursor(Qt::PointingHandCursor);
}

void GroupImage::setBand(const QPolygonF& band) {
    const QRect box = band.boundingRect().toAlignedRect();
    setGeometry(box);
    // Moved into the widget's own coordinates, because both painting and the mask use them.
    band_ = band.translated(-box.topLeft());
    setMask(QRegion(band_.toPolygon()));
    update();
}

void GroupImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour_.darker(150), 1.5));
    p.setBrush(colour_);
    p.drawPolygon(band_);
    QFont f = font();
    f.setBold(true);
    // The font is 38% of the band height, clamped to 5–10 pt; a 20 px band gives 7.6 pt.
    f.setPointSizeF(qBound(5.0, band_.boundingRect().height() * 0.38, 10.0));
    p.setFont(f);
    // Dark text on light colours (lightness above 140) and white text otherwise.
    p.setPen(colour_.lightness() > 140 ? Qt::black : Qt::white);
    const QString shown = p.fontMetrics().horizontalAdvance(caption_) < width() * 0.8
                              ? caption_
                              : QString();  // the apex is too narrow for its name
    p.drawText(rect(), Qt::AlignCenter, shown);
}

void GroupImage::mouseReleaseEvent(QMouseEvent* event) {
    // Fires only for a left-button release inside the widget, so a press dragged off the band
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(code_);
}

void GroupImage::contextMenuEvent(QContextMenuEvent* event) {
    emit contextPopup(code_, event->globalPos());
    event->accept();
}

PyramidPanel::PyramidPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("pnlPiramide");
    setMinimumSize(220, 180);
    for (const FoodGroup& g : foodGroups()) {
        auto* img = new GroupImage(g, this);
        connect(img, &GroupImage::clicked, this, &PyramidPanel::groupClicked);
        connect(img, &GroupImage::contextPopup, this, &PyramidPanel::groupContextPopup);
        images_.push_back(img);
    }
}

// Returns nullptr for a code that no image has.
GroupImage* PyramidPanel::image(int code) const {
    for (GroupImage* img : images_)
        if (img->code() == code) return img;
    return nullptr;
}

void PyramidPanel::resizeEvent(QResizeEvent*) {
    placeBands();
}

void PyramidPanel::placeBands() {
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    // Band positions come from each group's band value, looked up by the image's code.
    for (GroupImage* img : images_) img->setBand(pyramidBand(area, foodGroup(img->code())->band));
}
