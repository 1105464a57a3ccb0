#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/messages.h"

namespace testsupport {

// A message service for tests: records every box as "kind: text" and answers
// confirmation boxes from a queue. A confirmation with no queued answer is an
// unexpected box: it is recorded as such and answered No.
// Install it for the duration of a test:
//     ScriptedMessages boxes;   // installs itself, uninstalls on destruction
//     boxes.answer(true);       // the next confirmation is answered Yes
//     ... act ...
//     QCOMPARE(boxes.take(), QStringList{"confirm: Tem certeza ...?"});
class ScriptedMessages final : public MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    void answer(bool yes) { answers_.append(yes); }

    // Every box shown since the last take(), as "kind: text", and forgets them.
    QStringList take();
    // Boxes not yet taken, without forgetting them.
    const QStringList& shown() const { return shown_; }
    int pendingAnswers() const { return int(answers_.size()); }

    void information(const QString& text) override { shown_.append("information: " + text); }
    bool confirm(const QString& text) override;
    void warning(const QString& text) override { shown_.append("warning: " + text); }
    void notice(const QString& text) override { shown_.append("notice: " + text); }
    void error(const QString& text) override { shown_.append("error: " + text); }

private:
    QStringList shown_;
    QList<bool> answers_;
};

}  // namespace testsupport
