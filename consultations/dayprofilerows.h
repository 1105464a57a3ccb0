#pragma once

#include <QString>
#include <array>
#include <optional>

#include "consultations/evaluation.h"

// The rows of the day profile: two groups of 19 rows, each a measure or exam shown
// for four consultations side by side, with its normal value and lamp.
namespace consultations {

enum class FieldKind {
    Age,       // filled by the consultation, never typed
    Number,    // typed, digits and comma only
    FreeText,  // typed, any text (blood pressure)
    Derived,   // computed from other fields
    Extra,     // typed when the practice configured the row
};

enum class NormalKind {
    None,        // no normal-value field (the age)
    Plain,       // read-only field
    Disabled,    // disabled field, always blank
    WithButton,  // field with a button to the reference table
    ButtonOnly,  // always blank, but carries the button
};

struct GridRow {
    const char* stem;     // "txtPeso": fields txtPeso1..4, txtPesoN, lamp ledPeso
    const char* caption;  // "Peso (Kg):"
    FieldKind kind;
    NormalKind normal;
    std::optional<EvaluatedRow> evaluated;
    const char* column;  // CONSULTAS column that stores the value
    bool underscore;     // names take '_' before the column: txtExtraM1_1, txtExtraM1_N
};

constexpr int kRowsPerGroup = 19;
// The length of the column that holds a free text (CON_PRE_A).
constexpr int kFreeTextLength = 20;
constexpr int kColumns = 4;

const std::array<GridRow, kRowsPerGroup>& anthropometryRows();
const std::array<GridRow, kRowsPerGroup>& examRows();

// Names of a row's controls.
QString valueFieldName(const GridRow& row, int column);  // column 1..4
QString normalFieldName(const GridRow& row);
QString lampName(const GridRow& row);
QString labelName(const GridRow& row);  // lblMedida1.., lblExame1.., else "lbl" + stem

// The caption of an unused extra row: "Extra 01" .. "Extra 04".
QString unusedExtraCaption(int numberInGroup);

}  // namespace consultations
