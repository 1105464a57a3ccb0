#pragma once

#include <QString>

// What the patient window offers the payment dialog when a consultation has no
// payment yet: the patient's price ("VALOR:") and health plan ("CONVÊNIO:").
struct PaymentDefaults {
    double price = 0;
    QString healthPlan;
};
