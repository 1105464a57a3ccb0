#include "dialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "common/enterastab.h"

namespace {
ModalHook& hook() {
    static ModalHook h;
    return h;
}
class EscapeIgnored final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

}  // namespace

void ignoreEscape(QDialog* dialog) {
    dialog->installEventFilter(new EscapeIgnored(dialog));
}

int execModal(QDialog& dialog) {
    if (hook()) return hook()(dialog);
    return dialog.exec();
}

void setModalHook(ModalHook h) {
    hook() = std::move(h);
}

QPushButton* dialogButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    EnterAsTab::setPressOnEnter(button);
    return button;
}

QBoxLayout* confirmCancelRow(QDialog* dialog, const QString& confirmName, const QString& cancelName,
                             std::function<void()> confirm) {
    QPushButton* confirmar = dialogButton(confirmName, QStringLiteral("Confirmar"));
    QPushButton* cancelar = dialogButton(cancelName, QStringLiteral("Cancelar"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(confirmar);
    row->addWidget(cancelar);
    QObject::connect(confirmar, &QPushButton::clicked, dialog, std::move(confirm));
    QObject::connect(cancelar, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}
