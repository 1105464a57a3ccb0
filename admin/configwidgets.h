#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <initializer_list>

// The small builders of the configuration window's pages.
namespace configwidgets {

template <typename W>
W* named(const QString& name, W* widget) {
    widget->setObjectName(name);
    return widget;
}

// Enter never presses a button of this window: it moves on like Tab.
inline QPushButton* button(const QString& name, const QString& caption) {
    auto* b = named(name, new QPushButton(caption));
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setMinimumHeight(30);
    return b;
}

inline QLabel* caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

inline QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace configwidgets
