#pragma once

#include <QWidget>

class QTreeView;

// The footer of a grid: a line under the grid with a text (a column's summary)
// right-aligned under that column, following the column as it moves.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(QTreeView* view, int column, QWidget* parent);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTreeView* view_;
    int column_;
    QString text_;
};
