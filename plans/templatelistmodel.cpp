/*
 * Presents a vector of template search rows as a flat, read-only table of four columns. setRows
 * replaces the whole vector under a model reset, and data and headerData map columns 0 to 3 to
 * code, group, name and system.
 */
#include "plans/templatelistmodel.h"

void TemplateListModel::setRows(std::vector<plans::TemplateListRow> rows) {
    // A reset rather than row inserts, so views drop every index into the old rows before the
    // vector is replaced.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TemplateListModel::rowCount(const QModelIndex& parent) const {
    // Rows exist only under the invisible root. A valid parent would be a child level, which this
    // flat table has none of.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TemplateListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant TemplateListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const plans::TemplateListRow& r = rows_[std::size_t(index.row())];
    // Only the code column is right-aligned, as numbers are.
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case 0:
            return QString::number(r.code);
        case 1:
            return r.group;
        case 2:
            return r.name;
        // Any column past 2 shows the system field, since columnCount stops at 4.
        default:
            return r.system;
    }
}

QVariant TemplateListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const titles[] = {"Código", "Grupo", "Descrição", "Sistema"};
    return section >= 0 && section < 4 ? QString::fromUtf8(titles[section]) : QVariant();
}
