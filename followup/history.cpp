/*
 * Turns a patient's consultations into a history, with one row per measure or exam and one column
 * per consultation. measureColumns, kFixedLabels and the labels built from them must keep the same
 * length and order, because row i of every label list matches column i of CONSULTAS.
 * readConsultations stores the values in measureColumns order, and historyDocument takes the cell
 * of row i from value i. The screen and print labels differ only in the prefix given to the seven
 * extra rows.
 */
#include "history.h"

#include "db/query.h"

namespace history {

namespace {

// Rows 16 to 19 are the extra measures, 36 to 38 the extra exams (1-based).
constexpr int kFirstExtraMeasure = 15;
constexpr int kFirstExtraExam = 35;

// 38 labels, one per entry of measureColumns. The empty ones, at 15–18 and 35–37, are replaced by
// labels() with the extra names.
const QStringList kFixedLabels = {"Idade",
                                  "Peso",
                                  "Estatura",
                                  "IMC",
                                  "Prega Triciptal",
                                  "Prega Sub-Escapular",
                                  "% Gordura (Pregas)",
                                  "Resistência",
                                  "% Gordura (Resistência)",
                                  "Perímetro Braquial",
                                  "Circun. Muscular do Braço",
                                  "Área Muscular do Braço",
                                  "Circunferência Abdominal",
                                  "Gasto Energético Basal",
                                  "Pressão Arterial",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "Glicemia de Jejum",
                                  "Glicemia de 120 minutos",
                                  "Insulina de Jejum",
                                  "Colesterol Total",
                                  "HDL",
                                  "LDL",
                                  "Triglicerídeos",
                                  "TSH",
                                  "T4 Livre",
                                  "Ácido Úrico",
                                  "Casteli 1",
                                  "Casteli 2",
                                  "Ferritina",
                                  "Hemoglobina",
                                  "Homocisteina",
                                  "PCR",
                                  "",
                                  "",
                                  ""};

// extraNames.value() yields an empty text past the list's end, so a short list leaves bare
// prefixes. For example, print labels with {"Quadril"} give row 16 "Medida Quadril", rows 17–19
// "Medida " and rows 36–38 "Exame ".
QStringList labels(const QStringList& extraNames, const QString& measurePrefix,
                   const QString& examPrefix) {
    // The result is a copy, so the shared fixed list is never changed.
    QStringList out = kFixedLabels;
    for (int i = 0; i < 4; ++i) out[kFirstExtraMeasure + i] = measurePrefix + extraNames.value(i);
    for (int i = 0; i < 3; ++i) out[kFirstExtraExam + i] = examPrefix + extraNames.value(4 + i);
    return out;
}

}  // namespace

const QStringList& measureColumns() {
    // The list is built once, on first use, and shared by every caller.
    static const QStringList columns = {
        "CON_IDA__", "CON_PES__", "CON_EST__", "CON_IMC__", "CON_PRE_T", "CON_PRE_S", "CON_GOR_P",
        "CON_RES__", "CON_GOR_R", "CON_PER_B", "CON_CMB__", "CON_AMB__", "CON_CIR_A", "CON_GEB__",
        "CON_PRE_A", "CON_EX1_A", "CON_EX2_A", "CON_EX3_A", "CON_EX4_A", "CON_GLI_J", "CON_GLI_2",
        "CON_INS__", "CON_COL_T", "CON_HDL__", "CON_LDL__", "CON_TRI__", "CON_TSH__", "CON_T4L__",
        "CON_ACI_U", "CON_CAS_1", "CON_CAS_2", "CON_FER__", "CON_HEM__", "CON_HOM__", "CON_PCR__",
        "CON_EX1_E", "CON_EX2_E", "CON_EX3_E"};
    return columns;
}

QStringList gridLabels(const QStringList& extraNames) {
    // On screen the extra rows show only the names the user gave them.
    return labels(extraNames, QString(), QString());
}

QStringList printLabels(const QStringList& extraNames) {
    return labels(extraNames, QStringLiteral("Medida "), QStringLiteral("Exame "));
}

std::vector<Consultation> readConsultations(db::Query& q, qint64 patient) {
    // The query is closed first so it can be reused whatever state an earlier caller left it in.
    q.close();
    q.setSql(QStringLiteral(
        "SELECT  * FROM CONSULTAS WHERE CON_PAC__ = :PAC_COD__ ORDER BY CON_DAT__, CON_COD__;"));
    q.param(QStringLiteral("PAC_COD__")).setInteger(patient);
    q.open();
    std::vector<Consultation> out;
    for (; !q.eof(); q.next()) {
        Consultation c;
        c.code = q.field(QStringLiteral("CON_COD__")).asInteger();
        c.date = q.field(QStringLiteral("CON_DAT__")).asDate();
        // One text per column, in measureColumns order, so that value i belongs to label row i.
        for (const QString& column : measureColumns()) c.values << q.field(column).asText();
        out.push_back(std::move(c));
    }
    q.close();
    return out;
}

report::Document historyDocument(const std::vector<Consultation>& consultations,
                                 const QStringList& labels,
                                 const report::PracticeSettings& practice) {
    using report::Font;
    using report::Item;
    // Landscape gives room for more consultation columns across the page.
    report::Document d;
    d.setOrientation(QPageLayout::Landscape);
    d.setMargins(15, 5, 15, 5);
    // All widths below are measured inside the margins.
    const double width = d.contentWidth();

    report::Band title;
    const QSizeF logo(22, 17);
    const Font big{14, true};
    const QString text = practice.header + QStringLiteral("\n\nHISTÓRICO DE CONSULTAS");
    const double textLeft = logo.width() + 2;
    // The title is as tall as the logo or as its wrapped text, whichever is taller. For example,
    // three wrapped lines of height h give 3h+1 if that is over 17. The text is measured 1
    // narrower than its box, which leaves slack so it does not wrap again when drawn.
    const double textHeight = std::max(
        logo.height(),
        report::wrapText(text, big, width - 2 * textLeft - 1).size() * report::lineHeight(big) + 1);
    title.add(Item::picture(QRectF(QPointF(0, 0), logo), practice.logo));
    // The box leaves a logo-wide gap on both sides, so the centred text is centred on the page and
    // not between the logo and the edge.
    title.add(Item::textBox(QRectF(textLeft, 0, width - 2 * textLeft, textHeight), text, big,
                            Qt::AlignCenter));
    // The rule lies 1 under the text and the band ends 2 below it.
    title.add(Item::rule(0, textHeight + 1, width, textHeight + 1, 0.4));
    title.height = textHeight + 3;
    d.setTitle(title);
    d.setPageFooter(report::practiceFooter(practice, width));

    report::CrossTable table;
    table.padding = 0.6;
    table.rowLabels = labels;
    for (const Consultation& c : consultations)
        table.columnHeaders << c.date.toString(QStringLiteral("dd/MM/yyyy"));
    for (int row = 0; row < labels.size(); ++row) {
        QStringList cells;
        // The cells are built row by row, one list per label. A consultation with fewer values
        // than labels gives empty cells.
        for (const Consultation& c : consultations) cells << c.values.value(row);
        table.cells.push_back(cells);
    }
    d.addCrossTable(table);
    return d;
}

}  // namespace history
