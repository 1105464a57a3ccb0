#pragma once

#include <QString>
#include <QStringList>

// The plan page works on "the plan items of one owner": the items of a
// consultation (CONSULTAS_PLANO, owned through PLA_CON__) on the patient window,
// the items of a template (DIETAS_ITENS, owned through DIT_DIE__) on the
// configuration window. A PlanOwner names the table and columns of one kind of
// owner; the statements below are written from it, so the page itself never
// names a table.
struct PlanOwner {
    QString table;           // CONSULTAS_PLANO
    QString alias;           // "PLA" in the plan query; empty: columns qualified by the table
    QString keyColumn;       // PLA_COD__: the item's key, assigned by the database
    QString ownerColumn;     // PLA_CON__: the owner's code
    QString mealColumn;      // PLA_REF__: the meal label
    QString groupColumn;     // PLA_ITE__: the food exchange group (REFERENCIAS.REF_COD__)
    QString quantityColumn;  // PLA_QTD__: portions
    QString planParam;       // parameter of the plan query holding the owner's code
    QString totalsParam;     // parameter of the totals statement holding the owner's code
    QString planOrder;       // ORDER BY of the plan query, by column position
    // The consultation's page also holds the menu type and the two print buttons;
    // the template page has neither.
    bool hasMenuAndPrinting = false;
};

// The items of a consultation, as the patient window's plan page shows them.
PlanOwner consultationPlanOwner();
// The items of a plan template, as the configuration window's template page shows
// them.
PlanOwner templatePlanOwner();

// The statements of the page, one function each. Every value is a parameter,
// named after its column (":PLA_REF__" and so on).
namespace plansql {

// The plan query (qryPlano): the owner's items with the figures of their group
// computed from REFERENCIAS at read time; its columns always carry the names of
// the consultation's plan (PLA_COD__ ... PLA_QTD__) so that one grid serves both
// owners. Parameter: owner.planParam.
QStringList planQuery(const PlanOwner& owner);

// The item of one meal and group of an owner. Parameters: meal, group, owner
// columns.
QString findItem(const PlanOwner& owner);
// A new item of one portion. Parameters: owner, meal, group columns.
QStringList insertItem(const PlanOwner& owner);
// One more portion of an item. Parameter: the key column.
QString addPortion(const PlanOwner& owner);
// Removes an item whole. Parameter: the key column.
QString deleteItem(const PlanOwner& owner);
// The sums of the owner's items (PLA_CAL_T, PLA_CAR_T, PLA_GOR_T, PLA_PRO_T,
// PLA_FER_T). Parameter: owner.totalsParam.
QStringList totals(const PlanOwner& owner);

}  // namespace plansql
