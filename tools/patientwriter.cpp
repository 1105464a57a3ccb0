/*
 * Inserts made-up patients, their consultations and each consultation's plan rows through four
 * queries that the constructor builds once on the caller's transaction and that are bound again
 * for every row. write() first makes sure enough consultation codes are reserved. It then inserts
 * the patient and, for each consultation in order, takes the next reserved code, inserts the
 * consultation under it and inserts its plan items carrying the same code. Codes come from a
 * generator query that adds N and returns the new value, so one round trip can cover a whole
 * patient's consultations. Counters record how many inserts of each kind have executed.
 */
#include "tools/patientwriter.h"

#include "db/query.h"
#include "db/transaction.h"

namespace generator {
namespace {

// The named parameters here are the ones writePatient binds before each exec, so a column added on
// one side must be bound on the other.
const QStringList patientSql{
    "INSERT INTO PACIENTES",
    "(PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, PAC_NAS__, PAC_EST__, PAC_COR__, PAC_END__,",
    " PAC_CID__, PAC_BAI__, PAC_CEP__, PAC_FON_1, PAC_FON_2, PAC_CEL__, PAC_EMA__, PAC_PES_P,",
    " PAC_AND__, PAC_CON_P, PAC_CON_H, PAC_CON__, PAC_VAL__)",
    "VALUES (:PAC_COD__, :PAC_INC__, :PAC_NOM__, :PAC_SEX__, :PAC_NAS__, :PAC_EST__, :PAC_COR__,",
    " :PAC_END__, :PAC_CID__, :PAC_BAI__, :PAC_CEP__, :PAC_FON_1, :PAC_FON_2, :PAC_CEL__,",
    " :PAC_EMA__, :PAC_PES_P, :PAC_AND__, :PAC_CON_P, :PAC_CON_H, :PAC_CON__, :PAC_VAL__)",
};

// The four CON_EX?_A and three CON_EX?_E columns take a literal 0 in the VALUES list, so
// writeConsultation binds nothing for them; every other parameter name matches one it binds.
const QStringList consultationSql{
    "INSERT INTO CONSULTAS",
    "(CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, CON_PES__, CON_EST__, CON_IMC__, CON_PRE_T,",
    " CON_PRE_S, CON_GOR_P, CON_RES__, CON_GOR_R, CON_PER_B, CON_CMB__, CON_AMB__, CON_CIR_A,",
    " CON_GEB__, CON_PRE_A, CON_EX1_A, CON_EX2_A, CON_EX3_A, CON_EX4_A, CON_GLI_J, CON_GLI_2,",
    " CON_INS__, CON_COL_T, CON_HDL__, CON_LDL__, CON_TRI__, CON_TSH__, CON_T4L__, CON_ACI_U,",
    " CON_CAS_1, CON_CAS_2, CON_FER__, CON_HEM__, CON_HOM__, CON_PCR__, CON_EX1_E, CON_EX2_E,",
    " CON_EX3_E, CON_CAR__, CON_DAT_B, CON_VAL__, CON_FOR_P)",
    "VALUES (:CON_COD__, :CON_PAC__, :CON_DAT__, :CON_IDA__, :CON_PES__, :CON_EST__, :CON_IMC__,",
    " :CON_PRE_T, :CON_PRE_S, :CON_GOR_P, :CON_RES__, :CON_GOR_R, :CON_PER_B, :CON_CMB__,",
    " :CON_AMB__, :CON_CIR_A, :CON_GEB__, :CON_PRE_A, 0, 0, 0, 0, :CON_GLI_J, :CON_GLI_2,",
    " :CON_INS__, :CON_COL_T, :CON_HDL__, :CON_LDL__, :CON_TRI__, :CON_TSH__, :CON_T4L__,",
    " :CON_ACI_U, :CON_CAS_1, :CON_CAS_2, :CON_FER__, :CON_HEM__, :CON_HOM__, :CON_PCR__,",
    " 0, 0, 0, :CON_CAR__, :CON_DAT_B, :CON_VAL__, :CON_FOR_P)",
};

// Only the consultation code, meal label, group and portions are bound; the plan row has no code
// supplied here.
const QStringList planSql{
    "INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__)",
    "VALUES (:PLA_CON__, :PLA_REF__, :PLA_ITE__, :PLA_QTD__)",
};

}  // namespace

// The writer keeps a reference to the transaction and every query is created on it, so the
// transaction must outlive the writer.
PatientWriter::PatientWriter(db::Transaction& transaction)
    : transaction_(transaction),
      patientInsert_(std::make_unique<db::Query>(transaction)),
      consultationInsert_(std::make_unique<db::Query>(transaction)),
      planInsert_(std::make_unique<db::Query>(transaction)),
      codes_(std::make_unique<db::Query>(transaction)) {
    patientInsert_->setSql(patientSql);
    consultationInsert_->setSql(consultationSql);
    planInsert_->setSql(planSql);
    // GEN_ID adds N to the generator and returns its new value, which is the last code of a block
    // of N; selecting from RDB$DATABASE yields exactly one row.
    codes_->setSql(QStringLiteral(
        "SELECT GEN_ID(GEN_CONSULTAS_ID, CAST(:N AS BIGINT)) AS ULTIMO FROM RDB$DATABASE"));
}

PatientWriter::~PatientWriter() = default;

// A count of zero or less leaves the current block as it is. Example: with the generator at 100
// and count 3 the query returns 103, so the block becomes 101..103.
void PatientWriter::reserveConsultationCodes(qint64 count) {
    if (count <= 0) return;
    codes_->param("N").setInteger(count);
    codes_->open();
    const qint64 last = codes_->field(0).asInteger();
    codes_->close();
    // Codes left from an earlier block are given up: generator values are never reused.
    nextCode_ = last - count + 1;
    lastCode_ = last;
}

// The starting block (0..-1) is empty, so the first call reserves a single code; the
// post-increment returns the current code and then advances past it.
qint64 PatientWriter::nextConsultationCode() {
    if (nextCode_ > lastCode_) reserveConsultationCodes(1);
    return nextCode_++;
}

void PatientWriter::write(const Patient& patient) {
    const qint64 needed = qint64(patient.consultations.size());
    // The block holds lastCode_ - nextCode_ + 1 codes. Example: with block 101..103 and nextCode_
    // at 103 one code is left, so a patient with four consultations reserves four new codes and
    // 103 is never used. A patient with no consultations needs 0 and reserves nothing.
    if (lastCode_ - nextCode_ + 1 < needed) reserveConsultationCodes(needed);
    // The patient goes in before its consultations, and each consultation before its plan rows, so
    // every row is inserted after the row whose code it carries.
    writePatient(patient);
    for (const Consultation& c : patient.consultations) {
        // Codes are taken in the order of patient.consultations, so one patient's consultations
        // get consecutive codes from the same block.
        const qint64 code = nextConsultationCode();
        writeConsultation(code, patient.code, c);
        for (const PlanItem& item : c.plan) writePlanItem(code, item);
    }
}

// Every parameter is set again on each call because the same query is reused for every patient.
void PatientWriter::writePatient(const Patient& p) {
    db::Query& q = *patientInsert_;
    q.param("PAC_COD__").setInteger(p.code);
    q.param("PAC_INC__").setDate(p.registered);
    q.param("PAC_NOM__").setText(p.name);
    q.param("PAC_SEX__").setText(p.sex);
    q.param("PAC_NAS__").setDate(p.birth);
    q.param("PAC_EST__").setText(p.state);
    q.param("PAC_COR__").setText(p.colour);
    q.param("PAC_END__").setText(p.street);
    q.param("PAC_CID__").setText(p.city);
    q.param("PAC_BAI__").setText(p.district);
    q.param("PAC_CEP__").setText(p.cep);
    q.param("PAC_FON_1").setText(p.phone1);
    q.param("PAC_FON_2").setText(p.phone2);
    q.param("PAC_CEL__").setText(p.mobile);
    q.param("PAC_EMA__").setText(p.email);
    q.param("PAC_PES_P").setInteger(p.targetWeight);
    // Empty progress notes are stored as NULL rather than as an empty text blob.
    if (p.progressNotes.isEmpty())
        q.param("PAC_AND__").setNull();
    else
        q.param("PAC_AND__").setTextBlob(p.progressNotes);
    q.param("PAC_CON_P").setDate(p.nextVisit);      // null when invalid
    q.param("PAC_CON_H").setTime(p.nextVisitTime);  // null when invalid
    q.param("PAC_CON__").setText(p.healthPlan);
    q.param("PAC_VAL__").setDouble(p.price);
    q.exec();
    // The counter moves only after exec returns.
    ++patients_;
}

void PatientWriter::writeConsultation(qint64 code, qint64 patient, const Consultation& c) {
    db::Query& q = *consultationInsert_;
    q.param("CON_COD__").setInteger(code);
    q.param("CON_PAC__").setInteger(patient);
    q.param("CON_DAT__").setDate(c.date);
    q.param("CON_IDA__").setDouble(c.age);
    q.param("CON_PES__").setDouble(c.weight);
    q.param("CON_EST__").setDouble(c.height);
    q.param("CON_IMC__").setDouble(c.bmi);
    q.param("CON_PRE_T").setDouble(c.triceps);
    q.param("CON_PRE_S").setDouble(c.subscapular);
    q.param("CON_GOR_P").setDouble(c.fatFromSkinfolds);
    q.param("CON_RES__").setDouble(c.resistance);
    q.param("CON_GOR_R").setDouble(c.fatFromResistance);
    q.param("CON_PER_B").setDouble(c.arm);
    q.param("CON_CMB__").setDouble(c.armMuscleCircumference);
    q.param("CON_AMB__").setDouble(c.armMuscleArea);
    q.param("CON_CIR_A").setDouble(c.waist);
    q.param("CON_GEB__").setDouble(c.basalEnergy);
    q.param("CON_PRE_A").setText(c.bloodPressure);
    const Exams& e = c.exams;
    q.param("CON_GLI_J").setDouble(e.fastingGlucose);
    q.param("CON_GLI_2").setDouble(e.glucose120);
    q.param("CON_INS__").setDouble(e.insulin);
    q.param("CON_COL_T").setDouble(e.totalCholesterol);
    q.param("CON_HDL__").setDouble(e.hdl);
    q.param("CON_LDL__").setDouble(e.ldl);
    q.param("CON_TRI__").setDouble(e.triglycerides);
    q.param("CON_TSH__").setDouble(e.tsh);
    q.param("CON_T4L__").setDouble(e.freeT4);
    q.param("CON_ACI_U").setDouble(e.uricAcid);
    q.param("CON_CAS_1").setDouble(e.castelli1);
    q.param("CON_CAS_2").setDouble(e.castelli2);
    q.param("CON_FER__").setDouble(e.ferritin);
    q.param("CON_HEM__").setDouble(e.haemoglobin);
    q.param("CON_HOM__").setDouble(e.homocysteine);
    q.param("CON_PCR__").setDouble(e.crp);
    q.param("CON_CAR__").setText(c.menuType);
    // The three payment columns go together: a valid payment date binds the date, amount and form,
    // otherwise all three are NULL, so an unpaid consultation has no amount or form.
    if (c.paidOn.isValid()) {
        q.param("CON_DAT_B").setDate(c.paidOn);
        q.param("CON_VAL__").setDouble(c.paid);
        q.param("CON_FOR_P").setText(c.paymentForm);
    } else {
        q.param("CON_DAT_B").setNull();
        q.param("CON_VAL__").setNull();
        q.param("CON_FOR_P").setNull();
    }
    q.exec();
    ++consultations_;
}

// The meal label text is stored in PLA_REF__ and the group number in PLA_ITE__, both keyed by the
// consultation code that write() has just inserted.
void PatientWriter::writePlanItem(qint64 consultation, const PlanItem& item) {
    db::Query& q = *planInsert_;
    q.param("PLA_CON__").setInteger(consultation);
    q.param("PLA_REF__").setText(item.meal);
    q.param("PLA_ITE__").setInteger(item.group);
    q.param("PLA_QTD__").setDouble(item.portions);
    q.exec();
    ++planItems_;
}

}  // namespace generator
