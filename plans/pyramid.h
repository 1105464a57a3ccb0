#pragma once

#include <QWidget>

struct FoodGroup;

// One group of the pyramid: its band, painted in the group's colour, and the
// click area over it (masked to the band). Its "tag" property is the group code,
// "helpKeyword" the group name and "hint" the balloon's text.
class GroupImage : public QWidget {
    Q_OBJECT
public:
    GroupImage(const FoodGroup& group, QWidget* parent);
    int code() const { return code_; }
    void setBand(const QPolygonF& band);  // in the parent's coordinates

signals:
    void clicked(int code);
    void contextPopup(int code, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int code_;
    QString caption_;
    QColor colour_;
    QPolygonF band_;  // in own coordinates
};

// The pyramid panel pnlPiramide: eight horizontal bands narrowing upwards, one
// GroupImage each, in the band order of the groups.
class PyramidPanel : public QWidget {
    Q_OBJECT
public:
    explicit PyramidPanel(QWidget* parent);
    GroupImage* image(int code) const;
    QSize sizeHint() const override { return {300, 260}; }

signals:
    void groupClicked(int code);
    void groupContextPopup(int code, const QPoint& globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBands();
    std::vector<GroupImage*> images_;
};
