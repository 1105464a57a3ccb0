/*
 * Builds, once and on first use, the static reference tables of the reference windows. For each
 * sex there are eight: BMI, three percentile tables, child and adult waist, energy and blood
 * pressure. Each is a ReferenceTable of positioned cells with spans and a kind. Builder appends
 * cells and grows the table's row count, so data rows always land below what is already there.
 * Most data text comes from the included row strings, where cells are separated by two spaces and
 * each holds "male/female". referenceTable finds a table by object name. referenceWindowFor maps a
 * normal-value field, a sex and an age to such a name.
 */
#include "reference/referencetables.h"

#include <iterator>

namespace reference {
namespace {

#include "reference/referencetables_data.inc"

// There are 24 age-band labels, and data row i of a percentile table takes label i. A row array
// passed to percentiles must therefore hold at most 24 rows.
const QString kPercentileAges[] = {
    "1,0  -  1,9",   "2,0  -  2,9",   "3,0  -  3,9",   "4,0  -  4,9",   "5,0  -  5,9",
    "6,0  -  6,9",   "7,0  -  7,9",   "8,0  -  8,9",   "9,0  -  9,9",   "10,0  -  10,9",
    "11,0  -  11,9", "12,0  -  12,9", "13,0  -  13,9", "14,0  -  14,9", "15,0  -  15,9",
    "16,0  -  16,9", "17,0  -  17,9", "18,0  -  18,9", "19,0  -  24,9", "25,0  -  34,9",
    "35,0  -  44,9", "45,0  -  54,9", "55,0  -  64,9", "ACIMA DE 65,0"};

QString sexWord(bool male) {
    return male ? QStringLiteral("Masculino") : QStringLiteral("Feminino");
}

// One sex's side of a row of "male/female" cells.
QStringList sideOf(const char* row, bool male) {
    // Splits on runs of two spaces and keeps one side of each slash. For example, "12/14  15/16"
    // gives "12","15" for males and "14","16" for females.
    QStringList cells;
    for (const QString& pair :
         QString::fromUtf8(row).split(QStringLiteral("  "), Qt::SkipEmptyParts))
        cells.append(pair.section(QLatin1Char('/'), male ? 0 : 1, male ? 0 : 1));
    return cells;
}

class Builder {
public:
    // The object name is "frm" + stem + sex word, for example "frmIMCMasculino".
    // referenceWindowFor builds exactly this form. The column count is the number of widths.
    Builder(const QString& stem, bool male, const QString& caption, std::vector<int> widths) {
        table_.objectName = QStringLiteral("frm") + stem + sexWord(male);
        table_.caption = caption;
        table_.columns = int(widths.size());
        table_.columnWidths = std::move(widths);
    }
    void add(int row, int column, const QString& text, CellKind kind, int rowSpan = 1,
             int columnSpan = 1) {
        // A trailing '*' marks the chosen cell and is removed from the text. For example, "50*" is
        // stored as "50" with chosen set.
        TableCell cell{row, column, rowSpan, columnSpan, text, kind, false};
        if (cell.text.endsWith(QLatin1Char('*'))) {
            cell.text.chop(1);
            cell.chosen = true;
        }
        table_.cells.push_back(cell);
        // The row count grows to cover spans. A cell at row 0 with rowSpan 2 makes rows at least
        // 2.
        table_.rows = std::max(table_.rows, row + rowSpan);
    }
    void title(int row, int column, const QString& text, int span) {
        add(row, column, text, CellKind::Title, 1, span);
    }
    void headings(int row, const QStringList& texts) {
        for (int c = 0; c < texts.size(); ++c) add(row, c, texts[c], CellKind::Heading);
    }
    // Must be called after the titles and headings, since it records the row count reached so far.
    void startData() { table_.firstDataRow = table_.rows; }
    // A data row: its label in the first column, then the values; `limit` is the
    // column whose text is black (-1: none).
    void dataRow(const QString& label, const QStringList& values, int limit) {
        // The row goes at the current row count. The label takes column 0 and values[c] takes
        // column c + 1, so limit counts columns, not values. In the percentile tables, limit 6
        // marks the "90" column and limit 7 the "95" column.
        const int row = table_.rows;
        add(row, 0, label, CellKind::Data);
        for (int c = 0; c < values.size(); ++c)
            add(row, c + 1, values[c], c + 1 == limit ? CellKind::Limit : CellKind::Data);
    }
    ReferenceTable& table() { return table_; }

private:
    ReferenceTable table_;
};

ReferenceTable bodyMassIndex(bool male) {
    Builder b(QStringLiteral("IMC"), male,
              male ? QStringLiteral("Tabela de Referência do IMC para homens")
                   : QStringLiteral("Tabela de Referência do IMC para mulheres"),
              {170, 170});
    b.title(0, 0, male ? QStringLiteral("IMC MASCULINO") : QStringLiteral("IMC FEMININO"), 2);
    b.startData();
    // ranges and classes are parallel lists. Both cells of the NORMAL row are marked Limit.
    const QStringList ranges = male ? QStringList{"ABAIXO DE 19", "19,1 a 25", "25,1  A  30",
                                                  "30,1  A  40", "ACIMA DE 40,1"}
                                    : QStringList{"ABAIXO DE 18", "18,1 a 24", "24,1  A  29",
                                                  "29,1  A  40", "ACIMA DE 40,1"};
    const QStringList classes = {"BAIXO PESO", "NORMAL", "SOBREPESO", "OBESIDADE",
                                 "OBESIDADE MÓRBIDA"};
    for (int i = 0; i < ranges.size(); ++i) {
        const CellKind kind =
            classes[i] == QLatin1String("NORMAL") ? CellKind::Limit : CellKind::Data;
        const int row = b.table().rows;
        b.add(row, 0, ranges[i], kind);
        b.add(row, 1, classes[i], kind);
    }
    return b.table();
}

// N is the row array's length, so the loop stays within the data and takes the first N age labels.
template <size_t N>
ReferenceTable percentiles(const QString& stem, bool male, const QString& measure,
                           const QString& title, const char* const (&rows)[N], int limit) {
    // Each measure text ends in the space(s) that separate it from the sex word in the caption.
    Builder b(stem, male, QStringLiteral("Percentil para ") + measure + sexWord(male),
              {110, 62, 62, 62, 62, 62, 62, 62});
    b.title(0, 0, title, 8);
    b.headings(1, {"IDADE", "5", "10", "25", "50", "75", "90", "95"});
    b.startData();
    for (size_t i = 0; i < N; ++i) b.dataRow(kPercentileAges[i], sideOf(rows[i], male), limit);
    return b.table();
}

const QString kWaistTitle = QStringLiteral("PERCENTIL PARA CIRCUNFERÊNCIA ABDOMINAL (CM)");

QString waistCaption(bool male) {
    return QStringLiteral("Percentil para Circunferência Abdominal ") + sexWord(male);
}

ReferenceTable waistChildren(bool male) {
    Builder b(QStringLiteral("CA"), male, waistCaption(male), {100, 84, 84, 84});
    b.title(0, 0, kWaistTitle, 4);
    b.headings(1, {"IDADE", "n", "50", "90"});
    b.startData();
    // Row labels are ages 5, 6, 7 and on, one per data row. Column 3 (the "90" column) is the
    // limit.
    for (size_t i = 0; i < std::size(kWaistChildRows); ++i)
        b.dataRow(QString::number(5 + int(i)), sideOf(kWaistChildRows[i], male), 3);
    return b.table();
}

ReferenceTable waistAdults(bool male) {
    Builder b(QStringLiteral("CA"), male, waistCaption(male), {180, 180});
    // Adult waist tables share the "CA" stem, and the trailing 'A' tells them apart, as in
    // "frmCAMasculinoA". referenceWindowFor returns this name for ages 18 and up.
    b.table().objectName += QLatin1Char('A');
    b.title(0, 0, kWaistTitle, 2);
    b.headings(1, {"CIRCUNFERÊNCIA", "SITUAÇÃO"});
    b.startData();
    const QStringList ranges = male
                                   ? QStringList{"MENOR QUE 94", "DE 94,1 A 103", "MAIOR QUE 103,1"}
                                   : QStringList{"MENOR QUE 80", "DE 80,1 A 88", "MAIOR QUE 88,1"};
    const QStringList classes = {"NORMAL", "RISCO", "ALTO RISCO"};
    for (int i = 0; i < ranges.size(); ++i) b.dataRow(ranges[i], {classes[i]}, -1);
    return b.table();
}

ReferenceTable energy(bool male) {
    Builder b(
        QStringLiteral("Get"), male,
        QStringLiteral("Calyndra - Gasto Energético Total em Crianças e Adolecentes do sexo ") +
            sexWord(male),
        {70, 70, 70, 100, 100, 100, 100});
    // The energy and pressure tables are both given Lifetime::KeptHidden.
    b.table().lifetime = Lifetime::KeptHidden;
    // The title spans the four activity-level columns 3 to 6. Columns 0 to 2 have only the two
    // heading rows below.
    b.title(0, 3, QStringLiteral("NECESSIDADE ENERGÉTICA ESTIMADA (KCAL/DIA)"), 4);
    b.headings(1, {"IDADE", "PESO", "ALTURA", "NAF", "NAF", "NAF", "NAF"});
    b.headings(2, {"(ANOS)", "(KG)", "(M)", "SEDENTÁRIO", "POUCO ATIVO", "ATIVO", "MUITO ATIVO"});
    b.startData();
    for (size_t i = 0; i < std::size(kEnergyRows); ++i)
        b.dataRow(QString::number(3 + int(i)), sideOf(kEnergyRows[i], male), -1);
    return b.table();
}

// " 98 / 53": a blank before a two-digit systolic value.
QString pressureText(const QString& pair) {
    // The systolic value is padded to width 3. "98/53" becomes " 98 / 53" and "110/70" becomes
    // "110 / 70".
    const QString systolic = pair.section(QLatin1Char('/'), 0, 0);
    return systolic.rightJustified(3, QLatin1Char(' ')) + QStringLiteral(" / ") +
           pair.section(QLatin1Char('/'), 1, 1);
}

ReferenceTable pressure(bool male) {
    Builder b(QStringLiteral("Pressao"), male,
              QStringLiteral("Calyndra - Pressão Arterial em Crianças e Adolecentes do Sexo ") +
                  sexWord(male),
              {100, 120, 130, 130});
    b.table().lifetime = Lifetime::KeptHidden;
    // Only the boys' pressure table gets a fixed place.
    if (male) b.table().place = QPoint(31, 200);
    // The age and stature headings span both heading rows. The pressure heading spans the two
    // percentile columns that are headed in row 1.
    b.add(0, 0, QStringLiteral("IDADE (ANOS)"), CellKind::Heading, 2);
    b.add(0, 1, QStringLiteral("ESTATURA (CM)"), CellKind::Heading, 2);
    b.add(0, 2, QStringLiteral("PRESSÃO ARTERIAL (mmHg)"), CellKind::Heading, 1, 2);
    b.add(1, 2, QStringLiteral("PERCENTIL 90"), CellKind::Heading);
    b.add(1, 3, QStringLiteral("PERCENTIL 95"), CellKind::Heading);
    b.startData();
    // Each sex has its own row array, so these rows are not split with sideOf.
    const char* const* rows = male ? kPressureBoysRows : kPressureGirlsRows;
    const int ages[] = {1, 3, 6, 9, 12, 15, 17};
    // There are 14 rows, two per age in ages. Each even row adds an age cell spanning two rows and
    // the 50th stature percentile; each odd row adds the 75th. cells holds the stature, then the
    // two pressure pairs.
    for (int i = 0; i < 14; ++i) {
        const QStringList cells = QString::fromUtf8(rows[i]).split(QStringLiteral("  "));
        // The row is computed from firstDataRow because the two-row age cell already counts the
        // odd row in rows. Using rows would skip a line. For example, i = 3 lands on firstDataRow
        // + 3 and is covered by the age-3 cell.
        const int row = b.table().firstDataRow + i;
        if (i % 2 == 0) b.add(row, 0, QString::number(ages[i / 2]), CellKind::Data, 2);
        const QString percentile = i % 2 == 0 ? QStringLiteral("50") : QStringLiteral("75");
        b.add(row, 1, percentile + QStringLiteral(" th  (") + cells[0] + QLatin1Char(')'),
              CellKind::Data);
        b.add(row, 2, pressureText(cells[1]), CellKind::Data);
        b.add(row, 3, pressureText(cells[2]), CellKind::Data);
    }
    return b.table();
}

// Males first, then females, eight tables each: sixteen in all.
std::vector<ReferenceTable> buildTables() {
    std::vector<ReferenceTable> tables;
    for (bool male : {true, false}) {
        tables.push_back(bodyMassIndex(male));
        tables.push_back(percentiles(
            QStringLiteral("PCT"), male, QStringLiteral("Pregas Cutâneas do Tríceps  "),
            QStringLiteral("PERCENTIL PARA PREGA CUTÂNEA DO TRÍCEPS (MM)"), kTricepsRows, 6));
        tables.push_back(percentiles(
            QStringLiteral("CMB"), male, QStringLiteral("Circunferência Muscular do Braço "),
            QStringLiteral("PERCENTIL PARA CIRCUN. MUSCULAR DO BRAÇO (MM)"), kArmCircumferenceRows,
            7));
        tables.push_back(percentiles(
            QStringLiteral("AMB"), male, QStringLiteral("Área Muscular do Braço "),
            QStringLiteral("PERCENTIL PARA ÁREA MUSCULAR DO BRAÇO (MM2)"), kArmAreaRows, 7));
        tables.push_back(waistChildren(male));
        tables.push_back(waistAdults(male));
        tables.push_back(energy(male));
        tables.push_back(pressure(male));
    }
    return tables;
}

// Only "M" and "F" are recognised. Any other sex yields an empty stem, and no window is chosen.
QString sexStem(const QString& sex) {
    if (sex == QLatin1String("M")) return QStringLiteral("Masculino");
    if (sex == QLatin1String("F")) return QStringLiteral("Feminino");
    return QString();
}

}  // namespace

// Returns the first cell whose span covers the position. A position inside a spanned cell returns
// that cell; an empty position returns null. In the pressure table, (1, 0) gives the "IDADE
// (ANOS)" heading.
const TableCell* ReferenceTable::cell(int row, int column) const {
    for (const TableCell& c : cells)
        if (row >= c.row && row < c.row + c.rowSpan && column >= c.column &&
            column < c.column + c.columnSpan)
            return &c;
    return nullptr;
}

const std::vector<ReferenceTable>& referenceTables() {
    // A function-local static built on the first call and never changed. Pointers from
    // referenceTable and cell therefore stay valid for the program's lifetime.
    static const std::vector<ReferenceTable> tables = buildTables();
    return tables;
}

const ReferenceTable* referenceTable(const QString& objectName) {
    for (const ReferenceTable& table : referenceTables())
        if (table.objectName == objectName) return &table;
    return nullptr;
}

// Answers with an object name from buildTables, or an empty string when no table fits. wholeYears
// is used only for waist; the other age checks use years. For example, "txtCAN", "F", 20 gives
// "frmCAFemininoA"; "txtCAN", "M", 10 gives "frmCAMasculino"; "txtIMCN" under 18 gives an empty
// string.
QString referenceWindowFor(const QString& normalField, const QString& sex, qint64 wholeYears,
                           double years) {
    const QString word = sexStem(sex);
    if (word.isEmpty()) return QString();
    QString stem;
    if (normalField == QLatin1String("txtIMCN")) {
        if (years >= 18) stem = QStringLiteral("IMC");
    } else if (normalField == QLatin1String("txtPTN")) {
        stem = QStringLiteral("PCT");
    } else if (normalField == QLatin1String("txtCMBN")) {
        stem = QStringLiteral("CMB");
    } else if (normalField == QLatin1String("txtAMBN")) {
        stem = QStringLiteral("AMB");
    } else if (normalField == QLatin1String("txtCAN")) {
        if (wholeYears >= 5 && wholeYears <= 17) stem = QStringLiteral("CA");
        // Adults get the adult waist table. Ages under 5 fall through with no stem.
        if (wholeYears >= 18) return QStringLiteral("frmCA") + word + QLatin1Char('A');
    } else if (normalField == QLatin1String("txtGEBN")) {
        // Both bounds are inclusive, so an age of exactly 18.0 still gets the children's energy
        // table.
        if (years >= 0 && years <= 18) stem = QStringLiteral("Get");
    } else if (normalField == QLatin1String("txtPressaoN")) {
        if (years >= 0 && years <= 18) stem = QStringLiteral("Pressao");
    }
    return stem.isEmpty() ? QString() : QStringLiteral("frm") + stem + word;
}

}  // namespace reference
