#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// The balloon of a food group: an information icon, a bold header, the text and
// a close button. It has no display time limit: it stays until the user closes
// it or another balloon takes its place.
class BalloonHint : public QFrame {
    Q_OBJECT
public:
    explicit BalloonHint(QWidget* parent);

    // Shows `header` and `text` near the global point `anchor`.
    void showAt(const QPoint& anchor, const QString& header, const QString& text);

    QString header() const;
    QString text() const;
    QToolButton* closeButton() const { return close_; }

private:
    QLabel* header_;
    QLabel* text_;
    QToolButton* close_;
};
