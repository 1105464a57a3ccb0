// The growth charts of the patient window: BMI for age over the CDC percentile
// curves for a child, the weight of each consultation for an adult.
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/guard.h"
#include "common/ptbr.h"
#include "db/error.h"
#include "patients/frmpaciente.h"
#include "reference/chartprint.h"
#include "reference/growthcharts.h"
#include "report/practice.h"
#include "report/reportservice.h"
#include "reference/growthdata.h"

void TfrmPaciente::buildChartArea() {
    graficos_ = new GrowthCharts(pnlGraficoPequeno_, tabGrafico_, this);
}

// The curves follow the sex as the user changes it and as a patient is loaded (the
// sex change does not fire when the loaded patient has the sex already shown).
void TfrmPaciente::connectChartHandlers() {
    connect(this, &TfrmPaciente::sexoAlterado, this, [this] { PreencheCurvasIMC(); });
    connect(this, &TfrmPaciente::pacienteSelecionado, this, guardedSlot([this] {
                if (graficos_->content().sex != cboSexo()->currentText()) PreencheCurvasIMC();
                MontaGraficoIMC();
            }));
    connect(graficos_->btnImprimir(), &QPushButton::clicked, this,
            guardedSlot([this] { btnImprimirClick(); }));
}

// The large chart shown (BMI for age or weight) with the CDC table, in the preview.
void TfrmPaciente::btnImprimirClick() {
    const report::PracticeSettings practice = report::readPracticeSettings(Transacao_);
    reports().preview(charts::chartDocument(graficos_->content(), practice),
                      QStringLiteral("Gráfico de Crescimento"), this);
}

void TfrmPaciente::PreencheCurvasIMC() {
    graficos_->setSex(cboSexo()->currentText());
}

void TfrmPaciente::MontaGraficoIMC() {
    graficos_->setAdult(ptbr::readWholeNumber(txtIdade_->text()) > 17);
    std::vector<reference::GrowthVisit> visits;
    try {
        visits = reference::readGrowthVisits(Transacao_, codigoPaciente_);
    } catch (const db::Error&) {
        graficos_->clearPatient();
        throw;
    }
    // Without consultations SelecionarConsulta has emptied the patient's series.
    if (visits.empty()) return;
    graficos_->setConsultationLine(tituloGrafico_);
    graficos_->setVisits(std::move(visits), int(ptbr::readWholeNumber(txtPesoP_->text())));
}

// Called by SelecionarConsulta: the title line follows the current consultation.
void TfrmPaciente::AtualizaTituloGrafico() {
    graficos_->setConsultationLine(tituloGrafico_);
    if (consultasMostradas_ == 0) graficos_->clearPatient();
}

GrowthCharts* TfrmPaciente::graficos() const {
    return graficos_;
}

QPushButton* TfrmPaciente::btnImprimir() const {
    return graficos_->btnImprimir();
}
