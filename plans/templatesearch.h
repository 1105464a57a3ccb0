#pragma once

#include <QString>
#include <vector>

namespace db {
class Transaction;
}

namespace plans {

// The group filter that lets every group through.
inline const QString kAllGroups = QStringLiteral("TODOS");

// One template as the search lists it.
struct TemplateListRow {
    qint64 code = 0;
    QString group;
    QString name;
    QString system;
    bool operator==(const TemplateListRow&) const = default;
};

// What the search looks for: a group ("TODOS": any) and a part of the name, as
// typed. The name part counts only when it is not blank after trimming; it is
// matched case-sensitively and literally (quotes, "%" and "_" are plain letters),
// untrimmed.
struct TemplateFilter {
    QString group = kAllGroups;
    QString name;
};

bool matches(const TemplateListRow& row, const TemplateFilter& filter);

// The templates the filter lets through, by the position of their group (templates
// of a group without a row last), then by code. The filter is applied by the
// database, with bound values.
std::vector<TemplateListRow> searchTemplates(db::Transaction& transaction,
                                             const TemplateFilter& filter = {});

// The rows of `rows` the filter lets through, in their order: the same answer as
// searchTemplates() gives on the same rows, without a statement.
std::vector<TemplateListRow> filterTemplates(const std::vector<TemplateListRow>& rows,
                                             const TemplateFilter& filter);

}  // namespace plans
