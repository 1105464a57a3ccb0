/*
 * Tests the consultations shown in the patient window: the day profile grid and the lifecycle of a
 * consultation, from creating it through confirming, cancelling and deleting. Each test gets a new
 * Fixture, a ModalScript and patient 1, who has an insurer and a fee. Rows are committed through
 * the fixture's checker connection before the window opens. Every dialog the window opens needs a
 * handler registered with expect before the click that opens it, and every message box is answered
 * in order from boxes. Results are read from the grid (column 1 is the latest consultation) and
 * through the checker, which sees only committed rows.
 */
#include <QLabel>
#include <QTreeView>

#include "common/edits.h"
#include "consultations/dayprofilegrid.h"
#include "modalscript.h"
#include "patientfixture.h"
#include "plans/planpage.h"

using patienttest::Fixture;
using testsupport::ModalScript;

// The consultations of a patient in the patient window: the day profile of the
// latest four, and the lifecycle of a consultation, checked on screen and in the
// database.
class TestConsultations : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void patientWithoutConsultations();
    void twoConsultationsFillTwoColumns();
    void newConsultationInheritsThenCancelLeavesNothing();
    void firstConsultationIsPadraoWithoutPlan();
    void newConsultationBeforeTheLatestStillCopiesFromIt();
    void sameDateHigherCodeIsCurrent();
    void confirmStoresEmptyExamsAsZeroAndOpensTheChooser();
    void editingStateLocksTheWindow();
    void deleteAsksAndRemovesTheCurrentOne();
    void extraFieldsAreConfiguredWhenTheWindowOpens();
    void browsingLeavesEveryValueAsLoaded();
    void editingTheProfileLeavesTheEmptyDayProfileEmpty();

private:
    // Every consultation belongs to patient 1 with age 10; an empty menu or weight is written as
    // NULL, not as empty text. The date is a month/day/year literal, so the grid shows it day
    // first.
    void addConsultation(int code, const QString& date, const QString& menu = QString(),
                         const QString& weight = QString());
    // The meal goes in as the bound parameter :N, so accented names like ALMOÇO reach the database
    // unchanged; the other values are formatted into the SQL.
    void addPlanItem(int consultation, const QString& meal, int group, double portions);
    // The text of the first column parsed as a number; text that does not parse gives 0.
    qint64 scalar(const QString& sql);
    QString text(const QString& sql);
    // Text of the grid field named by stem in a column from 1 to 4, where column 1 is the latest
    // consultation shown.
    QString cell(const QString& stem, int column) const {
        return f_->window->grade()->value(stem, column)->text();
    }
    QString date(int column) const { return f_->window->grade()->dateLabel(false, column)->text(); }
    void startNewConsultation(const QString& date, QList<bool> answers = {});

    // A new fixture per test, so each test opens the window on its own fresh database.
    std::unique_ptr<Fixture> f_;
    // Holds the handlers for the dialogs the window opens; cleanup reports any dialog that had no
    // handler.
    std::unique_ptr<ModalScript> modals_;
};

void TestConsultations::init() {
    f_ = std::make_unique<Fixture>();
    modals_ = std::make_unique<ModalScript>();
    // Patient 1's insurer and fee are what the financial dialog offers in
    // confirmStoresEmptyExamsAsZeroAndOpensTheChooser.
    f_->exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_NAS__, "
        "PAC_CON__, PAC_VAL__) "
        "VALUES (1, '01/10/2020', 'ANA', 'F', 'BRANCO', '03/15/2016', 'UNIMED', 280)");
}

// The unhandled dialogs and unread boxes are collected before anything is destroyed, and the
// checks come last, so a failing test still releases the window and the database.
void TestConsultations::cleanup() {
    const QStringList unexpected = modals_->unexpected();
    modals_.reset();
    const QStringList boxes = f_->boxes.take();
    // A window still editing a consultation refuses to close, as editingStateLocksTheWindow shows,
    // so the edit is cancelled before the fixture is destroyed.
    if (f_->window && !f_->window->podeFechar()) f_->window->btnCancelaConsultaClick();
    f_.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join('|')));
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
}

void TestConsultations::addConsultation(int code, const QString& date, const QString& menu,
                                        const QString& weight) {
    f_->exec(QString("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, "
                     "CON_CAR__, CON_PES__) "
                     "VALUES (%1, 1, '%2', 10, %3, %4)")
                 .arg(code)
                 .arg(date)
                 .arg(menu.isEmpty() ? "NULL" : "'" + menu + "'")
                 .arg(weight.isEmpty() ? "NULL" : weight));
}

void TestConsultations::addPlanItem(int consultation, const QString& meal, int group,
                                    double portions) {
    f_->exec(QString("INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__) "
                     "VALUES (%1, :N, %2, %3)")
                 .arg(consultation)
                 .arg(group)
                 .arg(portions),
             meal);
}

qint64 TestConsultations::scalar(const QString& sql) {
    return text(sql).toLongLong();
}

// Each read runs in its own transaction on the checker connection, so it sees only what the window
// has committed. It returns the first column of the first row.
QString TestConsultations::text(const QString& sql) {
    db::Transaction t(*f_->checker);
    db::Query q(t);
    q.setSql(sql);
    q.open();
    return q.field(0).asText();
}

// Answers are queued before the click because the boxes are answered in the order they appear. The
// frmGeraData handler types the date day first and confirms it. A pending count of 0 proves the
// dialog was actually shown.
void TestConsultations::startNewConsultation(const QString& date, QList<bool> answers) {
    for (bool a : answers) f_->boxes.answer(a);
    modals_->expect("frmGeraData", [date](QDialog& d) {
        d.findChild<DateEdit*>("txtData")->setText(date);
        d.findChild<QPushButton*>("btnConfirmar")->click();
        return d.result();
    });
    f_->click("btnNovaConsulta");
    QCOMPARE(modals_->pending(), 0);
}

// With no consultations, altering, deleting and showing all each give their own information
// message and change nothing, so the window stays closable.
void TestConsultations::patientWithoutConsultations() {
    f_->open(1);
    for (int column = 1; column <= 4; ++column) {
        QCOMPARE(date(column), QString());
        QCOMPARE(cell("txtPeso", column), QString());
    }
    QCOMPARE(f_->window->consultaAtual(), 0);
    f_->click("btnAlterarConsulta");
    f_->click("btnExcluirConsulta");
    f_->click("btnMostraTudoE");
    QCOMPARE(f_->boxes.take(),
             (QStringList{"information: Não Existe Consulta para o Paciente Selecionado.",
                          "information: Não Existe uma Consulta para o Paciente Selecionado.",
                          "information: Não Existem Consultas para o Paciente Selecionado."}));
    QVERIFY(f_->window->podeFechar());
}

void TestConsultations::twoConsultationsFillTwoColumns() {
    // The weight "28.5" is written with a decimal point and is shown as "28,5".
    addConsultation(10, "06/01/2026", "PADRÃO", "28.5");
    addConsultation(11, "11/02/2026", "DISLIPIDEMIA", "30");
    f_->exec(
        "UPDATE CONSULTAS SET CON_EST__ = 135, CON_IMC__ = 16.46, CON_GLI_J = 0 WHERE CON_COD__ = "
        "11");
    f_->open(1);
    // The later date is in column 1 and the earlier in column 2, whatever order the rows were
    // inserted in.
    QCOMPARE(date(1), QStringLiteral("02/11/2026"));
    QCOMPARE(date(2), QStringLiteral("01/06/2026"));
    QCOMPARE(date(3), QString());
    QCOMPARE(date(4), QString());
    QCOMPARE(f_->window->grade()->dateLabel(true, 1)->text(), QStringLiteral("02/11/2026"));
    QCOMPARE(cell("txtPeso", 1), QStringLiteral("30"));
    QCOMPARE(cell("txtPeso", 2), QStringLiteral("28,5"));
    QCOMPARE(cell("txtPeso", 3), QString());
    QCOMPARE(cell("txtIMC", 1), QStringLiteral("16,46"));
    QCOMPARE(cell("txtGlicemia", 1), QStringLiteral("0"));
    QCOMPARE(cell("txtIdade", 1), QStringLiteral("10"));
    // Column 1 is evaluated, the older ones are not.
    QCOMPARE(f_->window->grade()->normal("txtGlicemia")->text(), QStringLiteral("< 100"));
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("DISLIPIDEMIA"));
    QCOMPARE(f_->window->consultaAtual(), 11);
    // The chart title comes from the consultation in column 1: its date, weight and height.
    QCOMPARE(f_->window->tituloGrafico(),
             QStringLiteral("[Data: 02/11/2026  -  Peso: 30 Kg  -  Altura: 135 cm]"));
}

void TestConsultations::newConsultationInheritsThenCancelLeavesNothing() {
    addConsultation(10, "11/02/2026", "DIABETES", "30");
    const QStringList meals = {"01 - CAFÉ DA MANHÃ", "03 - ALMOÇO", "03 - ALMOÇO", "04 - LANCHE",
                               "05 - JANTAR"};
    const int groups[] = {19, 19, 24, 22, 25};
    // Five plan items with 1 to 5 portions, two of them in the same meal; the new consultation
    // copies all five.
    for (int i = 0; i < 5; ++i) addPlanItem(10, meals[i], groups[i], i + 1);
    f_->open(1);
    startNewConsultation("13/12/2026");
    // The new consultation gets a code of its own before anything is committed.
    const qint64 code = f_->window->consultaAtual();
    QVERIFY(code > 0 && code != 10);
    QVERIFY(!f_->window->podeFechar());
    QCOMPARE(date(1), QStringLiteral("13/12/2026"));
    QCOMPARE(date(2), QStringLiteral("02/11/2026"));
    QCOMPARE(cell("txtIdade", 1), QStringLiteral("10"));
    QCOMPARE(cell("txtPeso", 1), QString());
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("DIABETES"));
    QCOMPARE(int(f_->window->plano()->plan().rows().size()), 5);
    QCOMPARE(QApplication::focusWidget(), f_->window->grade()->value("txtPeso", 1));
    // Uncommitted: another station sees nothing yet.
    QCOMPARE(scalar("SELECT COUNT(*) FROM CONSULTAS"), 1);

    // Cancelling rolls back the window's transaction: the current consultation goes back to 10,
    // the new consultation and its copied plan are gone, and the five items of consultation 10
    // remain.
    f_->click("btnCancelaConsulta");
    QVERIFY(f_->window->podeFechar());
    QCOMPARE(f_->window->consultaAtual(), 10);
    QCOMPARE(scalar(QString("SELECT COUNT(*) FROM CONSULTAS WHERE CON_COD__ = %1").arg(code)), 0);
    QCOMPARE(scalar(QString("SELECT COUNT(*) FROM CONSULTAS_PLANO WHERE PLA_CON__ = %1").arg(code)),
             0);
    QCOMPARE(scalar("SELECT COUNT(*) FROM CONSULTAS_PLANO"), 5);
}

void TestConsultations::firstConsultationIsPadraoWithoutPlan() {
    f_->open(1);
    // Without an earlier consultation the menu defaults to PADRÃO and the plan starts empty.
    startNewConsultation("13/12/2026");
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("PADRÃO"));
    QCOMPARE(int(f_->window->plano()->plan().rows().size()), 0);
    // The handler accepts the confirmation dialog as it is; after that the consultation is
    // committed and can be read back through the checker.
    modals_->expect("frmConfirmaConsulta", [](QDialog& d) { return d.result(); });
    f_->click("btnConfirmaConsulta");
    QCOMPARE(text("SELECT CON_CAR__ FROM CONSULTAS"), QStringLiteral("PADRÃO"));
    QCOMPARE(text("SELECT CON_IDA__ FROM CONSULTAS"), QStringLiteral("10"));
    // The date typed day first reads back day first.
    QCOMPARE(text("SELECT CON_DAT__ FROM CONSULTAS"), QStringLiteral("13/12/2026"));
}

void TestConsultations::newConsultationBeforeTheLatestStillCopiesFromIt() {
    addConsultation(10, "03/01/2026", "HIPERTENSÃO");
    addConsultation(11, "11/02/2026", "GANHO DE MASSA");
    addPlanItem(11, "03 - ALMOÇO", 21, 2);
    f_->open(1);
    // The date is earlier than the server date, so the window asks for confirmation; the queued
    // true lets it continue.
    startNewConsultation("01/09/2026", {true});  // in the past: confirmed
    QCOMPARE(f_->boxes.take(),
             QStringList{
                 "confirm: A data inserida encontra-se no passado. Deseja continuar assim mesmo?"});
    // The plan and menu come from consultation 11 even though the new date is earlier than it. In
    // the grid the new consultation is followed only by consultation 10.
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("GANHO DE MASSA"));
    QCOMPARE(int(f_->window->plano()->plan().rows().size()), 1);
    QCOMPARE(date(1), QStringLiteral("01/09/2026"));
    QCOMPARE(date(2), QStringLiteral("01/03/2026"));
    QCOMPARE(date(3), QString());
}

// Two consultations on the same date: the one with the higher code is current and takes column 1.
void TestConsultations::sameDateHigherCodeIsCurrent() {
    addConsultation(20, "11/02/2026", "PADRÃO", "31");
    addConsultation(21, "11/02/2026", "DIABETES", "32");
    f_->open(1);
    QCOMPARE(f_->window->consultaAtual(), 21);
    QCOMPARE(cell("txtPeso", 1), QStringLiteral("32"));
    QCOMPARE(cell("txtPeso", 2), QStringLiteral("31"));
}

// The BMI is derived from the typed weight and height: 32,5 kg at 140 cm is 32.5 / 1.4² = 32.5 /
// 1.96, which is 16,58.
void TestConsultations::confirmStoresEmptyExamsAsZeroAndOpensTheChooser() {
    f_->open(1);
    startNewConsultation("13/12/2026");
    QLineEdit* peso = f_->window->grade()->value("txtPeso", 1);
    QLineEdit* altura = f_->window->grade()->value("txtAltura", 1);
    peso->setFocus();
    QTest::keyClicks(peso, "32,5");
    altura->setFocus();
    QTest::keyClicks(altura, "140");
    QTest::keyClicks(f_->window->grade()->value("txtPressao", 1), "10/6");
    f_->control<QPlainTextEdit>("txtAndamento")->setPlainText("EVOLUINDO BEM");
    QString offered;
    // The handler clicks the chooser's two buttons in order and returns the dialog's result;
    // confirming opens the frmFinanceiro dialog afterwards.
    modals_->expect("frmConfirmaConsulta", [&](QDialog& chooser) {
        chooser.findChild<QPushButton*>("JvXPButton1")->click();
        chooser.findChild<QPushButton*>("JvXPButton2")->click();
        return chooser.result();
    });
    // Records the amount and payment type the financial dialog offers, then rejects it; the
    // consultation is still stored.
    modals_->expect("frmFinanceiro", [&](QDialog& d) {
        offered = d.findChild<CurrencyEdit*>("txtValor")->text() + " " +
                  d.findChild<QComboBox*>("txtForma")->currentText();
        return int(QDialog::Rejected);
    });
    f_->click("btnConfirmaConsulta");
    QCOMPARE(modals_->pending(), 0);
    // The offer is patient 1's fee of 280 in currency format and the patient's insurer.
    QCOMPARE(offered, QStringLiteral("280,00 UNIMED"));
    QVERIFY(f_->window->podeFechar());
    const QString where =
        QString(" FROM CONSULTAS WHERE CON_COD__ = %1").arg(f_->window->consultaAtual());
    QCOMPARE(text("SELECT CON_PES__" + where), QStringLiteral("32,5"));
    QCOMPARE(text("SELECT CON_IMC__" + where), QStringLiteral("16,58"));
    QCOMPARE(text("SELECT CON_GEB__" + where), QStringLiteral("1143"));
    // Exams left empty are stored as 0, not NULL.
    QCOMPARE(text("SELECT CON_GLI_J" + where), QStringLiteral("0"));
    QCOMPARE(text("SELECT CON_GOR_P" + where), QStringLiteral("0"));  // the "0.00" marker
    QCOMPARE(text("SELECT CON_PRE_A" + where), QStringLiteral("10/6"));
    // The progress notes are saved on the patient row, not on the consultation.
    QCOMPARE(f_->column(1, "PAC_AND__"), QStringLiteral("EVOLUINDO BEM"));
    // Reloaded: empty exams show as 0.
    QCOMPARE(cell("txtGlicemia", 1), QStringLiteral("0"));
    QCOMPARE(cell("txtPeso", 1), QStringLiteral("32,5"));
}

// While a consultation is being edited, only confirm and cancel are offered. Navigation, deletion
// and the profile buttons are disabled, and the grid and notes are editable.
void TestConsultations::editingStateLocksTheWindow() {
    addConsultation(10, "11/02/2026", "PADRÃO", "30");
    f_->open(1);
    f_->click("btnAlterarConsulta");
    auto* w = f_->window.get();
    for (const char* shown : {"btnConfirmaConsulta", "btnCancelaConsulta"})
        QVERIFY2(f_->button(shown)->isVisible(), shown);
    for (const char* hidden : {"btnNovaConsulta", "btnAlterarConsulta"})
        QVERIFY2(!f_->button(hidden)->isVisible(), hidden);
    for (const char* disabled :
         {"btnSair", "btnExcluirConsulta", "btnMostraTudoE", "btnEditar", "btnExcluir"})
        QVERIFY2(!f_->button(disabled)->isEnabled(), disabled);
    QVERIFY(!w->plano()->btnImprimePlano()->isEnabled());
    QVERIFY(!w->grade()->value("txtPeso", 1)->isReadOnly());
    auto* notes = f_->control<QPlainTextEdit>("txtAndamento");
    QVERIFY(!notes->isReadOnly());
    // close() is ignored while editing: the window stays visible until the edit is cancelled.
    w->close();
    QVERIFY(w->isVisible());
    f_->click("btnCancelaConsulta");
    QVERIFY(w->grade()->value("txtPeso", 1)->isReadOnly());
    QVERIFY(notes->isReadOnly());
    QVERIFY(w->plano()->btnImprimePlano()->isEnabled());
    w->close();
    QVERIFY(!w->isVisible());
}

// The first answer, false, keeps both rows. The second, true, deletes consultation 11 together
// with its plan items, and consultation 10 becomes current and moves to column 1.
void TestConsultations::deleteAsksAndRemovesTheCurrentOne() {
    addConsultation(10, "06/01/2026", "PADRÃO", "28");
    addConsultation(11, "11/02/2026", "PADRÃO", "30");
    addPlanItem(11, "03 - ALMOÇO", 19, 2);
    f_->open(1);
    f_->boxes.answer(false);
    f_->click("btnExcluirConsulta");
    QCOMPARE(scalar("SELECT COUNT(*) FROM CONSULTAS"), 2);
    f_->boxes.answer(true);
    f_->click("btnExcluirConsulta");
    QCOMPARE(f_->boxes.take(),
             (QStringList{"confirm: Tem Certeza que Deseja Excluir a Consulta Selecionada?",
                          "confirm: Tem Certeza que Deseja Excluir a Consulta Selecionada?"}));
    QCOMPARE(scalar("SELECT COUNT(*) FROM CONSULTAS"), 1);
    QCOMPARE(scalar("SELECT COUNT(*) FROM CONSULTAS_PLANO"), 0);
    QCOMPARE(f_->window->consultaAtual(), 10);
    QCOMPARE(date(1), QStringLiteral("01/06/2026"));
}

// Setting CRE_E2A_U to '1' turns on extra measure 2, and CRE_E2A_N names its label. Extra measure
// 1 keeps its default label and stays disabled even while editing.
void TestConsultations::extraFieldsAreConfiguredWhenTheWindowOpens() {
    f_->exec("UPDATE CONFIG_RELATORIOS SET CRE_E2A_U = '1', CRE_E2A_N = 'CINTURA'");
    addConsultation(10, "11/02/2026", "PADRÃO", "30");
    f_->open(1);
    QCOMPARE(f_->window->findChild<QLabel*>("lblMedida2")->text(), QStringLiteral("CINTURA"));
    QCOMPARE(f_->window->findChild<QLabel*>("lblMedida1")->text(), QStringLiteral("Extra 01"));
    f_->click("btnAlterarConsulta");
    QVERIFY(f_->window->grade()->value("txtExtraM2", 1)->isEnabled());
    QVERIFY(!f_->window->grade()->value("txtExtraM1", 1)->isEnabled());
    // Cancels here so cleanup does not have to.
    f_->click("btnCancelaConsulta");
}

namespace {

// Maps each edit's object name to its text, so two snapshots can be compared field by field.
QMap<QString, QString> shownValues(const QWidget* grid) {
    QMap<QString, QString> values;
    for (const QLineEdit* e : grid->findChildren<QLineEdit*>()) values[e->objectName()] = e->text();
    return values;
}

}  // namespace

// Focus in and out of every field of the day profile in browse, by mouse and by
// Tab: nothing shown changes (a stored 0 stays "0", never "0.00").
void TestConsultations::browsingLeavesEveryValueAsLoaded() {
    f_->exec(
        "INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, CON_PES__, "
        "CON_EST__, CON_PRE_T, CON_PRE_S, CON_GOR_P, CON_GOR_R, CON_PER_B, CON_CMB__, CON_AMB__, "
        "CON_RES__) VALUES (7, 1, '11/02/2026', 10, 30, 130, 12, 8, 0, 0, 0, 0, 0, 0)");
    f_->open(1, "ANA");
    DayProfileGrid* grid = f_->window->grade();
    const QMap<QString, QString> before = shownValues(grid);
    QCOMPARE(cell("txtGorP", 1), QStringLiteral("0"));
    QCOMPARE(cell("txtPeso", 1), QStringLiteral("30"));
    QList<QLineEdit*> fields = grid->findChildren<QLineEdit*>();
    for (QLineEdit* field : fields) {
        // Hidden or disabled fields are skipped, since a click cannot give them focus.
        if (!field->isVisible() || !field->isEnabled()) continue;
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Moving the focus outside the grid makes the last field go through its own focus-out.
    f_->edit("txtNome")->setFocus(Qt::MouseFocusReason);
    const QMap<QString, QString> after = shownValues(grid);
    // Only the names in the first snapshot are compared; an edit missing from the second counts as
    // empty text.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(),
                 qPrintable(it.key() + ": " + it.value() + " -> " + after.value(it.key())));
}

// No consultation: editing the profile, a click in the planned weight, then the
// address page leave the empty day profile empty.
void TestConsultations::editingTheProfileLeavesTheEmptyDayProfileEmpty() {
    f_->open(1, "ANA");
    f_->click("btnEditar");
    QLineEdit* weight = f_->edit("txtPesoP");
    QTest::mouseClick(weight, Qt::LeftButton, Qt::NoModifier, weight->rect().center());
    // Switches to the second page of the small tabs while the planned weight still has the focus,
    // then leaves whatever control has the focus with Tab.
    f_->smallPages()->setCurrentIndex(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (const QLineEdit* e : f_->window->grade()->findChildren<QLineEdit*>())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName() + ": " + e->text()));
    f_->click("btnCancelar");
    // Cancelling the edit of the profile may show messages; they are discarded so that cleanup
    // does not fail on them.
    f_->boxes.take();
}

QTEST_MAIN(TestConsultations)
#include "tst_consultations.moc"
