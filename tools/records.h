#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

// One made-up patient as it goes into the database: the PACIENTES row, its
// CONSULTAS rows and the CONSULTAS_PLANO rows of each. Values are what the patient
// window would have stored: texts of the masked edits, 0 for a measure or an exam
// that was not taken, derived values as the consultation form computes them.
namespace generator {

struct PlanItem {
    QString meal;         // PLA_REF__, "01 - CAFÉ DA MANHÃ" ...
    int group = 0;        // PLA_ITE__, 19..26
    double portions = 0;  // PLA_QTD__
};

struct Exams {
    double fastingGlucose = 0;  // CON_GLI_J
    double glucose120 = 0;      // CON_GLI_2
    double insulin = 0;         // CON_INS__
    double totalCholesterol = 0;
    double hdl = 0;
    double ldl = 0;  // derived
    double triglycerides = 0;
    double tsh = 0;
    double freeT4 = 0;
    double uricAcid = 0;
    double castelli1 = 0;  // derived
    double castelli2 = 0;  // derived
    double ferritin = 0;
    double haemoglobin = 0;
    double homocysteine = 0;
    double crp = 0;
};

struct Consultation {
    QDate date;
    int age = 0;  // CON_IDA__, completed years on the date
    double weight = 0;
    double height = 0;
    double bmi = 0;  // derived
    double triceps = 0;
    double subscapular = 0;
    double fatFromSkinfolds = 0;  // derived
    double resistance = 0;
    double fatFromResistance = 0;  // derived
    double arm = 0;
    double armMuscleCircumference = 0;  // derived
    double armMuscleArea = 0;           // derived
    double waist = 0;
    double basalEnergy = 0;  // derived
    QString bloodPressure;   // "10/6", empty when not taken
    Exams exams;
    QString menuType;  // CON_CAR__
    QDate paidOn;      // invalid: not paid
    double paid = 0;
    QString paymentForm;
    std::vector<PlanItem> plan;
};

struct Patient {
    qint64 code = 0;
    QDate registered;
    QString name;
    QString sex;  // "M" / "F"
    QDate birth;
    QString state;
    QString colour;  // "BRANCO" / "NEGRO"
    QString street;
    QString city;
    QString district;
    QString cep;
    QString phone1;
    QString phone2;
    QString mobile;
    QString email;
    int targetWeight = 0;
    QString progressNotes;  // empty: none
    QDate nextVisit;        // invalid: none
    QTime nextVisitTime;
    QString healthPlan;
    double price = 0;
    std::vector<Consultation> consultations;
};

}  // namespace generator
