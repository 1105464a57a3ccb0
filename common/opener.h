#pragma once

#include <QString>
#include <QUrl>

// Every address the program hands to the desktop (the manual, the maker's site,
// links of the news page) goes through this service, so that tests can record
// them. The program installs the desktop's opener at start (app/desktopopener.cpp);
// tests install a scripted one.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `url` to the program that shows it; false when nothing could be started.
    virtual bool open(const QUrl& url) = 0;
};

UrlOpener& urlOpener();
// Installs `opener` (not owned); nullptr restores the one that opens nothing.
void setUrlOpener(UrlOpener* opener);

// Opens `url`; when no program could be started, says so and returns false.
bool openAddress(const QUrl& url);

// `text` as a web address (http or https with a host); invalid otherwise.
QUrl webAddress(const QString& text);
// Opens the web address `text`; an address that is not one is refused with a message.
bool openWebAddress(const QString& text);
