#pragma once

#include <QString>
#include <vector>

#include "plans/plangridmodel.h"
#include "report/document.h"
#include "report/practice.h"

namespace db {
class Transaction;
}

// The printed plan: the plan's rows meal by meal with the portions of each group,
// the calories of each meal and of the whole plan, for the patient named.
report::Document planDocument(const std::vector<PlanRow>& rows, const QString& patientName,
                              const report::PracticeSettings& practice);

// One food of the menu of a colour group.
struct MenuFood {
    QString food;     // ITE_DES__
    QString portion;  // ITE_POR__
};
struct MenuGroup {
    QString name;                 // REF_DES__
    double calories = 0;          // REF_CAL__
    std::vector<MenuFood> foods;  // in ITE_COD__ order
};

// The foods of `menuType` by colour group, from one query with the type bound.
std::vector<MenuGroup> readMenu(db::Transaction& transaction, const QString& menuType);

// Column and top (mm below the top margin) of each colour group's list.
struct MenuPlace {
    const char* group;
    int column;
    double top;
    const char* above;  // the list over this one in its column, or nullptr
};
const std::vector<MenuPlace>& menuPlaces();
// The foot of the menu page (mm below the top margin); no list goes beyond it.
constexpr double kMenuFoot = 185;

// The printed menu: eight lists in four columns on landscape pages.
report::Document menuDocument(const std::vector<MenuGroup>& groups, const QString& menuType,
                              const report::PracticeSettings& practice);
