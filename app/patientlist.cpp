#include "patientlist.h"

#include "common/ptbr.h"
#include "db/query.h"

namespace {

const char* const kCaptions[] = {"Próx. Consulta", "Hora",    "Código", "Nome",
                                 "Nascimento",     "Idade",   "Sexo",   "Cor",
                                 "Fone 01",        "Fone 02", "Celular"};

}  // namespace

QString phoneText(const QString& stored) {
    QString digits;
    for (QChar c : stored)
        if (c.isDigit()) digits += c;
    if (digits.size() != 10 || stored.startsWith(QLatin1Char('('))) return stored;
    return QStringLiteral("(%1) %2-%3").arg(digits.left(2), digits.mid(2, 4), digits.mid(6));
}

void PatientListModel::load(db::Query& query) {
    clear();  // the old list goes before the new one is read, not after
    std::vector<Row> rows;
    const int iCode = 0, iName = 1, iSex = 2, iBirth = 3, iColour = 4, iPhone1 = 5, iPhone2 = 6,
              iMobile = 7, iAge = 8, iNext = 9, iTime = 10;
    while (!query.eof()) {
        Row r;
        r.code = query.field(iCode).asInteger();
        r.name = query.field(iName).asText();
        r.sex = query.field(iSex).asText();
        r.birth = query.field(iBirth).asDate();
        r.colour = query.field(iColour).asText();
        r.phone1 = query.field(iPhone1).asText();
        r.phone2 = query.field(iPhone2).asText();
        r.mobile = query.field(iMobile).asText();
        r.age = query.field(iAge).asText();
        r.next = query.field(iNext).asDate();
        r.time = query.field(iTime).asTime();
        rows.push_back(std::move(r));
        query.next();
    }
    beginResetModel();
    rows_ = std::move(rows);
    byInitial_.clear();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (!rows_[i].name.isEmpty()) byInitial_[rows_[i].name.front()].push_back(i);
    endResetModel();
}

void PatientListModel::clear() {
    beginResetModel();
    rows_.clear();
    byInitial_.clear();
    endResetModel();
}

int PatientListModel::locate(const QString& prefix) const {
    if (prefix.isEmpty()) return -1;
    const auto it = byInitial_.constFind(prefix.front());
    if (it == byInitial_.constEnd()) return -1;
    for (int row : *it)
        if (rows_[row].name.startsWith(prefix, Qt::CaseSensitive)) return row;
    return -1;
}

qint64 PatientListModel::codeAt(int row) const {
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
