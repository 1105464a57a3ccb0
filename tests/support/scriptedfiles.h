#pragma once

#include <QStringList>

#include "common/filedialogs.h"

namespace testsupport {

// Answers file dialogs from a queue; an empty answer (or none queued) is a cancelled
// dialog. Installs itself for its lifetime and records each dialog's filter.
class ScriptedFiles final : public FileDialogService {
public:
    ScriptedFiles() { setFileDialogService(this); }
    ~ScriptedFiles() override { setFileDialogService(nullptr); }
    void answer(const QString& file) { answers_.append(file); }
    QString openFileName(QWidget*, const QString&, const QString& filter) override {
        filters.append(filter);
        return next();
    }
    QString saveFileName(QWidget*, const QString&, const QString& filter,
                         const QString& proposedName) override {
        filters.append(filter);
        proposedNames.append(proposedName);
        return next();
    }
    QString existingDirectory(QWidget*, const QString&) override { return next(); }
    QStringList filters;
    QStringList proposedNames;

private:
    QString next() { return answers_.isEmpty() ? QString() : answers_.takeFirst(); }
    QStringList answers_;
};

}  // namespace testsupport
