#pragma once

#include <QList>
#include <QUrl>

#include "common/opener.h"

namespace testsupport {

// Records every address the program asks to open, and answers as told (true: a
// browser was started). Installs itself for its lifetime.
class ScriptedOpener final : public UrlOpener {
public:
    ScriptedOpener() { setUrlOpener(this); }
    ~ScriptedOpener() override { setUrlOpener(nullptr); }
    bool open(const QUrl& url) override {
        opened.append(url);
        return succeeds;
    }
    QList<QUrl> opened;
    bool succeeds = true;
};

}  // namespace testsupport
