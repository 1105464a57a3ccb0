/*
 * Shows a patient's measures and exams across consultations as two tables side by side. A fixed
 * label column sits beside a value grid with one column per consultation, padded with "-" columns
 * up to at least 14. The constructor builds both tables, keeps the window placement, then reads
 * the consultations through a query on the patient window's transaction and fills the grid. Paired
 * signal connections keep the two tables on the same scroll position and the same selected row. A
 * date header click reopens that consultation through the patient callbacks, and the context menu
 * previews a printed history.
 */
#include "frmhistorico.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "common/guard.h"
#include "common/helpkey.h"
#include "common/messages.h"
#include "common/windowplacement.h"
#include "report/reportservice.h"

namespace {

// Columns visible at once: fitColumns divides the free width by this, and MontaGrade never makes
// fewer columns.
constexpr int kColumnsAcross = 14;
constexpr int kCellWidth = 20;  // characters of a value on screen
// Fixed pixel width of the label table, subtracted from the window width when value columns are
// sized.
constexpr int kLabelWidth = 178;
const QString kPlacement = QStringLiteral("TfrmHistorico");

QTableWidget* makeTable(const QString& name, QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(17);
    t->horizontalHeader()->setSectionsClickable(true);
    t->horizontalHeader()->setHighlightSections(false);
    QFont bold = t->horizontalHeader()->font();
    bold.setBold(true);
    t->horizontalHeader()->setFont(bold);
    // Both tables start with no vertical scroll bar; buildUi turns the grid's back on, so a single
    // bar drives both tables.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    // Vertical centring is always added to the horizontal alignment the caller passes.
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

}  // namespace

TfrmHistorico::TfrmHistorico(HistoryPatient patient, QWidget* parent)
    : QDialog(parent), patient_(std::move(patient)), qryTratamentos_(patient_.transaction) {
    setObjectName(QStringLiteral("TfrmHistorico"));
    installHelpKey(this, QStringLiteral("TfrmHistorico"));
    setWindowTitle(QStringLiteral("Histórico do Paciente"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildUi();
    // The size is fixed before FormCreate because fitColumns, reached from it through MontaGrade,
    // computes column widths from width().
    setFixedSize(1000, 700);
    placement::keepWindowPlacement(this, kPlacement);
    guarded([this] { FormCreate(); });
}

TfrmHistorico::~TfrmHistorico() = default;

void TfrmHistorico::buildUi() {
    labels_ = makeTable(QStringLiteral("dxDBGrid1Column1"), this);
    labels_->setColumnCount(1);
    labels_->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Medidas / Exames")));
    labels_->setFixedWidth(kLabelWidth);
    labels_->horizontalHeader()->setStretchLastSection(true);
    // The label table keeps a horizontal bar too, so its viewport is exactly as tall as the
    // grid's.
    labels_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // rows stay level with the grid
    grid_ = makeTable(QStringLiteral("dxDBGrid1"), this);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // One vertical position for both tables; rows selected together.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, labels_->verticalScrollBar(),
            &QScrollBar::setValue);
    // The two-way link does not loop, because setValue with the current value emits no
    // valueChanged.
    connect(labels_->verticalScrollBar(), &QScrollBar::valueChanged, grid_->verticalScrollBar(),
            &QScrollBar::setValue);
    // The new current row of either table is selected in the other.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row) { labels_->selectRow(row); });
    connect(labels_, &QTableWidget::currentCellChanged, this,
            [this](int row) { grid_->selectRow(row); });
    // Any click on the label header maps to column 0, which dxDBGrid1ColumnClick ignores; grid
    // sections are shifted by one, so section 0 is consultation 1.
    connect(labels_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { dxDBGrid1ColumnClick(0); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { dxDBGrid1ColumnClick(section + 1); });

    popHistorico_ = new QMenu(this);
    popHistorico_->setObjectName(QStringLiteral("popHistorico"));
    QAction* print = popHistorico_->addAction(QStringLiteral("Imprimir Histórico do Paciente"));
    print->setObjectName(QStringLiteral("ImprimirHistricodoPaciente1"));
    connect(print, &QAction::triggered, this,
            guardedSlot([this] { ImprimirHistricodoPaciente1Click(); }));
    // Both tables open the same menu, converting the click point from viewport to screen
    // coordinates.
    for (QTableWidget* t : {labels_, grid_}) {
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint& pos) {
            popHistorico_->popup(t->viewport()->mapToGlobal(pos));
        });
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(labels_);
    layout->addWidget(grid_, 1);
}

void TfrmHistorico::FormCreate() {
    consultations_ = history::readConsultations(qryTratamentos_, patient_.patient);
    MontaGrade();
}

void TfrmHistorico::MontaGrade() {
    const QStringList names = history::gridLabels(patient_.extraNames());
    // For example, 5 consultations give 14 columns, 9 of them headed "-"; 20 give 20 columns,
    // scrolled beyond the 14 that fit.
    const int columns = std::max(kColumnsAcross, int(consultations_.size()));
    labels_->setRowCount(history::kMeasureCount);
    grid_->setRowCount(history::kMeasureCount);
    grid_->setColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        const bool used = c < int(consultations_.size());
        grid_->setHorizontalHeaderItem(
            c, new QTableWidgetItem(
                   used ? consultations_[size_t(c)].date.toString(QStringLiteral("dd/MM/yyyy"))
                        : QStringLiteral("-")));
    }
    // There are always kMeasureCount rows; names.value(r) gives an empty label when the list is
    // shorter than that.
    for (int r = 0; r < history::kMeasureCount; ++r) {
        labels_->setItem(r, 0, cell(names.value(r), Qt::AlignLeft));
        // Padding columns get no items, so their cells stay empty.
        for (int c = 0; c < int(consultations_.size()); ++c)
            grid_->setItem(
                r, c,
                cell(consultations_[size_t(c)].values.value(r).left(kCellWidth), Qt::AlignRight));
    }
    fitColumns();
}

void TfrmHistorico::fitColumns() {
    const int scroll = grid_->verticalScrollBar()->sizeHint().width();
    // Width per column so that 14 fit beside the label table, with 8 for the layout's two 4-pixel
    // margins; for example, with a 17-pixel bar and 2-pixel frames, (1000 - 178 - 8 - 17 - 4) / 14
    // = 56.
    const int across =
        (width() - kLabelWidth - 8 - scroll - 2 * grid_->frameWidth()) / kColumnsAcross;
    grid_->horizontalHeader()->setDefaultSectionSize(across);
    for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnWidth(c, across);
    // A whole date "dd/mm/yyyy" in every header: the bold font shrinks until it fits.
    QFont font = grid_->horizontalHeader()->font();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 2;
    // Steps down half a point at a time, stopping at 6 points, until a sample date plus twice the
    // header margin plus 2 fits the column width.
    while (font.pointSizeF() > 6 &&
           QFontMetrics(font).horizontalAdvance(QStringLiteral("00/00/0000")) + margin > across)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    grid_->horizontalHeader()->setFont(font);
    // Both headers one height, so that the rows of the labels and values stay aligned.
    const int height = std::max(labels_->horizontalHeader()->sizeHint().height(),
                                grid_->horizontalHeader()->sizeHint().height());
    labels_->horizontalHeader()->setFixedHeight(height);
    grid_->horizontalHeader()->setFixedHeight(height);
}

QString TfrmHistorico::columnHeader(int column) const {
    // Column 0 always has its header; a grid column without a header item gives an empty text.
    if (column == 0) return labels_->horizontalHeaderItem(0)->text();
    const QTableWidgetItem* item = grid_->horizontalHeaderItem(column - 1);
    return item ? item->text() : QString();
}

void TfrmHistorico::dxDBGrid1ColumnClick(int column) {
    // Column n maps to consultations_[n-1]; 0 and the padding columns beyond the count do nothing.
    if (column <= 0 || column > int(consultations_.size())) return;  // the labels or "-"
    if (!messages().confirm(QStringLiteral("Deseja Realmente Abrir a Consulta Selecionada ?")))
        return;
    const history::Consultation& chosen = consultations_[size_t(column - 1)];
    const bool ok = guarded([&] {
        // The callback takes the date as month/day/year, unlike the day/month/year shown in the
        // headers.
        patient_.selectConsultation(chosen.date.toString(QStringLiteral("MM/dd/yyyy")),
                                    chosen.code);
    });
    // The window closes only when guarded reports that the selection ran through.
    if (ok) close();
}

void TfrmHistorico::ImprimirHistricodoPaciente1Click() {
    const QStringList labels = history::printLabels(patient_.extraNames());
    // Practice settings are read through the patient window's transaction each time the history is
    // printed.
    const report::PracticeSettings practice = report::readPracticeSettings(patient_.transaction);
    reports().preview(history::historyDocument(consultations_, labels, practice),
                      QStringLiteral("Histórico do Paciente"), this);
}
