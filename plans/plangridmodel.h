#pragma once

#include <QAbstractItemModel>
#include <vector>

// One row of the plan query.
struct PlanRow {
    qint64 key = 0;       // PLA_COD__
    qint64 owner = 0;     // PLA_CON__
    QString meal;         // PLA_REF__
    int group = 0;        // PLA_ITE__
    QString groupName;    // PLA_ITE_D
    QString unit;         // PLA_UNI__
    double calories = 0;  // PLA_CAL__
    double carbohydrate = 0;
    double fat = 0;
    double protein = 0;
    double iron = 0;
    double quantity = 0;  // PLA_QTD__
};

// The plan grid: the rows of the plan query grouped by meal label, in the
// query's order. Top-level rows are the meals ("01 - CAFÉ DA MANHÃ  -> TOTAL DE
// CALORIAS: 225,00"), their children the items.
class PlanGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column {
        Item,
        Quantidade,
        Unidade,
        Calorias,
        Carboidratos,
        Gorduras,
        Proteinas,
        Ferro,
        ColumnCount
    };
    enum Role { KeyRole = Qt::UserRole + 1, MealRole };

    using QAbstractItemModel::QAbstractItemModel;

    void setRows(std::vector<PlanRow> rows);
    const std::vector<PlanRow>& rows() const { return rows_; }
    bool isEmpty() const { return rows_.empty(); }

    // The sum of the calories of the whole plan, as the grid's footer shows it.
    QString footerText() const;
    // The item of an index: nullptr for a meal row or an invalid index.
    const PlanRow* itemAt(const QModelIndex& index) const;
    // The index of the item with that key, invalid when there is none.
    QModelIndex indexOfKey(qint64 key) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct MealGroup {
        QString meal;
        double calories = 0;
        std::vector<int> items;  // indexes into rows_
    };
    QVariant itemData(const PlanRow& row, int column, int role) const;
    QVariant mealData(const MealGroup& group, int column, int role) const;

    std::vector<PlanRow> rows_;
    std::vector<MealGroup> groups_;
};

// ",0.00;-,0.00": the grid's numbers.
QString gridNumber(double value);
// The text of a meal's row: the label and "-> TOTAL DE CALORIAS: " with the sum.
QString mealRowText(const QString& meal, double calories);
