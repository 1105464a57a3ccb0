// The day profile's handlers: derived measures recomputed as their inputs change,
// evaluations on leaving a field, the check of typed numbers and the extra rows.
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

#include "common/messages.h"
#include "common/ptbr.h"
#include "consultations/calculations.h"
#include "consultations/dayprofilegrid.h"
#include "db/query.h"

using namespace consultations;

namespace {

// Shown by valid when a typed number does not read as one.
const QString kValorInvalido = QStringLiteral("O Valor Informado é Inválido.");

}  // namespace

// The stem must name a grid row; the text is always taken from column 1.
QString DayProfileGrid::text(const char* stem) const {
    return rows_.value(QString::fromLatin1(stem)).values[0]->text();
}

void DayProfileGrid::setText(const char* stem, const QString& text) {
    // Setting the text emits textChanged, so the handlers wired on the target field run too.
    rows_.value(QString::fromLatin1(stem)).values[0]->setText(text);
}

// Outside editing the handlers run only while the program fills a column:
// browsing never changes a value as it was loaded.
bool DayProfileGrid::handlersRun() const {
    return editing_ || filling_;
}

// textChanged fires for program edits as well as typing, so one handler's setText can start the
// next one's. handlersRun is checked at each firing, not when the connection is made.
void DayProfileGrid::onChange(const char* stem, std::function<void()> handler) {
    connect(rows_.value(QString::fromLatin1(stem)).values[0], &QLineEdit::textChanged, this,
            [this, handler = std::move(handler)] {
                if (handlersRun()) handler();
            });
}

// Example cascade: typing in txtPeso runs txtPeso1Change, which writes txtIMC. That write fires
// txtIMC's own connection, which evaluates it against its reference.
void DayProfileGrid::wireHandlers() {
    onChange("txtPeso", [this] { txtPeso1Change(); });
    onChange("txtAltura", [this] { txtPeso1Change(); });
    onChange("txtRes", [this] { txtRes1Change(); });
    onChange("txtPT", [this] { txtPT1Change(); });
    onChange("txtPSE", [this] { txtPT1Change(); });
    onChange("txtPB", [this] { txtPB1Change(); });
    onChange("txtCMB", [this] { txtCMB1Change(); });
    onChange("txtColesterol", [this] { txtColesterol1Change(); });
    onChange("txtHDL", [this] { txtColesterol1Change(); });
    onChange("txtTrigli", [this] { txtColesterol1Change(); });
    onChange("txtLDL", [this] { txtLDL1Change(); });
    // The string literals live for the whole program, so capturing their pointers in the lambdas
    // is sound.
    for (const char* stem : {"txtIMC", "txtAMB", "txtCA"})
        onChange(stem, [this, stem] { evaluate(QString::fromLatin1(stem)); });
}

void DayProfileGrid::txtPeso1Change() {
    // When no index can be computed, the optional is empty and txtIMC keeps its current text
    // instead of being cleared.
    if (auto imc = bodyMassIndexText(text("txtPeso"), text("txtAltura"))) setText("txtIMC", *imc);
    if (auto geb = basalEnergyExpenditureText(sex_(), text("txtIdade"), text("txtPeso")))
        setText("txtGEB", *geb);
    // Body fat from resistance also depends on weight and height, so it is recomputed here too.
    txtRes1Change();
}

void DayProfileGrid::txtRes1Change() {
    // The result is always written, even when it is empty, so a stale value does not survive a
    // change to its inputs.
    setText("txtGorR", bodyFatFromResistanceText(text("txtAltura"), text("txtPeso"), text("txtRes"),
                                                 text("txtIdade")));
}

void DayProfileGrid::txtPT1Change() {
    setText("txtGorP", bodyFatFromSkinfoldsText(sex_(), colour_(), text("txtIdade"), text("txtPT"),
                                                text("txtPSE")));
    // Arm muscle circumference uses the triceps fold txtPT, so it is recomputed after the
    // skinfolds.
    txtPB1Change();
}

void DayProfileGrid::txtPB1Change() {
    setText("txtCMB", armMuscleCircumferenceText(text("txtPB"), text("txtPT")));
}

void DayProfileGrid::txtCMB1Change() {
    evaluate(QStringLiteral("txtCMB"));
    // The write to txtAMB fires its connection, which evaluates the new area.
    setText("txtAMB", armMuscleAreaText(text("txtCMB")));
}

void DayProfileGrid::txtColesterol1Change() {
    // The lipid values are recomputed only while editing; during fillColumn, the loaded LDL and
    // Castelli values stay as stored.
    if (!editing_) return;
    const QString total = text("txtColesterol");
    const QString hdl = text("txtHDL");
    setText("txtLDL", ldlCholesterolText(total, hdl, text("txtTrigli")));
    setText("txtCasteli1", castelliIndex1Text(total, hdl));
    // txtLDL is read back after it is set above, so Castelli 2 uses the new LDL.
    setText("txtCasteli2", castelliIndex2Text(text("txtLDL"), hdl));
}

void DayProfileGrid::txtLDL1Change() {
    if (!editing_) return;
    evaluate(QStringLiteral("txtLDL"));
    setText("txtCasteli2", castelliIndex2Text(text("txtLDL"), text("txtHDL")));
}

void DayProfileGrid::evaluate(const QString& stem) {
    const RowControls c = rows_.value(stem);
    // Unknown stems and rows without an evaluation are ignored.
    if (!c.row || !c.row->evaluated) return;
    const EvaluationResult result =
        evaluateRow(*c.row->evaluated, c.values[0]->text(), text("txtIdade"), sex_());
    // An empty result leaves the normal value and the lamp as they were.
    if (!result) return;
    c.normal->setText(result->normalValue);
    c.lamp->setVisible(result->lampLit);
}

void DayProfileGrid::fillColumn(int column, const QString& date,
                                const std::function<QString(const QString&)>& valueOf) {
    // The previous flag is restored, not set to false, so a nested fill does not end the outer
    // one's filling state.
    const bool wasFilling = filling_;
    filling_ = true;
    // The guard resets the flag even if valueOf throws.
    const auto restore = qScopeGuard([this, wasFilling] { filling_ = wasFilling; });
    for (bool exams : {false, true}) {
        dateLabel(exams, column)->setText(date);
        // Rows are filled top to bottom, and each setText can fire handlers. So a derived field
        // computed from an earlier row is overwritten by its own stored value when its row comes
        // later.
        for (const GridRow& row : exams ? examRows() : anthropometryRows()) {
            const RowControls c = rows_.value(QString::fromLatin1(row.stem));
            c.values[column - 1]->setText(valueOf(QString::fromLatin1(row.column)));
            // Only the current consultation is evaluated; older columns keep whatever normal text
            // and lamp state they already have.
            if (column == 1 && row.evaluated) evaluate(QString::fromLatin1(row.stem));
        }
    }
}

QString DayProfileGrid::columnOneText(const QString& consultationColumn) const {
    // A linear search over both row tables; a column that no row shows gives an empty string.
    for (const auto* rows : {&anthropometryRows(), &examRows()})
        for (const GridRow& row : *rows)
            if (consultationColumn == QLatin1String(row.column))
                return rows_.value(QString::fromLatin1(row.stem)).values[0]->text();
    return {};
}

void DayProfileGrid::evaluateAll() {
    for (const auto* rows : {&anthropometryRows(), &examRows()})
        for (const GridRow& row : *rows)
            if (row.evaluated) evaluate(QString::fromLatin1(row.stem));
}

// A typed number that does not read as one is refused on leaving: the message,
// and the focus back in the field with the text as typed.
bool DayProfileGrid::valid(QLineEdit* field) {
    const QString typed = field->text().trimmed();
    // An empty field counts as valid, so clearing a value is never refused.
    if (typed.isEmpty() || ptbr::isNumber(typed)) return true;
    messages().information(kValorInvalido);
    // The focus is moved back on the next event-loop pass, once the current focus change has
    // finished. Using the field as the timer's context drops the call if the field is destroyed
    // first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return false;
}

void DayProfileGrid::leaveColumnOne(const QString& stem) {
    // Outside editing or filling, leaving a field does nothing, so browsing never recomputes
    // values.
    if (!handlersRun()) return;
    const RowControls c = rows_.value(stem);
    const FieldKind kind = c.row->kind;
    // Free text is not checked as a number; an invalid number returns before any recalculation or
    // evaluation.
    if ((kind == FieldKind::Number || kind == FieldKind::Extra || kind == FieldKind::Age) &&
        !valid(c.values[0]))
        return;
    if (stem == QLatin1String("txtPeso") || stem == QLatin1String("txtAltura")) {
        txtPeso1Change();
    } else if (stem == QLatin1String("txtRes")) {
        txtRes1Change();
    } else if (stem == QLatin1String("txtPSE")) {
        txtPT1Change();
    } else if (stem == QLatin1String("txtPT")) {
        // txtPT is an input to the calculations and is also evaluated itself, so both steps run.
        txtPT1Change();
        evaluate(stem);
    } else if (stem == QLatin1String("txtPB")) {
        txtPB1Change();
    } else if (stem == QLatin1String("txtCMB")) {
        txtCMB1Change();
    } else {
        if (stem == QLatin1String("txtColesterol") || stem == QLatin1String("txtHDL") ||
            stem == QLatin1String("txtTrigli"))
            txtColesterol1Change();
        // Every other stem is evaluated; evaluate does nothing for rows without an evaluation.
        evaluate(stem);
    }
}

void DayProfileGrid::ConfiguraCampoExtra(db::Transaction& transaction) {
    db::Query q(transaction);
    q.setSql(QStringList{
        QStringLiteral("SELECT"),
        QStringLiteral(
            "CRE_E1A_U, CRE_E2A_U, CRE_E3A_U, CRE_E4A_U, CRE_E1E_U, CRE_E2E_U, CRE_E3E_U,"),
        QStringLiteral(
            "CRE_E1A_N, CRE_E2A_N, CRE_E3A_N, CRE_E4A_N, CRE_E1E_N, CRE_E2E_N, CRE_E3E_N"),
        QStringLiteral("FROM CONFIG_RELATORIOS")});
    q.open();
    // Each entry pairs an extra row with its use flag, its name column and the number for the
    // caption shown when unused.
    const struct {
        const char* stem;
        const char* flag;
        const char* name;
        int number;
    } extras[] = {
        {"txtExtraM1", "CRE_E1A_U", "CRE_E1A_N", 1}, {"txtExtraM2", "CRE_E2A_U", "CRE_E2A_N", 2},
        {"txtExtraM3", "CRE_E3A_U", "CRE_E3A_N", 3}, {"txtExtraM4", "CRE_E4A_U", "CRE_E4A_N", 4},
        {"txtExtraE1", "CRE_E1E_U", "CRE_E1E_N", 1}, {"txtExtraE2", "CRE_E2E_U", "CRE_E2E_N", 2},
        {"txtExtraE3", "CRE_E3E_U", "CRE_E3E_N", 3}};
    for (const auto& extra : extras) {
        const RowControls c = rows_.value(QString::fromLatin1(extra.stem));
        // Only the text "1" marks an extra as used; any other value, NULL included, leaves it
        // unused.
        const bool used = q.field(QString::fromLatin1(extra.flag)).asText() == QLatin1String("1");
        // The fields are read from the query's current row, which is the first one returned.
        c.label->setText(used ? q.field(QString::fromLatin1(extra.name)).asText()
                              : unusedExtraCaption(extra.number));
        c.label->setStyleSheet(used ? QStringLiteral("color: black;")
                                    : QStringLiteral("color: rgb(160, 160, 160);"));
        // An unused extra has all four of its columns disabled, not only column 1.
        for (QLineEdit* field : c.values) field->setEnabled(used);
    }
    q.close();
}

QStringList DayProfileGrid::extraNames() const {
    QStringList names;
    // The names come in a fixed order, measures 1 to 4 and then exams 1 to 3, as the labels read
    // now, whether a configured name or the unused caption.
    for (const char* stem : {"txtExtraM1", "txtExtraM2", "txtExtraM3", "txtExtraM4", "txtExtraE1",
                             "txtExtraE2", "txtExtraE3"})
        names << rows_.value(QString::fromLatin1(stem)).label->text();
    return names;
}
