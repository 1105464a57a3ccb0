#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "bench/datasets.h"
#include "bench/harness.h"

namespace bench {

// What a run measures, and on which databases.
struct Plan {
    bool quick = false;
    int repetitions = 11;
    int warmups = 1;
    quint64 seed = 1;
    QList<int> startupScales;  // patients; also the list-query diagnostics
    QList<int> searchScales;
    QList<int> memoryScales;
    Shape practice;        // the patient window's database (probe patients are added to it)
    QList<Shape> backups;  // the backup's databases: the practice, then one near 100 MB
    QStringList only;

    void setMode(bool quickMode);
    bool runs(const char* group) const {
        return only.isEmpty() || only.contains(QLatin1String(group));
    }
    static QStringList groups();
    // The databases of the start-up scales: only PACIENTES is read, one
    // consultation each keeps them quick to generate.
    static Shape listShape(int patients) { return {patients, 1, 0, 0}; }
};

// The whole report: the machine, the data, the tables and the targets.
QString report(const Plan& plan, const Harness& harness, const DataCache& data, double seconds);

}  // namespace bench
