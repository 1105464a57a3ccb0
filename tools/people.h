#pragma once

#include <QString>

#include "tools/random.h"

// The personal details of a made-up patient: names, addresses, phones, e-mail and
// health plan, in the forms the patient window stores them.
namespace generator {

// What an untouched masked edit stores.
inline QString blankPhone() {
    return QStringLiteral("(  )     -    ");
}
inline QString blankCep() {
    return QStringLiteral("  .   -   ");
}

// "MARIA EDUARDA DOS SANTOS OLIVEIRA": a first name of the sex ("M" or "F") and one
// or two common surnames, upper case with accents.
QString personName(Random& random, const QString& sex);

// "joao.silva27@gmail.com": lower case, without accents, from a person's name.
QString emailFor(Random& random, const QString& name);

// "RUA TIRADENTES, 123" or "AVENIDA BRASIL, 1450, APTO 32".
QString streetAddress(Random& random);
QString district(Random& random);

// "(11) 2345-6789", or with `mobile` "(11) 9234-5678": the 14-character mask form.
QString phoneText(Random& random, int areaCode, bool mobile);

// "12.345-678", the first two digits within `first`..`last`.
QString cepText(Random& random, int first, int last);

struct HealthPlan {
    QString name;  // "PARTICULAR" or the insurer
    double price;  // the price of a consultation for the patient
};
HealthPlan healthPlan(Random& random);

// One line of progress notes, upper case, for a consultation.
QString progressNote(Random& random, bool losingWeight);

}  // namespace generator
