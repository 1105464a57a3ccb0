/*
 * A fixed-size dialog for picking a plan template. On creation it reads the template list in the
 * transaction and shows it in a table. Changing the group or the name filters the list in memory,
 * while "Localizar Plano" reads it again from the database. lidos_ holds the last full read and
 * model_ holds the rows shown. Confirming stores the chosen row's code in codigo_ and accepts;
 * cancelling sets it to 0 and rejects.
 */
#include "plans/frmlocalizaplano.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/dialogs.h"
#include "common/enterastab.h"
#include "common/guard.h"
#include "common/helpkey.h"
#include "common/inputwidgets.h"
#include "common/uppercase.h"
#include "common/windowplacement.h"
#include "db/transaction.h"
#include "plans/templatelistmodel.h"
#include "plans/templatestore.h"

TfrmLocalizaPlano::TfrmLocalizaPlano(db::Transaction& transaction, QWidget* parent)
    : QDialog(parent), transaction_(transaction) {
    // buildWindow must run first, because keepWindowPlacement keys on the objectName that
    // buildWindow sets.
    buildWindow();
    placement::keepWindowPlacement(this, objectName());
    // The first reads run only after the widgets exist, because FormCreate fills model_ and
    // cboGrupo_.
    guarded([this] { FormCreate(); });
}

TfrmLocalizaPlano::~TfrmLocalizaPlano() = default;

void TfrmLocalizaPlano::buildWindow() {
    setObjectName(QStringLiteral("TfrmLocalizaPlano"));
    installHelpKey(this, objectName());
    setWindowTitle(QStringLiteral("Seleção de Planos"));
    setWindowFlags(kFixedDialogFlags);
    setFixedSize(950, 600);

    cboGrupo_ = new PickList;
    cboGrupo_->setObjectName(QStringLiteral("cboGrupo"));
    cboGrupo_->setMinimumContentsLength(18);
    txtNome_ = new QLineEdit;
    txtNome_->setObjectName(QStringLiteral("txtNome"));
    txtNome_->setMaxLength(plans::kTemplateNameLength);
    forceUpperCase(txtNome_);
    btnLocalizar_ = dialogButton(QStringLiteral("btnLocalizar"), QStringLiteral("Localizar Plano"));

    model_ = new TemplateListModel(this);
    grdPlanos_ = new QTableView;
    grdPlanos_->setObjectName(QStringLiteral("grdPlanos"));
    grdPlanos_->setModel(model_);
    grdPlanos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlanos_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPlanos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlanos_->verticalHeader()->hide();
    // Column 2 takes the spare width, while columns 0, 1 and 3 keep fixed widths.
    grdPlanos_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdPlanos_->setColumnWidth(0, 70);
    grdPlanos_->setColumnWidth(1, 180);
    grdPlanos_->setColumnWidth(3, 70);

    btnConfirmaConsulta_ =
        dialogButton(QStringLiteral("btnConfirmaConsulta"), QStringLiteral("Confirmar"));
    btnCancelaConsulta_ =
        dialogButton(QStringLiteral("btnCancelaConsulta"), QStringLiteral("Cancelar"));

    auto* filters = new QGridLayout;
    auto* grupo = new QLabel(QStringLiteral("Grupo:"));
    grupo->setBuddy(cboGrupo_);
    auto* descricao = new QLabel(QStringLiteral("Descrição:"));
    descricao->setBuddy(txtNome_);
    filters->addWidget(grupo, 0, 0);
    filters->addWidget(descricao, 0, 1);
    filters->addWidget(cboGrupo_, 1, 0);
    filters->addWidget(txtNome_, 1, 1);
    filters->addWidget(btnLocalizar_, 1, 2);
    filters->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnConfirmaConsulta_);
    buttons->addWidget(btnCancelaConsulta_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grdPlanos_, 1);
    layout->addLayout(buttons);

    // Only the search reads the database. The other buttons and the filters work on rows already
    // in memory.
    connect(btnLocalizar_, &QPushButton::clicked, this,
            guardedSlot([this] { btnLocalizarClick(); }));
    connect(btnConfirmaConsulta_, &QPushButton::clicked, this,
            [this] { btnConfirmaConsultaClick(); });
    connect(btnCancelaConsulta_, &QPushButton::clicked, this,
            [this] { btnCancelaConsultaClick(); });
    connect(grdPlanos_, &QTableView::doubleClicked, this, [this] { btnConfirmaConsultaClick(); });
    // Every change of group or name filters lidos_ again in memory, with no query.
    connect(cboGrupo_, &QComboBox::currentTextChanged, this, [this] { seguirFiltro(); });
    connect(txtNome_, &QLineEdit::textChanged, this, [this] { seguirFiltro(); });
    EnterAsTab::install(this);
}

void TfrmLocalizaPlano::FormCreate() {
    // The full list is read once and shown as it is, since the group starts on kAllGroups and the
    // name starts empty.
    lidos_ = plans::searchTemplates(transaction_);
    model_->setRows(lidos_);
    CarregarGrupos();
}

void TfrmLocalizaPlano::CarregarGrupos() {
    QStringList groups = plans::TemplateStore(transaction_).groups();
    groups.prepend(plans::kAllGroups);
    // Signals are blocked while the items and index 0 are set, so filling the combo does not
    // trigger seguirFiltro.
    const QSignalBlocker quiet(cboGrupo_);
    cboGrupo_->setItems(groups);
    cboGrupo_->setCurrentIndex(0);
}

plans::TemplateFilter TfrmLocalizaPlano::filtro() const {
    return {cboGrupo_->currentText(), txtNome_->text()};
}

const std::vector<plans::TemplateListRow>& TfrmLocalizaPlano::mostrados() const {
    return model_->rows();
}

void TfrmLocalizaPlano::seguirFiltro() {
    model_->setRows(plans::filterTemplates(lidos_, filtro()));
    // Selecting row 0 gives the confirm button a current row. An empty result leaves nothing
    // selected.
    if (model_->rowCount() > 0) grdPlanos_->selectRow(0);
}

void TfrmLocalizaPlano::btnLocalizarClick() {
    // Two queries: lidos_ is refreshed without a filter so later filter changes work on new data,
    // while the rows shown come from a search filtered in the database.
    lidos_ = plans::searchTemplates(transaction_);
    model_->setRows(plans::searchTemplates(transaction_, filtro()));
    if (model_->rowCount() > 0) grdPlanos_->selectRow(0);
    grdPlanos_->setFocus();
}

void TfrmLocalizaPlano::btnConfirmaConsultaClick() {
    const QModelIndex current = grdPlanos_->currentIndex();
    const auto& rows = model_->rows();
    if (!rows.empty()) {
        // With no valid current index the first row is taken. With no rows, codigo_ keeps the
        // value it had and the dialog still accepts.
        const int row = current.isValid() ? current.row() : 0;
        codigo_ = rows[std::size_t(row)].code;
    }
    accept();
}

void TfrmLocalizaPlano::btnCancelaConsultaClick() {
    // Cancelling always leaves codigo_ at 0, whatever was shown or selected.
    codigo_ = 0;
    reject();
}
