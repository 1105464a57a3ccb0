// The buttons beside the normal values of the day profile open the reference table
// of the measure for the patient's sex and the current consultation's age.
#include <QComboBox>
#include <QLineEdit>

#include "consultations/age.h"
#include "consultations/dayprofilegrid.h"
#include "patients/frmpaciente.h"
#include "reference/referencetables.h"
#include "reference/referencewindow.h"

void TfrmPaciente::connectReferenceButtons() {
    connect(grade_, &DayProfileGrid::referenceRequested, this, [this](const QString& field) {
        if (field == QLatin1String("txtIMCN")) txtIMCNButtonClick();
        if (field == QLatin1String("txtPTN")) txtPTNButtonClick();
        if (field == QLatin1String("txtCMBN")) txtCMBNButtonClick();
        if (field == QLatin1String("txtAMBN")) txtAMBNButtonClick();
        if (field == QLatin1String("txtCAN")) txtCANButtonClick();
        if (field == QLatin1String("txtGEBN")) txtGEBNButtonClick();
        if (field == QLatin1String("txtPressaoN")) txtPressaoNButtonClick();
    });
}

// Nothing opens for a blank sex or an age the table does not cover.
void TfrmPaciente::AbreTabelaReferencia(const QString& normalField) {
    const QString age = grade_->value(QStringLiteral("txtIdade"), 1)->text();
    const QString window = reference::referenceWindowFor(normalField, cboSexo()->currentText(),
                                                         consultations::readWholeYears(age),
                                                         consultations::readYears(age));
    if (!window.isEmpty()) openReferenceWindow(window, this);
}

void TfrmPaciente::txtIMCNButtonClick() {
    AbreTabelaReferencia(QStringLiteral("txtIMCN"));
}

void TfrmPaciente::txtPTNButtonClick() {
    AbreTabelaReferencia(QStringLiteral("txtPTN"));
}

void TfrmPaciente::txtCMBNButtonClick() {
    AbreTabelaReferencia(QStringLiteral("txtCMBN"));
}

void TfrmPaciente::txtAMBNButtonClick() {
    AbreTabelaReferencia(QStringLiteral("txtAMBN"));
}

void TfrmPaciente::txtCANButtonClick() {
    AbreTabelaReferencia(QStringLiteral("txtCAN"));
}

void TfrmPaciente::txtGEBNButtonClick() {
    AbreTabelaReferencia(QStringLiteral("txtGEBN"));
}

void TfrmPaciente::txtPressaoNButtonClick() {
    AbreTabelaReferencia(QStringLiteral("txtPressaoN"));
}
