#pragma once

class QLineEdit;

// Text edits force upper case as the user types; e-mail addresses lower case.
void forceUpperCase(QLineEdit* edit);
void forceLowerCase(QLineEdit* edit);
