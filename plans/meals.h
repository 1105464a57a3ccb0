#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The fourteen meals of a plan. The label, not the caption, is what a plan
// stores; the labels sort in the order of the day, each extra meal right after
// its main meal, because a blank sorts before a full stop.
struct Meal {
    QString buttonName;  // btnCafe
    QString caption;     // "CAFÉ MANHÃ"
    QString label;       // "01 - CAFÉ DA MANHÃ"
    int row = 0;         // 0: the main meals, 1: the extras, each under its main meal
    int column = 0;
};

// In the order of the buttons: the seven main meals, then the seven extras.
const std::vector<Meal>& meals();
// The meal selected when a page opens: "01 - CAFÉ DA MANHÃ".
QString firstMealLabel();

// The menu types of a consultation (CONSULTAS.CON_CAR__), in the order of the
// pick list cboCardapio.
QStringList menuTypes();
