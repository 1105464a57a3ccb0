/*
 * Starts isql-fb on the database file and sends one query whose answer is joined at run time, so
 * "ANEXADO!" appears in the output only when the query ran, not in the echoed command. The
 * constructor reads output for up to 60 seconds; the destructor asks isql to quit and kills it
 * after 30 seconds.
 */
#include "otherprogram.h"

#include <QDeadlineTimer>

#include "testdb.h"

namespace testsupport {

OtherProgramHolding::OtherProgramHolding(const QString& databasePath) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("isql-fb"),
                   {QStringLiteral("-q"), QStringLiteral("-user"), testUser(), databasePath});
    if (!process_.waitForStarted(30000)) return;
    // isql answers a query only once attached, and writes the answer at once.
    process_.write("SELECT 'ANEXADO' || '!' FROM RDB$DATABASE;\n");
    const QDeadlineTimer deadline(60000);
    while (!attached_ && process_.state() == QProcess::Running && !deadline.hasExpired()) {
        process_.waitForReadyRead(500);
        output_ += QString::fromLocal8Bit(process_.readAll());
        attached_ = output_.contains(QStringLiteral("ANEXADO!"));
    }
}

OtherProgramHolding::~OtherProgramHolding() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.write("quit;\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000)) process_.kill();
}

}  // namespace testsupport
