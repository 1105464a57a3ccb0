#pragma once

#include <QWidget>
#include <memory>

#include "db/query.h"
#include "plans/plangridmodel.h"
#include "plans/planstore.h"

class BalloonHint;
class GridFooter;
class PlanChart;
class PyramidPanel;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace db {
class Transaction;
}

// The page "Plano de Alimentação": the plan items of one owner (a consultation
// on the patient window, a template on the configuration window) with the meal
// buttons, the food pyramid, the plan grid, the totals panel and the energy
// chart. The host lends its transaction (every statement runs in it, nothing is
// committed here), says which owner is shown (load) and whether it is editing
// (setEditing). Clicks on the pyramid and double clicks on the grid change the
// plan only while editing; outside it they are ignored without a message.
class PlanPage : public QWidget {
    Q_OBJECT
public:
    PlanPage(const PlanOwner& owner, db::Transaction& transaction, QWidget* parent = nullptr);
    ~PlanPage() override;

    // Shows the plan of `ownerKey` (0: none): reopens qryPlano and recomputes the
    // totals. Throws db::Error.
    void load(qint64 ownerKey);
    qint64 ownerKey() const { return ownerKey_; }

    // The host's editing state: clicks and double clicks act only while editing;
    // cboCardapio is editable only while editing; the print buttons are enabled
    // only outside it.
    void setEditing(bool editing);
    bool isEditing() const { return editing_; }

    // The selected meal label (kept in the pyramid panel's "hint"), initially
    // "01 - CAFÉ DA MANHÃ"; it survives load().
    QString selectedMeal() const;
    // Presses a meal button (btnCafe...) as a click does: it goes down and its
    // meal becomes the selected one.
    void pressMealButton(const QString& buttonName);

    // The plan as last read (the rows of qryPlano), for printing and for the
    // template menu.
    const PlanGridModel& plan() const { return *model_; }
    db::Query& qryPlano() { return qryPlano_; }
    QTreeView* grdGrade() const { return grdGrade_; }
    QComboBox* cboCardapio() const { return cboCardapio_; }
    QPushButton* btnImprimePlano() const { return btnImprimePlano_; }
    QPushButton* btnImprimeCardapio() const { return btnImprimeCardapio_; }
    BalloonHint* balloon() const { return Hints_; }

    // The menu type shown in cboCardapio (empty when none of the six).
    QString menuType() const;
    void setMenuType(const QString& menuType);

    // Adds one portion of `item` (a group code) to `meal` of the owner shown and
    // reloads. Throws db::Error.
    void InsereGrupo(int item, const QString& meal);
    // Recomputes the totals panel and the chart from the database. Throws
    // db::Error.
    void AtualizaDados();

signals:
    void imprimePlanoClicked();
    void imprimeCardapioClicked();
    // After every change this page made to the plan.
    void planChanged();

private:
    void buildUi();
    QWidget* buildGridSide();
    QWidget* buildPyramidSide();
    QWidget* buildTotalsPanel();

    void btnCafeClick(QAbstractButton* button);
    void imgBrancoClick(int code);
    void imgBrancoContextPopup(int code, const QPoint& globalPos);
    void grdGradeDblClick();
    void qryPlanoAfterOpen();
    void expandGrid();
    void showTotals(const PlanTotals& totals);

    PlanStore store_;
    db::Query qryPlano_;
    qint64 ownerKey_ = 0;
    bool editing_ = false;

    PlanGridModel* model_;
    QTreeView* grdGrade_ = nullptr;
    GridFooter* footer_ = nullptr;
    QButtonGroup* meals_ = nullptr;
    PyramidPanel* pnlPiramide_ = nullptr;
    BalloonHint* Hints_ = nullptr;
    PlanChart* Chart1_ = nullptr;
    QComboBox* cboCardapio_ = nullptr;
    QPushButton* btnImprimePlano_ = nullptr;
    QPushButton* btnImprimeCardapio_ = nullptr;
    QLabel *lblTotCar_ = nullptr, *lblTotGor_ = nullptr, *lblTotPro_ = nullptr;
    QLabel *lblCalCar_ = nullptr, *lblCalGor_ = nullptr, *lblCalPro_ = nullptr;
    QLabel *lblPerCar_ = nullptr, *lblPerGor_ = nullptr, *lblPerPro_ = nullptr;
    QLabel* lblFerro_ = nullptr;
};
