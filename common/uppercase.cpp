/*
 * Forces the case of a line edit's text with a validator owned by the edit; the validator rewrites
 * the input on each user edit and always accepts it.
 */
#include "uppercase.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class CaseValidator final : public QValidator {
public:
    CaseValidator(bool upper, QObject* parent) : QValidator(parent), upper_(upper) {}
    State validate(QString& input, int&) const override {
        input = upper_ ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    bool upper_;
};

}  // namespace

void forceUpperCase(QLineEdit* edit) {
    edit->setValidator(new CaseValidator(true, edit));
}
void forceLowerCase(QLineEdit* edit) {
    edit->setValidator(new CaseValidator(false, edit));
}
