#pragma once

#include <QString>

// Header only: start-up and the settings rules of admin/ use it without the
// widgets of common/.

// True where the file system ignores the case of file names (Windows): there a
// path may be written in upper case and still name the same file.
inline bool fileSystemIgnoresCase() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// `text` with the letters a to z in upper case; every other character, accented
// letters included, as it was.
inline QString upperCaseAsciiLetters(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return text;
}
