#pragma once

#include <QDialog>
#include <vector>

#include "plans/templatesearch.h"

class PickList;
class QLineEdit;
class QPushButton;
class QTableView;
class TemplateListModel;

namespace db {
class Transaction;
}

// "Seleção de Planos": the plan templates, filtered by group and by a part of the
// name, from which the user chooses one. Reads in the transaction its caller lends
// (which has nothing pending) and writes nothing. The list follows the group and
// the name as they change, from the rows read when it opened; "Localizar Plano"
// reads the database again.
//     TfrmLocalizaPlano frm(transaction, this);
//     execModal(frm);
//     const qint64 code = frm.codigo();  // 0: no choice
class TfrmLocalizaPlano : public QDialog {
    Q_OBJECT
public:
    TfrmLocalizaPlano(db::Transaction& transaction, QWidget* parent = nullptr);
    ~TfrmLocalizaPlano() override;

    // The chosen template's code; 0 when the dialog was left without a choice.
    qint64 codigo() const { return codigo_; }

    void CarregarGrupos();
    void btnLocalizarClick();
    void btnConfirmaConsultaClick();
    void btnCancelaConsultaClick();

    // The rows the grid shows.
    const std::vector<plans::TemplateListRow>& mostrados() const;

private:
    void buildWindow();
    void FormCreate();
    plans::TemplateFilter filtro() const;
    void seguirFiltro();

    db::Transaction& transaction_;
    qint64 codigo_ = 0;
    std::vector<plans::TemplateListRow> lidos_;  // read at opening or by "Localizar Plano"
    PickList* cboGrupo_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    QPushButton* btnLocalizar_ = nullptr;
    QTableView* grdPlanos_ = nullptr;
    TemplateListModel* model_ = nullptr;
    QPushButton* btnConfirmaConsulta_ = nullptr;
    QPushButton* btnCancelaConsulta_ = nullptr;
};
