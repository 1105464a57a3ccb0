#pragma once

#include <QString>
#include <QStringList>

namespace db {

// SQL with named parameters (":NAME") rewritten for the client library, which
// only knows positional markers ("?"). A name may repeat; text inside string
// literals, quoted identifiers and comments is left alone.
struct ParsedSql {
    QString text;               // the statement with every parameter replaced by '?'
    QStringList positions;      // parameter name of each '?', in order (upper case)
    QStringList names() const;  // distinct names, in order of first appearance
};

ParsedSql parseNamedParameters(const QString& sql);

}  // namespace db
