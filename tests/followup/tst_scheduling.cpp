/*
 * Exercises the next-appointment dialog, the payment dialog and the chooser that opens both, each
 * against its own TestDatabase that init seeds with patient 1 and consultation 10. AppContext
 * carries the connection and a fixed server date. ScriptedMessages records message boxes as "kind:
 * text" strings, and ModalScript answers nested modal dialogs by object name. Tests write setup
 * rows and read results through exec() and text(), each in its own transaction, so they see only
 * what the dialogs committed. Date literals in SQL are month/day/year, while text() and the date
 * edits show day/month/year: '12/15/2026' reads back as 15/12/2026.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "common/edits.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "followup/frmconfirmaconsulta.h"
#include "followup/frmfinanceiro.h"
#include "followup/frmproximaconsulta.h"
#include "modalscript.h"
#include "scriptedmessages.h"
#include "testdb.h"

using testsupport::ModalScript;
using testsupport::ScriptedMessages;

// The next appointment and the payment of a consultation, on a real database.
class TestScheduling : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void neverScheduledProposesTheServerDateAndTime();
    void escapeDoesNothingSpecialInTheEditingDialogs_data();
    void escapeDoesNothingSpecialInTheEditingDialogs();
    void schedulingAgainReplacesTheAppointment();
    void badDateOrTimeKeepsTheDialogOpen_data();
    void badDateOrTimeKeepsTheDialogOpen();
    void schedulingDialogHoldsItsRow();
    void paymentProposals_data();
    void paymentProposals();
    void paymentIsStored();
    void paymentDialogHoldsItsRow();
    void chooserOpensBothDialogs();
    void chooserWithoutConsultationRefusesPayment();

private:
    void exec(const QString& sql);
    QString text(const QString& sql);
    template <typename T>
    static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no %s", name);
        return c;
    }

    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<ScriptedMessages> boxes_;
    AppContext context_;
};

void TestScheduling::init() {
    boxes_ = std::make_unique<ScriptedMessages>();
    database_ = std::make_unique<testsupport::TestDatabase>();
    connection_ = database_->connection();
    context_.connection = connection_.get();
    // The fixed server clock that new dialogs propose: 13/12/2026 at 09:41, with the seconds
    // dropped by the time edit.
    context_.serverDate = QDateTime(QDate(2026, 12, 13), QTime(9, 41, 27));
    exec(
        "INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_CON__, "
        "PAC_VAL__) "
        "VALUES (1, CAST('TODAY' AS DATE), 'ANA', 'F', 'BRANCO', 'UNIMED', 250)");
    // Consultation 10 of patient 1 is dated the same day as serverDate.
    exec("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__) VALUES (10, 1, '12/13/2026')");
}

void TestScheduling::cleanup() {
    // context_ is cleared first so it holds no pointer to the connection being released.
    context_ = {};
    connection_.reset();
    database_.reset();
    // Messages recorded but not taken by the test make cleanup fail, listed joined by '|'.
    const QStringList unchecked = boxes_->take();
    boxes_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

// Runs one statement in its own transaction and commits it, so dialogs opened afterwards on the
// same connection see the row.
void TestScheduling::exec(const QString& sql) {
    db::Transaction t(*connection_);
    db::Query q(t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

// Reads column 0 of the first row as text. No commit is made, since it only reads.
QString TestScheduling::text(const QString& sql) {
    db::Transaction t(*connection_);
    db::Query q(t);
    q.setSql(sql);
    q.open();
    return q.field(0).asText();
}

void TestScheduling::neverScheduledProposesTheServerDateAndTime() {
    TfrmProximaConsulta dialog(context_, "1");
    QCOMPARE(child<DateEdit>(dialog, "txtData")->text(), QStringLiteral("13/12/2026"));
    QCOMPARE(child<TimeEdit>(dialog, "txtHora")->text(), QStringLiteral("09:41"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Próxima Consulta"));
}

void TestScheduling::escapeDoesNothingSpecialInTheEditingDialogs_data() {
    QTest::addColumn<bool>("payment");
    QTest::newRow("next appointment") << false;
    QTest::newRow("payment") << true;
}

void TestScheduling::escapeDoesNothingSpecialInTheEditingDialogs() {
    QFETCH(bool, payment);
    std::unique_ptr<QDialog> dialog;
    if (payment)
        dialog = std::make_unique<TfrmFinanceiro>(context_, "10", PaymentDefaults{250, "UNIMED"});
    else
        dialog = std::make_unique<TfrmProximaConsulta>(context_, "1");
    // The dialog must be shown and exposed so the key press reaches the focused date edit.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* date = child<DateEdit>(*dialog, "txtData");
    date->setFocus();
    const QString before = date->text();
    QTest::keyClick(date, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    // Escape neither closes the dialog nor sets a result: result() stays 0 and the date text is
    // unchanged.
    QCOMPARE(dialog->result(), 0);
    QCOMPARE(date->text(), before);
}

void TestScheduling::schedulingAgainReplacesTheAppointment() {
    // Two confirmations in a row: the second must overwrite the first rather than add another
    // appointment.
    for (const auto& [date, time] : {std::pair{"20/12/2026", "14:30"}, {"05/01/2027", "08:00"}}) {
        TfrmProximaConsulta dialog(context_, "1");
        child<DateEdit>(dialog, "txtData")->setText(date);
        child<TimeEdit>(dialog, "txtHora")->setText(time);
        child<QPushButton>(dialog, "btnConfirmaConsulta")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(text("SELECT PAC_CON_P FROM PACIENTES WHERE PAC_COD__ = 1"),
             QStringLiteral("05/01/2027"));
    // The stored time carries seconds ('08:00:00'), while the time edit shows '08:00'.
    QCOMPARE(text("SELECT PAC_CON_H FROM PACIENTES WHERE PAC_COD__ = 1"),
             QStringLiteral("08:00:00"));
    // The stored appointment is what the dialog proposes next time.
    TfrmProximaConsulta again(context_, "1");
    QCOMPARE(child<DateEdit>(again, "txtData")->text(), QStringLiteral("05/01/2027"));
    QCOMPARE(child<TimeEdit>(again, "txtHora")->text(), QStringLiteral("08:00"));
}

void TestScheduling::badDateOrTimeKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row gives a date and time, the exact message expected, and the object name of the field
    // that must get the focus. 31/02/2027 and 25:00 are well-formed but do not exist.
    QTest::newRow("blank date") << ""
                                << "10:00"
                                << "Data Inválida ou não Informada."
                                << "txtData";
    QTest::newRow("no such date") << "31/02/2027"
                                  << "10:00"
                                  << "Data Inválida ou não Informada."
                                  << "txtData";
    QTest::newRow("no such hour") << "20/12/2026"
                                  << "25:00"
                                  << "Hora Inválida ou não Informada."
                                  << "txtHora";
    QTest::newRow("blank time") << "20/12/2026"
                                << ""
                                << "Hora Inválida ou não Informada."
                                << "txtHora";
}

void TestScheduling::badDateOrTimeKeepsTheDialogOpen() {
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TfrmProximaConsulta dialog(context_, "1");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    child<DateEdit>(dialog, "txtData")->setText(date);
    child<TimeEdit>(dialog, "txtHora")->setText(time);
    child<QPushButton>(dialog, "btnConfirmaConsulta")->click();
    // Exactly one information box with the expected text. take() also empties the record, so
    // cleanup finds nothing left.
    QCOMPARE(boxes_->take(), QStringList{"information: " + message});
    QVERIFY(dialog.isVisible());
    // The offending field gets the focus, which needs the dialog shown.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // COALESCE turns a NULL appointment into 'NULL', showing nothing was stored.
    QCOMPARE(text("SELECT COALESCE(PAC_CON_P, 'NULL') FROM PACIENTES WHERE PAC_COD__ = 1"),
             QStringLiteral("NULL"));
}

void TestScheduling::schedulingDialogHoldsItsRow() {
    // An appointment is stored first, so the end of the test can show the dialogs did not
    // overwrite it.
    exec("UPDATE PACIENTES SET PAC_CON_P = '12/15/2026', PAC_CON_H = '10:00' WHERE PAC_COD__ = 1");
    // A second connection from the same TestDatabase plays the other station.
    auto other = database_->connection();
    db::Transaction holding(*other);
    db::Query q(holding);
    q.setSql("UPDATE PACIENTES SET PAC_NOM__ = :N WHERE PAC_COD__ = 1");
    {
        // The dialog holds the patient's row: another station cannot change it.
        TfrmProximaConsulta dialog(context_, "1");
        q.param("N").setText("ANA MARIA");
        QVERIFY_THROWS_EXCEPTION(db::Error, q.exec());
        // Rolled back while the dialog is still alive, so only the dialog's own hold remains when
        // it is destroyed.
        holding.rollback();
    }
    // Another station is editing the same patient and has not committed yet: the
    // dialog does not open, at once, in the server's words.
    q.param("N").setText("ANA MARIA");
    // This update succeeds, so destroying the dialog released the row. Left uncommitted, it now
    // keeps the row held.
    q.exec();
    try {
        TfrmProximaConsulta dialog(context_, "1");
        QFAIL("the dialog opened on a row another station holds");
    } catch (const db::Error& e) {
        // The constructor itself throws db::Error, and its message carries the server's
        // "concurrent" wording.
        QVERIFY2(e.message().contains("concurrent"), qPrintable(e.message()));
    }
    holding.commit();
    QCOMPARE(text("SELECT PAC_NOM__ FROM PACIENTES WHERE PAC_COD__ = 1"),
             QStringLiteral("ANA MARIA"));
    // The appointment stored at the start is unchanged, so neither dialog wrote it.
    QCOMPARE(text("SELECT PAC_CON_P FROM PACIENTES WHERE PAC_COD__ = 1"),
             QStringLiteral("15/12/2026"));
}

void TestScheduling::paymentProposals_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("form");
    // Each row holds the SET clause for stored payment fields, the default plan, and the proposed
    // date, amount and form. The default amount 1250 shows as "1.250,00".
    QTest::newRow("no payment yet") << ""
                                    << "UNIMED"
                                    << "13/12/2026"
                                    << "1.250,00"
                                    << "UNIMED";
    QTest::newRow("no payment, no plan") << ""
                                         << ""
                                         << "13/12/2026"
                                         << "1.250,00"
                                         << "";
    // A stored CON_VAL__ of 0 keeps the stored date 10/12/2026 but falls back to the default
    // amount and plan.
    QTest::newRow("stored payment of 0 counts as none") << "CON_DAT_B = '12/10/2026', CON_VAL__ = 0"
                                                        << "UNIMED"
                                                        << "10/12/2026"
                                                        << "1.250,00"
                                                        << "UNIMED";
    // A real stored payment wins over the defaults: 180.5 shows as "180,50" with its own form.
    QTest::newRow("stored payment")
        << "CON_DAT_B = '12/11/2026', CON_VAL__ = 180.5, CON_FOR_P = 'CARTÃO'"
        << "UNIMED"
        << "11/12/2026"
        << "180,50"
        << "CARTÃO";
}

void TestScheduling::paymentProposals() {
    QFETCH(QString, stored);
    QFETCH(QString, plan);
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, form);
    // An empty stored text leaves the consultation without payment fields.
    if (!stored.isEmpty()) exec("UPDATE CONSULTAS SET " + stored + " WHERE CON_COD__ = 10");
    TfrmFinanceiro dialog(context_, "10", PaymentDefaults{1250, plan});
    QCOMPARE(child<DateEdit>(dialog, "txtData")->text(), date);
    QCOMPARE(child<CurrencyEdit>(dialog, "txtValor")->text(), amount);
    QCOMPARE(child<QComboBox>(dialog, "txtForma")->currentText(), form);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dados Financeiros da Consulta"));
}

void TestScheduling::paymentIsStored() {
    TfrmFinanceiro dialog(context_, "10", PaymentDefaults{250, "UNIMED"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* valor = child<CurrencyEdit>(dialog, "txtValor");
    valor->setFocus();
    // Selecting all first makes the typed "1234,5" replace the proposed 250.
    valor->selectAll();
    QTest::keyClicks(valor, "1234,5");
    child<QComboBox>(dialog, "txtForma")->setCurrentText(QString::fromUtf8("CONVÊNIO"));
    auto* obs = child<QPlainTextEdit>(dialog, "txtObs");
    obs->setFocus();
    QTest::keyClicks(obs, "pago em 2x");
    child<QPushButton>(dialog, "btnConfirmaConsulta")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The amount reads back as "1234,5", the date is the server date the dialog proposed, and the
    // observation is stored in upper case.
    QCOMPARE(text("SELECT CON_VAL__ FROM CONSULTAS WHERE CON_COD__ = 10"),
             QStringLiteral("1234,5"));
    QCOMPARE(text("SELECT CON_DAT_B FROM CONSULTAS WHERE CON_COD__ = 10"),
             QStringLiteral("13/12/2026"));
    QCOMPARE(text("SELECT CON_FOR_P FROM CONSULTAS WHERE CON_COD__ = 10"),
             QString::fromUtf8("CONVÊNIO"));
    QCOMPARE(text("SELECT CON_OBS_P FROM CONSULTAS WHERE CON_COD__ = 10"),
             QStringLiteral("PAGO EM 2X"));
}

void TestScheduling::paymentDialogHoldsItsRow() {
    auto other = database_->connection();
    db::Transaction holding(*other);
    db::Query q(holding);
    // The other connection's statement updates the same consultation row as the dialog, through a
    // column the dialog does not show.
    q.setSql("UPDATE CONSULTAS SET CON_PES__ = 30 WHERE CON_COD__ = 10");
    {
        TfrmFinanceiro dialog(context_, "10", PaymentDefaults{250, "UNIMED"});
        // While the dialog exists, the other connection cannot update the consultation row.
        QVERIFY_THROWS_EXCEPTION(db::Error, q.exec());
        holding.rollback();
    }
    q.exec();
    // The lambda is called at once so the throwing constructor runs inside the macro.
    QVERIFY_THROWS_EXCEPTION(db::Error, [&] {
        TfrmFinanceiro refused(context_, "10", PaymentDefaults{250, "UNIMED"});
    }());
    holding.rollback();
    // A NULL CON_VAL__ becomes -1, showing that no payment was stored by either dialog.
    QCOMPARE(text("SELECT COALESCE(CON_VAL__, -1) FROM CONSULTAS WHERE CON_COD__ = 10"),
             QStringLiteral("-1"));
}

void TestScheduling::chooserOpensBothDialogs() {
    ModalScript modals;
    // Each handler fills and confirms the nested dialog, then returns its result to the code that
    // opened it.
    modals.expect("frmProximaConsulta", [this](QDialog& d) {
        child<DateEdit>(d, "txtData")->setText("22/12/2026");
        child<TimeEdit>(d, "txtHora")->setText("16:30");
        child<QPushButton>(d, "btnConfirmaConsulta")->click();
        return d.result();
    });
    modals.expect("frmFinanceiro", [this](QDialog& d) {
        child<QPushButton>(d, "btnConfirmaConsulta")->click();
        return d.result();
    });
    // With no edits, the payment dialog stores the defaults passed here, 300 and AMIL, as the last
    // checks show.
    TfrmConfirmaConsulta chooser(context_, "10", "1", true, PaymentDefaults{300, "AMIL"});
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Finalizar Consulta"));
    child<QPushButton>(chooser, "btnPaciente")->click();
    child<QPushButton>(chooser, "JvXPButton1")->click();
    // pending() of 0 means both expected dialogs were opened, while unexpected() lists any other
    // dialog.
    QCOMPARE(modals.pending(), 0);
    QVERIFY(modals.unexpected().isEmpty());
    QCOMPARE(text("SELECT PAC_CON_P FROM PACIENTES WHERE PAC_COD__ = 1"),
             QStringLiteral("22/12/2026"));
    QCOMPARE(text("SELECT CON_FOR_P FROM CONSULTAS WHERE CON_COD__ = 10"), QStringLiteral("AMIL"));
    QCOMPARE(text("SELECT CON_VAL__ FROM CONSULTAS WHERE CON_COD__ = 10"), QStringLiteral("300"));

    // Escape returns.
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // Unlike in the editing dialogs, Escape closes the chooser.
    QTest::keyClick(&chooser, Qt::Key_Escape);
    QVERIFY(!chooser.isVisible());
}

void TestScheduling::chooserWithoutConsultationRefusesPayment() {
    ModalScript modals;
    // An empty consultation code with true leaves the payment button enabled. Clicking it only
    // shows the refusal message.
    TfrmConfirmaConsulta enabled(context_, "", "1", true);
    child<QPushButton>(enabled, "JvXPButton1")->click();
    QCOMPARE(boxes_->take(),
             QStringList{
                 "information: Impossível Continuar. Não existe uma Consulta para esse Paciente."});
    // With false, the payment button is disabled from the start.
    TfrmConfirmaConsulta fromMenu(context_, "", "1", false);
    QVERIFY(!child<QPushButton>(fromMenu, "JvXPButton1")->isEnabled());
    // The ModalScript has no expectations, so any dialog opened here would show up in
    // unexpected().
    QVERIFY(modals.unexpected().isEmpty());
}

// Creates an application able to show the widgets these tests drive.
QTEST_MAIN(TestScheduling)
#include "tst_scheduling.moc"
