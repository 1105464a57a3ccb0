#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// Another program of this computer holding a database file open (Firebird's
// isql, embedded): while it runs, no other process can attach to the file.
class OtherProgramHolding {
public:
    explicit OtherProgramHolding(const QString& databasePath);
    ~OtherProgramHolding();

    // True once the other program is attached (false when isql-fb is missing or
    // could not attach).
    bool attached() const { return attached_; }
    QString output() const { return output_; }

private:
    QProcess process_;
    QString output_;
    bool attached_ = false;
};

}  // namespace testsupport
