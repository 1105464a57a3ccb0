// The controls of the plan page and their places; behaviour is in planpage.cpp.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/readonlycontrol.h"
#include "plans/balloonhint.h"
#include "plans/gridfooter.h"
#include "plans/meals.h"
#include "plans/planchart.h"
#include "plans/planpage.h"
#include "plans/plantotals.h"
#include "plans/pyramid.h"

namespace {

// Right-aligned value label named for lookup by objectName. It shows blankTotal() ("0,00") until
// showTotals first writes to it.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(blankTotal(), parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

void PlanPage::buildUi() {
    // The grid side takes stretch 3 and the pyramid side stretch 2, roughly 60/40 of the width.
    // Hints_ is parented to the page and not placed in the layout.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(buildGridSide(), 3);
    row->addWidget(buildPyramidSide(), 2);
    Hints_ = new BalloonHint(this);
}

QWidget* PlanPage::buildGridSide() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    // Without hasMenuAndPrinting, cboCardapio_ and both print buttons stay null, and planpage.cpp
    // tests them before every use.
    if (store_.owner().hasMenuAndPrinting) {
        auto* bar = new QHBoxLayout;
        auto* caption = new QLabel(QStringLiteral("CARDÁPIO:"), side);
        cboCardapio_ = new QComboBox(side);
        cboCardapio_->setObjectName("cboCardapio");
        cboCardapio_->setEditable(false);  // drop-down list only
        cboCardapio_->addItems(menuTypes());
        cboCardapio_->setMinimumContentsLength(16);
        caption->setBuddy(cboCardapio_);
        btnImprimePlano_ = new QPushButton(QStringLiteral("Imprimir Plano"), side);
        btnImprimePlano_->setObjectName("btnImprimePlano");
        btnImprimeCardapio_ = new QPushButton(QStringLiteral("Imprimir Cardápio"), side);
        btnImprimeCardapio_->setObjectName("btnImprimeCardapio");
        bar->addWidget(caption);
        bar->addWidget(cboCardapio_);
        bar->addStretch(1);
        bar->addWidget(btnImprimePlano_);
        bar->addWidget(btnImprimeCardapio_);
        column->addLayout(bar);
    }

    grdGrade_ = new QTreeView(side);
    grdGrade_->setObjectName("grdGrade");
    grdGrade_->setModel(model_);
    grdGrade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGrade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGrade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGrade_->setAllColumnsShowFocus(true);
    // Turned off so a double click on a meal row does not collapse it; double clicks are used only
    // for removing items.
    grdGrade_->setExpandsOnDoubleClick(false);
    grdGrade_->setUniformRowHeights(true);
    // Hides every column whose index lies from Carboidratos to Ferro inclusive. The nutrients stay
    // in the model and are hidden only in the view.
    for (int c = PlanGridModel::Carboidratos; c <= PlanGridModel::Ferro; ++c)
        grdGrade_->setColumnHidden(c, true);
    // With the last section not stretching, only the Item column absorbs extra width, and the
    // other three keep fixed widths.
    grdGrade_->header()->setStretchLastSection(false);
    grdGrade_->header()->setSectionResizeMode(PlanGridModel::Item, QHeaderView::Stretch);
    grdGrade_->setColumnWidth(PlanGridModel::Quantidade, 70);
    grdGrade_->setColumnWidth(PlanGridModel::Unidade, 110);
    grdGrade_->setColumnWidth(PlanGridModel::Calorias, 80);
    column->addWidget(grdGrade_, 1);

    // The footer sits under the grid, aligned to the Calorias column. Its text comes from
    // footerText() and is refreshed by every load().
    footer_ = new GridFooter(grdGrade_, PlanGridModel::Calorias, side);
    footer_->setObjectName("grdGradeRodape");
    footer_->setText(model_->footerText());
    column->addWidget(footer_);

    // The meal buttons: the main meals in the first row, each extra under its meal.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    meals_ = new QButtonGroup(this);
    // Exclusive, so exactly one meal button stays down once one has been checked.
    meals_->setExclusive(true);
    for (const Meal& m : meals()) {
        auto* b = new QToolButton(side);
        b->setObjectName(m.buttonName);
        b->setText(m.caption);
        b->setProperty("hint", m.label);
        b->setCheckable(true);
        // Only the button whose label equals firstMealLabel() starts down, matching the pyramid
        // panel's initial "hint" set below.
        b->setChecked(m.label == firstMealLabel());
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        meals_->addButton(b);
        // Each meal chooses its own grid cell, so extras can sit under their main meal.
        buttons->addWidget(b, m.row, m.column);
    }
    column->addLayout(buttons);
    return side;
}

QWidget* PlanPage::buildPyramidSide() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    pnlPiramide_ = new PyramidPanel(side);
    // The panel's "hint" is the selected meal. It starts at the same label as the button pressed
    // above, so the two agree before any click.
    pnlPiramide_->setProperty("hint", firstMealLabel());
    column->addWidget(pnlPiramide_, 3);

    auto* hint = new QLabel(QStringLiteral("Clique com o botão de Atalho do mouse sobre\n"
                                           "o Gupo para visualizar as suas propriedades"),
                            side);
    hint->setObjectName("lblDica");
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);

    // Creates the ten labels that showTotals writes; they must exist before the first load().
    column->addWidget(buildTotalsPanel());

    Chart1_ = new PlanChart(side);
    Chart1_->setMinimumHeight(150);
    column->addWidget(Chart1_, 2);
    return side;
}

QWidget* PlanPage::buildTotalsPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName("pnlTotais");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(2);
    // The headings fill columns 1 to 3, one per nutrient; column 0 holds the row captions.
    const char* headings[] = {"Carboidratos", "Gorduras", "Proteinas"};
    for (int c = 0; c < 3; ++c) {
        auto* h = new QLabel(QLatin1String(headings[c]), panel);
        QFont bold = h->font();
        bold.setBold(true);
        h->setFont(bold);
        h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(h, 0, c + 1);
    }
    lblTotCar_ = valueLabel("lblTotCar", panel);
    lblTotGor_ = valueLabel("lblTotGor", panel);
    lblTotPro_ = valueLabel("lblTotPro", panel);
    lblCalCar_ = valueLabel("lblCalCar", panel);
    lblCalGor_ = valueLabel("lblCalGor", panel);
    lblCalPro_ = valueLabel("lblCalPro", panel);
    lblPerCar_ = valueLabel("lblPerCar", panel);
    lblPerGor_ = valueLabel("lblPerGor", panel);
    lblPerPro_ = valueLabel("lblPerPro", panel);
    lblFerro_ = valueLabel("lblFerro", panel);
    // Rows 1 to 3 hold grams, calories and shares in turn, and each column is one nutrient.
    QLabel* const rows[3][3] = {{lblTotCar_, lblTotGor_, lblTotPro_},
                                {lblCalCar_, lblCalGor_, lblCalPro_},
                                {lblPerCar_, lblPerGor_, lblPerPro_}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid->addWidget(rows[r][c], r + 1, c + 1);
    grid->addWidget(new QLabel(QStringLiteral("Calorias:"), panel), 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Ferro:"), panel), 4, 0);
    // Iron has a single value, in row 4 under the carbohydrate column.
    grid->addWidget(lblFerro_, 4, 1);
    // The three value columns share extra width equally, while column 0 keeps its caption width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}
