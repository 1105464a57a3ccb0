/*
 * Tests the patient window's profile against a real database. It checks the code proposed for a
 * new patient, the order of the checks before saving, the handling of a code that is taken, and
 * what a confirm or cancel commits. Each test gets a new Fixture. Input is typed key by key, with
 * type and retype, so the window's own key and focus handlers run. Results are checked on the
 * controls, in the message boxes taken from boxes, and in the rows the checker connection reads,
 * which are only committed ones. cleanup fails if a test leaves a message box unread.
 */
#include <QAbstractItemView>

#include "patientfixture.h"

using patienttest::Fixture;
using patienttest::retype;
using patienttest::type;

// The patient window creating, checking and saving a profile, on a real database:
// the controls and the committed rows.
class TestFrmPaciente : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newPatientProposesTheNextCode_data();
    void newPatientProposesTheNextCode();
    void cancelledNewPatientLeavesNoRow();
    void confirmStoresTheWholeProfile();
    void changedCodeIsApplied();
    void codeOfAnotherPatientIsNamed_data();
    void codeOfAnotherPatientIsNamed();
    void confirmingATakenCodeKeepsEditing();
    void checksRunInOrder_data();
    void checksRunInOrder();
    void takenCodeThenCancelLeaves();
    void typedInputIsCheckedBeforeSaving_data();
    void typedInputIsCheckedBeforeSaving();
    void wholeNumberWithACommaIsRefusedOnLeaving();
    void mobileNumbersOfNineAndEightDigits();
    void spaceInTheCityListKeepsLookingUp();
    void editingAnExistingPatient();

private:
    std::unique_ptr<Fixture> f_;
};

void TestFrmPaciente::init() {
    f_ = std::make_unique<Fixture>();
}

// The unread messages are taken before the fixture is destroyed, so a failure still releases the
// window and the database.
void TestFrmPaciente::cleanup() {
    const QStringList unchecked = f_->boxes.take();
    f_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

// The proposal is the largest existing code plus one, not the count plus one: {3, 8, 5} gives 9,
// and no rows gives 1.
void TestFrmPaciente::newPatientProposesTheNextCode_data() {
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("first patient") << QList<int>{} << "1";
    QTest::newRow("largest plus one") << QList<int>{3, 8, 5} << "9";
}

void TestFrmPaciente::newPatientProposesTheNextCode() {
    QFETCH(QList<int>, existing);
    QFETCH(QString, proposed);
    for (int code : existing) f_->addPatient(code, QStringLiteral("PACIENTE %1").arg(code));
    QVERIFY(f_->openNew());

    // A new patient starts with the server's date as both inclusion and birth date, so the age is
    // 0.
    const QString today = f_->serverToday().toString("dd/MM/yyyy");
    QCOMPARE(f_->edit("txtCodigo")->text(), proposed);
    QCOMPARE(f_->masked("txtInclusao")->storedText(), today);
    QCOMPARE(f_->masked("txtNascimento")->storedText(), today);
    QCOMPARE(f_->edit("txtIdade")->text(), QStringLiteral("0"));
    QCOMPARE(f_->combo("cboCor")->currentText(), QStringLiteral("BRANCO"));
    QCOMPARE(f_->combo("cboSexo")->currentText(), QStringLiteral("M"));
    QCOMPARE(f_->edit("txtNome")->text(), QString());
    QCOMPARE(f_->window->windowTitle(), QStringLiteral("Perfil do Paiente"));
    QVERIFY(!f_->edit("txtCodigo")->isReadOnly());
    QVERIFY(f_->window->editandoPerfil());
    // The provisional row exists only in the window's transaction.
    QCOMPARE(f_->codes(), (existing.isEmpty() ? QList<int>{} : QList<int>{3, 5, 8}));
    // The window keeps its transaction open for the whole of the new profile.
    QVERIFY(f_->window->Transacao().isActive());
}

void TestFrmPaciente::cancelledNewPatientLeavesNoRow() {
    f_->addPatient(1, "MARIA");
    QVERIFY(f_->openNew());
    type(f_->edit("txtNome"), "PEDRO");
    f_->click("btnCancelar");

    // Cancelling a new patient closes the window and rolls back the provisional row.
    QVERIFY(!f_->window->isVisible());
    QCOMPARE(f_->codes(), QList<int>{1});
    // A second window finds the same code free again.
    QVERIFY(f_->openNew());
    // The largest committed code is still 1, so the proposal is 2 again.
    QCOMPARE(f_->edit("txtCodigo")->text(), QStringLiteral("2"));
}

void TestFrmPaciente::confirmStoresTheWholeProfile() {
    QVERIFY(f_->openNew());
    // Typed in lower case. The name, notes, address, district and insurer are stored in upper
    // case, the e-mail in lower case, and the progress notes as typed.
    type(f_->edit("txtNome"), QString::fromUtf8("joão conceição"));
    retype(f_->masked("txtNascimento"), "15032015");
    f_->combo("cboSexo")->setCurrentText("F");
    type(f_->control("txtObs"), "alergia a lactose");
    retype(f_->edit("txtPesoP"), "70");
    f_->smallPages()->setCurrentIndex(1);
    type(f_->edit("txtEndereco"), QString::fromUtf8("rua são bento, 100"));
    f_->combo("txtCidade")->setCurrentText("SAO PAULO");
    f_->combo("cboUF")->setCurrentText("SP");
    type(f_->edit("txtBairro"), "centro");
    retype(f_->masked("txtCEP"), "01310100");
    type(f_->edit("txtEmail"), "Ana@Exemplo.COM");
    f_->smallPages()->setCurrentIndex(2);
    type(f_->edit("txtConvenio"), "unimed");
    // Stored as "1234,5" and shown again as "1.234,50" after the reload.
    retype(f_->edit("txtValor"), "1234,5");
    type(f_->control("txtAndamento"), QString::fromUtf8("Primeira visita, ótima adesão"));
    f_->click("btnConfirmar");

    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(f_->codes(), QList<int>{1});
    const QString name = QString::fromUtf8("JOÃO CONCEIÇÃO");
    QCOMPARE(f_->column(1, "PAC_NOM__"), name);
    QCOMPARE(f_->bytes(1, "PAC_NOM__"), QByteArray("JO\xC3O CONCEI\xC7\xC3O"));  // Windows-1252
    QCOMPARE(f_->column(1, "PAC_INC__"), f_->serverToday().toString("dd/MM/yyyy"));
    QCOMPARE(f_->column(1, "PAC_NAS__"), QStringLiteral("15/03/2015"));
    QCOMPARE(f_->column(1, "PAC_SEX__"), QStringLiteral("F"));
    QCOMPARE(f_->column(1, "PAC_COR__"), QStringLiteral("BRANCO"));
    QCOMPARE(f_->column(1, "PAC_OBS__"), QStringLiteral("ALERGIA A LACTOSE"));
    QCOMPARE(f_->column(1, "PAC_PES_P"), QStringLiteral("70"));
    QCOMPARE(f_->column(1, "PAC_END__"), QString::fromUtf8("RUA SÃO BENTO, 100"));
    QCOMPARE(f_->column(1, "PAC_CID__"), QStringLiteral("SAO PAULO"));
    QCOMPARE(f_->column(1, "PAC_EST__"), QStringLiteral("SP"));
    QCOMPARE(f_->column(1, "PAC_BAI__"), QStringLiteral("CENTRO"));
    // The postal code typed as eight digits is stored in its mask's format.
    QCOMPARE(f_->column(1, "PAC_CEP__"), QStringLiteral("01.310-100"));
    // Phones left blank are stored as the mask's punctuation with spaces in place of the digits,
    // not as empty text.
    for (const char* phone : {"PAC_FON_1", "PAC_FON_2", "PAC_CEL__"})
        QCOMPARE(f_->column(1, phone), QStringLiteral("(  )     -    "));
    QCOMPARE(f_->column(1, "PAC_EMA__"), QStringLiteral("ana@exemplo.com"));
    QCOMPARE(f_->column(1, "PAC_CON__"), QStringLiteral("UNIMED"));
    QCOMPARE(f_->column(1, "PAC_VAL__"), QStringLiteral("1234,5"));
    QCOMPARE(f_->column(1, "PAC_AND__"), QString::fromUtf8("Primeira visita, ótima adesão"));
    // No photo: a blank image rather than null.
    QImage photo;
    QVERIFY(photo.loadFromData(f_->bytes(1, "PAC_FOT__"), "JPEG"));
    QCOMPARE(photo.size(), QSize(1, 1));

    // Reloaded, in the browse state, with the code edit focused.
    QVERIFY(!f_->window->editandoPerfil());
    QCOMPARE(f_->window->codigoPaciente(), 1);
    QCOMPARE(f_->edit("txtNome")->text(), name);
    // The reload shows the value with a thousands separator and two decimals.
    QCOMPARE(f_->edit("txtValor")->text(), QStringLiteral("1.234,50"));
    QCOMPARE(f_->masked("txtFone1")->displayText(), QStringLiteral("(__) ____-____"));
    QCOMPARE(f_->currentSmallPage(), QStringLiteral("tabDadosGerais"));
    // After saving, the code edit has the focus with its text selected.
    QCOMPARE(QApplication::focusWidget(), f_->edit("txtCodigo"));
    QCOMPARE(f_->edit("txtCodigo")->selectedText(), QStringLiteral("1"));
    QCOMPARE(f_->window->windowTitle(), QStringLiteral("Perfil do Paiente"));
}

// A code typed over the proposal is the one saved; proposed 2, typed 7, so the rows are 1 and 7.
void TestFrmPaciente::changedCodeIsApplied() {
    f_->addPatient(1, "MARIA");
    QVERIFY(f_->openNew());
    QCOMPARE(f_->edit("txtCodigo")->text(), QStringLiteral("2"));
    retype(f_->edit("txtCodigo"), "7");
    type(f_->edit("txtNome"), "PEDRO");
    f_->click("btnConfirmar");

    QCOMPARE(f_->codes(), (QList<int>{1, 7}));
    QCOMPARE(f_->column(7, "PAC_NOM__"), QStringLiteral("PEDRO"));
    QCOMPARE(f_->edit("txtCodigo")->text(), QStringLiteral("7"));
    QCOMPARE(f_->window->codigoPaciente(), 7);
}

// Code 5 belongs to ANA. If the typed name is a different one, the window names ANA and sends the
// focus back to the code. If the typed name is the owner's own, no message appears and the focus
// moves on to the name.
void TestFrmPaciente::codeOfAnotherPatientIsNamed_data() {
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("another patient")
        << "PEDRO"
        << QStringList{
               "information: O código informado já esta sendo utilizado pelo paciente ANA."};
    QTest::newRow("the typed name") << "ANA" << QStringList{};
}

void TestFrmPaciente::codeOfAnotherPatientIsNamed() {
    QFETCH(QString, typedName);
    QFETCH(QStringList, boxes);
    f_->addPatient(5, "ANA");
    QVERIFY(f_->openNew());
    type(f_->edit("txtNome"), typedName);
    retype(f_->edit("txtCodigo"), "5");
    QTest::keyClick(f_->edit("txtCodigo"), Qt::Key_Return);  // leaves it, as Tab does

    QCOMPARE(f_->boxes.take(), boxes);
    QWidget* expected = boxes.isEmpty() ? f_->edit("txtNome") : f_->edit("txtCodigo");
    // QTRY_COMPARE retries until the focus settles or it times out.
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    QCOMPARE(f_->currentSmallPage(), QStringLiteral("tabDadosGerais"));
}

// Confirming while the code is still taken leaves the existing row as it is. It keeps the typed
// values and the open transaction, so correcting the code and confirming again saves the new
// patient in that transaction.
void TestFrmPaciente::confirmingATakenCodeKeepsEditing() {
    f_->addPatient(5, "ANA");
    QVERIFY(f_->openNew());
    type(f_->edit("txtNome"), "PEDRO");
    retype(f_->edit("txtCodigo"), "5");
    f_->leave(f_->edit("txtCodigo"));
    // Leaving the taken code gives exactly one message.
    QCOMPARE(f_->boxes.take().size(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), f_->edit("txtCodigo"));
    // Confirming names the taken code again, once, and keeps everything typed.
    f_->click("btnConfirmar");

    QCOMPARE(
        f_->boxes.take(),
        QStringList{"information: O código informado já esta sendo utilizado pelo paciente ANA."});
    QCOMPARE(QApplication::focusWidget(), f_->edit("txtCodigo"));
    QVERIFY(f_->window->editandoPerfil());
    QVERIFY(f_->window->Transacao().isActive());
    QCOMPARE(f_->edit("txtNome")->text(), QStringLiteral("PEDRO"));
    // Nothing is committed: only ANA's row exists, unchanged.
    QCOMPARE(f_->codes(), QList<int>{5});
    QCOMPARE(f_->column(5, "PAC_NOM__"), QStringLiteral("ANA"));

    // The user fixes the code and confirms again in the same transaction.
    retype(f_->edit("txtCodigo"), "9");
    f_->click("btnConfirmar");
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(f_->codes(), (QList<int>{5, 9}));
    QCOMPARE(f_->column(9, "PAC_NOM__"), QStringLiteral("PEDRO"));
    QVERIFY(!f_->window->editandoPerfil());
}

// A code in use, then "Cancelar": the window closes at the first click, with no
// further warning and no row left behind.
void TestFrmPaciente::takenCodeThenCancelLeaves() {
    f_->addPatient(5, "ANA");
    QVERIFY(f_->openNew());
    type(f_->edit("txtNome"), "PEDRO");
    retype(f_->edit("txtCodigo"), "5");
    f_->leave(f_->edit("txtCodigo"));
    QCOMPARE(f_->boxes.take().size(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), f_->edit("txtCodigo"));

    // One click on Cancelar closes the window even though the code is still taken.
    f_->click("btnCancelar");
    QCOMPARE(f_->boxes.take(), QStringList{});
    QVERIFY(!f_->window->isVisible());
    QCOMPARE(f_->codes(), QList<int>{5});
}

// The blanks add up from row to row, and the colour is always cleared, so each row gets past the
// checks before it and fails on the next. The order is code, name, birth date and colour.
void TestFrmPaciente::checksRunInOrder_data() {
    QTest::addColumn<bool>("blankCode");
    QTest::addColumn<bool>("blankName");
    QTest::addColumn<bool>("blankBirth");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("code") << true << true << true << "Código inválido ou não informado."
                          << "txtCodigo";
    QTest::newRow("name") << false << true << true << "Nome inválido ou não informado."
                          << "txtNome";
    QTest::newRow("birth date") << false << false << true
                                << "Data de Nascimento inválida ou não informada."
                                << "txtNascimento";
    QTest::newRow("colour") << false << false << false << "Cor inválida ou não informada."
                            << "cboCor";
}

void TestFrmPaciente::checksRunInOrder() {
    QFETCH(bool, blankCode);
    QFETCH(bool, blankName);
    QFETCH(bool, blankBirth);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QVERIFY(f_->openNew());
    if (blankCode) retype(f_->edit("txtCodigo"), "");
    if (!blankName) type(f_->edit("txtNome"), "PEDRO");
    if (blankBirth) retype(f_->masked("txtNascimento"), "");
    // Index -1 leaves the colour list with no selection.
    f_->combo("cboCor")->setCurrentIndex(-1);
    // Showing the third page proves that a failing check brings the general data page back.
    f_->smallPages()->setCurrentIndex(2);
    f_->boxes.take();  // leaving a blank birth date reports the server's error
    f_->click("btnConfirmar");

    QCOMPARE(f_->boxes.take(), QStringList{"information: " + message});
    QCOMPARE(f_->currentSmallPage(), QStringLiteral("tabDadosGerais"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(f_->window->editandoPerfil());
    // A failed check commits no provisional row.
    QCOMPARE(f_->codes(), QList<int>{});
}

// Each row gives a control, a bad input, the text the control shows after it, a good input, and
// the window's message. The birth date mask shows eight typed digits with slashes. Replacing
// letters in the code with a digit makes it 301.
void TestFrmPaciente::typedInputIsCheckedBeforeSaving_data() {
    QTest::addColumn<bool>("newPatient");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("message");
    QTest::newRow("planned weight not whole") << false << "txtPesoP"
                                              << "52,5"
                                              << "52,5"
                                              << "52"
                                              << "O Valor Informado é Inválido.";
    QTest::newRow("birth date not a date") << false << "txtNascimento"
                                           << "31022015"
                                           << "31/02/2015"
                                           << "28022015"
                                           << "Data de Nascimento inválida ou não informada.";
    QTest::newRow("letters in the code") << true << "txtCodigo"
                                         << "3o1"
                                         << "3o1"
                                         << "301"
                                         << "Código inválido ou não informado.";
}

// What the database cannot take is refused before saving, in the window's words,
// with the focus on the field and every typed value kept.
void TestFrmPaciente::typedInputIsCheckedBeforeSaving() {
    QFETCH(bool, newPatient);
    QFETCH(QString, control);
    QFETCH(QString, bad);
    QFETCH(QString, shown);
    QFETCH(QString, good);
    QFETCH(QString, message);
    // Code 5 is taken by ANA; the edit case works on that row, and the new-patient case must not
    // touch it.
    f_->addPatient(5, "ANA");
    if (newPatient) {
        QVERIFY(f_->openNew());
        type(f_->edit("txtNome"), "BEATRIZ");
    } else {
        f_->open(5, "ANA");
        f_->click("btnEditar");
        retype(f_->edit("txtNome"), "BEATRIZ");
    }
    QLineEdit* edit = f_->edit(qPrintable(control));
    // Leaving the control after this may show its own message; that message is discarded at 1058
    // so only the check made at confirm is compared.
    retype(edit, bad);
    f_->smallPages()->setCurrentIndex(1);
    QTest::qWait(0);
    f_->smallPages()->setCurrentIndex(1);
    f_->boxes.take();
    f_->click("btnConfirmar");

    // Exactly one message, from the check made at confirm.
    QCOMPARE(f_->boxes.take(), QStringList{"information: " + message});
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(f_->currentSmallPage(), QStringLiteral("tabDadosGerais"));
    // The refused value stays in the control exactly as shown.
    QCOMPARE(edit->text(), shown);
    QCOMPARE(f_->edit("txtNome")->text(), QStringLiteral("BEATRIZ"));
    QVERIFY(f_->window->editandoPerfil());
    // Nothing reached the database: ANA's row is unchanged and no new row exists.
    QCOMPARE(f_->codes(), QList<int>{5});
    QCOMPARE(f_->column(5, "PAC_NOM__"), QStringLiteral("ANA"));

    retype(edit, good);
    f_->click("btnConfirmar");
    QCOMPARE(f_->boxes.take(), QStringList{});
    QVERIFY(!f_->window->editandoPerfil());
    // A new patient is saved under the corrected code 301; the edited patient keeps code 5.
    const int code = newPatient ? 301 : 5;
    QCOMPARE(f_->column(code, "PAC_NOM__"), QStringLiteral("BEATRIZ"));
}

// Leaving the planned weight with a comma: the window's message, the focus back,
// the text kept.
void TestFrmPaciente::wholeNumberWithACommaIsRefusedOnLeaving() {
    f_->addPatient(5, "ANA");
    f_->open(5, "ANA");
    f_->click("btnEditar");
    QLineEdit* weight = f_->edit("txtPesoP");
    retype(weight, "52,5");
    // Leaving with Tab runs the check at once, without a confirm.
    f_->leave(weight);
    QCOMPARE(f_->boxes.take(), QStringList{"information: O Valor Informado é Inválido."});
    QTRY_COMPARE(QApplication::focusWidget(), weight);
    QCOMPARE(weight->text(), QStringLiteral("52,5"));
}

// A nine-digit mobile is typed, stored and shown as "(99) 99999-9999"; a stored
// eight-digit number is shown and kept as it was.
void TestFrmPaciente::mobileNumbersOfNineAndEightDigits() {
    f_->addPatient(5, "ANA");
    f_->addPatient(6, "BIA");
    // An eight-digit mobile number already stored in its own format.
    f_->exec("UPDATE PACIENTES SET PAC_CEL__ = '(11) 9876-5432' WHERE PAC_COD__ = 6");
    f_->open(5, "ANA");
    f_->click("btnEditar");
    f_->smallPages()->setCurrentIndex(1);
    QLineEdit* mobile = f_->edit("txtCelular");
    mobile->setFocus();
    // Eleven digits typed into the mask come out as the nine-digit format.
    QTest::keyClicks(mobile, "11987654321");
    QCOMPARE(mobile->text(), QStringLiteral("(11) 98765-4321"));
    f_->click("btnConfirmar");
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(f_->column(5, "PAC_CEL__"), QStringLiteral("(11) 98765-4321"));
    f_->open(5, "ANA");
    QCOMPARE(f_->edit("txtCelular")->text(), QStringLiteral("(11) 98765-4321"));

    // The stored eight-digit number is shown as it is, and saving another change writes it back
    // unchanged.
    f_->open(6, "BIA");
    QCOMPARE(f_->edit("txtCelular")->text(), QStringLiteral("(11) 9876-5432"));
    f_->click("btnEditar");
    retype(f_->edit("txtNome"), "BIANCA");
    f_->click("btnConfirmar");
    QCOMPARE(f_->boxes.take(), QStringList{});
    QCOMPARE(f_->column(6, "PAC_CEL__"), QStringLiteral("(11) 9876-5432"));
}

// "SAO PAULO" typed in the city list picks SAO PAULO; the space does not open
// the drop-down.
void TestFrmPaciente::spaceInTheCityListKeepsLookingUp() {
    f_->addPatient(5, "ANA");
    f_->open(5, "ANA");
    f_->click("btnEditar");
    f_->smallPages()->setCurrentIndex(1);
    QComboBox* city = f_->combo("txtCidade");
    city->setFocus();
    // The space inside the typed name keeps the lookup going instead of opening the list.
    QTest::keyClicks(city, "SAO PAULO");
    QVERIFY(!city->view()->isVisible());
    QCOMPARE(city->currentText(), QStringLiteral("SAO PAULO"));
}

// Editing an existing patient locks the code and the inclusion date and puts the focus on the
// name.
void TestFrmPaciente::editingAnExistingPatient() {
    f_->addPatient(5, "ANA");
    f_->open(5, "ANA");
    QCOMPARE(f_->edit("txtNome")->text(), QStringLiteral("ANA"));
    QCOMPARE(f_->masked("txtNascimento")->storedText(), QStringLiteral("15/03/2012"));
    QCOMPARE(f_->combo("cboCor")->currentText(), QStringLiteral("NEGRO"));
    f_->click("btnEditar");
    QVERIFY(f_->edit("txtCodigo")->isReadOnly());
    QVERIFY(f_->masked("txtInclusao")->isReadOnly());
    QVERIFY(!f_->edit("txtNome")->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), f_->edit("txtNome"));

    // Cancelling restores what is stored.
    retype(f_->edit("txtNome"), "BIA");
    // Unlike a new patient, cancelling an edit keeps the window open and reloads the stored
    // values.
    f_->click("btnCancelar");
    QVERIFY(f_->window->isVisible());
    QCOMPARE(f_->edit("txtNome")->text(), QStringLiteral("ANA"));
    QCOMPARE(f_->column(5, "PAC_NOM__"), QStringLiteral("ANA"));

    f_->click("btnEditar");
    retype(f_->edit("txtNome"), "ANA LUIZA");
    f_->click("btnConfirmar");
    QCOMPARE(f_->column(5, "PAC_NOM__"), QStringLiteral("ANA LUIZA"));
    // The inclusion date was inserted as a month/day/year literal and reads back day first; saving
    // leaves it unchanged.
    QCOMPARE(f_->column(5, "PAC_INC__"), QStringLiteral("10/01/2020"));
    // The title stays the one given to open, even after the name changes.
    QCOMPARE(f_->window->windowTitle(), QStringLiteral("ANA"));
    QVERIFY(!f_->window->editandoPerfil());
}

QTEST_MAIN(TestFrmPaciente)
#include "tst_frmpaciente.moc"
