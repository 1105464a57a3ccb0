/*
 * Shows each kind of message as a modal box parented to the active window, with its own icon and
 * Portuguese title. Only `confirm` asks a question. Its "Não" button is both the default and the
 * escape button, so Enter, Esc or closing the box all decline. Every other kind offers a single
 * OK.
 */
#include "messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

int show(QMessageBox::Icon icon, const QString& title, const QString& text, bool yesNo) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    if (yesNo) {
        box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        // Any outcome other than a click on "Não" counts as yes.
        return box.clickedButton() == no ? QMessageBox::No : QMessageBox::Yes;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return QMessageBox::Ok;
}

}  // namespace

void MessageBoxes::information(const QString& text) {
    show(QMessageBox::Information, QStringLiteral("Calyndra"), text, false);
}

bool MessageBoxes::confirm(const QString& text) {
    return show(QMessageBox::Question, QStringLiteral("Confirmação"), text, true) ==
           QMessageBox::Yes;
}

void MessageBoxes::warning(const QString& text) {
    show(QMessageBox::Warning, QStringLiteral("Atenção"), text, false);
}

void MessageBoxes::notice(const QString& text) {
    show(QMessageBox::Information, QStringLiteral("Aviso"), text, false);
}

void MessageBoxes::error(const QString& text) {
    show(QMessageBox::Critical, QStringLiteral("Erro"), text, false);
}
