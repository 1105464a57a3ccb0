/*
 * A patient record window that shows one patient and creates, edits, deletes and changes the
 * photo. All database work runs in Transacao_. Reads made while browsing are committed at once by
 * endBrowseRead, so an idle window holds nothing. An edit keeps the transaction, with its row lock
 * and provisional row, open until Confirmar commits or Cancelar rolls back. The window's state is
 * read from its buttons: a visible Confirmar means a profile edit, a visible consultation confirm
 * means a consultation edit, and an enabled Sair means the window may close. Field exit checks and
 * special keys arrive through eventFilter.
 */
#include "frmpaciente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "common/dberrors.h"
#include "common/enterastab.h"
#include "common/filedialogs.h"
#include "common/guard.h"
#include "common/inputwidgets.h"
#include "common/messages.h"
#include "common/ptbr.h"
#include "common/readonlycontrol.h"
#include "common/sonumero.h"
#include "common/uppercase.h"
#include "common/windowplacement.h"
#include "db/connection.h"
#include "db/editlock.h"
#include "db/error.h"
#include "patients/mobileedit.h"
#include "patients/patientstore.h"
#include "patients/profilerules.h"

namespace {

// OnExit: the focus moved to another control of the window (not to another
// window or a popup).
bool isExit(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

// The widget taking the focus is one of `targets` (during a focus change Qt
// already reports the new focus widget).
bool focusGoesTo(std::initializer_list<const QWidget*> targets) {
    const QWidget* next = QApplication::focusWidget();
    for (const QWidget* t : targets)
        if (next == t) return true;
    return false;
}

}  // namespace

TfrmPaciente::TfrmPaciente(AppContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      Transacao_(*context.connection),
      ciclo_(Transacao_) {
    // The build steps create every widget that the calls below format, connect and filter, so they
    // must come first.
    buildWindow();
    buildConsultationArea();
    buildTemplateMenu();
    buildChartArea();
    forceUpperCase(txtNome_);
    forceUpperCase(txtEndereco_);
    forceUpperCase(txtBairro_);
    forceUpperCase(txtConvenio_);
    forceLowerCase(txtEmail_);
    connectHandlers();
    connectConsultationHandlers();
    connectReferenceButtons();
    connectChartHandlers();
    EnterAsTab::install(this);
    txtFoto_->clearImage();
    // The window opens in browse mode, with both areas read-only and the code edit tagged for
    // Enter.
    MudaEstadoCamposPacientes(true);
    MudaEstadoCamposConsulta(true);
    setCodeEnterMarker(true);
    placement::keepWindowPlacement(this, QStringLiteral("TfrmPaciente"));
}

TfrmPaciente::~TfrmPaciente() {
    // Anything left uncommitted, such as a provisional row or an edit's lock, is dropped with the
    // window.
    Transacao_.forceRollback();
}

void TfrmPaciente::connectHandlers() {
    connect(btnConfirmar_, &QPushButton::clicked, this,
            guardedSlot([this] { btnConfirmarClick(); }));
    connect(btnCancelar_, &QPushButton::clicked, this, guardedSlot([this] { btnCancelarClick(); }));
    connect(btnEditar_, &QPushButton::clicked, this, guardedSlot([this] { btnEditarClick(); }));
    connect(btnExcluir_, &QPushButton::clicked, this, guardedSlot([this] { btnExcluirClick(); }));
    connect(btnAdicionaFoto_, &QPushButton::clicked, this,
            guardedSlot([this] { btnAdicionaFotoClick(); }));
    connect(btnRemoveFoto_, &QPushButton::clicked, this,
            guardedSlot([this] { btnRemoveFotoClick(); }));
    connect(btnSair_, &QPushButton::clicked, this, guardedSlot([this] { btnSairClick(); }));
    connect(cboSexo_, &QComboBox::currentTextChanged, this,
            guardedSlot([this](const QString& sex) { emit sexoAlterado(sex); }));
    // eventFilter handles only these seven widgets, so a new exit check or key handler needs its
    // widget added here.
    for (QWidget* w : {static_cast<QWidget*>(txtCodigo_), static_cast<QWidget*>(txtPesoP_),
                       static_cast<QWidget*>(txtValor_), static_cast<QWidget*>(txtNascimento_),
                       static_cast<QWidget*>(txtObs_), static_cast<QWidget*>(txtAndamento_),
                       static_cast<QWidget*>(txtCidade_)})
        w->installEventFilter(this);
}

bool TfrmPaciente::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        bool handled = false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtAndamento_) txtAndamentoKeyDown(key, &handled);
        if (watched == txtObs_) txtObsKeyDown(key, &handled);
        if (watched == txtCidade_) txtCidadeKeyDown(key, &handled);
        // Returning true swallows the key, so the edit never sees it.
        return handled;
    }
    // Leaving a field for "Cancelar" or "Confirmar" runs no exit check: a box
    // shown there would swallow the click (Cancelar always leaves; Confirmar
    // checks everything itself).
    if (isExit(event) && !leaving_ && !focusGoesTo({btnCancelar_, btnConfirmar_})) {
        leaving_ = true;
        // The code check runs on leaving the code, planned weight or price edit, unless the
        // planned weight was just refused.
        const bool refused = watched == txtPesoP_ && txtPesoPExit();
        if (!refused && (watched == txtCodigo_ || watched == txtPesoP_ || watched == txtValor_))
            guarded([this] { txtCodigoExit(); });
        // The price is read and formatted again on leaving, so any accepted typing is shown in the
        // stored format.
        if (watched == txtValor_) txtValor_->setText(patients::formatPrice(valor()));
        if (watched == txtNascimento_) guarded([this] { txtNascimentoExit(); });
        leaving_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void TfrmPaciente::SelecionarPaciente(int code) {
    const std::optional<patients::Profile> profile = patients::loadPatient(Transacao_, code);
    // The image is cleared before either branch, so a previous patient's photo never stays on
    // screen.
    txtFoto_->clearImage();
    if (profile) {
        codigoPaciente_ = code;
        showProfile(*profile);
    } else {
        codigoPaciente_ = 0;
        // A code with no row clears the window and sets codigoPaciente_ to 0. The signal below is
        // still sent, with 0.
        LimparPaciente();
    }
    emit pacienteSelecionado(codigoPaciente_);
    endBrowseRead();
}

void TfrmPaciente::endBrowseRead() {
    // The commit runs only while nothing is being edited. During an edit, a commit would end the
    // transaction that holds the edit's lock and its pending rows.
    if (!editandoPerfil() && !editandoConsulta()) Transacao_.commit();
}

// On RowDeleted the window is reset and reloaded, then the exception is passed on, so the caller's
// steps after the locked step do not run.
void TfrmPaciente::underLock(const std::function<void()>& step) {
    try {
        step();
    } catch (const db::RowDeleted&) {
        reloadAfterDeletion();
        throw;
    }
}

void TfrmPaciente::reloadAfterDeletion() {
    // The failed edit is rolled back first. Reloading the same code then finds no row, clears the
    // window and sets the code to 0.
    Transacao_.forceRollback();
    MudaEstadoCamposPacientes(true);
    MudaEstadoCamposConsulta(true);
    setCodeEnterMarker(true);
    SelecionarPaciente(codigoPaciente_);
}

void TfrmPaciente::showProfile(const patients::Profile& p) {
    foto_ = p.photo;
    txtFoto_->setJpeg(foto_);
    txtCodigo_->setText(p.code);
    txtInclusao_->setStoredText(p.inclusion);
    txtNome_->setText(p.name);
    txtNascimento_->setStoredText(p.birthDate);
    txtIdade_->setText(p.age);
    cboCor_->setValue(p.colour);
    cboSexo_->setValue(p.sex);
    QString remarks = p.remarks;
    // Stored remarks may use CRLF; the plain-text edit is given LF line ends.
    txtObs_->setPlainText(remarks.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    txtPesoP_->setText(p.plannedWeight);
    txtEndereco_->setText(p.address);
    txtCidade_->setValue(p.city);
    cboUF_->setValue(p.state);
    txtBairro_->setText(p.district);
    txtCEP_->setStoredText(p.postalCode);
    txtFone1_->setStoredText(p.phone1);
    txtFone2_->setStoredText(p.phone2);
    txtCelular_->setStoredText(p.mobile);
    txtEmail_->setText(p.email);
    txtConvenio_->setText(p.healthPlan);
    txtValor_->setText(patients::formatPrice(p.price));
    QString notes = p.notes;
    txtAndamento_->setPlainText(notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Keeps the notes as shown on loading.
    andamentoLido_ = txtAndamento_->toPlainText();
}

void TfrmPaciente::LimparPaciente() {
    for (QLineEdit* e : {txtCodigo_, txtNome_, txtIdade_, txtPesoP_, txtEndereco_, txtBairro_,
                         txtEmail_, txtConvenio_})
        e->clear();
    for (MaskedEdit* e : {txtInclusao_, txtNascimento_, txtCEP_, txtFone1_, txtFone2_})
        e->setStoredText(QString());
    txtCelular_->setStoredText(QString());
    for (PickList* p : {cboCor_, cboSexo_, txtCidade_, cboUF_}) p->setValue(QString());
    txtObs_->clear();
    txtAndamento_->clear();
    andamentoLido_.clear();
    foto_.clear();
    txtFoto_->clearImage();
    // An empty window shows a formatted zero price rather than a blank one.
    txtValor_->setText(patients::formatPrice(0));
}

patients::Profile TfrmPaciente::profileFromControls() const {
    patients::Profile p;
    p.code = txtCodigo_->text();
    p.inclusion = txtInclusao_->storedText();
    p.name = txtNome_->text();
    p.birthDate = txtNascimento_->storedText();
    p.sex = cboSexo_->currentText();
    p.colour = cboCor_->currentText();
    // Texts go back with the LF line ends of the edits, and the price is parsed from its text by
    // valor().
    p.remarks = txtObs_->toPlainText();
    p.address = txtEndereco_->text();
    p.city = txtCidade_->currentText();
    p.state = cboUF_->currentText();
    p.district = txtBairro_->text();
    p.postalCode = txtCEP_->storedText();
    p.phone1 = txtFone1_->storedText();
    p.phone2 = txtFone2_->storedText();
    p.mobile = txtCelular_->storedText();
    p.email = txtEmail_->text();
    p.plannedWeight = txtPesoP_->text();
    p.notes = txtAndamento_->toPlainText();
    p.healthPlan = txtConvenio_->text();
    p.price = valor();
    // The photo comes from foto_, the JPEG bytes, not from the image widget.
    p.photo = foto_;
    return p;
}

QComboBox* TfrmPaciente::cboSexo() const {
    return cboSexo_;
}
QComboBox* TfrmPaciente::cboCor() const {
    return cboCor_;
}
double TfrmPaciente::valor() const {
    return patients::readPrice(txtValor_->text());
}

// ---------------------------------------------------------------- states

bool TfrmPaciente::editandoPerfil() const {
    // isHidden is used rather than isVisible, so the state reads correctly even before the window
    // is shown.
    return !btnConfirmar_->isHidden();
}
bool TfrmPaciente::editandoConsulta() const {
    return !btnConfirmaConsulta_->isHidden();
}
bool TfrmPaciente::podeFechar() const {
    // Sair is disabled for as long as the profile is being edited.
    return btnSair_->isEnabled();
}

void TfrmPaciente::MudaEstadoCamposPacientes(bool readOnly) {
    for (QWidget* control : profileControls_) setControlReadOnly(control, readOnly);
    btnEditar_->setVisible(readOnly);
    btnExcluir_->setVisible(readOnly);
    btnConfirmar_->setVisible(!readOnly);
    btnCancelar_->setVisible(!readOnly);
    btnAdicionaFoto_->setEnabled(!readOnly);
    btnRemoveFoto_->setEnabled(!readOnly);
    // During a profile edit, Sair and every consultation button are disabled, so no consultation
    // work starts and the window cannot close until Confirmar or Cancelar.
    for (QPushButton* b : {btnMostraTudoE_, btnAlterarConsulta_, btnConfirmaConsulta_,
                           btnCancelaConsulta_, btnSair_, btnExcluirConsulta_, btnNovaConsulta_})
        b->setEnabled(readOnly);
}

void TfrmPaciente::focusGeneral(QWidget* control) {
    // The General tab is shown first, so the control is on a visible page when it takes the focus.
    JvPageControl1_->setCurrentWidget(tabDadosGerais_);
    control->setFocus();
}

void TfrmPaciente::setCodeEnterMarker(bool on) {
    txtCodigo_->setProperty("tag", on ? EnterAsTab::kPressOnEnter : 0);
}

// ---------------------------------------------------------------- commands

bool TfrmPaciente::InserirPaciente() {
    // Only a new patient gets an editable code and inclusion date. Confirmar and Cancelar later
    // use the code edit's read-only flag to tell a new patient from an existing one.
    setControlReadOnly(txtCodigo_, false);
    setControlReadOnly(txtInclusao_, false);
    setCodeEnterMarker(false);
    try {
        // The allocated code is kept apart from the code edit, so Confirmar writes to the
        // provisional row and Cancelar reloads it, whatever the user types.
        codigoAlocado_ = patients::nextPatientCode(Transacao_);
        patients::insertProvisionalPatient(Transacao_, codigoAlocado_);
        SelecionarPaciente(codigoAlocado_);
        return true;
    } catch (const db::Error& e) {
        // On failure the error is shown and the transaction rolled back, and the false result
        // tells the caller the insert did not happen.
        messages().error(dbErrorText(e));
        Transacao_.forceRollback();
        return false;
    }
}

void TfrmPaciente::txtCodigoExit() {
    // The check runs only while creating, since only then is the code editable, and only for a
    // typed code.
    if (txtCodigo_->isReadOnly() || !editandoPerfil() || txtCodigo_->text().trimmed().isEmpty())
        return;
    codeInUseWarning(true);
}

bool TfrmPaciente::codeInUseWarning(bool onExit) {
    // A text that is not a whole number is no patient's code.
    const std::optional<int> code = patients::codeFromText(txtCodigo_->text());
    if (!code) return false;
    const std::optional<QString> other = patients::codeUsedBy(Transacao_, *code, txtNome_->text());
    if (!other) return false;
    messages().information(
        QStringLiteral("O código informado já esta sendo utilizado pelo paciente ") + *other +
        QStringLiteral("."));
    // On leaving a field the focus is still moving, so it is sent back later. From Confirmar it is
    // sent back at once.
    if (onExit)
        focusGeneralLater(txtCodigo_);
    else
        focusGeneral(txtCodigo_);
    return true;
}

// On leaving a field the focus is moving (perhaps with a page of the small page
// control): it returns once that move is over.
void TfrmPaciente::focusGeneralLater(QWidget* control) {
    // singleShot(0) runs once the current focus change is done. Tying it to control drops the call
    // if that widget is destroyed first.
    QTimer::singleShot(0, control, [this, control] { focusGeneral(control); });
}

// A whole-number field holding anything else is refused on leaving it; the text
// stays for the user to mend.
bool TfrmPaciente::txtPesoPExit() {
    if (!editandoPerfil()) return false;
    const std::optional<QString> message = patients::checkPlannedWeight(txtPesoP_->text());
    if (!message) return false;
    messages().information(*message);
    focusGeneralLater(txtPesoP_);
    return true;
}

void TfrmPaciente::txtNascimentoExit() {
    if (!editandoPerfil()) return;
    // A date still being typed (or no calendar date) has no age; "Confirmar"
    // names it.
    if (!ptbr::parseDate(txtNascimento_->storedText()).isValid()) return;
    // The age is recomputed only from a complete, valid birth date.
    txtIdade_->setText(patients::ageOn(Transacao_, txtNascimento_->storedText()));
}

QWidget* TfrmPaciente::controlOf(patients::ProfileField field) const {
    switch (field) {
        case patients::ProfileField::Code:
            return txtCodigo_;
        case patients::ProfileField::Name:
            return txtNome_;
        case patients::ProfileField::BirthDate:
            return txtNascimento_;
        case patients::ProfileField::Colour:
            return cboCor_;
        case patients::ProfileField::Inclusion:
            return txtInclusao_;
        case patients::ProfileField::PlannedWeight:
            return txtPesoP_;
    }
    // Reached only for a value outside the enum; the code edit is the fallback.
    return txtCodigo_;
}

void TfrmPaciente::btnConfirmarClick() {
    // Checks run in a fixed order: required fields, typed formats, storable text, then the code's
    // owner. Only the first failure is shown, with the focus on its control.
    std::optional<patients::ProfileFailure> failure = patients::checkProfile(
        txtCodigo_->text(), txtNome_->text(), txtNascimento_->storedText(), cboCor_->currentText());
    if (!failure)
        failure = patients::checkTypedInput(txtCodigo_->text(), txtInclusao_->storedText(),
                                            txtNascimento_->storedText(), txtPesoP_->text());
    if (failure) {
        messages().information(failure->message);
        focusGeneral(controlOf(failure->field));
        return;
    }
    if (refusesUnstorableProfileText()) return;
    // A code that another patient holds cannot be saved: say so instead of the
    // database's refusal (the check on leaving the code is skipped when the
    // focus went straight to this button).
    if (!txtCodigo_->isReadOnly() && codeInUseWarning(false)) return;
    // Example: allocated 120 and typed 125. The row with key 120 is written with the profile's
    // code 125, then the window reloads patient 125.
    const int key = txtCodigo_->isReadOnly() ? codigoPaciente_ : codigoAlocado_;
    underLock([&] { AtualizarPaciente(key); });
    // Reached only when the save did not throw, so a failed save leaves the window in edit mode,
    // or reloaded after a deletion.
    MudaEstadoCamposPacientes(true);
    endBrowseRead();
    focusGeneral(txtCodigo_);
    txtCodigo_->selectAll();
    setCodeEnterMarker(true);
}

void TfrmPaciente::AtualizarPaciente(int key) {
    // The blank image's JPEG is stored in place of an empty photo, so the saved row always holds
    // an image.
    if (foto_.isEmpty()) {  // no photo is stored as the blank image
        txtFoto_->clearImage();
        foto_ = txtFoto_->toJpeg();
    }
    patients::updatePatient(Transacao_, key, profileFromControls());
    // The commit comes before the reload, so the reload's own commit finds nothing pending.
    Transacao_.commit();
    // A code edit that is not a number falls back to the key just written.
    SelecionarPaciente(patients::codeFromText(txtCodigo_->text()).value_or(key));
}

void TfrmPaciente::btnCancelarClick() {
    // This is read before the state change below makes the code edit read-only again, which would
    // make every cancel look like an existing patient.
    const bool creating = !txtCodigo_->isReadOnly();
    Transacao_.rollback();
    MudaEstadoCamposPacientes(true);
    // A new patient is reloaded by the code it was given, which no longer exists
    // once rolled back, whatever the user typed in the code edit meanwhile.
    if (creating)
        SelecionarPaciente(codigoAlocado_);
    else if (!txtCodigo_->text().trimmed().isEmpty())
        SelecionarPaciente(patients::codeFromText(txtCodigo_->text()).value_or(0));
    focusGeneral(txtCodigo_);
    txtCodigo_->selectAll();
    setCodeEnterMarker(true);
    // The window closes when no patient is left shown, such as after cancelling a new patient,
    // whose rolled-back row no longer loads.
    if (txtCodigo_->text().trimmed().isEmpty()) close();
}

// Editing starts by locking the row and showing it as now stored, so that the
// save, which writes the whole row, never undoes another station's change.
void TfrmPaciente::btnEditarClick() {
    underLock([this] {
        // If the row was deleted meanwhile, underLock reloads the window and the edit never
        // starts.
        const patients::Profile current = patients::lockPatient(Transacao_, codigoPaciente_);
        txtFoto_->clearImage();
        showProfile(current);
    });
    MudaEstadoCamposPacientes(false);
    setControlReadOnly(txtCodigo_, true);
    setControlReadOnly(txtInclusao_, true);
    focusGeneral(txtNome_);
}

void TfrmPaciente::btnExcluirClick() {
    const std::optional<int> code = patients::codeFromText(txtCodigo_->text());
    // The patient is reloaded first, so the consultation check and the delete act on the row as
    // now stored. A deleted or empty code leaves the code blank and stops here.
    SelecionarPaciente(code.value_or(0));
    if (txtCodigo_->text().trimmed().isEmpty()) return;
    if (patients::hasConsultation(Transacao_, codigoPaciente_)) {
        messages().information(
            QStringLiteral("Impossível excluir um Paciente com alguma consulta Cadastrada."));
        return;
    }
    if (!messages().confirm(QStringLiteral("Tem Certeza que Deseja Excluir esse Paciente Atual?")))
        return;
    underLock([this] { patients::deletePatient(Transacao_, codigoPaciente_); });
    // The window is cleared and the delete committed before it closes; codigoPaciente_ is zeroed
    // to match.
    LimparPaciente();
    Transacao_.commit();
    codigoPaciente_ = 0;
    close();
}

void TfrmPaciente::btnAdicionaFotoClick() {
    if (!editandoPerfil()) return;
    const QString file =
        fileDialogs().openFileName(this, QStringLiteral("Foto do Paciente"),
                                   QStringLiteral("JPEG Bitmap (JPG;JPEG) (*.jpg *.jpeg)"));
    if (file.isEmpty()) return;
    QImageReader reader(file);
    // The format is read from the file's content, so a non-JPEG file named .jpg is refused as
    // well.
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (reader.format() != "jpeg" || !reader.read(&image)) {
        messages().information(
            QStringLiteral("Não foi possível abrir o arquivo escolhido como foto: ele não é uma "
                           "imagem JPEG válida."));
        return;
    }
    // The image is stored re-encoded by encodePhoto, not as the file's own bytes.
    foto_ = patients::encodePhoto(image);
    txtFoto_->setJpeg(foto_);
}

void TfrmPaciente::btnRemoveFotoClick() {
    if (!editandoPerfil()) return;
    txtFoto_->clearImage();
    // Removing stores the blank image's JPEG, the same value a save gives a missing photo.
    foto_ = txtFoto_->toJpeg();
}

void TfrmPaciente::btnSairClick() {
    close();
}

// ---------------------------------------------------------------- keys

void TfrmPaciente::txtAndamentoKeyDown(QKeyEvent* key, bool* handled) {
    if (key->key() != Qt::Key_F5 || txtAndamento_->isReadOnly()) return;
    // F5 appends the separator lines dated with the server's date and leaves the cursor at the
    // end, ready for the new entry.
    for (const QString& line : patients::progressSeparator(context_.serverDate.date()))
        txtAndamento_->appendPlainText(line);
    txtAndamento_->moveCursor(QTextCursor::End);
    *handled = true;
}

void TfrmPaciente::txtObsKeyDown(QKeyEvent* key, bool* handled) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return;
    // Only Ctrl+Enter, from either Enter key, moves to the address, and only while editing. A
    // plain Enter is left to the edit.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || !editandoPerfil())
        return;
    JvPageControl1_->setCurrentWidget(tabEndereco_);
    txtEndereco_->setFocus();
    *handled = true;
}

// A space in the city list is part of the name being looked up ("SAO PAULO"),
// never the key that opens the list.
void TfrmPaciente::txtCidadeKeyDown(QKeyEvent* key, bool* handled) {
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) return;
    *handled = true;
    if (isControlReadOnly(txtCidade_)) return;
    QAbstractItemView* view = txtCidade_->view();
    // The search starts from the city now selected, so the space extends the name typed so far.
    // For example, "SAO" followed by a space moves on to "SAO PAULO".
    view->setCurrentIndex(txtCidade_->model()->index(txtCidade_->currentIndex(), 0));
    view->keyboardSearch(QStringLiteral(" "));
    const int row = view->currentIndex().row();
    // With no match the row is -1 and the selection stays.
    if (row >= 0 && row != txtCidade_->currentIndex()) txtCidade_->setCurrentIndex(row);
}

void TfrmPaciente::SoNumero(QWidget* edit) {
    ::SoNumero(edit);
}

// ---------------------------------------------------------------- closing

void TfrmPaciente::closeEvent(QCloseEvent* event) {
    // Closing is refused while Sair is disabled, that is, during a profile edit.
    if (!podeFechar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmPaciente::reject() {
    // Dialog rejection is held to the same rule as closing.
    if (podeFechar()) QDialog::reject();
}

void TfrmPaciente::keyPressEvent(QKeyEvent* event) {
    // No Escape: the window closes through "Voltar ao Menu Principal".
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
