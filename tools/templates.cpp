/*
 * Generates plan templates and writes them to DIETAS and DIETAS_ITENS in one transaction.
 * templateName joins the group, an energy from 1200 to 3200 in steps of 100, and optional audience
 * and variant words. writeTemplates prepares its three queries once. For each template it takes a
 * new code from GEN_DIETAS_ID, inserts the header row under that code, then inserts each makePlan
 * item under the same code.
 */
#include "tools/templates.h"

#include <QStringList>

#include "db/query.h"
#include "db/transaction.h"
#include "tools/plan.h"

namespace generator {
namespace {

const QStringList kGroups = {"PADRÃO",       "GANHO DE MASSA", "DIABETES",
                             "DISLIPIDEMIA", "HIPERTENSÃO",    "HIPERURICEMIA"};
// The empty entries make pick yield no word for some draws: two of ten here, three of ten in
// kVariants.
const QStringList kAudiences = {"",       "",       "ESCOLAR",  "ADOLESCENTE", "PRÉ-ESCOLAR",
                                "ADULTO", "ATLETA", "GESTANTE", "LACTANTE",    "IDOSO"};
const QStringList kVariants = {"",
                               "",
                               "",
                               "VEGETARIANO",
                               "SEM LACTOSE",
                               "SEM GLÚTEN",
                               "FIM DE SEMANA",
                               "VERÃO",
                               "INVERNO",
                               "LANCHE REFORÇADO"};

}  // namespace

QString templateName(Random& random, const QString& group) {
    const int kcal = random.between(12, 32) * 100;
    QStringList parts = {group, QStringLiteral("%1 KCAL").arg(kcal)};
    // Both lists are always drawn, so each name consumes the same number of random values whether
    // or not a word is empty.
    for (const QStringList* list : {&kAudiences, &kVariants}) {
        const QString& word = random.pick(*list);
        if (!word.isEmpty()) parts << word;
    }
    return parts.join(QLatin1Char(' '));
}

qint64 writeTemplates(db::Connection& connection, Random& random, int count) {
    db::Transaction t(connection);
    db::Query code(t);
    code.setSql(QStringLiteral("SELECT GEN_ID(GEN_DIETAS_ID, 1) FROM RDB$DATABASE"));
    db::Query head(t);
    head.setSql(
        QStringLiteral("INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) "
                       "VALUES (:C, :G, :D, 'N')"));
    db::Query item(t);
    item.setSql(
        QStringLiteral("INSERT INTO DIETAS_ITENS (DIT_DIE__, DIT_REF__, DIT_ITE__, "
                       "DIT_QTD__) VALUES (:C, :M, :G, :Q)"));
    qint64 items = 0;
    for (int i = 0; i < count; ++i) {
        code.open();
        const qint64 c = code.field(0).asInteger();
        code.close();
        // i modulo six cycles the groups in order, so with count 8 the first two groups get two
        // templates each.
        const QString& group = kGroups[i % kGroups.size()];
        head.param(QStringLiteral("C")).setInteger(c);
        head.param(QStringLiteral("G")).setText(group);
        head.param(QStringLiteral("D")).setText(templateName(random, group));
        head.exec();
        for (const PlanItem& p :
             makePlan(random, random.between(10, 25), random.uniform(0.6, 1.4))) {
            item.param(QStringLiteral("C")).setInteger(c);
            item.param(QStringLiteral("M")).setText(p.meal);
            item.param(QStringLiteral("G")).setInteger(p.group);
            item.param(QStringLiteral("Q")).setDouble(p.portions);
            item.exec();
            // items counts rows over all templates, and that total is the return value.
            ++items;
        }
    }
    // A single commit after the loops covers every header and item written above.
    t.commit();
    return items;
}

}  // namespace generator
