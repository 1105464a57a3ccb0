/*
 * Builds a frameless frame in tooltip colours, holding an icon, a bold header, plain text and a
 * close button in a grid. showAt fills the labels, sizes the frame to fit them, and places it near
 * a global point inside the screen's available area. The close button only hides the frame, so
 * later showAt calls reuse the same instance.
 */
#include "balloonhint.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

BalloonHint::BalloonHint(QWidget* parent) : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName("Hints");
    // Shown without activation, so the window beneath keeps its focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    header_ = new QLabel(this);
    header_->setObjectName("lblHintTitulo");
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    text_ = new QLabel(this);
    text_->setObjectName("lblHintTexto");
    // Plain text, so the examples line is never read as rich-text markup.
    text_->setTextFormat(Qt::PlainText);
    close_ = new QToolButton(this);
    close_->setObjectName("btnHintFechar");
    close_->setAutoRaise(true);
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close_->setToolTip(QStringLiteral("Fechar"));
    connect(close_, &QToolButton::clicked, this, &QWidget::hide);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 6, 8);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(header_, 0, 1);
    grid->addWidget(close_, 0, 2, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(text_, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
}

void BalloonHint::showAt(const QPoint& anchor, const QString& header, const QString& text) {
    header_->setText(header);
    text_->setText(text);
    // Sized before it is placed, so that width() and height() below are those of the new text.
    adjustSize();
    QPoint at = anchor + QPoint(12, 12);
    if (const QScreen* screen = QWidget::screen()) {  // keep it on the screen
        const QRect area = screen->availableGeometry();
        // Example: with area.right() 1919, a width of 300 and an anchor x of 1800, at.x of 1812
        // becomes 1619. When the bottom would overflow, the balloon goes above the anchor, 4
        // pixels clear of it.
        at.setX(qMin(at.x(), area.right() - width()));
        at.setY(at.y() + height() > area.bottom() ? anchor.y() - height() - 4 : at.y());
    }
    move(at);
    show();
    raise();
}

QString BalloonHint::header() const {
    return header_->text();
}
QString BalloonHint::text() const {
    return text_->text();
}
