// The plan and menu printouts of the patient window.
#include <QComboBox>
#include <QLineEdit>

#include "common/messages.h"
#include "patients/frmpaciente.h"
#include "plans/planpage.h"
#include "plans/planreport.h"
#include "report/practice.h"
#include "report/reportservice.h"

// The name is read from the name field as it currently stands, so the plan printout carries
// whatever the field shows at the moment of printing.
QString TfrmPaciente::nomePaciente() const {
    return txtNome_->text();
}

// An empty plan is refused with a message before anything is read. Otherwise the practice settings
// come from Transacao_ and the plan's rows are previewed under the patient's name.
void TfrmPaciente::btnImprimePlanoClick() {
    if (plano_->plan().isEmpty()) {
        messages().information(QStringLiteral("Não existe nenhum item no Plano Alimentar atual."));
        return;
    }
    const report::PracticeSettings practice = report::readPracticeSettings(Transacao_);
    reports().preview(planDocument(plano_->plan().rows(), nomePaciente(), practice),
                      QStringLiteral("Plano Alimentar"), this);
}

void TfrmPaciente::btnImprimeCardapioClick() {
    const QString menuType = plano_->cboCardapio()->currentText();
    // A menu type that is blank or only spaces counts as none selected, so no menu is read for it.
    if (menuType.trimmed().isEmpty()) {
        messages().information(QStringLiteral("Não existe um cardápio selecionado."));
        return;
    }
    // The menu is read by the type's text as shown in the combo. Both reads go through Transacao_
    // before the preview opens.
    const std::vector<MenuGroup> menu = readMenu(Transacao_, menuType);
    const report::PracticeSettings practice = report::readPracticeSettings(Transacao_);
    reports().preview(menuDocument(menu, menuType, practice), QStringLiteral("Cardápio"), this);
}
