#pragma once

#include <memory>

#include "tools/records.h"

namespace db {
class Transaction;
class Query;
}  // namespace db

namespace generator {

// Writes made-up patients in a transaction the caller owns (and commits): one
// INSERT each for PACIENTES, CONSULTAS and CONSULTAS_PLANO, each prepared once and
// executed again for every row. Consultation codes come from GEN_CONSULTAS_ID, a
// block at a time; plan item codes from the table's trigger.
class PatientWriter {
public:
    explicit PatientWriter(db::Transaction& transaction);
    ~PatientWriter();
    PatientWriter(const PatientWriter&) = delete;
    PatientWriter& operator=(const PatientWriter&) = delete;

    // Takes `count` more consultation codes from the generator in one call.
    void reserveConsultationCodes(qint64 count);

    // Inserts the patient, its consultations and their plans. Takes codes from the
    // generator when the reserved ones run out.
    void write(const Patient& patient);

    qint64 patientsWritten() const { return patients_; }
    qint64 consultationsWritten() const { return consultations_; }
    qint64 planItemsWritten() const { return planItems_; }
    qint64 rowsWritten() const { return patients_ + consultations_ + planItems_; }

private:
    qint64 nextConsultationCode();
    void writePatient(const Patient& p);
    void writeConsultation(qint64 code, qint64 patient, const Consultation& c);
    void writePlanItem(qint64 consultation, const PlanItem& item);

    db::Transaction& transaction_;
    std::unique_ptr<db::Query> patientInsert_;
    std::unique_ptr<db::Query> consultationInsert_;
    std::unique_ptr<db::Query> planInsert_;
    std::unique_ptr<db::Query> codes_;
    qint64 nextCode_ = 0;  // the reserved block: nextCode_ .. lastCode_
    qint64 lastCode_ = -1;
    qint64 patients_ = 0;
    qint64 consultations_ = 0;
    qint64 planItems_ = 0;
};

}  // namespace generator
