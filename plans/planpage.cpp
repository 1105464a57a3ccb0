/*
 * Shows one owner's plan in a tree grid, with meal buttons, a food pyramid, a totals panel and an
 * energy chart. load reads the rows through PlanStore on qryPlano into the model, refreshes the
 * grid footer, then goes through qryPlanoAfterOpen to AtualizaDados, which runs a separate sums
 * query for the totals and chart and re-expands the grid. Pyramid clicks (InsereGrupo) and grid
 * double clicks (removal after a confirmation) act only while editing_ is set; both reload the
 * plan and then emit planChanged. The selected meal is held in the pyramid panel's "hint"
 * property, which the meal buttons overwrite.
 */
#include "planpage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "common/guard.h"
#include "common/messages.h"
#include "common/readonlycontrol.h"
#include "plans/balloonhint.h"
#include "plans/foodgroups.h"
#include "plans/gridfooter.h"
#include "plans/planchart.h"
#include "plans/pyramid.h"

// store_ and qryPlano_ both run in the host's transaction. model_ is parented to the page, so Qt
// deletes it with the page.
PlanPage::PlanPage(const PlanOwner& owner, db::Transaction& transaction, QWidget* parent)
    : QWidget(parent),
      store_(owner, transaction),
      qryPlano_(transaction),
      model_(new PlanGridModel(this)) {
    setObjectName("pgPlano");
    // buildUi must come before the connects below, because every widget pointer they use is still
    // null until it runs.
    buildUi();

    connect(meals_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { btnCafeClick(b); });
    connect(pnlPiramide_, &PyramidPanel::groupClicked, this,
            guardedSlot([this](int code) { imgBrancoClick(code); }));
    connect(pnlPiramide_, &PyramidPanel::groupContextPopup, this,
            [this](int code, const QPoint& at) { imgBrancoContextPopup(code, at); });
    connect(grdGrade_, &QTreeView::doubleClicked, this,
            guardedSlot([this] { grdGradeDblClick(); }));
    // The print buttons and cboCardapio_ exist only for owners with hasMenuAndPrinting. Both
    // buttons are created together, so testing one of them covers both.
    if (btnImprimePlano_) {
        connect(btnImprimePlano_, &QPushButton::clicked, this, &PlanPage::imprimePlanoClicked);
        connect(btnImprimeCardapio_, &QPushButton::clicked, this,
                &PlanPage::imprimeCardapioClicked);
    }
    // The page starts out not editing: the combo is read-only and the print buttons are enabled.
    setEditing(false);
}

PlanPage::~PlanPage() = default;

void PlanPage::load(qint64 ownerKey) {
    ownerKey_ = ownerKey;
    // The current item's key is taken before setRows replaces the rows, so the same item can be
    // selected again after the reload. It is 0 when the current index is a meal row or there is
    // none, and nothing is reselected unless indexOfKey gives a valid index.
    const PlanRow* current = model_->itemAt(grdGrade_->currentIndex());
    const qint64 currentKey = current ? current->key : 0;
    model_->setRows(store_.readPlan(qryPlano_, ownerKey));
    footer_->setText(model_->footerText());
    qryPlanoAfterOpen();
    const QModelIndex again = model_->indexOfKey(currentKey);
    if (again.isValid()) grdGrade_->setCurrentIndex(again);
}

void PlanPage::setEditing(bool editing) {
    editing_ = editing;
    // The combo is null for owners without menu and printing.
    if (cboCardapio_) setControlReadOnly(cboCardapio_, !editing);
    if (btnImprimePlano_) {
        btnImprimePlano_->setEnabled(!editing);
        btnImprimeCardapio_->setEnabled(!editing);
    }
}

QString PlanPage::selectedMeal() const {
    return pnlPiramide_->property("hint").toString();
}

void PlanPage::pressMealButton(const QString& buttonName) {
    // click() goes through the button group's buttonClicked, so the selected meal changes just as
    // it does for a mouse click. An unknown name presses nothing.
    for (QAbstractButton* b : meals_->buttons())
        if (b->objectName() == buttonName) b->click();
}

QString PlanPage::menuType() const {
    return cboCardapio_ ? cboCardapio_->currentText() : QString();
}

void PlanPage::setMenuType(const QString& menuType) {
    // findText gives -1 for text that is not in the list. That clears the current item, so
    // menuType() then returns an empty string.
    if (cboCardapio_) cboCardapio_->setCurrentIndex(cboCardapio_->findText(menuType));
}

// The shared click handler of the meal buttons: the button's meal label becomes
// the selected meal.
void PlanPage::btnCafeClick(QAbstractButton* button) {
    pnlPiramide_->setProperty("hint", button->property("hint"));
}

void PlanPage::imgBrancoClick(int code) {
    // Outside editing, the click is dropped without any message.
    if (!editing_) return;
    InsereGrupo(code, selectedMeal());
}

void PlanPage::imgBrancoContextPopup(int code, const QPoint& globalPos) {
    const GroupImage* image = pnlPiramide_->image(code);
    Hints_->showAt(globalPos, image->property("helpKeyword").toString(),
                   image->property("hint").toString());
}

void PlanPage::InsereGrupo(int item, const QString& meal) {
    // addPortion either inserts a one-portion item or adds one portion to an existing one. The
    // full reload then keeps the selection and recomputes the totals before planChanged is
    // emitted.
    store_.addPortion(ownerKey_, item, meal);
    load(ownerKey_);
    emit planChanged();
}

void PlanPage::grdGradeDblClick() {
    if (!editing_ || model_->isEmpty()) return;
    const PlanRow* item = model_->itemAt(grdGrade_->currentIndex());
    if (!item) return;  // a meal's row: no item selected
    // The key is copied before the modal confirmation, so the row pointer is not used after the
    // dialog or after the reload.
    const qint64 key = item->key;
    if (!messages().confirm(QStringLiteral("Tem certeza que deseja excluir o item selecionado ?")))
        return;
    // Removes the whole item, whatever its quantity.
    store_.removeItem(key);
    load(ownerKey_);
    emit planChanged();
}

void PlanPage::qryPlanoAfterOpen() {
    AtualizaDados();
}

void PlanPage::AtualizaDados() {
    showTotals(computeTotals(store_.readSums(ownerKey_)));
    expandGrid();
}

void PlanPage::showTotals(const PlanTotals& t) {
    lblTotCar_->setText(t.gramsCarbohydrate);
    lblTotGor_->setText(t.gramsFat);
    lblTotPro_->setText(t.gramsProtein);
    lblCalCar_->setText(t.caloriesCarbohydrate);
    lblCalGor_->setText(t.caloriesFat);
    lblCalPro_->setText(t.caloriesProtein);
    lblPerCar_->setText(t.shareCarbohydrate);
    lblPerGor_->setText(t.shareFat);
    lblPerPro_->setText(t.shareProtein);
    lblFerro_->setText(t.iron);
    Chart1_->setBars(t.bars);
}

void PlanPage::expandGrid() {
    // Only top-level rows (the empty parent index) get their first column spanned across the row.
    for (int r = 0; r < model_->rowCount(); ++r) grdGrade_->setFirstColumnSpanned(r, {}, true);
    grdGrade_->expandAll();
}
