#pragma once

class QLineEdit;
class QPlainTextEdit;

// Text edits force upper case as the user types; e-mail addresses lower case.
void forceUpperCase(QLineEdit* edit);
void forceLowerCase(QLineEdit* edit);
// The same for a memo: what is typed is inserted in upper case.
void forceUpperCase(QPlainTextEdit* memo);
