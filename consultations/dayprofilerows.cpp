/*
 * Holds the two fixed tables of day-profile rows, one for anthropometry and one for exams, and
 * derives every control name from a row's stem. Callers get a table by const reference through
 * anthropometryRows or examRows and pass one of its rows to valueFieldName, normalFieldName,
 * lampName or labelName to find that row's widgets. A row's underscore flag decides whether "_"
 * sits between the stem and the column suffix. Both tables have static storage, so the returned
 * references stay valid for the whole run.
 */
#include "dayprofilerows.h"

namespace consultations {
namespace {

using E = EvaluatedRow;
using F = FieldKind;
using N = NormalKind;

// Rows in screen order, each giving stem, caption, field kind, normal-value kind, evaluated row,
// CONSULTAS column and underscore flag. Only rows with an EvaluatedRow have something to hand to
// evaluateRow. The array size is fixed at kRowsPerGroup, so adding a row means removing one or
// raising that constant. Fewer initialisers would compile but leave trailing rows
// value-initialised with null stems.
const std::array<GridRow, kRowsPerGroup> kAnthropometry = {{
    {"txtIdade", "Idade:", F::Age, N::None, std::nullopt, "CON_IDA__", false},
    {"txtPeso", "Peso (Kg):", F::Number, N::Disabled, std::nullopt, "CON_PES__", false},
    {"txtAltura", "Est.(cm):", F::Number, N::Disabled, std::nullopt, "CON_EST__", false},
    {"txtIMC", "IMC:", F::Derived, N::WithButton, E::IMC, "CON_IMC__", false},
    {"txtPT", "PT (mm):", F::Number, N::WithButton, E::PT, "CON_PRE_T", false},
    {"txtPSE", "PSE (mm):", F::Number, N::Disabled, std::nullopt, "CON_PRE_S", false},
    {"txtGorP", "% Gord. (P):", F::Derived, N::Disabled, std::nullopt, "CON_GOR_P", false},
    {"txtRes", "Res.(ohm):", F::Number, N::Disabled, std::nullopt, "CON_RES__", false},
    {"txtGorR", "% Gord. (R):", F::Derived, N::Disabled, std::nullopt, "CON_GOR_R", false},
    {"txtPB", "PB (cm):", F::Number, N::Disabled, std::nullopt, "CON_PER_B", false},
    {"txtCMB", "CMB (mm):", F::Derived, N::WithButton, E::CMB, "CON_CMB__", false},
    {"txtAMB", "AMB (mm2):", F::Derived, N::WithButton, E::AMB, "CON_AMB__", false},
    {"txtCA", "CA (cm):", F::Number, N::WithButton, E::CA, "CON_CIR_A", false},
    {"txtGEB", "Gasto Energ. Basal:", F::Derived, N::ButtonOnly, std::nullopt, "CON_GEB__", false},
    {"txtPressao", "Pressão Arterial:", F::FreeText, N::ButtonOnly, std::nullopt, "CON_PRE_A",
     false},
    {"txtExtraM1", "Extra 01", F::Extra, N::Disabled, std::nullopt, "CON_EX1_A", true},
    {"txtExtraM2", "Extra 02", F::Extra, N::Disabled, std::nullopt, "CON_EX2_A", true},
    {"txtExtraM3", "Extra 03", F::Extra, N::Disabled, std::nullopt, "CON_EX3_A", true},
    {"txtExtraM4", "Extra 04", F::Extra, N::Disabled, std::nullopt, "CON_EX4_A", true},
}};

// Besides the three extras, Casteli1 and Casteli2 also use the underscore. Without it, the stem
// txtCasteli1 and column 2 would run together as txtCasteli12; with it the name is txtCasteli1_2.
const std::array<GridRow, kRowsPerGroup> kExams = {{
    {"txtGlicemia", "Glicemia de Jejum:", F::Number, N::Plain, E::Glicemia, "CON_GLI_J", false},
    {"txtGlicemia120", "Glicemia 120 minutos:", F::Number, N::Plain, E::Glicemia120, "CON_GLI_2",
     false},
    {"txtInsulina", "Insulina de Jejum:", F::Number, N::Plain, E::Insulina, "CON_INS__", false},
    {"txtColesterol", "Colesterol Total:", F::Number, N::Plain, E::Colesterol, "CON_COL_T", false},
    {"txtHDL", "HDL:", F::Number, N::Plain, E::HDL, "CON_HDL__", false},
    {"txtLDL", "LDL:", F::Derived, N::Plain, E::LDL, "CON_LDL__", false},
    {"txtTrigli", "Triglicerídeos", F::Number, N::Plain, E::Trigli, "CON_TRI__", false},
    {"txtTSH", "TSH:", F::Number, N::Plain, E::TSH, "CON_TSH__", false},
    {"txtT4L", "T4 Livre:", F::Number, N::Plain, E::T4L, "CON_T4L__", false},
    {"txtAcido", "Ácido Úrico:", F::Number, N::Plain, E::Acido, "CON_ACI_U", false},
    {"txtCasteli1", "Casteli 1:", F::Derived, N::Plain, E::Casteli1, "CON_CAS_1", true},
    {"txtCasteli2", "Casteli 2:", F::Derived, N::Plain, E::Casteli2, "CON_CAS_2", true},
    {"txtFerritina", "Ferritina:", F::Number, N::Plain, E::Ferritina, "CON_FER__", false},
    {"txtHemoglobina", "Hemoglobina:", F::Number, N::Plain, E::Hemoglobina, "CON_HEM__", false},
    {"txtHomocisteina", "Homocisteína:", F::Number, N::Plain, E::Homocisteina, "CON_HOM__", false},
    {"txtPCR", "PCR Ultra-sensível:", F::Number, N::Plain, E::PCR, "CON_PCR__", false},
    {"txtExtraE1", "Extra 01", F::Extra, N::Disabled, std::nullopt, "CON_EX1_E", true},
    {"txtExtraE2", "Extra 02", F::Extra, N::Disabled, std::nullopt, "CON_EX2_E", true},
    {"txtExtraE3", "Extra 03", F::Extra, N::Disabled, std::nullopt, "CON_EX3_E", true},
}};

// Shared by valueFieldName and normalFieldName, so both suffixes follow the same flag.
QString separator(const GridRow& row) {
    return row.underscore ? QStringLiteral("_") : QString();
}

}  // namespace

const std::array<GridRow, kRowsPerGroup>& anthropometryRows() {
    return kAnthropometry;
}
const std::array<GridRow, kRowsPerGroup>& examRows() {
    return kExams;
}

// The column is not range-checked. For example, txtPeso with column 3 gives "txtPeso3", and
// txtExtraM1 with column 2 gives "txtExtraM1_2".
QString valueFieldName(const GridRow& row, int column) {
    return QString::fromLatin1(row.stem) + separator(row) + QString::number(column);
}

// For example, txtPeso gives "txtPesoN" and txtExtraE2 gives "txtExtraE2_N".
QString normalFieldName(const GridRow& row) {
    return QString::fromLatin1(row.stem) + separator(row) + QLatin1Char('N');
}

// Drops the first three characters of the stem, with no underscore handling: txtIMC gives "ledIMC"
// and txtExtraM1 gives "ledExtraM1". A stem without a three-letter prefix would lose part of its
// name.
QString lampName(const GridRow& row) {
    return QStringLiteral("led") + QString::fromLatin1(row.stem).mid(3);
}

// Extra rows take their label from the stem's last character: txtExtraM3 gives "lblMedida3" and
// txtExtraE1 gives "lblExame1". Every other row swaps the first three characters for "lbl", so
// txtCA gives "lblCA".
QString labelName(const GridRow& row) {
    const QString stem = QString::fromLatin1(row.stem);
    if (stem.startsWith(QLatin1String("txtExtraM")))
        return QStringLiteral("lblMedida") + stem.right(1);
    if (stem.startsWith(QLatin1String("txtExtraE")))
        return QStringLiteral("lblExame") + stem.right(1);
    return QStringLiteral("lbl") + stem.mid(3);
}

// The field width 2 is a minimum and pads with zeros, so 4 gives "Extra 04", matching the captions
// in the tables, while 123 gives "Extra 123".
QString unusedExtraCaption(int numberInGroup) {
    return QStringLiteral("Extra %1").arg(numberInGroup, 2, 10, QLatin1Char('0'));
}

}  // namespace consultations
