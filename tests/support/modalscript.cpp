/*
 * Installs a modal hook for the object's lifetime that matches each modal dialog by object name
 * against the front of the handler queue. A match is removed from the queue, shown, handled and
 * hidden; a mismatch is recorded, rejected and leaves the queue as it was.
 */
#include "modalscript.h"

#include "common/dialogs.h"

namespace testsupport {

ModalScript::ModalScript() {
    setModalHook([this](QDialog& dialog) {
        if (handlers_.isEmpty() || handlers_.first().first != dialog.objectName()) {
            unexpected_.append(dialog.objectName());
            return int(QDialog::Rejected);
        }
        const Handler handler = handlers_.takeFirst().second;
        dialog.show();
        const int result = handler(dialog);
        dialog.hide();
        return result;
    });
}

ModalScript::~ModalScript() {
    setModalHook({});
}

void ModalScript::expect(const QString& objectName, Handler handler) {
    handlers_.append({objectName, std::move(handler)});
}


}  // namespace testsupport
