#include "uppercase.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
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

class UpperCaseKeys final : public QObject {
public:
    explicit UpperCaseKeys(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || memo_->isReadOnly()) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || text == text.toUpper() || !text.front().isPrint()) return false;
        memo_->textCursor().insertText(text.toUpper());
        return true;
    }

private:
    QPlainTextEdit* memo_;
};

}  // namespace

void forceUpperCase(QPlainTextEdit* memo) { memo->installEventFilter(new UpperCaseKeys(memo)); }

void forceUpperCase(QLineEdit* edit) { edit->setValidator(new CaseValidator(true, edit)); }
void forceLowerCase(QLineEdit* edit) { edit->setValidator(new CaseValidator(false, edit)); }
