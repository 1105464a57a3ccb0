#pragma once

#include <QString>
#include <vector>

// The program's manual: HTML pages in the folder HELP beside the running
// executable, one page per window, sections marked by anchors.
namespace help {

struct Topic {
    QString page;    // file name in the manual's folder: "PLANO.HTML"
    QString anchor;  // id of the section in that page; may be empty
    bool isEmpty() const { return page.isEmpty(); }
};

// One window (its class name) and one of its pages (the object name of the page
// or tab shown; empty for the window as a whole) with its place in the manual.
struct Entry {
    QString window;
    QString page;
    Topic topic;
};

// Every window and page the manual describes.
const std::vector<Entry>& topics();

// The topic of `window` showing `page`: the page's own when it has one, else the
// window's; an empty topic for a window the manual does not know.
Topic topicFor(const QString& window, const QString& page = {});

// The contents page.
Topic contents();

// The folder "HELP" beside the running executable.
QString manualFolder();

// Opens `topic` in the user's browser. A missing page is reported and nothing is
// opened; returns true when the browser was started.
bool openTopic(const Topic& topic);

}  // namespace help
