/*
 * Validates the options, reads the count and largest code of the stored patients, then writes new
 * patients one at a time through a PatientWriter. All of this happens in one transaction, which is
 * committed in batches. Plan templates, when asked for, are written after the patients. Each
 * patient draws from a random stream keyed by the seed and its own code. `addPatient` writes a
 * single patient after the largest code, in its own transaction.
 */
#include "tools/generator.h"
#include "tools/templates.h"

#include <QElapsedTimer>

#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "tools/patientwriter.h"
#include "tools/plan.h"

namespace generator {
namespace {

struct Existing {
    qint64 count = 0;
    qint64 largestCode = 0;
};

// Reads both values with a single query and closes it before any writing starts.
Existing existingPatients(db::Transaction& transaction) {
    db::Query q(transaction);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS QUANTOS, MAX(PAC_COD__) AS CODIGO FROM PACIENTES"));
    q.open();
    Existing e{q.field("QUANTOS").asInteger(), q.field("CODIGO").asInteger()};
    q.close();
    return e;
}

// Runs before any transaction is opened, so a refused option leaves the database untouched.
void check(const GeneratorOptions& o) {
    if (o.patients < 0)
        throw GeneratorError(QStringLiteral("O número de pacientes não pode ser negativo."));
    if (o.consultationsPerPatient < 0)
        throw GeneratorError(QStringLiteral("O número de consultas não pode ser negativo."));
    if (o.minPlanItems < 0 || o.maxPlanItems < o.minPlanItems || o.maxPlanItems > planItemLimit)
        throw GeneratorError(
            QStringLiteral("Itens do plano por consulta: informe de 0 a %1, mínimo até o máximo.")
                .arg(planItemLimit));
    if (!o.baseDate.isValid()) throw GeneratorError(QStringLiteral("Data-base inválida."));
    if (o.templates < 0)
        throw GeneratorError(QStringLiteral("O número de modelos de plano não pode ser negativo."));
}

}  // namespace

ExistingPatientsError::ExistingPatientsError(qint64 count)
    : GeneratorError(QStringLiteral("O banco de dados já tem %1 paciente(s).").arg(count)),
      count_(count) {}

GeneratorSummary generate(db::Connection& connection, const GeneratorOptions& options) {
    check(options);
    QElapsedTimer timer;
    timer.start();
    db::Transaction transaction(connection);
    const Existing existing = existingPatients(transaction);
    // Refusing here, before any write, leaves the open transaction with nothing to commit.
    if (existing.count > 0 && !options.append) throw ExistingPatientsError(existing.count);

    GeneratorSummary summary;
    // For example, a largest code of 6 and 2 patients gives codes 7 to 8. With 0 patients,
    // `lastCode` ends one below `firstCode`.
    summary.firstCode = existing.largestCode + 1;
    summary.lastCode = existing.largestCode + options.patients;
    const PatientShape shape{options.consultationsPerPatient, options.minPlanItems,
                             options.maxPlanItems};

    PatientWriter writer(transaction);
    // Multiplies in qint64 so the product of two ints cannot overflow.
    writer.reserveConsultationCodes(qint64(options.patients) * options.consultationsPerPatient);
    qint64 rowsAtCommit = 0;
    for (int i = 0; i < options.patients; ++i) {
        const qint64 code = summary.firstCode + i;
        // Keying the stream by code makes a patient depend only on the seed and its code, not on
        // the patients before it or on where the commits fall.
        Random random = Random::forStream(options.seed, quint64(code));
        writer.write(makePatient(random, code, options.baseDate, shape));
        // The check runs only after a whole patient, so a batch can pass the limit. For example,
        // with 30 rows per patient and a limit of 5000, the first commit comes after 167 patients,
        // or 5010 rows.
        if (writer.rowsWritten() - rowsAtCommit >= options.rowsPerCommit) {
            transaction.commit();
            rowsAtCommit = writer.rowsWritten();
            if (options.progress) options.progress(i + 1);
        }
    }
    // Commits the rows after the last batch. Progress is then reported with the full total.
    transaction.commit();
    if (options.progress) options.progress(options.patients);

    summary.patients = options.patients;
    summary.consultations = writer.consultationsWritten();
    summary.planItems = writer.planItemsWritten();
    if (options.templates > 0) {
        // Stream 0 is no patient's: the templates do not change the patients drawn.
        Random random = Random::forStream(options.seed, 0);
        summary.templateItems = writeTemplates(connection, random, options.templates);
        summary.templates = options.templates;
    }
    summary.milliseconds = timer.elapsed();
    return summary;
}

qint64 addPatient(db::Connection& connection, Random& random, int consultations,
                  int planItemsPerConsultation, const QDate& baseDate) {
    // The same bounds as `check`, applied to a single patient.
    if (consultations < 0 || planItemsPerConsultation < 0 ||
        planItemsPerConsultation > planItemLimit)
        throw GeneratorError(QStringLiteral("Consultas ou itens do plano fora dos limites."));
    db::Transaction transaction(connection);
    const qint64 code = existingPatients(transaction).largestCode + 1;
    PatientWriter writer(transaction);
    // Minimum and maximum are equal, so every consultation gets exactly that many plan items.
    writer.write(makePatient(random, code, baseDate,
                             {consultations, planItemsPerConsultation, planItemsPerConsultation}));
    transaction.commit();
    return code;
}

}  // namespace generator
