/*
 * Records each box as "kind: text" in shown_ and answers confirmations from answers_ in order.
 * take() swaps the list out, so each box is returned only once. The destructor uninstalls only
 * while this object is still the installed service.
 */
#include "scriptedmessages.h"

namespace testsupport {

ScriptedMessages::ScriptedMessages() {
    setMessageService(this);
}

ScriptedMessages::~ScriptedMessages() {
    if (&messages() == this) setMessageService(nullptr);
}

QStringList ScriptedMessages::take() {
    QStringList out;
    out.swap(shown_);
    return out;
}

bool ScriptedMessages::confirm(const QString& text) {
    if (answers_.isEmpty()) {
        shown_.append("unexpected confirm: " + text);
        return false;
    }
    shown_.append("confirm: " + text);
    return answers_.takeFirst();
}

}  // namespace testsupport
