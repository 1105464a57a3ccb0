#pragma once

#include <QString>

#include "db/error.h"

// The text of the standard error box for a database error: a Portuguese sentence
// the user can act on, then the server's own text below it. Errors met in normal
// work (a row another station is changing, a database file another program holds,
// a server that does not answer, a refused login) get their own sentence; any
// other error a general one. `database` names the database file in the sentence
// of a file in use, when the caller knows it.
QString dbErrorText(const db::Error& error, const QString& database = {});

// The Portuguese sentence alone (without the server's text).
QString dbErrorSentence(const db::Error& error, const QString& database = {});

// True when the error says that another program of this computer holds the file.
bool isDatabaseInUse(const db::Error& error);
