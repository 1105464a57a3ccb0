/*
 * Finds plan templates by group and by part of the name, in one of two ways. One builds a single
 * SQL statement from the filter; the other tests rows already in memory. byGroup and byName decide
 * which conditions take part in either way.
 */
#include "plans/templatesearch.h"

#include <QStringList>

#include "db/query.h"

namespace plans {
namespace {

bool byGroup(const TemplateFilter& f) {
    return f.group != kAllGroups;
}
bool byName(const TemplateFilter& f) {
    return !f.name.trimmed().isEmpty();
}

}  // namespace

bool matches(const TemplateListRow& row, const TemplateFilter& filter) {
    if (byGroup(filter) && row.group != filter.group) return false;
    // The untrimmed filter name is searched. " ab" is not blank, so it matches only names that
    // contain a space followed by "ab".
    if (byName(filter) && !row.name.contains(filter.name, Qt::CaseSensitive)) return false;
    return true;
}

std::vector<TemplateListRow> searchTemplates(db::Transaction& transaction,
                                             const TemplateFilter& filter) {
    // The LEFT JOIN keeps templates whose group has no DIETAS_GRUPOS row; their GRU_ORD__ is null.
    // Codes of 0 or below are never listed.
    QStringList sql = {
        QStringLiteral("SELECT D.DIE_COD__, D.DIE_GRU__, D.DIE_DES__, D.DIE_SIS__ FROM DIETAS D"),
        QStringLiteral("LEFT JOIN DIETAS_GRUPOS G ON (G.GRU_DES__ = D.DIE_GRU__)"),
        QStringLiteral("WHERE (D.DIE_COD__ > 0)"),
    };
    if (byGroup(filter)) sql << QStringLiteral("AND (D.DIE_GRU__ = :GRUPO)");
    // POSITION, not LIKE: the typed text is matched as it is, wildcards included.
    if (byName(filter)) sql << QStringLiteral("AND (POSITION(:NOME IN D.DIE_DES__) > 0)");
    sql << QStringLiteral("ORDER BY G.GRU_ORD__ NULLS LAST, D.DIE_COD__");

    db::Query q(transaction);
    q.setSql(sql);
    // Each parameter is bound only when its condition was added above, which keeps statement and
    // parameters in step.
    if (byGroup(filter)) q.param(QStringLiteral("GRUPO")).setText(filter.group);
    if (byName(filter)) q.param(QStringLiteral("NOME")).setText(filter.name);
    std::vector<TemplateListRow> rows;
    for (q.open(); !q.eof(); q.next())
        rows.push_back({q.field(0).asInteger(), q.field(1).asText(), q.field(2).asText(),
                        q.field(3).asText()});
    return rows;
}

std::vector<TemplateListRow> filterTemplates(const std::vector<TemplateListRow>& rows,
                                             const TemplateFilter& filter) {
    std::vector<TemplateListRow> out;
    for (const TemplateListRow& row : rows)
        if (matches(row, filter)) out.push_back(row);
    return out;
}

}  // namespace plans
