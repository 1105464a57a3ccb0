/*
 * Holds the fixed table of meals, built once and returned by reference, along with the first
 * meal's label and the fixed list of menu type names.
 */
#include "meals.h"

const std::vector<Meal>& meals() {
    // A function-local static, so it is built once on the first call and then shared by every
    // caller.
    static const std::vector<Meal> list = {
        {"btnCafe", "CAFÉ MANHÃ", "01 - CAFÉ DA MANHÃ", 0, 0},
        {"btnColocao", "COLAÇÃO", "02 - COLAÇÃO", 0, 1},
        {"btnAlmoco", "ALMOÇO", "03 - ALMOÇO", 0, 2},
        {"btnLanche", "LANCHE", "04 - LANCHE", 0, 3},
        {"btnJantar", "JANTAR", "05 - JANTAR", 0, 4},
        {"btnCeia", "CEIA", "06 - CEIA", 0, 5},
        {"btnExtra", "EXTRA", "07 - EXTRA", 0, 6},
        {"btnExtra1", "EXTRA 01", "01.1 - EXTRA 01", 1, 0},
        {"btnExtra2", "EXTRA 02", "02.1 - EXTRA 02", 1, 1},
        // Stored without the hyphen: plans already saved carry this label.
        {"btnExtra3", "EXTRA 03", "03.1 EXTRA 03", 1, 2},
        {"btnExtra4", "EXTRA 04", "04.1 - EXTRA 04", 1, 3},
        {"btnExtra5", "EXTRA 05", "05.1 - EXTRA 05", 1, 4},
        {"btnExtra6", "EXTRA 06", "06.1 - EXTRA 06", 1, 5},
        {"btnExtra7", "EXTRA 07", "07.1 - EXTRA 07", 1, 6},
    };
    return list;
}

QString firstMealLabel() {
    // Takes the first entry of the fixed table, which is never empty, so the result is "01 - CAFÉ
    // DA MANHÃ".
    return meals().front().label;
}

QStringList menuTypes() {
    return {"PADRÃO", "GANHO DE MASSA", "DIABETES", "DISLIPIDEMIA", "HIPERTENSÃO", "HIPERURICEMIA"};
}
