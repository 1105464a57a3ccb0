#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace db {
class Transaction;
class Query;
}  // namespace db

namespace admin {

struct ExtraField {
    bool used = false;
    QString name;
    bool operator==(const ExtraField&) const = default;
};

// The practice's settings row, CONFIG_RELATORIOS.
struct PracticeConfig {
    qint64 code = 0;                          // CE_COD__; 0 while the table has no row
    QString header;                           // CRE_CAB__
    QString footer;                           // CRE_ROD__
    QByteArray logo;                          // CRE_LOG__ as stored
    bool byNextAppointment = false;           // CRE_ORD_M
    std::array<ExtraField, 4> anthropometry;  // CRE_E1A_U/N ... CRE_E4A_U/N
    std::array<ExtraField, 3> exams;          // CRE_E1E_U/N ... CRE_E3E_U/N
    bool operator==(const PracticeConfig&) const = default;
};

// Reads and writes the settings row in the caller's transaction.
class ConfigStore {
public:
    explicit ConfigStore(db::Transaction& transaction) : transaction_(transaction) {}

    // The row; defaults (code 0) when the table has none.
    PracticeConfig read();
    // Locks the row against other stations (failing at once while another holds it)
    // and returns its current values; defaults when the table has none.
    PracticeConfig lockAndRead();
    // Writes every column of `config` to its row, or inserts the row with code 1
    // when there is none. An empty logo is stored as the blank logo.
    void save(const PracticeConfig& config);

private:
    db::Transaction& transaction_;
};

}  // namespace admin
