/*
 * Builds and opens the reference table windows. Each window lays out a table's cells as fixed-size
 * coloured labels in a grid. openReferenceWindow keeps one window per object name in a
 * process-wide map of guarded pointers: it looks up the table, creates a window only when the map
 * holds no living one, places it and runs it modally. A DestroyedOnClose window deletes itself
 * when closed, which nulls its guarded pointer so that the next opening builds a new one; any
 * other window is only hidden and is reused.
 */
#include "reference/referencewindow.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/helpkey.h"

namespace {

using reference::CellKind;
using reference::Lifetime;

const QColor kBackground(192, 192, 192);
const QColor kBrown(115, 78, 36);
const QColor kBeige(247, 239, 230);
constexpr int kRowHeight = 22;
constexpr int kSpacing = 1;

// Each QPointer becomes null when its window is deleted, so a map entry can outlive a
// DestroyedOnClose window without dangling; the function-local static is created on first use.
QHash<QString, QPointer<ReferenceTableWindow>>& instances() {
    static QHash<QString, QPointer<ReferenceTableWindow>> map;
    return map;
}

// A fixed place wins; otherwise the window is centred on the available area of its parent's
// screen, or of its own screen when it has no parent, using the size fixed in the constructor.
void placeOnScreen(ReferenceTableWindow& window) {
    if (window.table().place) {
        window.move(*window.table().place);
        return;
    }
    QScreen* screen = window.parentWidget() ? window.parentWidget()->screen() : window.screen();
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace

// table_ is a reference, so the table passed in must outlive the window.
ReferenceTableWindow::ReferenceTableWindow(const reference::ReferenceTable& table, QWidget* parent)
    : QDialog(parent), table_(table) {
    setObjectName(table.objectName);
    installHelpKey(this, QStringLiteral("ReferenceTableWindow"));
    setWindowTitle(table.caption);
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout;
    grid->setSpacing(kSpacing);
    for (const reference::TableCell& cell : table.cells)
        grid->addWidget(makeCell(cell), cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(grid);

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    // Only this lifetime gets WA_DeleteOnClose; a KeptHidden window survives close() and is only
    // hidden.
    if (table.lifetime == Lifetime::DestroyedOnClose) {
        setAttribute(Qt::WA_DeleteOnClose);
        auto* btnSair =
            dialogButton(QStringLiteral("btnSair"), QStringLiteral("Voltar ao Peril do Dia"));
        btnSair->setMinimumHeight(30);
        connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
        layout->addSpacing(6);
        layout->addWidget(btnSair, 0, Qt::AlignHCenter);
    } else {
        flags |= Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
    }
    setWindowFlags(flags);
    // The labels have fixed sizes, so the finished layout's size hint fixes the window size.
    setFixedSize(sizeHint());
}

QLabel* ReferenceTableWindow::makeCell(const reference::TableCell& cell) {
    auto* label = new QLabel(cell.text);
    label->setObjectName(QStringLiteral("cell_%1_%2").arg(cell.row).arg(cell.column));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    const bool heading = cell.kind == CellKind::Title || cell.kind == CellKind::Heading;
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, heading ? kBrown : kBeige);
    colours.setColor(QPalette::WindowText, heading                        ? QColor(Qt::white)
                                           : cell.kind == CellKind::Limit ? QColor(Qt::black)
                                                                          : kBrown);
    label->setPalette(colours);
    // Spanned column widths are summed, plus one spacing per gap between them; for example, a span
    // over columns 60 and 80 px wide gives 60 + 80 + 1 = 141 px, and a rowSpan of 2 gives 2 * 22 +
    // 1 = 45 px. columnWidths needs an entry for every spanned column.
    int width = (cell.columnSpan - 1) * kSpacing;
    for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
        width += table_.columnWidths[size_t(c)];
    label->setFixedSize(width, cell.rowSpan * kRowHeight + (cell.rowSpan - 1) * kSpacing);
    return label;
}

// table_.cell finds the span that covers the position, so any position inside a span maps to the
// label named after the span's top-left cell.
QLabel* ReferenceTableWindow::cellLabel(int row, int column) const {
    const reference::TableCell* cell = table_.cell(row, column);
    if (!cell) return nullptr;
    return findChild<QLabel*>(QStringLiteral("cell_%1_%2").arg(cell->row).arg(cell->column));
}

void ReferenceTableWindow::btnSairClick() {
    close();
}

// Escape hides the dialog; for DestroyedOnClose tables, close() then triggers WA_DeleteOnClose.
void ReferenceTableWindow::reject() {
    QDialog::reject();
    if (table_.lifetime == Lifetime::DestroyedOnClose) close();
}

ReferenceTableWindow* referenceWindowInstance(const QString& objectName) {
    return instances().value(objectName);
}

ReferenceTableWindow* openReferenceWindow(const QString& objectName, QWidget* parent) {
    const reference::ReferenceTable* table = reference::referenceTable(objectName);
    if (!table) return nullptr;
    QPointer<ReferenceTableWindow>& instance = instances()[objectName];
    if (!instance) instance = new ReferenceTableWindow(*table, parent);
    placeOnScreen(*instance);
    // The window is read back through a local guard after the modal run, so a window deleted by
    // then comes back as null rather than dangling.
    QPointer<ReferenceTableWindow> window = instance;
    execModal(*window);
    return window;
}
