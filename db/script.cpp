/*
 * Splits SQL scripts into statements and runs them, and builds a new database from scripts kept as
 * Qt resources. skippable and onlyComments let splitScript look for the terminator only outside
 * quotes and comments, while splitScript follows SET TERM to change that terminator. runScript
 * sends each statement through one Query in one Transaction. createDatabase creates the file, runs
 * the schema script, then the schema upgrade, then the reference rows, in that order.
 */
#include "script.h"

#include <QFile>
#include <QRegularExpression>

#include "connection.h"
#include "error.h"
#include "query.h"
#include "transaction.h"
#include "upgrade.h"

namespace db {
namespace {

// A ":/" path reads from the Qt resource system, and its bytes are taken as UTF-8.
QString resourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Arquivo interno ausente: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

// Length of the comment or quoted run starting at `i`, or 0 when none starts there.
qsizetype skippable(const QString& s, qsizetype i) {
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < s.size()) {
            // A doubled quote is an escaped quote, so the run goes on past it: for 'a''b' the
            // result is 6.
            if (s[j] == c && (j + 1 >= s.size() || s[j + 1] != c)) return j + 1 - i;
            j += s[j] == c ? 2 : 1;
        }
        // An unclosed quote, like an unclosed comment below, runs to the end of the text.
        return s.size() - i;
    }
    if (s.mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
        // The length stops before the newline, so the newline is not part of the comment.
        return (end < 0 ? s.size() : end) - i;
    }
    if (s.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return (end < 0 ? s.size() : end + 2) - i;
    }
    return 0;
}

bool onlyComments(const QString& statement) {
    for (qsizetype i = 0; i < statement.size();) {
        const qsizetype skip = skippable(statement, i);
        // Quoted runs are not skipped here: their quote character fails the space test, so quoted
        // text counts as content.
        if (skip > 0 && statement[i] != QLatin1Char('\'') && statement[i] != QLatin1Char('"')) {
            i += skip;
            continue;
        }
        if (!statement[i].isSpace()) return false;
        ++i;
    }
    return true;
}

}  // namespace

QStringList splitScript(const QString& script) {
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString terminator = QStringLiteral(";");
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < script.size()) {
        const qsizetype skip = skippable(script, i);
        if (skip > 0) {
            i += skip;
            continue;
        }
        // Near the end of the script, mid() yields fewer characters than the terminator, so no
        // match is found there.
        if (!script.mid(i, terminator.size()).startsWith(terminator)) {
            ++i;
            continue;
        }
        const QString statement = script.mid(start, i - start);
        i += terminator.size();
        start = i;
        // Empty pieces, such as the one between ";;" or a run of comments, are dropped.
        if (onlyComments(statement)) continue;
        // "SET TERM x" is itself ended by the current terminator.
        QString body = statement;
        // Leading "--" comment lines are removed so the anchored SET TERM pattern can match a
        // command written after comments.
        while (body.trimmed().startsWith(QLatin1String("--")))
            body = body.mid(body.indexOf(QLatin1Char('\n')) + 1);
        const auto match = setTerm.match(body.trimmed());
        if (match.hasMatch()) {
            // For "SET TERM ^ ;", the piece before ';' is "SET TERM ^", so "^" ends every later
            // statement.
            terminator = match.captured(1);
            continue;
        }
        out.append(statement.trimmed());
    }
    // Text after the last terminator still becomes a statement unless it holds only comments and
    // spaces.
    const QString rest = script.mid(start);
    if (!onlyComments(rest)) out.append(rest.trimmed());
    return out;
}

void runScript(Connection& connection, const QString& script) {
    Transaction transaction(connection);
    Query query(transaction);
    for (const QString& statement : splitScript(script)) {
        // COMMIT ends the current transaction here instead of being sent as a statement.
        if (statement.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
            transaction.commit();
            continue;
        }
        query.setSql(statement);
        try {
            query.exec();
        } catch (const Error& e) {
            // The engine's error is raised again with up to 2000 characters of the failed
            // statement appended, keeping its SQL code and error code.
            throw Error(e.message() + QStringLiteral("\n--- comando:\n") + statement.left(2000),
                        e.sqlCode(), e.errorCode());
        }
    }
    transaction.commit();
}

QString schemaScript() {
    return resourceText(QStringLiteral(":/db/schema.sql"));
}
QString referenceRowsScript() {
    return resourceText(QStringLiteral(":/db/reference_rows.sql"));
}

void createDatabase(const QString& databaseName, const QString& user, const QString& password) {
    createDatabaseFile(databaseName, user, password);
    Connection connection;
    connection.setDatabaseName(databaseName);
    connection.setUser(user);
    connection.setPassword(password);
    connection.open();
    runScript(connection, schemaScript());
    // upgradeSchema returns failure messages; if there are any, they are thrown together and the
    // reference rows are not loaded.
    const QStringList failed = upgradeSchema(connection);
    if (!failed.isEmpty()) throw Error(failed.join(QLatin1Char('\n')), 0, 0);
    runScript(connection, referenceRowsScript());
    connection.close();
}

}  // namespace db
