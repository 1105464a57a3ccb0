/*
 * Tests the patient form through a shared Fixture, covering its frame, its three states (browse,
 * editing and creating), closing, keys, the photo, the pick lists and deletion. Each test gets a
 * fresh Fixture from init, seeds patients and consultations, opens the window in one of the states
 * and drives it with clicks and key presses. It then checks widget properties, database columns
 * and the message boxes the fixture records. File dialogs and confirm questions are answered in
 * advance through the fixture's files and boxes members. cleanup fails any test that leaves
 * recorded boxes untaken, so each test must take() exactly the boxes it expects.
 */
#include <QTemporaryDir>

#include "patientfixture.h"

using patienttest::Fixture;
using patienttest::retype;
using patienttest::type;

// The patient window's frame, its three states and what depends on them: closing,
// keys, the photo, the pick lists and deletion.
class TestFrmPacienteEstados : public QObject {
    Q_OBJECT
private slots:
    // Builds a new Fixture before every test row, so rows, window state and recorded boxes never
    // carry over from one row to the next.
    void init();
    void cleanup();
    void frameHasPagesAndButtons();
    void statesFollowTheTable_data();
    void statesFollowTheTable();
    void windowClosesOnlyInBrowse();
    void deleteRefusedWithConsultationThenAllowed();
    void f5AppendsSeparatorOnlyWhileEditing();
    void ageOnLeavingBirthDate_data();
    void ageOnLeavingBirthDate();
    void ctrlEnterInRemarks_data();
    void ctrlEnterInRemarks();
    void enterMarkerOfCodeEdit();
    void soNumeroKeepsDigitsAndComma_data();
    void soNumeroKeepsDigitsAndComma();
    void photoAddReplaceRemove();
    void photoFileThatIsNotJpegIsRefused_data();
    void photoFileThatIsNotJpegIsRefused();
    void pickListsHoldTheFixedLists();
    void valueMissingFromAListIsKept();

private:
    // Adds patient 5 "ANA" and brings the window to the named state; only "creating" and "editing"
    // are matched, so any other string leaves it in browse with patient 5 shown.
    void openExisting(const char* state);
    // Owned by the test object; replaced in init and destroyed in cleanup.
    std::unique_ptr<Fixture> f_;
};

namespace {
// Base colour the form gives read-only controls; statesFollowTheTable requires it to appear
// exactly when readOnly is set.
const QColor kCream(247, 239, 230);
// Controls that are editable in editing and creating and read-only in browse; txtCodigo and
// txtInclusao are kept out because they follow the creating state instead.
const QStringList kProfileControls{
    "txtNome",     "txtNascimento", "cboCor",   "cboSexo",     "txtObs",   "txtPesoP",
    "txtEndereco", "txtCidade",     "cboUF",    "txtBairro",   "txtCEP",   "txtFone1",
    "txtFone2",    "txtCelular",    "txtEmail", "txtConvenio", "txtValor", "txtAndamento"};
// Order matters: frameHasPagesAndButtons compares the captions as a list in this order, and every
// button here must be enabled only in browse.
const QStringList kBottomButtons{
    "btnMostraTudoE", "btnAlterarConsulta", "btnConfirmaConsulta", "btnCancelaConsulta",
    "btnSair",        "btnExcluirConsulta", "btnNovaConsulta"};
}  // namespace

void TestFrmPacienteEstados::init() {
    f_ = std::make_unique<Fixture>();
}

void TestFrmPacienteEstados::cleanup() {
    // The boxes are taken before the fixture is destroyed because they belong to it; a non-empty
    // list fails the test and prints the texts joined by '|'.
    const QStringList unchecked = f_->boxes.take();
    f_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

void TestFrmPacienteEstados::openExisting(const char* state) {
    f_->addPatient(5, "ANA");
    // Compared as QByteArray so the text is compared rather than two const char* pointers.
    if (QByteArray(state) == "creating") {
        // A failing QVERIFY here only returns from this helper, but the test is already marked
        // failed.
        QVERIFY(f_->openNew());
        return;
    }
    f_->open(5, "ANA");
    // Editing is reached by clicking Editar from browse, the same path a user takes.
    if (QByteArray(state) == "editing") f_->click("btnEditar");
}

void TestFrmPacienteEstados::frameHasPagesAndButtons() {
    QVERIFY(f_->openNew());
    TfrmPaciente* w = f_->window.get();
    QCOMPARE(w->width(), 1000);
    // The window offers no close, minimise or maximise buttons, so leaving it goes through btnSair
    // and the state rules tested below.
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QTabWidget* pages = f_->control<QTabWidget>("pgcPaciente");
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i) titles << pages->tabText(i);
    QCOMPARE(titles, (QStringList{"Perfil do Dia", "Plano de Alimentação", "Acompanhamento Gráfico",
                                  "Observações"}));
    QCOMPARE(pages->widget(1), f_->control("tabPlanoAlimentacao"));
    QWidget* perfil = f_->control("tabPerfilDoDia");
    QVERIFY(perfil->isAncestorOf(f_->control("pnlConsultas")));
    QVERIFY(perfil->isAncestorOf(f_->control("pnlGraficoPequeno")));
    QVERIFY(f_->control("tabObservacoes")->isAncestorOf(f_->control("txtAndamento")));
    QStringList captions;
    for (const QString& name : kBottomButtons) captions << f_->button(qPrintable(name))->text();
    QCOMPARE(captions, (QStringList{"Mostrar Histórico do Paciente", "Alterar Consulta Atual",
                                    "Confirmar", "Cancelar", "Voltar ao Menu Principal",
                                    "Excluir Consulta Atual", "Iniciar Nova Consulta"}));
    // The inner tab widget holding the three small pages on the profile page.
    QTabWidget* small = f_->smallPages();
    QCOMPARE(small->tabText(0), QStringLiteral("Dados Gerais"));
    QCOMPARE(small->tabText(1), QString::fromUtf8("Endereço"));
    QCOMPARE(small->tabText(2), QStringLiteral("Financeiro"));
}

void TestFrmPacienteEstados::statesFollowTheTable_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("browse") << "browse";
    QTest::newRow("editing") << "editing";
    QTest::newRow("creating") << "creating";
}

void TestFrmPacienteEstados::statesFollowTheTable() {
    QFETCH(QString, state);
    openExisting(qPrintable(state));
    const bool browse = state == "browse";
    const bool creating = state == "creating";
    // Each control must agree on two counts: the readOnly property and the cream base colour. A
    // failure returns only from the lambda, so the loop goes on and reports every control that
    // fails.
    auto check = [](QWidget* w, bool readOnly) {
        QVERIFY2(w->property("readOnly").toBool() == readOnly, qPrintable(w->objectName()));
        QVERIFY2((w->palette().color(QPalette::Base) == kCream) == readOnly,
                 qPrintable(w->objectName()));
    };
    for (const QString& name : kProfileControls) check(f_->control(qPrintable(name)), browse);
    // The code and inclusion date are editable only while creating a new patient.
    check(f_->control("txtCodigo"), !creating);
    check(f_->control("txtInclusao"), !creating);
    // The age is read-only in every state.
    QVERIFY(f_->edit("txtIdade")->isReadOnly());
    QCOMPARE(!f_->button("btnEditar")->isHidden(), browse);
    QCOMPARE(!f_->button("btnExcluir")->isHidden(), browse);
    QCOMPARE(!f_->button("btnConfirmar")->isHidden(), !browse);
    QCOMPARE(!f_->button("btnCancelar")->isHidden(), !browse);
    QCOMPARE(f_->button("btnAdicionaFoto")->isEnabled(), !browse);
    QCOMPARE(f_->button("btnRemoveFoto")->isEnabled(), !browse);
    for (const QString& name : kBottomButtons)
        QVERIFY2(f_->button(qPrintable(name))->isEnabled() == browse, qPrintable(name));
    // A read-only pick list keeps its value against the keys.
    QComboBox* sex = f_->combo("cboSexo");
    const QString before = sex->currentText();
    sex->setFocus();
    // Presses a letter different from the current value, F when it is M and M otherwise, so that
    // any change shows; only in browse must the text stay the same.
    QTest::keyClick(sex, before == "M" ? Qt::Key_F : Qt::Key_M);
    QCOMPARE(sex->currentText() == before, browse);
}

void TestFrmPacienteEstados::windowClosesOnlyInBrowse() {
    openExisting("editing");
    // close() returns false while editing, meaning the form refuses to close.
    QVERIFY(!f_->window->close());
    // Escape does not close the form while editing, nor in browse after Cancelar; only btnSair
    // hides it.
    QTest::keyClick(f_->edit("txtNome"), Qt::Key_Escape);
    QVERIFY(f_->window->isVisible());
    f_->click("btnCancelar");
    QTest::keyClick(f_->edit("txtCodigo"), Qt::Key_Escape);
    QVERIFY(f_->window->isVisible());
    f_->click("btnSair");
    QVERIFY(!f_->window->isVisible());
}

void TestFrmPacienteEstados::deleteRefusedWithConsultationThenAllowed() {
    f_->addPatient(5, "ANA");
    f_->addPatient(6, "BIA");
    // Consultation 1 belongs to patient 5, which blocks its deletion with an information box and
    // no question.
    f_->addConsultation(1, 5);
    f_->open(5, "ANA");
    f_->click("btnExcluir");
    QCOMPARE(
        f_->boxes.take(),
        QStringList{"information: Impossível excluir um Paciente com alguma consulta Cadastrada."});
    QVERIFY(f_->window->isVisible());

    // With the consultation gone, Excluir reaches the confirm question; answering no leaves both
    // patients 5 and 6 in place.
    f_->exec("DELETE FROM CONSULTAS WHERE CON_COD__ = 1");
    const QString question = "confirm: Tem Certeza que Deseja Excluir esse Paciente Atual?";
    f_->boxes.answer(false);
    f_->click("btnExcluir");
    QCOMPARE(f_->boxes.take(), QStringList{question});
    QCOMPARE(f_->codes(), (QList<int>{5, 6}));
    QVERIFY(f_->window->isVisible());

    f_->boxes.answer(true);
    f_->click("btnExcluir");
    QCOMPARE(f_->boxes.take(), QStringList{question});
    // Answering yes removes only patient 5, hides the window and clears the name field.
    QCOMPARE(f_->codes(), QList<int>{6});
    QVERIFY(!f_->window->isVisible());
    QCOMPARE(f_->edit("txtNome")->text(), QString());
}

void TestFrmPacienteEstados::f5AppendsSeparatorOnlyWhileEditing() {
    openExisting("browse");
    auto* notes = f_->control<QPlainTextEdit>("txtAndamento");
    notes->setFocus();
    // F5 in browse leaves the notes untouched.
    QTest::keyClick(notes, Qt::Key_F5);
    QCOMPARE(notes->toPlainText(), QString());

    f_->click("btnEditar");
    notes->setFocus();
    type(notes, "retorno em 30 dias");
    QTest::keyClick(notes, Qt::Key_F5);
    // While editing, F5 adds a newline, a run of 325 hyphens, another newline and a date line
    // after the typed text; confirming stores that exact text in PAC_AND__.
    const QString expected = "retorno em 30 dias\n" + QString(325, '-') + "\n13/12/2026";
    QCOMPARE(notes->toPlainText(), expected);
    f_->click("btnConfirmar");
    QCOMPARE(f_->column(5, "PAC_AND__"), expected);
}

void TestFrmPacienteEstados::ageOnLeavingBirthDate_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<bool>("queried");
    QTest::addColumn<bool>("error");
    // Columns: the state to open in, the birth date typed as mask digits (ddMMyyyy), whether a new
    // age is expected, and whether an error box is expected.
    QTest::newRow("editing") << "editing"
                             << "15032015" << true << false;
    // No calendar date: no age is asked for (Confirmar names the date).
    QTest::newRow("not a date") << "editing"
                                << "31022015" << false << false;
    // In browse the program-set text must not trigger an age calculation on leaving the field.
    QTest::newRow("browse") << "browse"
                            << "15032015" << false << false;
}

void TestFrmPacienteEstados::ageOnLeavingBirthDate() {
    QFETCH(QString, state);
    QFETCH(QString, birth);
    QFETCH(bool, queried);
    QFETCH(bool, error);
    openExisting(qPrintable(state));
    const QDate today = f_->serverToday();
    // Patient 5's stored age counts whole years from a 15 March birthday in 2012, with one year
    // less until this year's 15 March has passed; a current year of 2030 gives 18 from 15 March
    // onward and 17 before it.
    const QString stored =
        QString::number(today.year() - 2012 - (today < QDate(today.year(), 3, 15) ? 1 : 0));
    QCOMPARE(f_->edit("txtIdade")->text(), stored);

    MaskedEdit* date = f_->masked("txtNascimento");
    if (state == "browse") {
        date->setText(birth);  // read-only: only the program can change it
        f_->leave(date);
    } else {
        // retype replaces the masked text as a user would; leave moves focus away so the form's
        // leave handling runs.
        retype(date, birth);
        f_->leave(date);
    }
    const int born2015 = today.year() - 2015 - (today < QDate(today.year(), 3, 15) ? 1 : 0);
    // The age changes only when it is queried without error; with "31022015", which is not a
    // calendar date, it keeps the stored value and no box appears.
    const QString expected = queried && !error ? QString::number(born2015) : stored;
    QCOMPARE(f_->edit("txtIdade")->text(), expected);
    const QStringList boxes = f_->boxes.take();
    QCOMPARE(boxes.size(), error ? 1 : 0);
    if (error) QVERIFY2(boxes[0].startsWith("error: "), qPrintable(boxes[0]));
}

void TestFrmPacienteEstados::ctrlEnterInRemarks_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("page");
    // Ctrl+Enter in the remarks moves to the Endereço page while editing and stays on Dados Gerais
    // in browse.
    QTest::newRow("editing") << "editing"
                             << "tabEndereco";
    QTest::newRow("browse") << "browse"
                            << "tabDadosGerais";
}

void TestFrmPacienteEstados::ctrlEnterInRemarks() {
    QFETCH(QString, state);
    QFETCH(QString, page);
    openExisting(qPrintable(state));
    QWidget* remarks = f_->control("txtObs");
    remarks->setFocus();
    QTest::keyClick(remarks, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(f_->currentSmallPage(), page);
}

void TestFrmPacienteEstados::enterMarkerOfCodeEdit() {
    QVERIFY(f_->openNew());
    QLineEdit* code = f_->edit("txtCodigo");
    code->setFocus();
    // While creating, Enter in the code field moves focus to txtNome. After confirming, focus
    // returns to the code field, and Enter there no longer moves it.
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f_->edit("txtNome"));
    type(f_->edit("txtNome"), "PEDRO");
    f_->click("btnConfirmar");
    QCOMPARE(QApplication::focusWidget(), code);
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), code);
}

void TestFrmPacienteEstados::soNumeroKeepsDigitsAndComma_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("shown");
    // Columns: the keys typed, the backspaces pressed afterwards, and the text that must remain.
    // For example, "-15e3 kg" loses its sign, letters and space to become "153", a full stop turns
    // into a comma, and two backspaces after "98,6" leave "98".
    QTest::newRow("number") << "12,5" << 0 << "12,5";
    QTest::newRow("letters and signs") << "-15e3 kg" << 0 << "153";
    QTest::newRow("full stop is the decimal comma") << "45.5" << 0 << "45,5";
    QTest::newRow("backspace") << "98,6" << 2 << "98";
}

void TestFrmPacienteEstados::soNumeroKeepsDigitsAndComma() {
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(QString, shown);
    openExisting("browse");
    // SoNumero is applied to a fresh line edit inside pnlConsultas, so the key filter is tested
    // apart from the form's own fields; browse is enough because this edit is not read-only.
    auto* measure = new QLineEdit(f_->control("pnlConsultas"));
    f_->window->SoNumero(measure);
    measure->show();
    measure->setFocus();
    type(measure, typed);
    for (int i = 0; i < backspaces; ++i) QTest::keyClick(measure, Qt::Key_Backspace);
    QCOMPARE(measure->text(), shown);
}

void TestFrmPacienteEstados::photoAddReplaceRemove() {
    QTemporaryDir dir;
    // The file name has an upper-case extension.
    const QString jpeg = dir.filePath("foto.JPG");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(jpeg, "JPEG"));
    openExisting("browse");
    // The slot is called directly because the button is disabled in browse; no dialog opens, so no
    // filter is recorded.
    f_->window->btnAdicionaFotoClick();  // browse: no dialog
    QCOMPARE(f_->files.filters, QStringList{});

    f_->click("btnEditar");
    f_->files.answer(jpeg);
    f_->click("btnAdicionaFoto");
    QCOMPARE(f_->files.filters, QStringList{"JPEG Bitmap (JPG;JPEG) (*.jpg *.jpeg)"});
    QCOMPARE(f_->control<PhotoView>("txtFoto")->image().size(), QSize(40, 30));
    f_->click("btnAdicionaFoto");  // cancelled: unchanged
    QCOMPARE(f_->control<PhotoView>("txtFoto")->image().size(), QSize(40, 30));
    QVERIFY(f_->isNull(5, "PAC_FOT__"));  // only confirming writes it
    f_->click("btnConfirmar");
    QImage stored;
    // After confirming, the column holds JPEG data that decodes to the 40×30 picture.
    QVERIFY(stored.loadFromData(f_->bytes(5, "PAC_FOT__"), "JPEG"));
    QCOMPARE(stored.size(), QSize(40, 30));
    QCOMPARE(f_->control<PhotoView>("txtFoto")->image().size(), QSize(40, 30));

    f_->click("btnEditar");
    f_->click("btnRemoveFoto");
    f_->click("btnConfirmar");
    QVERIFY(stored.loadFromData(f_->bytes(5, "PAC_FOT__"), "JPEG"));
    // Removing the photo and confirming stores a 1×1 JPEG rather than leaving the column null, and
    // the view shows blank.
    QCOMPARE(stored.size(), QSize(1, 1));
    QVERIFY(f_->control<PhotoView>("txtFoto")->isBlank());
}

void TestFrmPacienteEstados::photoFileThatIsNotJpegIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("png") << "png";
    QTest::newRow("text named .jpg") << "text";
    QTest::newRow("missing file") << "missing";
}

void TestFrmPacienteEstados::photoFileThatIsNotJpegIsRefused() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // All three cases use a .jpg name, so only the content decides; the "missing" case creates no
    // file at all.
    const QString file = dir.filePath("foto.jpg");
    if (kind == "png") {
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(file, "PNG"));
    } else if (kind == "text") {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }
    openExisting("editing");
    f_->files.answer(file);
    f_->click("btnAdicionaFoto");
    const QStringList boxes = f_->boxes.take();
    QCOMPARE(boxes.size(), 1);
    // Exactly one information box that mentions JPEG is expected, the photo stays blank, and the
    // form remains in editing.
    QVERIFY2(boxes[0].startsWith("information: ") && boxes[0].contains("JPEG"),
             qPrintable(boxes[0]));
    QVERIFY(f_->control<PhotoView>("txtFoto")->isBlank());
    QVERIFY(f_->window->editandoPerfil());
}

void TestFrmPacienteEstados::pickListsHoldTheFixedLists() {
    openExisting("browse");
    QComboBox* states = f_->combo("cboUF");
    QStringList items;
    for (int i = 0; i < states->count(); ++i) items << states->itemText(i);
    QCOMPARE(items, (QStringList{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO",
                                 "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ",
                                 "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO", ""}));
    QComboBox* cities = f_->combo("txtCidade");
    // The city list starts with a blank item, followed by names running from ABADIA to ZORTEA.
    QCOMPARE(cities->count(), 9171);
    QCOMPARE(cities->itemText(0), QString());
    QCOMPARE(cities->itemText(1), QStringLiteral("ABADIA"));
    QCOMPARE(cities->itemText(9170), QStringLiteral("ZORTEA"));
    QVERIFY(cities->findText("ARRAIAL D'AJUDA") > 0);
    QCOMPARE(f_->combo("cboCor")->count(), 2);
    QCOMPARE(f_->combo("cboSexo")->itemText(1), QStringLiteral("F"));
}

void TestFrmPacienteEstados::valueMissingFromAListIsKept() {
    f_->addPatient(5, "ANA");
    // A city that is not in the fixed list is shown as it is on opening, and editing then
    // confirming writes it back unchanged.
    const QString oldCity = QString::fromUtf8("4º. CENTENARIO");
    f_->exec("UPDATE PACIENTES SET PAC_CID__ = :N WHERE PAC_COD__ = 5", oldCity);
    f_->open(5, "ANA");
    QCOMPARE(f_->combo("txtCidade")->currentText(), oldCity);
    f_->click("btnEditar");
    f_->click("btnConfirmar");
    QCOMPARE(f_->column(5, "PAC_CID__"), oldCity);
}

QTEST_MAIN(TestFrmPacienteEstados)
#include "tst_frmpacienteestados.moc"
