#pragma once

#include <QLineEdit>

// The mobile phone edit: takes "(99) 99999-9999" as the digits are typed and shows
// stored numbers of either length unchanged. An empty edit stores the blank text
// of the phone mask, as an untouched masked edit does.
class MobileEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MobileEdit(QWidget* parent = nullptr);

    QString storedText() const;
    void setStoredText(const QString& text);

private:
    void reformat(const QString& typed);
};
