// The template menu of the patient window's plan grid (popPlanos): every template
// under its group, rebuilt at each opening; choosing one replaces the plan of the
// consultation being edited by the template's items and sets its menu type.
#include <QAction>
#include <QMenu>
#include <QTreeView>

#include "common/guard.h"
#include "common/messages.h"
#include "patients/frmpaciente.h"
#include "plans/planpage.h"
#include "plans/templatemenu.h"

namespace {

// Shown when a template is chosen while the plan is not being edited. The template is then not
// applied at all.
const QString kForaDaEdicao =
    QStringLiteral("Impossível inserir um plano sem a consulta estar sendo alterada.");
// Asked only when the plan already has items. Answering no leaves the plan untouched.
const QString kSubstituir = QStringLiteral(
    "Já existe um Plano definido. Deseja realmente substituí-lo pelo outro selecionado?");

}  // namespace

void TfrmPaciente::buildTemplateMenu() {
    popPlanos_ = new QMenu(this);
    popPlanos_->setObjectName(QStringLiteral("popPlanos"));
    QTreeView* grid = plano_->grdGrade();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is rebuilt on aboutToShow, so groups and templates are read from the database at
    // each opening. The popup position is mapped from the viewport, because a scroll area reports
    // context-menu points in viewport coordinates.
    connect(popPlanos_, &QMenu::aboutToShow, this, guardedSlot([this] { popPlanosPopup(); }));
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
        popPlanos_->popup(grid->viewport()->mapToGlobal(at));
    });
}

void TfrmPaciente::popPlanosPopup() {
    popPlanos_->clear();
    // QMenu::clear removes only the actions. The submenus made by addMenu stay as children of
    // popPlanos_, so they are deleted here, together with their actions and connections, to stop
    // them piling up over openings.
    qDeleteAll(popPlanos_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    const std::vector<plans::MenuGroup> groups = plans::readTemplateMenu(Transacao_);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const plans::MenuGroup& group = groups[i];
        QMenu* entry = popPlanos_->addMenu(group.name);
        const QString name = QStringLiteral("mniMenu%1").arg(i);
        entry->setObjectName(name);
        entry->menuAction()->setObjectName(name);
        for (std::size_t j = 0; j < group.templates.size(); ++j) {
            QAction* item = entry->addAction(group.templates[j].name);
            // Names follow the positions: the third template of the second group becomes
            // mniSubMenuM1S2.
            item->setObjectName(QStringLiteral("mniSubMenuM%1S%2").arg(i).arg(j));
            item->setData(group.templates[j].code);
            // The template code rides in the action's data and the group name in its status tip.
            // clicar_popPlanos reads both back.
            item->setStatusTip(group.name);
            connect(item, &QAction::triggered, this,
                    guardedSlot([this, item] { clicar_popPlanos(item); }));
        }
    }
}

void TfrmPaciente::clicar_popPlanos(QAction* entry) {
    if (!plano_->isEditing()) {
        messages().information(kForaDaEdicao);
        return;
    }
    if (!plano_->plan().isEmpty() && !messages().confirm(kSubstituir)) return;
    // The order matters. The template is written for consultaAtual_ first, then the menu type is
    // derived from the group name and the current type, and only then is the plan reloaded, so the
    // grid shows the template's items.
    plans::applyTemplate(Transacao_, consultaAtual_, entry->data().toLongLong());
    plano_->setMenuType(plans::menuTypeAfterTemplate(entry->statusTip(), plano_->menuType()));
    plano_->load(consultaAtual_);
}
