/*
 * Keeps generated benchmark databases under folder/cache, each named from the shape's key, the
 * seed and an 8-character tag hashed from the schema scripts, and hands out copies under
 * folder/work. cached returns the cached file if it exists; otherwise it generates into a ".part"
 * file and renames it only when complete. workingCopy always takes a fresh copy of the cached
 * file, replacing any earlier copy with that name. generate adds its elapsed time to
 * generationMs_, which therefore stays 0 when every shape came from the cache.
 */
#include "bench/datasets.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <stdexcept>

#include "app/settings.h"
#include "db/connection.h"
#include "db/script.h"
#include "db/upgrade.h"
#include "tools/generator.h"

namespace bench {

QString Shape::key() const {
    // The key is built from the four fields in order: 10000 patients, 4 consultations and items 10
    // to 20 give "p10000-c4-i10-20".
    return QStringLiteral("p%1-c%2-i%3-%4")
        .arg(patients)
        .arg(consultations)
        .arg(minPlanItems)
        .arg(maxPlanItems);
}

QString Shape::describe() const {
    // Only the patient count gets English grouping: 10000 becomes "10,000". The plural "s" is
    // dropped only when consultations is exactly 1.
    QString text = QStringLiteral("%1 patients x %2 consultation%3")
                       .arg(QLocale(QLocale::English).toString(patients))
                       .arg(consultations)
                       .arg(consultations == 1 ? "" : "s");
    // A maximum of 0 means no plans, whatever minPlanItems holds.
    if (maxPlanItems == 0) return text + QStringLiteral(", no plans");
    return text + QStringLiteral(", plans of %1-%2 items").arg(minPlanItems).arg(maxPlanItems);
}

QString count(int n) {
    // Only exact non-zero thousands are abbreviated: 1000 gives "1k" and 100000 gives "100k",
    // while 1500 stays "1500" and 0 stays "0".
    if (n >= 1000 && n % 1000 == 0) return QString::number(n / 1000) + QLatin1Char('k');
    return QString::number(n);
}

DataCache::DataCache(const QString& folder, quint64 seed)
    : folder_(QDir(folder).absolutePath()), seed_(seed) {
    // A database generated from another schema is not reused.
    const QByteArray scripts =
        (db::schemaScript() + db::schemaStepsText() + db::referenceRowsScript()).toUtf8();
    // Any change to the schema script, the schema steps or the reference rows changes the tag, and
    // with it the file name. Old cache files are then never found again; they are left on disk.
    schemaTag_ = QString::fromLatin1(
        QCryptographicHash::hash(scripts, QCryptographicHash::Md5).toHex().left(8));
    // mkpath also succeeds when the folder already exists, so only a real creation failure throws.
    if (!QDir().mkpath(folder_ + QStringLiteral("/cache")) ||
        !QDir().mkpath(folder_ + QStringLiteral("/work")))
        throw std::runtime_error("cannot create the folders under " + folder_.toStdString());
}

QString DataCache::cached(const Shape& shape) {
    const QString path = QStringLiteral("%1/cache/%2-s%3-%4.fdb")
                             .arg(folder_, shape.key())
                             .arg(seed_)
                             .arg(schemaTag_);
    if (QFile::exists(path)) return path;
    const QString partial = path + QStringLiteral(".part");
    // A ".part" file left by an interrupted run is deleted so generation starts with no file at
    // that path.
    QFile::remove(partial);
    generate(shape, partial);
    // Renamed only once complete: an interrupted run leaves no half-made database.
    if (!QFile::rename(partial, path))
        throw std::runtime_error("cannot rename " + partial.toStdString());
    return path;
}

void DataCache::generate(const Shape& shape, const QString& path) {
    std::fprintf(stderr, "generating %s (once; cached in %s)\n", qPrintable(shape.describe()),
                 qPrintable(folder_ + QStringLiteral("/cache")));
    QElapsedTimer timer;
    timer.start();
    db::createDatabase(path, databaseUser(), databasePassword());
    db::Connection connection;
    connection.setDatabaseName(path);
    connection.setUser(databaseUser());
    connection.setPassword(databasePassword());
    connection.open();
    generator::GeneratorOptions options;
    options.patients = shape.patients;
    options.consultationsPerPatient = shape.consultations;
    options.minPlanItems = shape.minPlanItems;
    options.maxPlanItems = shape.maxPlanItems;
    options.seed = seed_;
    const int total = shape.patients;
    // The progress line rewrites itself with a carriage return, so it is installed only when
    // stderr is a terminal. Otherwise nothing is printed until the final line.
    if (isatty(fileno(stderr))) {
        options.progress = [total](int done) {
            std::fprintf(stderr, "\r  %d / %d patients", done, total);
            std::fflush(stderr);
        };
    }
    generator::generate(connection, options);
    connection.close();
    // elapsed is read twice, so the printed seconds can exceed what was added to generationMs_ by
    // a little.
    generationMs_ += timer.elapsed();
    std::fprintf(stderr, "\r  %d patients in %.1f s      \n", total,
                 double(timer.elapsed()) / 1000);
}

QString DataCache::workingCopy(const Shape& shape, const QString& name) {
    const QString source = cached(shape);
    const QString target = QStringLiteral("%1/work/%2.fdb").arg(folder_, name);
    // QFile::copy fails if the target exists, so any previous working copy with this name is
    // removed first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy " + source.toStdString());
    // Owner and group get read and write; others get nothing.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::WriteGroup);
    return target;
}

}  // namespace bench
