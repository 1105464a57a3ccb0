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
    void serverRefusesBadValues_data();
    void serverRefusesBadValues();
    void editingAnExistingPatient();

private:
    std::unique_ptr<Fixture> f_;
};

void TestFrmPaciente::init() {
    f_ = std::make_unique<Fixture>();
}

void TestFrmPaciente::cleanup() {
    const QStringList unchecked = f_->boxes.take();
    f_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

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
    QVERIFY(f_->window->Transacao().isActive());
}

void TestFrmPaciente::cancelledNewPatientLeavesNoRow() {
    f_->addPatient(1, "MARIA");
    QVERIFY(f_->openNew());
    type(f_->edit("txtNome"), "PEDRO");
    f_->click("btnCancelar");

    QVERIFY(!f_->window->isVisible());
    QCOMPARE(f_->codes(), QList<int>{1});
    // A second window finds the same code free again.
    QVERIFY(f_->openNew());
    QCOMPARE(f_->edit("txtCodigo")->text(), QStringLiteral("2"));
}

void TestFrmPaciente::confirmStoresTheWholeProfile() {
    QVERIFY(f_->openNew());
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
    QCOMPARE(f_->column(1, "PAC_CEP__"), QStringLiteral("01.310-100"));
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
    QCOMPARE(f_->edit("txtValor")->text(), QStringLiteral("1.234,50"));
    QCOMPARE(f_->masked("txtFone1")->displayText(), QStringLiteral("(__) ____-____"));
    QCOMPARE(f_->currentSmallPage(), QStringLiteral("tabDadosGerais"));
    QCOMPARE(QApplication::focusWidget(), f_->edit("txtCodigo"));
    QCOMPARE(f_->edit("txtCodigo")->selectedText(), QStringLiteral("1"));
    QCOMPARE(f_->window->windowTitle(), QStringLiteral("Perfil do Paiente"));
}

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
    QCOMPARE(QApplication::focusWidget(), expected);
    QCOMPARE(f_->currentSmallPage(), QStringLiteral("tabDadosGerais"));
}

void TestFrmPaciente::confirmingATakenCodeKeepsEditing() {
    f_->addPatient(5, "ANA");
    QVERIFY(f_->openNew());
    type(f_->edit("txtNome"), "PEDRO");
    retype(f_->edit("txtCodigo"), "5");
    f_->leave(f_->edit("txtCodigo"));
    QCOMPARE(f_->boxes.take().size(), 1);
    // Confirming leaves the code edit (the warning again), then saves anyway.
    f_->click("btnConfirmar");

    const QStringList boxes = f_->boxes.take();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes[0].startsWith("information: "));
    QVERIFY2(boxes[1].startsWith("error: ") && boxes[1].contains("PRIMARY or UNIQUE KEY"),
             qPrintable(boxes[1]));
    QVERIFY(f_->window->editandoPerfil());
    QVERIFY(f_->window->Transacao().isActive());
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
    f_->combo("cboCor")->setCurrentIndex(-1);
    f_->smallPages()->setCurrentIndex(2);
    f_->boxes.take();  // leaving a blank birth date reports the server's error
    f_->click("btnConfirmar");

    QCOMPARE(f_->boxes.take(), QStringList{"information: " + message});
    QCOMPARE(f_->currentSmallPage(), QStringLiteral("tabDadosGerais"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(f_->window->editandoPerfil());
    QCOMPARE(f_->codes(), QList<int>{});
}

void TestFrmPaciente::serverRefusesBadValues_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::newRow("planned weight not whole") << "txtPesoP"
                                              << "12,5"
                                              << "12";
    QTest::newRow("birth date not a date") << "txtNascimento"
                                           << "45132015"
                                           << "15032015";
}

void TestFrmPaciente::serverRefusesBadValues() {
    QFETCH(QString, control);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    f_->addPatient(5, "ANA");
    f_->open(5, "ANA");
    f_->click("btnEditar");
    retype(f_->edit("txtNome"), "BEATRIZ");
    QLineEdit* edit = f_->edit(qPrintable(control));
    retype(edit, bad);
    f_->click("btnConfirmar");

    const QStringList boxes = f_->boxes.take();
    QVERIFY2(!boxes.isEmpty() && boxes.last().startsWith("error: ") &&
                 boxes.last().contains("conversion error"),
             qPrintable(boxes.join('|')));
    QVERIFY(f_->window->editandoPerfil());
    QCOMPARE(f_->column(5, "PAC_NOM__"), QStringLiteral("ANA"));

    retype(edit, good);
    f_->click("btnConfirmar");
    f_->boxes.take();
    QVERIFY(!f_->window->editandoPerfil());
    QCOMPARE(f_->column(5, "PAC_NOM__"), QStringLiteral("BEATRIZ"));
}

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
    f_->click("btnCancelar");
    QVERIFY(f_->window->isVisible());
    QCOMPARE(f_->edit("txtNome")->text(), QStringLiteral("ANA"));
    QCOMPARE(f_->column(5, "PAC_NOM__"), QStringLiteral("ANA"));

    f_->click("btnEditar");
    retype(f_->edit("txtNome"), "ANA LUIZA");
    f_->click("btnConfirmar");
    QCOMPARE(f_->column(5, "PAC_NOM__"), QStringLiteral("ANA LUIZA"));
    QCOMPARE(f_->column(5, "PAC_INC__"), QStringLiteral("10/01/2020"));
    QCOMPARE(f_->window->windowTitle(), QStringLiteral("ANA"));
    QVERIFY(!f_->window->editandoPerfil());
}

QTEST_MAIN(TestFrmPaciente)
#include "tst_frmpaciente.moc"
