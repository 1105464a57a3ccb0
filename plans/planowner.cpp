/*
 * Describes the two kinds of plan owner as sets of table and column names and builds the page's
 * SQL text from them by string substitution. planQuery renames the owner's columns to the PLA_
 * names and qualifies them by the alias when there is one, or by the table otherwise. The write
 * statements use bare column names, and each value is bound through a parameter named after its
 * column. A caller picks an owner once and passes it to every statement builder.
 */
#include "planowner.h"

PlanOwner consultationPlanOwner() {
    PlanOwner o;
    o.table = QStringLiteral("CONSULTAS_PLANO");
    o.alias = QStringLiteral("PLA");
    o.keyColumn = QStringLiteral("PLA_COD__");
    o.ownerColumn = QStringLiteral("PLA_CON__");
    o.mealColumn = QStringLiteral("PLA_REF__");
    o.groupColumn = QStringLiteral("PLA_ITE__");
    o.quantityColumn = QStringLiteral("PLA_QTD__");
    o.planParam = QStringLiteral("CON_COD__");
    o.totalsParam = QStringLiteral("CONSULTA");
    // Sorts by the third column (PLA_REF__, the meal) and then by the key, so the items of one
    // meal come out adjacent, as the grid's grouping by consecutive rows requires.
    o.planOrder = QStringLiteral("3, 1");
    o.hasMenuAndPrinting = true;
    return o;
}

PlanOwner templatePlanOwner() {
    PlanOwner o;
    o.table = QStringLiteral("DIETAS_ITENS");
    o.keyColumn = QStringLiteral("DIT_COD__");
    o.ownerColumn = QStringLiteral("DIT_DIE__");
    o.mealColumn = QStringLiteral("DIT_REF__");
    o.groupColumn = QStringLiteral("DIT_ITE__");
    o.quantityColumn = QStringLiteral("DIT_QTD__");
    o.planParam = QStringLiteral("DIE_COD__");
    o.totalsParam = QStringLiteral("DIETA");
    // Sorts by the key alone. The grid then groups whatever same-meal rows are adjacent in that
    // order.
    o.planOrder = QStringLiteral("1");
    o.hasMenuAndPrinting = false;
    return o;
}

namespace plansql {

namespace {

// Without an alias, columns are qualified by the table name itself.
QString qualifier(const PlanOwner& o) {
    return o.alias.isEmpty() ? o.table : o.alias;
}

// "PLA.PLA_COD__", or "DIETAS_ITENS.DIT_COD__ AS PLA_COD__" when the owner's
// column has another name.
QString ownColumn(const PlanOwner& o, const QString& column, const QString& shownAs) {
    const QString c = qualifier(o) + QLatin1Char('.') + column;
    // For the consultation the two names match and no AS is added. For a template, DIT_REF__
    // becomes "DIETAS_ITENS.DIT_REF__ AS PLA_REF__".
    return column == shownAs ? c : c + QStringLiteral(" AS ") + shownAs;
}

QString fromReference(const PlanOwner& o, const QString& refColumn, const QString& shownAs) {
    // Looks up one figure of the item's group and multiplies it by the portions. A group with
    // REF_CAL__ 75 and a quantity of 3 gives 225 as PLA_CAL__.
    return QStringLiteral("(SELECT %1 FROM REFERENCIAS WHERE REF_COD__ = %2.%3) * %2.%4 AS %5")
        .arg(refColumn, qualifier(o), o.groupColumn, o.quantityColumn, shownAs);
}

}  // namespace

QStringList planQuery(const PlanOwner& o) {
    const QString q = qualifier(o);
    const QString from = o.alias.isEmpty() ? o.table : o.table + QLatin1Char(' ') + o.alias;
    // Each entry is one line of the statement, and every select item but the last carries its own
    // trailing comma. The unit is a constant text, and the five nutrient figures are computed per
    // row from REFERENCIAS each time the query runs.
    return {
        QStringLiteral("SELECT"),
        ownColumn(o, o.keyColumn, QStringLiteral("PLA_COD__")) + QLatin1Char(','),
        ownColumn(o, o.ownerColumn, QStringLiteral("PLA_CON__")) + QLatin1Char(','),
        ownColumn(o, o.mealColumn, QStringLiteral("PLA_REF__")) + QLatin1Char(','),
        ownColumn(o, o.groupColumn, QStringLiteral("PLA_ITE__")) + QLatin1Char(','),
        QStringLiteral("(SELECT REF_DES__ FROM REFERENCIAS WHERE REF_COD__ = %1.%2) AS PLA_ITE_D,")
            .arg(q, o.groupColumn),
        QStringLiteral("'PORÇÃO(ÕES)' AS PLA_UNI__,"),
        fromReference(o, QStringLiteral("REF_CAL__"), QStringLiteral("PLA_CAL__")) +
            QLatin1Char(','),
        fromReference(o, QStringLiteral("REF_CAR__"), QStringLiteral("PLA_CAR__")) +
            QLatin1Char(','),
        fromReference(o, QStringLiteral("REF_GOR__"), QStringLiteral("PLA_GOR__")) +
            QLatin1Char(','),
        fromReference(o, QStringLiteral("REF_PRO__"), QStringLiteral("PLA_PRO__")) +
            QLatin1Char(','),
        fromReference(o, QStringLiteral("REF_FER__"), QStringLiteral("PLA_FER__")) +
            QLatin1Char(','),
        ownColumn(o, o.quantityColumn, QStringLiteral("PLA_QTD__")),
        QStringLiteral("FROM ") + from,
        QStringLiteral("WHERE %1.%2 = :%3").arg(q, o.ownerColumn, o.planParam),
        QStringLiteral("ORDER BY ") + o.planOrder,
    };
}

QString findItem(const PlanOwner& o) {
    // Each placeholder fills both a column and its parameter name. For a template the filter reads
    // "DIT_REF__ = :DIT_REF__ AND DIT_ITE__ = :DIT_ITE__ AND DIT_DIE__ = :DIT_DIE__".
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%3 AND %4 = :%4 AND %5 = :%5")
        .arg(o.keyColumn, o.table, o.mealColumn, o.groupColumn, o.ownerColumn);
}

// The key column is not listed, so its value comes from the database, and the quantity is written
// as the literal 1.
QStringList insertItem(const PlanOwner& o) {
    return {
        QStringLiteral("INSERT INTO %1(%2, %3, %4, %5)")
            .arg(o.table, o.ownerColumn, o.mealColumn, o.groupColumn, o.quantityColumn),
        QStringLiteral("VALUES(:%1, :%2, :%3, 1)").arg(o.ownerColumn, o.mealColumn, o.groupColumn),
    };
}

QString addPortion(const PlanOwner& o) {
    // The database adds to the stored quantity itself, rather than writing back a count read
    // earlier.
    return QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = :%3")
        .arg(o.table, o.quantityColumn, o.keyColumn);
}

QString deleteItem(const PlanOwner& o) {
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :%2").arg(o.table, o.keyColumn);
}

QStringList totals(const PlanOwner& o) {
    // Joins REFERENCIAS and sums quantity × figure over all of the owner's items. An owner with no
    // items yields one row of NULL sums, as SQL SUM does. Its parameter is named by totalsParam,
    // not after the owner column.
    const QString& n = o.quantityColumn;
    return {
        QStringLiteral("SELECT SUM(%1*REF_CAL__) AS PLA_CAL_T, SUM(%1*REF_CAR__) AS PLA_CAR_T, "
                       "SUM(%1*REF_GOR__) AS PLA_GOR_T,")
            .arg(n),
        QStringLiteral("SUM(%1*REF_PRO__) AS PLA_PRO_T, SUM(%1*REF_FER__) AS PLA_FER_T").arg(n),
        QStringLiteral("FROM %1 INNER JOIN REFERENCIAS ON (%2 = REF_COD__) WHERE %3 = :%4")
            .arg(o.table, o.groupColumn, o.ownerColumn, o.totalsParam),
    };
}

}  // namespace plansql
