/*
 * Builds the borderless about dialog: a banner painted at run time, a bold brown build label, a
 * sunken rule and a right-aligned default button. The constructor wires everything once. Escape in
 * keyPressEvent goes through the button's click, so a key press and a mouse click both end in
 * btnFecharClick, which accepts the dialog.
 */
#include "frmsobre.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/helpkey.h"

namespace {

// Text colour of the build label, set through its palette's WindowText role.
const QColor kBrown(115, 78, 36);

// The program's artwork: a green band with the name and a stylised leaf.
QPixmap artwork(const QSize& size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs horizontally across the full width, from the dark green at the left edge
    // to the light green at the right.
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, QColor(0x2e, 0x7d, 0x32));
    band.setColorAt(1, QColor(0x8b, 0xc3, 0x4a));
    p.fillRect(QRect(QPoint(0, 0), size), band);
    // Vertical positions are taken from the height. With the 180-pixel banner, the leaf's base
    // sits at y 150 and the name's box ends at y 110.
    const int h = size.height();
    QPainterPath leaf;
    leaf.moveTo(40, h - 30);
    leaf.cubicTo(40, 30, 120, 20, 150, 30);
    leaf.cubicTo(150, 90, 110, h - 30, 40, h - 30);
    p.setPen(Qt::NoPen);
    // An alpha of 210 lets the green band show faintly through the white leaf.
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawPath(leaf);
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 3));
    // The leaf's midrib, drawn from near its base toward its tip.
    p.drawLine(QPointF(48, h - 38), QPointF(140, 40));
    QFont name(QStringLiteral("Liberation Sans"), 34, QFont::Bold);
    p.setFont(name);
    p.setPen(Qt::white);
    // For a 484-wide banner this box is x 180, width 294. Bottom alignment puts the name just
    // above the middle of the banner.
    p.drawText(QRect(180, 20, size.width() - 190, h / 2), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Calyndra"));
    QFont tagline(QStringLiteral("Liberation Sans"), 14);
    tagline.setItalic(true);
    p.setFont(tagline);
    // The tagline's box starts 24 pixels below the middle, at y 114 for height 180, and is
    // top-aligned under the name.
    p.drawText(QRect(182, h / 2 + 24, size.width() - 190, h / 2 - 30), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Nutrição Pediátrica"));
    return picture;
}

}  // namespace

TfrmSobre::TfrmSobre(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre o Calyndra 1.1"));
    // The artwork's width of 484 is this width of 500 minus the 8-pixel margins on each side.
    setFixedSize(500, 275);
    setAttribute(Qt::WA_StyledBackground);
    // The object-name selector paints only the dialog's own background white, leaving child
    // widgets' styles alone. The StyledBackground attribute above makes a plain widget honour it.
    setStyleSheet(QStringLiteral("#frmSobre { background: white; }"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    auto* image1 = new QLabel;
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(artwork(QSize(484, 180)));
    column->addWidget(image1);

    auto* label1 = new QLabel(QStringLiteral("Build 2.0.003"));
    label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    QPalette brown = label1->palette();
    brown.setColor(QPalette::WindowText, kBrown);
    label1->setPalette(brown);
    column->addWidget(label1);
    // The stretch pushes the rule and the button to the bottom of the fixed-size window.
    column->addStretch();

    auto* panel1 = new QFrame;
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::HLine);
    panel1->setFrameShadow(QFrame::Sunken);
    column->addWidget(panel1);

    btnFechar_ = new QPushButton(QStringLiteral("&Retornar"));
    btnFechar_->setObjectName(QStringLiteral("btnFechar"));
    btnFechar_->setDefault(true);
    connect(btnFechar_, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    auto* row = new QHBoxLayout;
    // The stretch before the button pushes it to the right edge.
    row->addStretch();
    row->addWidget(btnFechar_);
    column->addLayout(row);
    installHelpKey(this, QStringLiteral("TfrmSobre"));
}

void TfrmSobre::btnFecharClick() {
    accept();
}

// The window sees Escape before its controls do.
void TfrmSobre::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // click() emits clicked, so Escape accepts the dialog through btnFecharClick instead of
        // QDialog's default reject.
        btnFechar_->click();
        return;
    }
    // Other keys keep QDialog's handling, including Enter activating the default button.
    QDialog::keyPressEvent(event);
}
