/*
 * Builds the day profile's two grid groups and keeps each row's widgets findable by stem. Each row
 * gets a caption, four value fields and, when it has a normal value, a read-only normal field and
 * a hidden lamp. rows_ maps a stem to those controls, and columnOne_ maps each column-1 field back
 * to its stem for the focus-out filter. setEditing reapplies the read-only state of every value
 * field. LimpaConsulta empties the grid with change signals blocked. eventFilter turns a real
 * focus loss in column 1 into leaveColumnOne.
 */
#include "dayprofilegrid.h"

#include <QAction>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include "common/readonlycontrol.h"
#include "common/sonumero.h"
#include "common/uppercase.h"

using consultations::FieldKind;
using consultations::GridRow;
using consultations::NormalKind;

namespace {

// Sized so that both groups and the profile above fit a 1024x768 screen, with
// the normal values ("11,50 a 15,40") and their table button whole.
constexpr int kValueWidth = 51;
constexpr int kNormalWidth = 108;
constexpr int kRowHeight = 19;
constexpr int kLampSize = 12;
// Read-only fields take the cream background of the browse state.
const QString kReadOnlyStyle =
    QStringLiteral("QLineEdit { background: %1; font-weight: bold; padding: 0px 2px; }")
        .arg(readOnlyBackground().name());
// Editable fields keep the default background; only the read-only style paints the cream colour.
const QString kEditableStyle = QStringLiteral("QLineEdit { font-weight: bold; padding: 0px 2px; }");

// Grid columns: caption, values 4..1, normal value, lamp.
int gridColumnOf(int consultationColumn) {
    // Example: consultation column 1 goes to grid column 4, beside the normal value in column 5,
    // and column 4 goes to grid column 1, right after the captions.
    return 1 + (4 - consultationColumn);
}
constexpr int kNormalColumn = 5;
constexpr int kLampColumn = 6;

// Draws a 14x14 table glyph: a white box cut by two horizontal lines and one vertical line, with a
// transparent background.
QIcon referenceIcon() {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(1, 2, 11, 10);
    p.drawLine(1, 5, 12, 5);
    p.drawLine(1, 8, 12, 8);
    p.drawLine(5, 2, 5, 12);
    return QIcon(pixmap);
}

// The dates are not bold, so that "09/11/2026" stays inside its column (and
// inside the dark band for column 1).
QLabel* headerLabel(const QString& text, const QString& name, bool onBand, bool bold) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(bold);
    // Bold labels shrink to 75% of the font size, and plain ones to 70%.
    font.setPointSizeF(font.pointSizeF() * (bold ? 0.75 : 0.7));
    label->setFont(font);
    // Labels on the dark band are drawn white to stay readable.
    if (onBand) label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

}  // namespace

// The order matters: wireHandlers looks up column-1 fields in rows_, which buildGroup fills.
// setEditing(false) also gives every field its first style sheet, which the skip test in
// applyFieldState relies on.
DayProfileGrid::DayProfileGrid(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildGroup(QStringLiteral("Antropometria"),
                                 consultations::anthropometryRows(), QStringLiteral("lblDataA")));
    layout->addWidget(buildGroup(QStringLiteral("Exames"), consultations::examRows(),
                                 QStringLiteral("lblDataM")));
    wireHandlers();
    setEditing(false);
}

QGroupBox* DayProfileGrid::buildGroup(const QString& title,
                                      const std::array<GridRow, consultations::kRowsPerGroup>& rows,
                                      const QString& datePrefix) {
    // The group's name heads its caption column instead of a title line above
    // the box: the height it saves is what lets the window fit the screen.
    auto* group = new QGroupBox;
    // Any prefix other than lblDataA names the group grpExames.
    group->setObjectName(datePrefix == QLatin1String("lblDataA")
                             ? QStringLiteral("grpAntropometria")
                             : QStringLiteral("grpExames"));
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    grid->setContentsMargins(6, 3, 6, 3);
    auto* heading = new QLabel(title);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(heading, 0, 0);

    // The dark band with the yellow outline behind column 1 and the normal value.
    auto* band = new QFrame;
    // The band is named bandA or bandM from the prefix's last letter, and its style rule selects
    // it by that name.
    band->setObjectName(QStringLiteral("band") + datePrefix.right(1));
    band->setStyleSheet(QStringLiteral("QFrame#%1 { background: rgb(31, 59, 87); border: 2px solid "
                                       "rgb(245, 196, 0); border-radius: 3px; }")
                            .arg(band->objectName()));
    // The band spans the header line and every row, across grid columns 4 and 5 (consultation
    // column 1 and the normal value). It is added before the labels and fields placed over it.
    grid->addWidget(band, 0, gridColumnOf(1), consultations::kRowsPerGroup + 1, 2);

    auto& dates = datePrefix == QLatin1String("lblDataA") ? anthropometryDates_ : examDates_;
    // The headers are created from column 4 down to 1, stored at index column - 1 and named with
    // the prefix plus the column number, such as lblDataA1. Only column 1 sits on the band.
    for (int column = 4; column >= 1; --column) {
        QLabel* label =
            headerLabel(QString(), datePrefix + QString::number(column), column == 1, false);
        label->setMinimumWidth(kValueWidth);
        dates[column - 1] = label;
        grid->addWidget(label, 0, gridColumnOf(column));
    }
    // The "Val. Normal" header has no object name and is bold and white, over the band.
    grid->addWidget(headerLabel(QStringLiteral("Val. Normal"), QString(), true, true), 0,
                    kNormalColumn);
    for (int line = 0; line < int(rows.size()); ++line) addRow(grid, line + 1, rows[line]);
    // Only the caption column stretches, so any extra width goes to the captions and not to the
    // fixed-size fields.
    grid->setColumnStretch(0, 1);
    // The lamp column keeps two pixels more than the lamp, even while every lamp is hidden.
    grid->setColumnMinimumWidth(kLampColumn, kLampSize + 2);
    return group;
}

void DayProfileGrid::addRow(QGridLayout* grid, int line, const GridRow& row) {
    RowControls controls;
    // The controls hold a pointer into the row array passed to buildGroup, not a copy of the row.
    controls.row = &row;
    controls.label = new QLabel(QString::fromUtf8(row.caption));
    controls.label->setObjectName(consultations::labelName(row));
    controls.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(controls.label, line, 0);
    for (int column = 1; column <= consultations::kColumns; ++column) {
        QLineEdit* field = makeValueField(row, column);
        controls.values[column - 1] = field;
        grid->addWidget(field, line, gridColumnOf(column));
    }
    // Only column-1 fields are watched for focus loss; older columns never run handlers.
    columnOne_.insert(controls.values[0], QString::fromLatin1(row.stem));
    controls.values[0]->installEventFilter(this);
    // Rows with NormalKind::None get neither a normal field nor a lamp, so normal() and lamp()
    // return null for them.
    if (row.normal != NormalKind::None) {
        controls.normal = makeNormalField(row);
        grid->addWidget(controls.normal, line, kNormalColumn);
        controls.lamp = new QLabel;
        controls.lamp->setObjectName(consultations::lampName(row));
        controls.lamp->setFixedSize(kLampSize, kLampSize);
        controls.lamp->setStyleSheet(
            QStringLiteral("background: rgb(255, 212, 0); border: 1px solid rgb(150, 120, 0); "
                           "border-radius: 6px;"));
        controls.lamp->setToolTip(QStringLiteral("Valor fora da referência"));
        // A lamp lighting must not move the columns: its place is kept while dark.
        QSizePolicy keep = controls.lamp->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        controls.lamp->setSizePolicy(keep);
        // The lamp starts dark, and evaluate lights it.
        controls.lamp->hide();
        grid->addWidget(controls.lamp, line, kLampColumn, Qt::AlignCenter);
    }
    rows_.insert(QString::fromLatin1(row.stem), controls);
}

QLineEdit* DayProfileGrid::makeValueField(const GridRow& row, int column) {
    auto* field = new QLineEdit;
    field->setObjectName(consultations::valueFieldName(row, column));
    field->setAlignment(Qt::AlignRight);
    field->setFixedSize(kValueWidth, kRowHeight);
    forceUpperCase(field);
    // Only the Number, FreeText and Extra kinds are ever typed in; other kinds stay read-only in
    // every column.
    const bool typed = row.kind == FieldKind::Number || row.kind == FieldKind::FreeText ||
                       row.kind == FieldKind::Extra;
    // Free text is the one typed kind that is not limited to numbers; it is capped at
    // kFreeTextLength instead.
    if (row.kind != FieldKind::FreeText) SoNumero(field);
    if (row.kind == FieldKind::FreeText) field->setMaxLength(consultations::kFreeTextLength);
    // Only the typed fields of the current consultation are reached with Tab.
    field->setFocusPolicy(column == 1 && typed ? Qt::StrongFocus : Qt::ClickFocus);
    return field;
}

QLineEdit* DayProfileGrid::makeNormalField(const GridRow& row) {
    auto* field = new QLineEdit;
    field->setObjectName(consultations::normalFieldName(row));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedSize(kNormalWidth, kRowHeight);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setStyleSheet(kReadOnlyStyle);
    // A Disabled normal value is shown greyed out and cannot be clicked.
    if (row.normal == NormalKind::Disabled) field->setEnabled(false);
    if (row.normal == NormalKind::WithButton || row.normal == NormalKind::ButtonOnly) {
        // The table button sits at the trailing edge inside the field, which kNormalWidth leaves
        // room for.
        QAction* button = field->addAction(referenceIcon(), QLineEdit::TrailingPosition);
        button->setObjectName(field->objectName() + QStringLiteral("Button"));
        button->setToolTip(QStringLiteral("Tabela de referência"));
        const QString name = field->objectName();
        // The name is captured by value, so the signal carries the field's object name without
        // touching the field.
        connect(button, &QAction::triggered, this, [this, name] { emit referenceRequested(name); });
    }
    return field;
}

void DayProfileGrid::setPatientSource(std::function<QString()> sex,
                                      std::function<QString()> colour) {
    // These callbacks are read on every calculation and evaluation, so they give the patient's
    // current sex and colour, not the values when this was called.
    sex_ = std::move(sex);
    colour_ = std::move(colour);
}

void DayProfileGrid::applyFieldState(RowControls& c) {
    const FieldKind kind = c.row->kind;
    const bool typed =
        kind == FieldKind::Number || kind == FieldKind::FreeText || kind == FieldKind::Extra;
    for (int column = 1; column <= consultations::kColumns; ++column) {
        QLineEdit* field = c.values[column - 1];
        // Example: while editing, column 1 of a Number row is writable, but its columns 2 to 4 and
        // every column of an Age row stay read-only.
        const bool writable = editing_ && column == 1 && typed;
        // Restyling a field is costly: only the fields whose state changes are touched.
        if (field->isReadOnly() == !writable && !field->styleSheet().isEmpty()) continue;
        field->setReadOnly(!writable);
        field->setStyleSheet(writable ? kEditableStyle : kReadOnlyStyle);
    }
}

void DayProfileGrid::setEditing(bool editing) {
    editing_ = editing;
    // rows_ is iterated by reference, so every row of both groups is updated in place.
    for (RowControls& c : rows_) applyFieldState(c);
}

QLineEdit* DayProfileGrid::value(const QString& stem, int column) const {
    const auto it = rows_.constFind(stem);
    // An unknown stem gives nullptr; column must be 1 to 4, since it indexes the array unchecked.
    return it == rows_.constEnd() ? nullptr : it->values[column - 1];
}

QLineEdit* DayProfileGrid::normal(const QString& stem) const {
    const auto it = rows_.constFind(stem);
    return it == rows_.constEnd() ? nullptr : it->normal;
}

QLabel* DayProfileGrid::lamp(const QString& stem) const {
    const auto it = rows_.constFind(stem);
    return it == rows_.constEnd() ? nullptr : it->lamp;
}

QLabel* DayProfileGrid::dateLabel(bool exams, int column) const {
    // column must be 1 to 4; it indexes the header array directly.
    return (exams ? examDates_ : anthropometryDates_)[column - 1];
}

void DayProfileGrid::LimpaConsulta() {
    for (QLabel* label : anthropometryDates_) label->clear();
    for (QLabel* label : examDates_) label->clear();
    for (RowControls& c : rows_) {
        // Emptying an input must not recompute a derived field already emptied.
        for (QLineEdit* field : c.values) {
            const QSignalBlocker quiet(field);
            field->clear();
        }
        // Rows without a normal value have a null field and a null lamp, hence the checks.
        if (c.normal) c.normal->clear();
        // Hidden lamps keep their space, so clearing does not shift the columns.
        if (c.lamp) c.lamp->hide();
    }
}

bool DayProfileGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only focus losses are acted on; every other event goes on unchanged.
    if (event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a menu is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, event);
        const auto it = columnOne_.constFind(watched);
        // Fields outside column 1 are not in columnOne_ and pass through; in both cases the event
        // still reaches the field.
        if (it != columnOne_.constEnd()) leaveColumnOne(*it);
    }
    return QWidget::eventFilter(watched, event);
}
