#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The reference tables shown beside the evaluated measures of the day profile:
// fixed tables of captioned cells, one per measure and sex, described here apart
// from the window that draws them.
namespace reference {

enum class CellKind {
    Title,    // brown, white bold text
    Heading,  // brown, white bold text
    Data,     // light beige, bold brown text
    Limit,    // light beige, bold black text: the value the evaluation uses as its limit
};

struct TableCell {
    int row = 0, column = 0;
    int rowSpan = 1, columnSpan = 1;
    QString text;
    CellKind kind = CellKind::Data;
    bool chosen = false;  // a value chosen where the original table is wrong
};

enum class Lifetime {
    DestroyedOnClose,  // "Voltar ao Peril do Dia" under the table; a new window each time
    KeptHidden,        // only a close box, stays on top; closing hides it for the next time
};

struct ReferenceTable {
    QString objectName;  // "frmPCTMasculino"
    QString caption;
    int rows = 0, columns = 0;  // the grid, headings included
    int firstDataRow = 0;
    std::vector<int> columnWidths;  // pixels, shared by the male and female window
    std::vector<TableCell> cells;
    Lifetime lifetime = Lifetime::DestroyedOnClose;
    std::optional<QPoint> place;  // a fixed place on the screen; centred otherwise

    const TableCell* cell(int row, int column) const;  // the cell covering (row, column)
    int dataRows() const { return rows - firstDataRow; }
};

// The sixteen tables, male then female of each measure.
const std::vector<ReferenceTable>& referenceTables();
// The table of a window by its object name; null when there is none.
const ReferenceTable* referenceTable(const QString& objectName);

// The window a reference button opens ("txtIMCN", ...) for the patient's sex and
// the consultation's age (whole years and with fraction), or an empty name when it
// opens nothing (blank sex, an age the table does not cover).
QString referenceWindowFor(const QString& normalField, const QString& sex, qint64 wholeYears,
                           double years);

}  // namespace reference
