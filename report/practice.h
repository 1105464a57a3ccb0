#pragma once

#include <QImage>
#include <QString>

#include "document.h"

namespace db {
class Transaction;
}

namespace report {

// The practice's report frame: header text, footer text and logo (null when blank
// or no picture). All empty when the configuration row is missing.
struct PracticeSettings {
    QString header;
    QString footer;
    QImage logo;
};

// Reads the configuration row in `transaction`; a database error propagates.
PracticeSettings readPracticeSettings(db::Transaction& transaction);

struct HeaderStyle {
    Font font{14, true};
    QSizeF logoSize{30, 20};
    QString title;  // under a rule beneath logo and header text, when not empty
    Font titleFont{12, true};
};

// The logo at the left, the header text beside it (centred), a rule, the title and
// a rule; `width` is the page's content width.
Band practiceHeader(const PracticeSettings& settings, double width, const HeaderStyle& style = {});
// A rule, the footer text bold and centred, "Página n de N" at the left and
// "CALYNDRA" small, bold and italic at the right.
Band practiceFooter(const PracticeSettings& settings, double width);

}  // namespace report
