/*
 * A small dialog that reads and sets one patient's next appointment, a date and a time on the
 * PACIENTES row. The constructor lays out a label, a date edit, a time edit and a confirm/cancel
 * row, then calls FormCreate. FormCreate reads the stored values with a lock, inside the dialog's
 * own transaction_. Confirming checks both edits, then updates the same row through the same
 * transaction and query and commits. On a deleted row or any other database error it rolls back
 * and rejects, so the caller only sees an accepted dialog after a commit.
 */
#include "frmproximaconsulta.h"

#include <QGridLayout>
#include <QLabel>

#include "common/dialogs.h"
#include "common/edits.h"
#include "common/enterastab.h"
#include "common/helpkey.h"
#include "common/messages.h"
#include "db/editlock.h"
#include "db/error.h"
#include "followup/dialogparts.h"

// qry_ is bound to transaction_, which the header declares first, so the transaction exists before
// the query that uses it.
TfrmProximaConsulta::TfrmProximaConsulta(AppContext& context, const QString& patientCode,
                                         QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      context_(context),
      patient_(codeFromText(patientCode)),
      transaction_(*context.connection),
      qry_(transaction_) {
    setObjectName(QStringLiteral("frmProximaConsulta"));
    installHelpKey(this, QStringLiteral("TfrmProximaConsulta"));
    ignoreEscape(this);
    setWindowTitle(QStringLiteral("Próxima Consulta"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("PRÓXIMA CONSULTA:"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    txtData_ = new DateEdit;
    txtData_->setObjectName(QStringLiteral("txtData"));
    txtHora_ = new TimeEdit;
    txtHora_->setObjectName(QStringLiteral("txtHora"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtData_, 0, 1);
    grid->addWidget(txtHora_, 0, 2);
    grid->addLayout(confirmCancelRow(this, QStringLiteral("btnConfirmaConsulta"),
                                     QStringLiteral("btnCancelaConsulta"),
                                     [this] { btnConfirmaConsultaClick(); }),
                    1, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    EnterAsTab::install(this);
    // FormCreate runs last because it fills the edits created above; a database error it raises
    // leaves the constructor.
    FormCreate();
}

void TfrmProximaConsulta::FormCreate() {
    qry_.setSql(
        QStringLiteral("SELECT PAC_CON_P, PAC_CON_H FROM PACIENTES WHERE PAC_COD__ = :PAC_COD__ "
                       "WITH LOCK"));
    qry_.param(QStringLiteral("PAC_COD__")).setInteger(patient_);
    // The lock is taken inside transaction_, which confirming later commits or rolls back.
    db::lockRow(qry_);
    const QDate date = qry_.field(QStringLiteral("PAC_CON_P")).asDate();
    // A null time is tested apart from its value, so that a patient with a date but no time gets
    // the server's time, as a missing date gets the server's date.
    const bool hasTime = !qry_.field(QStringLiteral("PAC_CON_H")).isNull();
    const QTime time = qry_.field(QStringLiteral("PAC_CON_H")).asTime();
    qry_.close();
    // A patient with no appointment yet is offered the server's date and time, not the local
    // clock.
    txtData_->setDate(date.isValid() ? date : context_.serverDate.date());
    txtHora_->setTime(hasTime ? time : context_.serverDate.time());
}

void TfrmProximaConsulta::btnConfirmaConsultaClick() {
    const QDate date = requireDate(txtData_);
    // An invalid date ends the click here, before anything is written.
    if (!date.isValid()) return;
    const QTime time = txtHora_->time();
    if (!time.isValid()) {
        messages().information(QStringLiteral("Hora Inválida ou não Informada."));
        txtHora_->setFocus();
        return;
    }
    try {
        // The update runs in the transaction that holds the lock from FormCreate, or in a new one
        // if that has ended.
        transaction_.ensureStarted();
        qry_.setSql(
            QStringLiteral("UPDATE PACIENTES SET PAC_CON_P = :DATA, PAC_CON_H = :HORA WHERE "
                           "PAC_COD__ = :PAC_COD__"));
        qry_.param(QStringLiteral("DATA")).setDate(date);
        qry_.param(QStringLiteral("HORA")).setTime(time);
        qry_.param(QStringLiteral("PAC_COD__")).setInteger(patient_);
        db::changeOneRow(qry_);
        transaction_.commit();
        accept();
    } catch (const db::RowDeleted& e) {
        messages().information(e.message());
        transaction_.forceRollback();
        reject();
    } catch (const db::Error&) {
        messages().information(
            QStringLiteral("Ocorreu um erro durante o processo. A Consulta não foi Agendada."));
        transaction_.forceRollback();
        reject();
    }
}
