#pragma once

#include <QDialog>

#include "common/appcontext.h"
#include "db/query.h"
#include "db/transaction.h"

class DateEdit;
class PickList;
class QPushButton;

// "Pesquisas de Consultas / Financeiro": the appointments and the payments of a
// period, each printed through the report preview. It only reads, in a read-only
// transaction of its own that ends after each search, so every search sees what
// other stations have committed and an open window holds nothing back.
class TfrmPesquisas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesquisas(AppContext& context, QWidget* parent = nullptr);

    void btnImprimeConsultaClick();
    void btnImprimeFinanceiroClick();
    void btnSairClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    // The period of two edits, or an invalid pair after its message and focus.
    bool readPeriod(DateEdit* initial, DateEdit* final, QDate& from, QDate& to);

    db::Transaction transaction_;
    db::Query qryConsulta_;
    db::Query qryFinanceiro_;
    DateEdit* txtConsultaI_ = nullptr;
    DateEdit* txtConsultaF_ = nullptr;
    DateEdit* txtFinanceiroI_ = nullptr;
    DateEdit* txtFinanceiroF_ = nullptr;
    PickList* txtForma_ = nullptr;
    QPushButton* btnImprimeConsulta_ = nullptr;
    QPushButton* btnImprimeFinanceiro_ = nullptr;
    QPushButton* btnSair_ = nullptr;
};
