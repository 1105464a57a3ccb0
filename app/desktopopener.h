#pragma once

#include "common/opener.h"

// The desktop's own opener: the user's browser for web pages and HTML files.
class DesktopOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};
