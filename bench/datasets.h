#pragma once

#include <QString>

// The databases the benchmark runs on: made by the data generator once and kept in
// the output folder, keyed by their shape, the seed and the schema, so that the
// next run copies them instead of generating them again.
namespace bench {

struct Shape {
    int patients = 0;
    int consultations = 1;  // per patient
    int minPlanItems = 0;   // per consultation; both 0 for no plans
    int maxPlanItems = 0;

    // "p10000-c4-i10-20": part of the cached file's name.
    QString key() const;
    // "10,000 patients x 4 consultations, plans of 10-20 items".
    QString describe() const;
};

// "50", "1k", "100k".
QString count(int n);

class DataCache {
public:
    DataCache(const QString& folder, quint64 seed);

    // The cached database of that shape (generated when missing). Closed.
    QString cached(const Shape& shape);
    // A fresh copy of the cached database in the working folder, as `name`.fdb.
    QString workingCopy(const Shape& shape, const QString& name);

    const QString& folder() const { return folder_; }
    // Time spent generating in this run (0 when everything came from the cache).
    qint64 generationMs() const { return generationMs_; }

private:
    void generate(const Shape& shape, const QString& path);

    QString folder_;
    quint64 seed_;
    QString schemaTag_;
    qint64 generationMs_ = 0;
};

}  // namespace bench
