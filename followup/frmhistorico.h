#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "db/query.h"
#include "followup/history.h"

class QMenu;
class QTableWidget;

namespace db {
class Transaction;
}

// What the history window needs of the patient window.
struct HistoryPatient {
    db::Transaction& transaction;
    qint64 patient = 0;
    // The labels of the extra measures 1 to 4 and extra exams 1 to 3, as shown now.
    std::function<QStringList()> extraNames;
    // Makes that consultation (date "mm/dd/yyyy", code) the current one.
    std::function<void(const QString& date, qint64 code)> selectConsultation;
};

// "Histórico do Paciente": one row per measure, one column per consultation (the
// oldest first, at least 14 columns, a horizontal scroll bar beyond 14 while the
// label column stays). A click on a date header reopens that consultation; the
// context menu prints the history.
class TfrmHistorico : public QDialog {
    Q_OBJECT
public:
    TfrmHistorico(HistoryPatient patient, QWidget* parent = nullptr);
    ~TfrmHistorico() override;

    // Grid column 0 is "Medidas / Exames", column n the n-th consultation.
    void dxDBGrid1ColumnClick(int column);
    void ImprimirHistricodoPaciente1Click();

    QTableWidget* labels() const { return labels_; }
    QTableWidget* dxDBGrid1() const { return grid_; }
    QMenu* popHistorico() const { return popHistorico_; }
    // The header text of grid column `column` (0: "Medidas / Exames").
    QString columnHeader(int column) const;
    int consultationCount() const { return int(consultations_.size()); }

private:
    void FormCreate();
    void MontaGrade();
    void buildUi();
    void fitColumns();

    HistoryPatient patient_;
    db::Query qryTratamentos_;
    std::vector<history::Consultation> consultations_;
    QTableWidget* labels_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QMenu* popHistorico_ = nullptr;
};
