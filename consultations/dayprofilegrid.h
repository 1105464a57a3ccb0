#pragma once

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>

#include "consultations/dayprofilerows.h"

class QLabel;
class QLineEdit;
class QGridLayout;
class QGroupBox;

namespace db {
class Transaction;
}

// The lower half of the day profile: "Antropometria" and "Exames", each 19 rows by
// four consultations (column 1 the current one) with the normal value and the
// out-of-range lamp. Derived fields and evaluations follow the texts of column 1 as
// they change, whether the user or the program sets them.
class DayProfileGrid : public QWidget {
    Q_OBJECT
public:
    explicit DayProfileGrid(QWidget* parent = nullptr);

    // Where the patient's sex ("M"/"F") and skin colour ("BRANCO"/"NEGRO") are read.
    void setPatientSource(std::function<QString()> sex, std::function<QString()> colour);

    // The consultation's editing state: the typed fields of column 1 take input and
    // the lipid calculations run; otherwise every field is read-only.
    void setEditing(bool editing);
    bool editing() const { return editing_; }

    QLineEdit* value(const QString& stem, int column) const;
    QLineEdit* normal(const QString& stem) const;
    QLabel* lamp(const QString& stem) const;
    // Date header of a column (1..4) of "Antropometria" (lblDataA*) or "Exames" (lblDataM*).
    QLabel* dateLabel(bool exams, int column) const;

    // Empties every date header, value and normal-value field and hides every lamp.
    void LimpaConsulta();
    // Applies the practice's extra-field configuration (names and use flags).
    void ConfiguraCampoExtra(db::Transaction& transaction);
    // The labels of the extra measures 1 to 4 and extra exams 1 to 3 as shown.
    QStringList extraNames() const;
    // Fills a column (1..4) of both groups, row by row from the top, from the
    // texts `valueOf(column of CONSULTAS)`, and writes the date headers. Column 1
    // is evaluated as it fills, each row right after its value; older columns are not.
    void fillColumn(int column, const QString& date,
                    const std::function<QString(const QString&)>& valueOf);
    // The text of column 1 for a CONSULTAS column (the inverse of fillColumn).
    QString columnOneText(const QString& consultationColumn) const;

    // Evaluates one row of column 1 against its reference, or every evaluated row.
    void evaluate(const QString& stem);
    void evaluateAll();

    void txtPeso1Change();
    void txtRes1Change();
    void txtPT1Change();
    void txtPB1Change();
    void txtCMB1Change();
    void txtColesterol1Change();
    void txtLDL1Change();

signals:
    // The button of a normal-value field was clicked (its field's name).
    void referenceRequested(const QString& normalFieldName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowControls {
        const consultations::GridRow* row = nullptr;
        std::array<QLineEdit*, consultations::kColumns> values{};
        QLineEdit* normal = nullptr;
        QLabel* lamp = nullptr;
        QLabel* label = nullptr;
    };

    QGroupBox* buildGroup(
        const QString& title,
        const std::array<consultations::GridRow, consultations::kRowsPerGroup>& rows,
        const QString& datePrefix);
    void addRow(QGridLayout* grid, int line, const consultations::GridRow& row);
    QLineEdit* makeValueField(const consultations::GridRow& row, int column);
    QLineEdit* makeNormalField(const consultations::GridRow& row);
    void wireHandlers();
    void onChange(const char* stem, std::function<void()> handler);
    void leaveColumnOne(const QString& stem);
    bool handlersRun() const;
    bool valid(QLineEdit* field);
    void setText(const char* stem, const QString& text);
    QString text(const char* stem) const;
    void applyFieldState(RowControls& controls);

    std::function<QString()> sex_ = [] { return QString(); };
    std::function<QString()> colour_ = [] { return QString(); };
    bool editing_ = false;
    bool filling_ = false;  // fillColumn is running
    QHash<QString, RowControls> rows_;
    QHash<QObject*, QString> columnOne_;  // column-1 field -> its stem
    std::array<QLabel*, consultations::kColumns> anthropometryDates_{};
    std::array<QLabel*, consultations::kColumns> examDates_{};
};
