/*
 * Drives the general configuration window through a Fixture that opens it on a test database and
 * records the message boxes it shows, then checks both what the window displays and what it
 * stores. Each test seeds CONFIG_RELATORIOS or the settings written by GravaRegistro, opens the
 * window, and enters one of the edit groups (general, extras A, extras E) with its Alterar button.
 * It then confirms or cancels and reads back the row, the logo bytes and the settings to compare.
 * f.boxes.take() returns the boxes shown so far as "kind: text" entries, and an empty list means
 * no box appeared.
 */
#include "common/logo.h"
#include "configfixture.h"
#include "db/blanklogo.h"

using configtest::Fixture;
using configtest::setting;

namespace {

// Expected text of the information box shown each time the window refuses to close while a group
// is being edited.
const QString kConfirmeAntes =
    QStringLiteral("Confirme os Dados em Aberto antes de sair das Configurações.");

// Replaces a memo's content through the keyboard, as a user would: select all, Backspace to clear,
// then type each line with Return between lines. For example "A\nB" becomes type "A", Return, type
// "B". This exercises the memo's own key handling, which setPlainText would skip.
void retypeMemo(QPlainTextEdit* memo, const QString& text) {
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Backspace);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(memo, Qt::Key_Return);
        patienttest::type(memo, lines[i]);
    }
}

}  // namespace

class TestFrmConfig : public QObject {
    Q_OBJECT
private slots:
    void opensInBrowseWithTheStoredValues();
    void orderReadsAsTheListDoes_data();
    void orderReadsAsTheListDoes();
    void blankLogoIsStoredByteForByte_data();
    void blankLogoIsStoredByteForByte();
    void chosenPictureIsStoredAsBitmapOnWhite_data();
    void chosenPictureIsStoredAsBitmapOnWhite();
    void unreadablePictureLeavesTheLogo();
    void generalConfirmationStoresTextsAndConnection();
    void cancelRestoresEverything();
    void databaseErrorKeepsStateAndSettings();
    void missingRowIsInsertedWithCodeOne();
    void extraFields();
    void flagsOtherThanOneReadUnticked();
    void namesStopAtTwentyCharacters();
    void leavingIsRefusedWhileEditing_data();
    void leavingIsRefusedWhileEditing();
    void enterNeverPressesAButton();
    void unusedExtraFieldIsGreyInThePatientWindow();
};

void TestFrmConfig::opensInBrowseWithTheStoredValues() {
    Fixture f;
    // Uses the second anthropometry extra (E2A) so the test checks that tick and name land on
    // chkExtraA02/txtExtraA02 rather than the first pair.
    f.exec(
        "UPDATE CONFIG_RELATORIOS SET CRE_CAB__ = 'Clínica Exemplo', CRE_ROD__ = 'Rua A, 1', "
        "CRE_E2A_U = '1', CRE_E2A_N = 'Prega Axilar'");
    GravaRegistro(kChaveRegistro, true, "/srv/dados/DADOS.FDB", "CaminhoBD");
    f.open();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Configurações Gerais do Sistema"));
    QCOMPARE(f.memo("txtCabecalho")->toPlainText(), QStringLiteral("Clínica Exemplo"));
    QCOMPARE(f.memo("txtRodape")->toPlainText(), QStringLiteral("Rua A, 1"));
    QCOMPARE(f.edit("txtCaminhoBD")->text(), QStringLiteral("/srv/dados/DADOS.FDB"));
    QCOMPARE(f.edit("txtSenhaBD")->echoMode(), QLineEdit::Password);
    QVERIFY(f.check("chkExtraA02")->isChecked());
    QCOMPARE(f.edit("txtExtraA02")->text(), QStringLiteral("Prega Axilar"));
    QVERIFY(f.logoView()->isBlank());
    QCOMPARE(f.control<QTabWidget>("pgcConfig")->currentWidget()->objectName(),
             QStringLiteral("TabSheet1"));
    QVERIFY(f.memo("txtCabecalho")->isReadOnly());
    // In browse, read-only fields carry this background colour as the visual cue that they cannot
    // be edited.
    QCOMPARE(f.memo("txtCabecalho")->palette().color(QPalette::Base), QColor(247, 239, 230));
    for (const char* hidden : {"btnConfirmaG", "btnCancelaG", "btnConfirmarExtraA",
                               "btnCancelarExtraA", "btnConfirmarExtraE", "btnCancelarExtraE"})
        QVERIFY2(!f.showing(hidden), hidden);
    QVERIFY(!f.action("mniInsere")->isEnabled());
    QVERIFY(!f.action("mniRetira")->isEnabled());
    // The window must fit a 1024x728 screen.
    QVERIFY(f.window->minimumWidth() <= 1024 && f.window->minimumHeight() <= 728);

    f.click("btnAlteraG");
    QVERIFY(!f.memo("txtCabecalho")->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), f.memo("txtCabecalho"));
    QVERIFY(f.showing("btnConfirmaG") && f.showing("btnCancelaG"));
    for (const char* off : {"btnAlteraG", "btnAlterarExtraA", "btnAlterarExtraE"})
        QVERIFY2(!f.button(off)->isEnabled(), off);
    QVERIFY(f.action("mniInsere")->isEnabled());
    // While the general group is edited, the extras checkboxes are held by a "readOnly" property
    // rather than being disabled.
    QVERIFY(f.check("chkExtraA01")->property("readOnly").toBool());
    f.click("btnCancelaG");
    // Cancelling with nothing changed must not raise any box.
    QVERIFY(f.boxes.take().isEmpty());
}

// Each row gives the stored CRE_ORD_M, the radio expected checked, and the value written when
// confirming without touching it. NULL and 0 read as by name and write 0. Both 1 and 2 read as
// next appointment and write 1, so a stored 2 becomes 1 on the first confirm.
void TestFrmConfig::orderReadsAsTheListDoes_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("written");
    QTest::newRow("null by name") << "NULL"
                                  << "radOrdemNome"
                                  << "0";
    QTest::newRow("0 by name") << "0"
                               << "radOrdemNome"
                               << "0";
    QTest::newRow("1 next appointment") << "1"
                                        << "radOrdemProxima"
                                        << "1";
    QTest::newRow("2 reads as next appointment") << "2"
                                                 << "radOrdemProxima"
                                                 << "1";
}

void TestFrmConfig::orderReadsAsTheListDoes() {
    QFETCH(QString, stored);
    QFETCH(QString, checked);
    QFETCH(QString, written);
    Fixture f;
    // An older database may hold a null although the column is now required.
    if (stored == "NULL") f.exec("ALTER TABLE CONFIG_RELATORIOS ALTER CRE_ORD_M DROP NOT NULL");
    f.exec("UPDATE CONFIG_RELATORIOS SET CRE_ORD_M = " + stored);
    f.open();
    QVERIFY(f.control<QRadioButton>(checked)->isChecked());
    f.click("btnAlteraG");
    f.click("btnConfirmaG");
    QCOMPARE(f.column("CRE_ORD_M"), written);
    f.click("btnAlteraG");
    // Clicks at (6,6) so the press lands on the radio's indicator area rather than on its label
    // text.
    QTest::mouseClick(f.control<QRadioButton>("radOrdemNome"), Qt::LeftButton, {}, QPoint(6, 6));
    f.click("btnConfirmaG");
    // Switching to the by-name radio and confirming writes 0.
    QCOMPARE(f.column("CRE_ORD_M"), QStringLiteral("0"));
}

// Each row starts from a logo that displays as blank (null or unreadable bytes) or from a real
// picture removed with mniRetira. Confirming either group must then store exactly db::blankLogo().
void TestFrmConfig::blankLogoIsStoredByteForByte_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("retirar");
    QTest::addColumn<QString>("confirmButton");
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray picture = encodeLogo(blue);
    QTest::newRow("null logo, general") << QByteArray() << false << "btnConfirmaG";
    QTest::newRow("null logo, extras") << QByteArray() << false << "btnConfirmarExtraA";
    QTest::newRow("unreadable logo") << QByteArray("garbage") << false << "btnConfirmaG";
    QTest::newRow("Retirar Foto Atual") << picture << true << "btnConfirmaG";
}

void TestFrmConfig::blankLogoIsStoredByteForByte() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, retirar);
    QFETCH(QString, confirmButton);
    Fixture f;
    f.setLogo(stored);
    f.open();
    QCOMPARE(f.logoView()->isBlank(), !retirar);
    // Chooses the Alterar button that belongs to the same group as the confirm button of the row.
    f.click(confirmButton == "btnConfirmaG" ? "btnAlteraG" : "btnAlterarExtraA");
    if (retirar) {
        f.action("mniRetira")->trigger();
        QVERIFY(f.logoView()->isBlank());
    }
    f.click(confirmButton);
    QVERIFY(f.boxes.take().isEmpty());
    // Compares bytes, so the blank logo is written even when only the extras group was confirmed.
    QCOMPARE(f.logo(), db::blankLogo());
}

void TestFrmConfig::chosenPictureIsStoredAsBitmapOnWhite_data() {
    QTest::addColumn<QSize>("chosen");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("small") << QSize(200, 100) << QSize(200, 100);
    // The camera row expects a 4000x3000 picture to be stored at 1000x750, a quarter on each side
    // with the 4:3 ratio kept. The small picture keeps its size.
    QTest::newRow("camera") << QSize(4000, 3000) << QSize(1000, 750);
}

void TestFrmConfig::chosenPictureIsStoredAsBitmapOnWhite() {
    QFETCH(QSize, chosen);
    QFETCH(QSize, stored);
    Fixture f;
    QTemporaryDir dir;
    const QString file = configtest::writePicture(dir, "logo.png", chosen);
    f.open();
    f.click("btnAlteraG");
    // Queues the path the file dialog returns when mniInsere opens it.
    f.files.answer(file);
    f.action("mniInsere")->trigger();
    QVERIFY(!f.logoView()->isBlank());
    f.click("btnConfirmaG");
    QVERIFY(f.boxes.take().isEmpty());

    const QByteArray bytes = f.logo();
    QVERIFY(bytes.startsWith("BM"));
    // A BMP header holds the file size little-endian at bytes 2..5. Here that size must count all
    // but the last 36 bytes, which the next line expects to equal db::blankLogo() from index 58
    // on.
    QCOMPARE(qint64(qFromLittleEndian<quint32>(bytes.constData() + 2)), qint64(bytes.size() - 36));
    QCOMPARE(bytes.right(36), db::blankLogo().mid(58));
    const QImage back = decodeStoredLogo(bytes);
    QCOMPARE(back.size(), stored);
    // Samples mid-height: column 1 must be white and the column just inside the right edge red.
    QCOMPARE(back.pixelColor(1, stored.height() / 2), QColor(Qt::white));
    QCOMPARE(back.pixelColor(stored.width() - 2, stored.height() / 2), QColor(Qt::red));

    // Reopening reloads the logo from the database, so the view's size shows that the stored bytes
    // decode back to the picture.
    f.reopen();
    QCOMPARE(f.logoView()->image().size(), stored);
}

void TestFrmConfig::unreadablePictureLeavesTheLogo() {
    Fixture f;
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray before = encodeLogo(blue);
    f.setLogo(before);
    QTemporaryDir dir;
    QFile garbage(dir.filePath("logo.png"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is no picture");
    garbage.close();
    f.open();
    f.click("btnAlteraG");
    f.files.answer(garbage.fileName());
    f.action("mniInsere")->trigger();
    // A file that is not an image produces one information box, and the 30x20 logo already shown
    // stays in place.
    QCOMPARE(f.boxes.take(),
             QStringList{"information: Não foi possível abrir o arquivo escolhido como logotipo: "
                         "ele não é uma imagem válida."});
    QCOMPARE(f.logoView()->image().size(), QSize(30, 20));
    f.action("mniInsere")->trigger();  // a cancelled dialog changes nothing either
    f.click("btnConfirmaG");
    QCOMPARE(f.logo(), before);
}

void TestFrmConfig::generalConfirmationStoresTextsAndConnection() {
    Fixture f;
    f.open();
    f.click("btnAlteraG");
    retypeMemo(f.memo("txtCabecalho"), QString::fromUtf8("Dra. Ana Conceição\nNutrição"));
    retypeMemo(f.memo("txtRodape"), QStringLiteral("Rua das Flores, 10"));
    f.edit("txtCaminhoBD")->setText("  /opt/calyndra/dados.fdb ");
    f.edit("txtUsuarioBD")->setText("nutri");
    f.edit("txtSenhaBD")->setText("s3gredo");
    f.click("btnConfirmaG");
    QVERIFY(f.boxes.take().isEmpty());
    QCOMPARE(f.column("CRE_CAB__"), QString::fromUtf8("Dra. Ana Conceição\nNutrição"));
    QCOMPARE(f.column("CRE_ROD__"), QStringLiteral("Rua das Flores, 10"));
    // Stored as typed (trimmed): on this platform the file system sees case.
    QCOMPARE(setting("CaminhoBD"), QStringLiteral("/opt/calyndra/dados.fdb"));
    QCOMPARE(setting("UsuarioBD"), QStringLiteral("nutri"));
    QCOMPARE(setting("SenhaBD"), QStringLiteral("s3gredo"));
    QCOMPARE(f.edit("txtCaminhoBD")->text(), QStringLiteral("/opt/calyndra/dados.fdb"));
    QVERIFY(!f.showing("btnConfirmaG"));
    QVERIFY(f.memo("txtCabecalho")->isReadOnly());
}

// Changes every field of the general group, then cancels. The window must show the values it
// loaded, and the database and settings must be untouched.
void TestFrmConfig::cancelRestoresEverything() {
    Fixture f;
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray logo = encodeLogo(blue);
    f.setLogo(logo);
    f.exec(
        "UPDATE CONFIG_RELATORIOS SET CRE_CAB__ = 'Cabeçalho', CRE_ROD__ = 'Rodapé', "
        "CRE_ORD_M = 1");
    GravaRegistro(kChaveRegistro, true, "/srv/dados/DADOS.FDB", "CaminhoBD");
    GravaRegistro(kChaveRegistro, true, "NUTRI", "UsuarioBD");
    GravaRegistro(kChaveRegistro, true, "segredo", "SenhaBD");
    f.open();
    f.click("btnAlteraG");
    retypeMemo(f.memo("txtCabecalho"), "Outro");
    retypeMemo(f.memo("txtRodape"), "Outro");
    f.action("mniRetira")->trigger();
    f.control<QRadioButton>("radOrdemNome")->click();
    f.edit("txtCaminhoBD")->setText("/tmp/outro.fdb");
    f.edit("txtUsuarioBD")->setText("OUTRO");
    f.edit("txtSenhaBD")->setText("outra");
    f.click("btnCancelaG");

    QCOMPARE(f.memo("txtCabecalho")->toPlainText(), QString::fromUtf8("Cabeçalho"));
    QCOMPARE(f.memo("txtRodape")->toPlainText(), QString::fromUtf8("Rodapé"));
    QCOMPARE(f.logoView()->image().size(), QSize(30, 20));
    QVERIFY(f.control<QRadioButton>("radOrdemProxima")->isChecked());
    QCOMPARE(f.edit("txtCaminhoBD")->text(), QStringLiteral("/srv/dados/DADOS.FDB"));
    QCOMPARE(f.edit("txtUsuarioBD")->text(), QStringLiteral("NUTRI"));
    QCOMPARE(f.edit("txtSenhaBD")->text(), QStringLiteral("segredo"));
    // Logo bytes and CRE_ORD_M must still hold what was seeded, so cancelling wrote nothing to the
    // row.
    QCOMPARE(f.logo(), logo);
    QCOMPARE(f.column("CRE_ORD_M"), QStringLiteral("1"));

    // The next confirmation of another group does not carry the cancelled texts.
    f.click("btnAlterarExtraE");
    f.click("btnConfirmarExtraE");
    QCOMPARE(setting("CaminhoBD"), QStringLiteral("/srv/dados/DADOS.FDB"));
    QCOMPARE(f.column("CRE_CAB__"), QString::fromUtf8("Cabeçalho"));
    QVERIFY(f.boxes.take().isEmpty());
}

void TestFrmConfig::databaseErrorKeepsStateAndSettings() {
    Fixture f;
    // The trigger raises E_TESTE whenever an update sets CRE_CAB__ to 'RECUSAR', making the
    // confirm fail in the database.
    f.exec("CREATE EXCEPTION E_TESTE 'cabecalho recusado'");
    f.exec(
        "CREATE TRIGGER T_TESTE FOR CONFIG_RELATORIOS BEFORE UPDATE AS BEGIN "
        "IF (NEW.CRE_CAB__ = 'RECUSAR') THEN EXCEPTION E_TESTE; END");
    GravaRegistro(kChaveRegistro, true, "/srv/dados/DADOS.FDB", "CaminhoBD");
    f.open();
    f.click("btnAlteraG");
    retypeMemo(f.memo("txtCabecalho"), "RECUSAR");
    f.edit("txtCaminhoBD")->setText("/srv/outro/DADOS.FDB");
    f.click("btnConfirmaG");
    const QStringList shown = f.boxes.take();
    QCOMPARE(shown.size(), 1);
    // Exactly one box of kind "error" that carries the exception's text.
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("cabecalho recusado"),
             qPrintable(shown[0]));
    // After the failure the group stays in edit with the typed text, so the user can correct it
    // and confirm again.
    QVERIFY(f.showing("btnConfirmaG"));
    QCOMPARE(f.memo("txtCabecalho")->toPlainText(), QStringLiteral("RECUSAR"));
    QCOMPARE(setting("CaminhoBD"), QStringLiteral("/srv/dados/DADOS.FDB"));

    retypeMemo(f.memo("txtCabecalho"), "ACEITO");
    f.click("btnConfirmaG");
    QVERIFY(f.boxes.take().isEmpty());
    QCOMPARE(f.column("CRE_CAB__"), QStringLiteral("ACEITO"));
    QCOMPARE(setting("CaminhoBD"), QStringLiteral("/srv/outro/DADOS.FDB"));
}

// With the row deleted, the window opens on the by-name order. Confirming inserts one row with
// CE_COD__ 1 and the blank logo, and a later extras confirm updates that row instead of adding
// another.
void TestFrmConfig::missingRowIsInsertedWithCodeOne() {
    Fixture f;
    f.exec("DELETE FROM CONFIG_RELATORIOS");
    f.open();
    QVERIFY(f.control<QRadioButton>("radOrdemNome")->isChecked());
    f.click("btnAlteraG");
    retypeMemo(f.memo("txtCabecalho"), "Novo");
    f.click("btnConfirmaG");
    QVERIFY(f.boxes.take().isEmpty());
    QCOMPARE(f.rows(), 1);
    QCOMPARE(f.column("CE_COD__"), QStringLiteral("1"));
    QCOMPARE(f.column("CRE_CAB__"), QStringLiteral("Novo"));
    QCOMPARE(f.logo(), db::blankLogo());
    f.click("btnAlterarExtraA");
    f.click("btnConfirmarExtraA");
    QCOMPARE(f.rows(), 1);
}

void TestFrmConfig::extraFields() {
    Fixture f;
    f.exec("UPDATE CONFIG_RELATORIOS SET CRE_E1A_U = '1', CRE_E1A_N = 'Prega Axilar'");
    f.open();
    QCheckBox* first = f.check("chkExtraA01");
    QCheckBox* second = f.check("chkExtraA02");
    // In browse a click changes nothing.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, first->height() / 2));
    QVERIFY(first->isChecked());

    f.click("btnAlterarExtraA");
    QCOMPARE(f.control<QTabWidget>("pgcConfig")->currentWidget()->objectName(),
             QStringLiteral("TabSheet4"));
    // Alterar for extras A switches to TabSheet4 and focuses the first checkbox; the extras E
    // boxes stay read-only.
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY(f.check("chkExtraE01")->property("readOnly").toBool());
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, first->height() / 2));
    QVERIFY(!first->isChecked());
    // Unticking a box clears its name edit.
    QCOMPARE(f.edit("txtExtraA01")->text(), QString());
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, second->height() / 2));
    QVERIFY(second->isChecked());
    // Ticking a box moves focus to its name edit.
    QCOMPARE(QApplication::focusWidget(), f.edit("txtExtraA02"));
    f.click("btnConfirmarExtraA");
    QVERIFY(f.boxes.take().isEmpty());
    QCOMPARE(f.column("CRE_E1A_U"), QStringLiteral("0"));
    QCOMPARE(f.column("CRE_E1A_N"), QString());
    QCOMPARE(f.column("CRE_E2A_U"), QStringLiteral("1"));
    QCOMPARE(f.column("CRE_E2A_N"), QString());

    f.click("btnAlterarExtraE");
    QCOMPARE(QApplication::focusWidget(), f.check("chkExtraE01"));
    f.check("chkExtraE03")->setFocus();
    // Space on the focused checkbox toggles it just like a click.
    QTest::keyClick(f.check("chkExtraE03"), Qt::Key_Space);
    patienttest::type(f.edit("txtExtraE03"), "Vitamina D");
    f.click("btnConfirmarExtraE");
    QCOMPARE(f.column("CRE_E3E_U"), QStringLiteral("1"));
    QCOMPARE(f.column("CRE_E3E_N"), QStringLiteral("Vitamina D"));
}

void TestFrmConfig::flagsOtherThanOneReadUnticked() {
    Fixture f;
    // Only '1' ticks a box; 'S' and 'T' both read as unticked.
    f.exec("UPDATE CONFIG_RELATORIOS SET CRE_E1A_U = 'S', CRE_E2A_U = '1', CRE_E1E_U = 'T'");
    f.open();
    QVERIFY(!f.check("chkExtraA01")->isChecked());
    QVERIFY(f.check("chkExtraA02")->isChecked());
    QVERIFY(!f.check("chkExtraE01")->isChecked());
}

void TestFrmConfig::namesStopAtTwentyCharacters() {
    Fixture f;
    f.open();
    f.click("btnAlterarExtraE");
    f.check("chkExtraE01")->click();
    patienttest::type(f.edit("txtExtraE01"), "Hemoglobina Glicada A1c");
    f.click("btnConfirmarExtraE");
    // Of the 23 characters typed only the first 20 are kept, trailing space included, and they are
    // stored without trimming.
    QCOMPARE(f.column("CRE_E1E_N"), QStringLiteral("Hemoglobina Glicada "));
}

// Pairs each edit group's Alterar button with its Cancel button.
void TestFrmConfig::leavingIsRefusedWhileEditing_data() {
    QTest::addColumn<QString>("alterar");
    QTest::addColumn<QString>("cancelar");
    QTest::newRow("general") << "btnAlteraG"
                             << "btnCancelaG";
    QTest::newRow("anthropometry") << "btnAlterarExtraA"
                                   << "btnCancelarExtraA";
    QTest::newRow("exams") << "btnAlterarExtraE"
                           << "btnCancelarExtraE";
}

void TestFrmConfig::leavingIsRefusedWhileEditing() {
    QFETCH(QString, alterar);
    QFETCH(QString, cancelar);
    Fixture f;
    f.open();
    f.click(alterar);
    f.click("btnSair");
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    f.window->close();
    // Three ways of leaving are tried (btnSair, Escape, close()), and each must be refused with
    // one information box.
    QCOMPARE(f.boxes.take(), QStringList(3, "information: " + kConfirmeAntes));
    QVERIFY(f.window->isVisible());
    f.click(cancelar);
    f.click("btnSair");
    QVERIFY(f.boxes.take().isEmpty());
    // Once the group is cancelled, Sair closes the window without a box.
    QVERIFY(!f.window->isVisible());
}

// Return on a focused confirm or cancel button must not press it: the test expects focus to move
// elsewhere and the group to stay in edit.
void TestFrmConfig::enterNeverPressesAButton() {
    Fixture f;
    f.open();
    f.click("btnAlteraG");
    for (const char* name : {"btnConfirmaG", "btnCancelaG"}) {
        QPushButton* b = f.button(name);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY2(QApplication::focusWidget() != b, name);
        QVERIFY(f.showing("btnConfirmaG"));
    }
    // In a memo Enter starts a new line.
    retypeMemo(f.memo("txtCabecalho"), "A");
    QTest::keyClick(f.memo("txtCabecalho"), Qt::Key_Return);
    patienttest::type(f.memo("txtCabecalho"), "B");
    QCOMPARE(f.memo("txtCabecalho")->toPlainText(), QStringLiteral("A\nB"));
    f.click("btnCancelaG");
    f.button("btnSair")->setFocus();
    QTest::keyClick(f.button("btnSair"), Qt::Key_Return);
    // Return on Sair does not close the window either.
    QVERIFY(f.window->isVisible());
    QVERIFY(f.boxes.take().isEmpty());
}

// Unticks extra A01, then opens the patient window on the same context. Its label must show the
// default "Extra 01", its style sheet must contain "160", and the matching value edit must be
// disabled.
void TestFrmConfig::unusedExtraFieldIsGreyInThePatientWindow() {
    Fixture f;
    f.exec("UPDATE CONFIG_RELATORIOS SET CRE_E1A_U = '1', CRE_E1A_N = 'Prega Axilar'");
    f.exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, "
        "PAC_NAS__) VALUES (1, '01/10/2020', 'ANA', 'F', 'BRANCO', '03/15/2012')");
    f.open();
    f.click("btnAlterarExtraA");
    f.check("chkExtraA01")->click();
    f.click("btnConfirmarExtraA");
    f.click("btnSair");
    QVERIFY(!f.window->isVisible());

    // Shares f.context, so the patient window reads the configuration row just written.
    TfrmPaciente patient(f.context);
    patient.SelecionarPaciente(1);
    auto* label = patient.findChild<QLabel*>("lblMedida1");
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Extra 01"));
    QVERIFY(label->styleSheet().contains("160"));
    auto* value = patient.findChild<QLineEdit*>("txtExtraM1_1");
    QVERIFY(value);
    QVERIFY(!value->isEnabled());
}

QTEST_MAIN(TestFrmConfig)
#include "tst_frmconfig.moc"
