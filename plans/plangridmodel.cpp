/*
 * Presents the plan rows as a two-level tree. Each run of consecutive rows with the same meal
 * label becomes a top-level meal row showing its calorie sum, and those rows become its children.
 * setRows rebuilds the groups inside a model reset. Each index's internal id is 0 for a meal, or
 * the meal's position + 1 for an item, and index, parent, rowCount, data and itemAt all decode it
 * that way.
 */
#include "plangridmodel.h"

#include <QFont>

#include "common/ptbr.h"

QString gridNumber(double value) {
    return ptbr::formatFloat(QStringLiteral(",0.00;-,0.00"), value);
}

QString mealRowText(const QString& meal, double calories) {
    return meal + QStringLiteral("   -> TOTAL DE CALORIAS: ") + gridNumber(calories);
}

void PlanGridModel::setRows(std::vector<PlanRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    groups_.clear();
    for (int i = 0; i < int(rows_.size()); ++i) {
        const PlanRow& r = rows_[i];
        // Only adjacent rows are merged. Rows ordered A, B, A give three groups, so the rows must
        // already be ordered by meal to get one group per meal.
        if (groups_.empty() || groups_.back().meal != r.meal) groups_.push_back({r.meal, 0, {}});
        groups_.back().calories += r.calories;
        groups_.back().items.push_back(i);
    }
    endResetModel();
}

QString PlanGridModel::footerText() const {
    double sum = 0;
    // Sums the rows directly rather than the groups' sums; both cover the same rows.
    for (const PlanRow& r : rows_) sum += r.calories;
    return gridNumber(sum);
}

const PlanRow* PlanGridModel::itemAt(const QModelIndex& index) const {
    // Meal rows have id 0 and yield nullptr. For an item, id − 1 picks its meal and its row picks
    // the position in that meal's item list.
    if (!index.isValid() || index.internalId() == 0) return nullptr;
    const MealGroup& g = groups_[index.internalId() - 1];
    return &rows_[g.items[index.row()]];
}

QModelIndex PlanGridModel::indexOfKey(qint64 key) const {
    for (int gi = 0; gi < int(groups_.size()); ++gi)
        for (int i = 0; i < int(groups_[gi].items.size()); ++i)
            if (rows_[groups_[gi].items[i]].key == key) return createIndex(i, 0, quintptr(gi + 1));
    return {};
}

// The internal id of an item's index is its meal's position + 1; a meal's is 0.
QModelIndex PlanGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= ColumnCount || row < 0) return {};
    // Top level: one row per meal group, in any column, with id 0.
    if (!parent.isValid())
        return row < int(groups_.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // Items have no children, so a parent with a non-zero id gives an invalid index.
    if (parent.internalId() != 0) return {};
    if (row >= int(groups_[parent.row()].items.size())) return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex PlanGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0) return {};
    // The meal's row is recovered from the child's id, and a parent is always given in column 0.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int PlanGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(groups_.size());
    // Only column 0 of a meal row reports children.
    if (parent.internalId() == 0 && parent.column() == 0)
        return int(groups_[parent.row()].items.size());
    return 0;
}

int PlanGridModel::columnCount(const QModelIndex&) const {
    return ColumnCount;
}

QVariant PlanGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == 0) return mealData(groups_[index.row()], index.column(), role);
    return itemData(*itemAt(index), index.column(), role);
}

QVariant PlanGridModel::mealData(const MealGroup& g, int column, int role) const {
    if (role == MealRole) return g.meal;
    // MealRole is answered in every column, but the text and the bold font appear only in the Item
    // column, so the other cells of a meal row stay blank.
    if (column != Item) return {};
    if (role == Qt::DisplayRole) return mealRowText(g.meal, g.calories);
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

QVariant PlanGridModel::itemData(const PlanRow& r, int column, int role) const {
    if (role == KeyRole) return r.key;
    if (role == MealRole) return r.meal;
    // Every numeric column is right-aligned, while Item and Unidade keep the default alignment.
    if (role == Qt::TextAlignmentRole && column != Item && column != Unidade)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (column) {
        case Item:
            return r.groupName;
        case Quantidade:
            return gridNumber(r.quantity);
        case Unidade:
            return r.unit;
        case Calorias:
            return gridNumber(r.calories);
        case Carboidratos:
            return gridNumber(r.carbohydrate);
        case Gorduras:
            return gridNumber(r.fat);
        case Proteinas:
            return gridNumber(r.protein);
        case Ferro:
            return gridNumber(r.iron);
        default:
            return {};
    }
}

QVariant PlanGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const captions[ColumnCount] = {"Item",  "Quant.", "Unidade", "Cal.",
                                                      "Carb.", "Gord.",  "Prot.",   "Ferro"};
    // A section outside the columns yields an empty variant instead of indexing past the caption
    // array.
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section])
                                                 : QVariant();
}

Qt::ItemFlags PlanGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
