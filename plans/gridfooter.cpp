/*
 * Draws a one-line strip under a tree view with a bold text right-aligned beneath one column. It
 * repaints whenever that column's header section is resized, the header's geometry changes or the
 * view scrolls sideways, so the text stays under the column. setText stores the text and schedules
 * a repaint, and paintEvent works out the column's position afresh on every paint.
 */
#include "gridfooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>

GridFooter::GridFooter(QTreeView* view, int column, QWidget* parent)
    : QWidget(parent), view_(view), column_(column) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    const auto repaint = [this] { update(); };
    connect(view->header(), &QHeaderView::sectionResized, this, repaint);
    connect(view->header(), &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void GridFooter::setText(const QString& text) {
    text_ = text;
    update();
}

QSize GridFooter::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    // The view's viewport origin is mapped through global coordinates into this widget, and the
    // section's viewport position is added to it. For example, a viewport at 3 px and a section at
    // 120 give x = 123. Scrolling right lowers the section position.
    const int x = mapFromGlobal(view_->viewport()->mapToGlobal(QPoint(0, 0))).x() +
                  view_->header()->sectionViewportPosition(column_);
    const QRect cell(x, 0, view_->header()->sectionSize(column_), height());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(cell.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text_);
}
