#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <optional>
#include <vector>

#include "app/patientpages.h"

// The main window's patient list. It holds a stretch of the list around what the
// grid shows, read a page at a time by key in the configured order; the grid
// fetches the next page when it scrolls to the end of the stretch and the window
// asks for the previous one at its top. Finding a name seeks it in the database
// and, when it lies outside the stretch, reads the stretch around it.
class PatientListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ProxConsulta,
        Hora,
        Codigo,
        Nome,
        Nascimento,
        Idade,
        Sexo,
        Cor,
        Fone1,
        Fone2,
        Celular,
        ColumnCount
    };
    using Row = patientlist::Row;

    static constexpr int kPage = 100;

    explicit PatientListModel(QObject* parent = nullptr);
    ~PatientListModel() override;

    // Reads from `connection` in `order` from now on (no rows until reload()).
    void attach(db::Connection& connection, patientlist::Order order);
    void detach();

    // The first page of the list, from the list's start.
    void reload();
    // The last page of the list.
    void reloadAtEnd();
    void clear();
    // True when another station (or window) changed the patients since the list
    // was last read; a database without a change stamp always answers true.
    bool changedSinceRead();

    // Row of the first patient, in list order, whose name begins with `prefix`
    // (case-sensitive); the stretch moves there when needed. -1 when none does or
    // the prefix is empty (the stretch is then left as it was).
    int locate(const QString& prefix);

    // Reads made while the returned object lives share one short transaction.
    patientlist::PageReader::Batch batch() { return patientlist::PageReader::Batch(reader_.get()); }

    bool startsAtListStart() const { return atStart_; }
    bool endsAtListEnd() const { return atEnd_; }
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads the page before the stretch; returns the number of rows put in front.
    int fetchBefore();

    qint64 codeAt(int row) const;
    const Row& at(int row) const { return rows_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const Row& row, int column) const;
    void replace(std::vector<Row> rows, bool atStart, bool atEnd);
    void rememberStamp();
    int rowOf(qint64 code) const;
    // The row of `prefix` found from the last match; -1 when there is none, -2
    // when the rows read cannot tell.
    int locateAfterPrevious(const QString& prefix) const;

    struct Found {
        QString prefix;  // the last text found
        int row = -1;    // its first row
    };

    std::unique_ptr<patientlist::PageReader> reader_;
    std::vector<Row> rows_;
    bool atStart_ = true;
    bool atEnd_ = true;
    std::optional<qint64> stamp_;
    Found found_;
};

// Shows a phone as the mask "!\(99\) 0000-0000" writes it.
QString phoneText(const QString& stored);
