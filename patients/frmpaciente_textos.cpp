// Texts of the patient window that the database cannot hold are refused, naming
// the field, before anything is written.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/storabletext.h"
#include "consultations/dayprofilegrid.h"
#include "consultations/dayprofilerows.h"
#include "patients/frmpaciente.h"
#include "patients/profilecolumns.h"

// Each profile text control is found by its object name and paired with its label.
// refuseUnstorableText decides on the whole list, and true means a text was refused.
bool TfrmPaciente::refusesUnstorableProfileText() {
    std::vector<std::pair<QString, QWidget*>> controls;
    for (const patients::TextControl& c : patients::profileTextControls())
        controls.emplace_back(QString::fromUtf8(c.label),
                              findChild<QWidget*>(QLatin1String(c.control)));
    return refuseUnstorableText(controls);
}

bool TfrmPaciente::refusesUnstorableConsultationText() {
    std::vector<std::pair<QString, QWidget*>> controls;
    // Only free-text rows of the anthropometry and exam grids are checked, taking the value in
    // column 1.
    for (const auto* rows : {&consultations::anthropometryRows(), &consultations::examRows()})
        for (const consultations::GridRow& row : *rows)
            if (row.kind == consultations::FieldKind::FreeText) {
                QString label = QString::fromUtf8(row.caption);
                // A trailing colon is dropped from the caption, so a caption "Cintura:" is named
                // "Cintura" in the refusal.
                if (label.endsWith(QLatin1Char(':'))) label.chop(1);
                controls.emplace_back(label, grade_->value(QLatin1String(row.stem), 1));
            }
    // The notes memo is checked last, under the name of its tab.
    controls.emplace_back(QStringLiteral("Observações"), txtAndamento_);
    return refuseUnstorableText(controls);
}
