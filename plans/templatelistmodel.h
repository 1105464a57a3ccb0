/*
 * A Qt table model that owns the template rows it shows. Callers replace them with setRows and
 * read them back through rows(); that reference stays valid only until the next setRows.
 */
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "plans/templatesearch.h"

// The rows of the template search as a table: "Código", "Grupo", "Descrição",
// "Sistema".
class TemplateListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<plans::TemplateListRow> rows);
    const std::vector<plans::TemplateListRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The only source for rowCount and data. Index row n is element n.
    std::vector<plans::TemplateListRow> rows_;
};
