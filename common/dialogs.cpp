#include "dialogs.h"

#include <QDialog>
#include <QPushButton>

#include "common/enterastab.h"

namespace {
ModalHook& hook() {
    static ModalHook h;
    return h;
}
}  // namespace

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
