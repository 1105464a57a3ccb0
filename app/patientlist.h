#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QTime>
#include <vector>

namespace db {
class Query;
}

// The main window's patient list: every row of the list query, held in memory so
// that finding a name never reads the database again.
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

    struct Row {
        qint64 code = 0;
        QString name;
        QString sex;
        QDate birth;
        QString colour;
        QString phone1;
        QString phone2;
        QString mobile;
        QString age;
        QDate next;
        QTime time;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows by those of an opened query (read to its end).
    void load(db::Query& query);
    void clear();

    // First row, in list order, whose name begins with `prefix` (case-sensitive);
    // -1 when none does or the prefix is empty.
    int locate(const QString& prefix) const;
    qint64 codeAt(int row) const;
    const Row& at(int row) const { return rows_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const Row& row, int column) const;
    std::vector<Row> rows_;
    QHash<QChar, std::vector<int>> byInitial_;
};

// Shows a phone as the mask "!\(99\) 0000-0000" writes it.
QString phoneText(const QString& stored);
