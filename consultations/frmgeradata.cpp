/*
 * A dialog that asks for the consultation date. The constructor builds a label, a date edit seeded
 * with the server's date and a confirm/cancel row wired to btnConfirmarClick, then fixes its size
 * and centres itself. btnConfirmarClick stores the edited date and accepts it when it equals
 * today_ or when the user confirms a past or future date. Otherwise it returns focus to the edit
 * and the dialog stays open.
 */
#include "frmgeradata.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/edits.h"
#include "common/enterastab.h"
#include "common/helpkey.h"
#include "common/messages.h"

TfrmGeraData::TfrmGeraData(const QDateTime& serverDate, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags), today_(serverDate.date()) {
    setObjectName(QStringLiteral("frmGeraData"));
    installHelpKey(this, QStringLiteral("TfrmGeraData"));
    setWindowTitle(QStringLiteral("Data da Consulta"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Informe a Data da Consulta:")));
    txtData_ = new DateEdit;
    txtData_->setObjectName(QStringLiteral("txtData"));
    txtData_->setDate(today_);
    layout->addWidget(txtData_);
    layout->addLayout(confirmCancelRow(this, QStringLiteral("btnConfirmar"),
                                       QStringLiteral("btnCancelar"),
                                       [this] { btnConfirmarClick(); }));
    // Wide enough for the whole caption in the title bar (with its icon and
    // buttons), and fixed.
    const int captionWidth =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle());
    // The 140 pixels allow for the title bar's icon and buttons. The result never drops below the
    // layout's size hint.
    setFixedSize(layout->sizeHint().expandedTo(QSize(captionWidth + 140, 0)));
    // Centred on the screen, not over the window that opened it.
    const QScreen* display = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Uses the parent's screen when there is a parent, otherwise the primary screen.
    move(display->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    EnterAsTab::install(this);
    txtData_->setFocus();
}

void TfrmGeraData::btnConfirmarClick() {
    // date_ is written before any check, so after a refused or invalid entry it holds an
    // unaccepted date.
    date_ = txtData_->date();
    QString question;
    if (!date_.isValid()) {
        messages().information(QStringLiteral("Data Inválida ou não Informada."));
    } else if (date_ < today_) {
        question =
            QStringLiteral("A data inserida encontra-se no passado. Deseja continuar assim mesmo?");
    } else if (date_ > today_) {
        question =
            QStringLiteral("A data inserida encontra-se no futuro. Deseja continuar assim mesmo?");
    } else {
        accept();
        return;
    }
    // An invalid date leaves question empty and only shows the message. That case and a declined
    // confirmation both fall through to refocusing the edit.
    if (!question.isEmpty() && messages().confirm(question)) {
        accept();
        return;
    }
    txtData_->setFocus();
}
