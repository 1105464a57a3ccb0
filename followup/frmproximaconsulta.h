#pragma once

#include <QDialog>

#include "common/appcontext.h"
#include "db/query.h"
#include "db/transaction.h"

class DateEdit;
class TimeEdit;

// "Próxima Consulta": the date and time of the patient's next appointment,
// proposed from the stored one or from the server's date and time.
class TfrmProximaConsulta : public QDialog {
    Q_OBJECT
public:
    // Locks the row (another station editing it: the server's conflict error; gone:
    // db::RowDeleted) and reads the stored appointment.
    TfrmProximaConsulta(AppContext& context, const QString& patientCode, QWidget* parent = nullptr);

    void btnConfirmaConsultaClick();

private:
    void FormCreate();

    AppContext& context_;
    qint64 patient_;
    db::Transaction transaction_;
    db::Query qry_;
    DateEdit* txtData_ = nullptr;
    TimeEdit* txtHora_ = nullptr;
};
