/*
 * Shows patients as a paged table over a `PageReader` created on the connection by `attach`.
 * Without a reader, every read empties the list. The model holds a window of rows that grows
 * downward when the view fetches more and upward through `fetchBefore`; `reload`, `reloadAtEnd`
 * and a search far from the rows held replace it whole. A stamp taken before each full read lets
 * `changedSinceRead` tell whether the data moved since. `found_` keeps the last search text and
 * row, so typing further letters scans on from there.
 */
#include "patientlist.h"

#include "common/ptbr.h"

namespace {

const char* const kCaptions[] = {"Próx. Consulta", "Hora",    "Código", "Nome",
                                 "Nascimento",     "Idade",   "Sexo",   "Cor",
                                 "Fone 01",        "Fone 02", "Celular"};

}  // namespace

// Formats only a number of exactly ten digits that does not already start with a parenthesis. For
// example, "1133334444" becomes "(11) 3333-4444". Any other digit count, such as eleven, is
// returned as stored.
QString phoneText(const QString& stored) {
    QString digits;
    for (QChar c : stored)
        if (c.isDigit()) digits += c;
    if (digits.size() != 10 || stored.startsWith(QLatin1Char('('))) return stored;
    return QStringLiteral("(%1) %2-%3").arg(digits.left(2), digits.mid(2, 4), digits.mid(6));
}

PatientListModel::PatientListModel(QObject* parent) : QAbstractTableModel(parent) {}

PatientListModel::~PatientListModel() = default;

// A new reader replaces any previous one. The stamp is cleared, so `changedSinceRead` reports a
// change until the first read.
void PatientListModel::attach(db::Connection& connection, patientlist::Order order) {
    reader_ = std::make_unique<patientlist::PageReader>(connection);
    reader_->setOrder(order);
    stamp_.reset();
}

void PatientListModel::detach() {
    clear();
    reader_.reset();
}

void PatientListModel::replace(std::vector<Row> rows, bool atStart, bool atEnd) {
    // Row numbers from the previous rows no longer hold, so the remembered search position is
    // dropped.
    found_ = {};
    beginResetModel();
    rows_ = std::move(rows);
    atStart_ = atStart;
    atEnd_ = atEnd;
    endResetModel();
}

// Read before the rows, so that a change committed in between counts as unseen.
void PatientListModel::rememberStamp() {
    stamp_ = reader_->stamp();
}

void PatientListModel::reload() {
    if (!reader_) return clear();
    const auto together = batch();
    rememberStamp();
    std::vector<Row> rows = reader_->first(kPage);
    // A short page means the end was reached. A full page that happens to be the last is detected
    // later, when `fetchMore` gets fewer rows than a page.
    const bool atEnd = int(rows.size()) < kPage;
    replace(std::move(rows), true, atEnd);
}

void PatientListModel::reloadAtEnd() {
    if (!reader_) return clear();
    const auto together = batch();
    rememberStamp();
    std::vector<Row> rows = reader_->last(kPage);
    const bool atStart = int(rows.size()) < kPage;
    replace(std::move(rows), atStart, true);
}

void PatientListModel::clear() {
    replace({}, true, true);
    stamp_.reset();
}

bool PatientListModel::changedSinceRead() {
    if (!reader_) return true;
    const std::optional<qint64> now = reader_->stamp();
    // A missing stamp on either side counts as a change.
    return !now || !stamp_ || *now != *stamp_;
}

int PatientListModel::rowOf(qint64 code) const {
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[i].code == code) return i;
    return -1;
}

// A longer text is found among the rows already read: every name that begins with
// it also begins with the text found before, so the first of them in the list
// comes at or after that one; scanning on from there finds it, whatever the order.
int PatientListModel::locateAfterPrevious(const QString& prefix) const {
    // Returns -2 when the rows held cannot answer and the reader must seek, -1 when no name
    // matches, and otherwise the row.
    if (found_.row < 0 || found_.prefix.isEmpty() || !prefix.startsWith(found_.prefix)) return -2;
    for (int i = found_.row; i < int(rows_.size()); ++i)
        if (rows_[i].name.startsWith(prefix)) return i;
    // With rows still unread past the end, a miss here is not final.
    return atEnd_ ? -1 : -2;
}

int PatientListModel::locate(const QString& prefix) {
    if (!reader_ || prefix.isEmpty()) return -1;
    const int known = locateAfterPrevious(prefix);
    if (known != -2) {
        if (known >= 0) found_ = {prefix, known};
        return known;
    }
    const auto together = batch();
    const std::optional<Row> found = reader_->seek(prefix);
    if (!found) return -1;
    // If the found patient is already among the rows held, the list is kept and only the position
    // is remembered.
    const int here = rowOf(found->code);
    if (here >= 0) {
        found_ = {prefix, here};
        return here;
    }
    rememberStamp();
    // Otherwise the list is rebuilt around the match: up to a page before it, the match, then up
    // to a page after. If `before` returns 12 rows, the match lands on row 12.
    std::vector<Row> rows = reader_->before(*found, kPage);
    const bool atStart = int(rows.size()) < kPage;
    const int row = int(rows.size());
    rows.push_back(*found);
    std::vector<Row> after = reader_->after(*found, kPage);
    const bool atEnd = int(after.size()) < kPage;
    rows.insert(rows.end(), std::make_move_iterator(after.begin()),
                std::make_move_iterator(after.end()));
    replace(std::move(rows), atStart, atEnd);
    found_ = {prefix, row};
    return row;
}

bool PatientListModel::canFetchMore(const QModelIndex& parent) const {
    // An empty list has no last row to continue from, so nothing is fetched.
    return !parent.isValid() && reader_ && !atEnd_ && !rows_.empty();
}

void PatientListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    std::vector<Row> more = reader_->after(rows_.back(), kPage);
    atEnd_ = int(more.size()) < kPage;
    if (more.empty()) return;
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(more.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
    endInsertRows();
}

int PatientListModel::fetchBefore() {
    if (!reader_ || atStart_ || rows_.empty()) return 0;
    std::vector<Row> more = reader_->before(rows_.front(), kPage);
    atStart_ = int(more.size()) < kPage;
    if (more.empty()) return 0;
    // Rows are inserted at the top, so the remembered search row moves down by the number added.
    if (found_.row >= 0) found_.row += int(more.size());
    beginInsertRows({}, 0, int(more.size()) - 1);
    rows_.insert(rows_.begin(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
    endInsertRows();
    return int(more.size());
}

qint64 PatientListModel::codeAt(int row) const {
    // Returns 0 for a row outside the list.
    return row >= 0 && row < int(rows_.size()) ? rows_[row].code : 0;
}

int PatientListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int PatientListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString PatientListModel::text(const Row& r, int column) const {
    switch (column) {
        case ProxConsulta:
            return ptbr::formatDate(r.next);
        case Hora:
            return r.time.isValid() ? r.time.toString(QStringLiteral("HH:mm")) : QString();
        case Codigo:
            return QString::number(r.code);
        case Nome:
            return r.name;
        case Nascimento:
            return ptbr::formatDate(r.birth);
        case Idade:
            return r.age;
        case Sexo:
            return r.sex;
        case Cor:
            return r.colour;
        case Fone1:
            return phoneText(r.phone1);
        case Fone2:
            return phoneText(r.phone2);
        case Celular:
            return phoneText(r.mobile);
        default:
            return {};
    }
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    if (role == Qt::DisplayRole) return text(rows_[index.row()], index.column());
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
            case Codigo:
            case Idade:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            case ProxConsulta:
            case Nascimento:
            case Sexo:
            case Hora:
                return int(Qt::AlignCenter);
            default:
                return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount)
        return QString::fromUtf8(kCaptions[section]);
    return {};
}
