#pragma once

#include <QDialog>

#include "reference/referencetables.h"

class QLabel;

// A window of a reference table: its cells in a grid under the table's caption,
// fixed in size. Tables with the lifetime DestroyedOnClose have the button
// "Voltar ao Peril do Dia" (btnSair) and are destroyed when closed; the others
// have only a close box, stay on top and are hidden when closed.
class ReferenceTableWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReferenceTableWindow(const reference::ReferenceTable& table,
                                  QWidget* parent = nullptr);

    const reference::ReferenceTable& table() const { return table_; }
    // The label of the cell covering (row, column); null where there is none.
    QLabel* cellLabel(int row, int column) const;

    void btnSairClick();

protected:
    void reject() override;

private:
    QLabel* makeCell(const reference::TableCell& cell);

    const reference::ReferenceTable& table_;
};

// Opens the window of a table by its object name ("frmPCTMasculino"), modally:
// created when no instance of it exists, otherwise the existing one is shown
// again. Returns the window (null for an unknown name); a window destroyed on
// close is gone once this returns.
ReferenceTableWindow* openReferenceWindow(const QString& objectName, QWidget* parent);
// The living instance of a window, if any.
ReferenceTableWindow* referenceWindowInstance(const QString& objectName);
