/*
 * Checks the data generator on fresh databases from TestDatabase. One practice of 80 patients with
 * 5 consultations each is generated once in initTestCase and only read by most tests; tests that
 * write, or need another shape or seed, make their own database. Helpers read query rows as text
 * in a committed transaction, and stored numbers are compared with the program's own formulas from
 * the consultations calculations at the rounding the tables keep. The checks cover reproducibility
 * per seed, counts and plan items, derived values, plausible measures, the order of dates, stored
 * text forms, appending and addPatient.
 */
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <set>

#include "consultations/calculations.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "testdb.h"
#include "tools/generator.h"
#include "tools/plan.h"

using testsupport::TestDatabase;

namespace {

// Base date given to every generation and used by the date checks: consultations fall before it,
// appointments and payments are bounded by it.
const QDate baseDate(2024, 6, 15);
// Used both to generate the shared practice and as the expected counts, so it gives 80 patients
// and 80 × 5 = 400 consultations.
constexpr int patientCount = 80;
constexpr int consultationCount = 5;

using Rows = QList<QStringList>;

// Every row of a query, each field as text.
Rows rows(db::Connection& connection, const QString& sql) {
    // Each call opens its own transaction and commits after reading, so no transaction stays open
    // between checks.
    db::Transaction transaction(connection);
    db::Query q(transaction);
    q.setSql(sql);
    Rows out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList row;
        // Every field is read as text, so numeric checks go through number() and date checks
        // through QDate::fromString.
        for (int i = 0; i < q.fieldCount(); ++i) row << q.field(i).asText();
        out << row;
    }
    transaction.commit();
    return out;
}

qint64 scalar(db::Connection& connection, const QString& sql) {
    // An empty result gives an empty string through value(0), which toLongLong reads as 0.
    return rows(connection, sql).value(0).value(0).toLongLong();
}

double number(const QString& text) {
    // Turns a decimal comma into a point, so "22,35" reads as 22.35; text that still does not
    // parse gives 0.
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The stored value is the program's result (0 when it gives none) to two decimals,
// or to a whole number.
bool sameToTwoDecimals(double stored, std::optional<double> computed) {
    // Accepts a difference up to 0.005: stored 22.35 against a computed 22.3549 (difference
    // 0.0049) passes, 22.36 (difference 0.0051) fails. A missing result counts as 0.
    return std::fabs(stored - (computed ? *computed : 0.0)) <= 0.005 + 1e-9;
}
bool sameToWhole(double stored, std::optional<double> computed) {
    // Accepts a difference up to 0.5: stored 1234 against a computed 1234.4 passes, 1235
    // (difference 0.6) fails.
    return std::fabs(stored - (computed ? *computed : 0.0)) <= 0.5 + 1e-6;
}

// Only these four options are set; every other option keeps the value GeneratorOptions starts
// with, so append stays as it starts.
generator::GeneratorOptions options(quint64 seed, int patients, int consultations) {
    generator::GeneratorOptions o;
    o.patients = patients;
    o.consultationsPerPatient = consultations;
    o.seed = seed;
    o.baseDate = baseDate;
    return o;
}

// What a database holds, in a fixed order, for comparing two runs.
struct Snapshot {
    // Rows ordered by patient code, consultation code and plan code, so two runs line up row by
    // row.
    Rows patients;
    Rows consultations;
    Rows plans;
};

Snapshot generatedSnapshot(quint64 seed) {
    TestDatabase database;
    auto connection = database.connection();
    generator::generate(*connection, options(seed, 12, 3));
    // Each snapshot generates 12 patients with 3 consultations each in a database of its own, so
    // two seeds never share state.
    return {rows(*connection, "SELECT * FROM PACIENTES ORDER BY PAC_COD__"),
            rows(*connection, "SELECT * FROM CONSULTAS ORDER BY CON_COD__"),
            rows(*connection,
                 "SELECT PLA_CON__, PLA_REF__, PLA_ITE__, PLA_QTD__ FROM CONSULTAS_PLANO ORDER BY "
                 "PLA_COD__")};
}

QStringList column(const Rows& rows, int index) {
    QStringList out;
    // A row shorter than the index adds an empty string.
    for (const QStringList& row : rows) out << row.value(index);
    return out;
}

}  // namespace

class TestGenerator : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameSeedGivesSameData();
    void countsAndPlans();
    void derivedValuesComeFromTheProgramsFormulas();
    void measuresArePlausibleForTheAge();
    void historiesFollowTheCalendar();
    void patientTextsHaveTheStoredForms();
    void refusesToAddWithoutAppend();
    void addPatientGivesTheShapeAsked_data();
    void addPatientGivesTheShapeAsked();
    void userTemplatesSpreadOverTheGroups();

private:
    std::unique_ptr<TestDatabase> database_;
    // Reset before database_ in cleanupTestCase, so the connection goes before its temporary
    // folder does.
    std::unique_ptr<db::Connection> connection_;
    // Counts returned by the shared generation, checked against the tables in countsAndPlans.
    generator::GeneratorSummary summary_;
};

// One practice shared by the tests that only read it.
void TestGenerator::initTestCase() {
    database_ = std::make_unique<TestDatabase>();
    connection_ = database_->connection();
    // Seed 2024 with the file's counts; every read-only test works on this result.
    summary_ = generator::generate(*connection_, options(2024, patientCount, consultationCount));
}

void TestGenerator::cleanupTestCase() {
    connection_.reset();
    database_.reset();
}

void TestGenerator::sameSeedGivesSameData() {
    // Seed 42 is generated twice and seed 43 once; the first two must be equal in every compared
    // row, and the third must differ in names, weights and plans.
    const Snapshot a = generatedSnapshot(42);
    const Snapshot b = generatedSnapshot(42);
    const Snapshot c = generatedSnapshot(43);
    QCOMPARE(a.patients.size(), 12);
    QCOMPARE(a.patients, b.patients);
    QCOMPARE(a.consultations, b.consultations);
    QCOMPARE(a.plans, b.plans);

    // Indexes into the SELECT * rows, so they follow the tables' column order.
    const int name = 3;    // PAC_NOM__
    const int weight = 5;  // CON_PES__
    QVERIFY(column(a.patients, name) != column(c.patients, name));
    QVERIFY(column(a.consultations, weight) != column(c.consultations, weight));
    QVERIFY(a.plans != c.plans);
}

void TestGenerator::countsAndPlans() {
    db::Connection& c = *connection_;
    QCOMPARE(scalar(c, "SELECT COUNT(*) FROM PACIENTES"), patientCount);
    QCOMPARE(scalar(c, "SELECT COUNT(*) FROM CONSULTAS"), patientCount * consultationCount);
    // With 80 rows, a minimum code of 1 and a maximum of 80, the codes run 1 to 80 when they are
    // distinct.
    QCOMPARE(scalar(c, "SELECT MIN(PAC_COD__) FROM PACIENTES"), 1);
    QCOMPARE(scalar(c, "SELECT MAX(PAC_COD__) FROM PACIENTES"), patientCount);
    // Counts the patients whose number of consultations is not 5; none may exist.
    QCOMPARE(scalar(c,
                    "SELECT COUNT(*) FROM PACIENTES P WHERE (SELECT COUNT(*) FROM CONSULTAS "
                    "WHERE CON_PAC__ = P.PAC_COD__) <> " +
                        QString::number(consultationCount)),
             0);
    QCOMPARE(summary_.patients, patientCount);
    QCOMPARE(summary_.firstCode, 1);
    QCOMPARE(summary_.lastCode, patientCount);
    QCOMPARE(summary_.consultations, patientCount * consultationCount);
    // The summary's plan item count must match the rows actually stored.
    QCOMPARE(summary_.planItems, scalar(c, "SELECT COUNT(*) FROM CONSULTAS_PLANO"));

    // Every consultation has a plan of 10 to 20 items, one row per meal and group.
    const Rows perConsultation = rows(
        c,
        "SELECT C.CON_COD__, (SELECT COUNT(*) FROM CONSULTAS_PLANO WHERE PLA_CON__ = C.CON_COD__) "
        "FROM CONSULTAS C");
    QCOMPARE(perConsultation.size(), patientCount * consultationCount);
    for (const QStringList& row : perConsultation) {
        const int items = row[1].toInt();
        // The failing row is printed as "consultation count".
        QVERIFY2(items >= 10 && items <= 20, qPrintable(row.join(' ')));
    }
    // No consultation may hold the same meal and item twice.
    QCOMPARE(rows(c,
                  "SELECT PLA_CON__, PLA_REF__, PLA_ITE__ FROM CONSULTAS_PLANO "
                  "GROUP BY 1, 2, 3 HAVING COUNT(*) > 1")
                 .size(),
             0);

    // Compared with the sorted distinct meals, so every one of the six appears somewhere and no
    // other meal does.
    const QStringList meals{"01 - CAFÉ DA MANHÃ", "02 - COLAÇÃO", "03 - ALMOÇO",
                            "04 - LANCHE",        "05 - JANTAR",  "06 - CEIA"};
    QCOMPARE(column(rows(c, "SELECT DISTINCT PLA_REF__ FROM CONSULTAS_PLANO ORDER BY 1"), 0),
             meals);
    // Item codes must span exactly 19 to 26, both ends included.
    QCOMPARE(scalar(c, "SELECT MIN(PLA_ITE__) FROM CONSULTAS_PLANO"), 19);
    QCOMPARE(scalar(c, "SELECT MAX(PLA_ITE__) FROM CONSULTAS_PLANO"), 26);
    // Every quantity must be above 0 and at most 10.
    QCOMPARE(
        scalar(c, "SELECT COUNT(*) FROM CONSULTAS_PLANO WHERE PLA_QTD__ <= 0 OR PLA_QTD__ > 10"),
        0);
    // Item codes come from the table's trigger.
    QCOMPARE(scalar(c, "SELECT COUNT(DISTINCT PLA_COD__) FROM CONSULTAS_PLANO"),
             summary_.planItems);
    // GEN_ID with an increment of 0 reads the generator's current value without moving it.
    QVERIFY(scalar(c, "SELECT GEN_ID(GEN_CONSULTAS_PLANO_ID, 0) FROM RDB$DATABASE") >=
            summary_.planItems);
    // The consultation generator must already stand at or beyond the highest stored code.
    QVERIFY(scalar(c, "SELECT GEN_ID(GEN_CONSULTAS_ID, 0) FROM RDB$DATABASE") >=
            scalar(c, "SELECT MAX(CON_COD__) FROM CONSULTAS"));
}

void TestGenerator::derivedValuesComeFromTheProgramsFormulas() {
    using namespace consultations;
    // Field positions: 0 sex, 1 colour, 2 age, 3 weight, 4 height, 5 BMI, 6 basal expenditure, 7
    // and 8 skinfolds, 9 skinfold fat, 10 resistance, 11 resistance fat, 12 arm, 13 CMB, 14 AMB,
    // 15 to 17 lipids, 18 LDL, 19 and 20 Castelli indices, 21 age from the stored procedure.
    const Rows all =
        rows(*connection_,
             "SELECT P.PAC_SEX__, P.PAC_COR__, C.CON_IDA__, C.CON_PES__, C.CON_EST__, C.CON_IMC__, "
             "C.CON_GEB__, C.CON_PRE_T, C.CON_PRE_S, C.CON_GOR_P, C.CON_RES__, C.CON_GOR_R, "
             "C.CON_PER_B, C.CON_CMB__, C.CON_AMB__, C.CON_COL_T, C.CON_HDL__, C.CON_TRI__, "
             "C.CON_LDL__, C.CON_CAS_1, C.CON_CAS_2, "
             "(SELECT IDADE FROM SP_RETORNA_IDADE(P.PAC_NAS__, C.CON_DAT__)) "
             "FROM CONSULTAS C JOIN PACIENTES P ON P.PAC_COD__ = C.CON_PAC__");
    QCOMPARE(all.size(), patientCount * consultationCount);
    int withSkinfolds = 0, withResistance = 0, withLipids = 0;
    for (const QStringList& r : all) {
        const QString sex = r[0], colour = r[1];
        const double age = number(r[2]), weight = number(r[3]), height = number(r[4]);
        const double triceps = number(r[7]), subscapular = number(r[8]);
        const double resistance = number(r[10]), arm = number(r[12]);
        const double total = number(r[15]), hdl = number(r[16]), triglycerides = number(r[17]);
        const QString where = r.join(QLatin1Char(' '));

        QCOMPARE(age, number(r[21]));  // CON_IDA__ = SP_RETORNA_IDADE(PAC_NAS__, CON_DAT__)
        QVERIFY2(sameToTwoDecimals(number(r[5]), bodyMassIndex(weight, height)), qPrintable(where));
        // The stored age is truncated to a whole number before the basal formula, so 34.0 and a
        // stored "34" give the same input.
        QVERIFY2(sameToWhole(number(r[6]), basalEnergyExpenditure(sex, qint64(age), weight)),
                 qPrintable(where));
        // A positive triceps value marks a consultation with skinfolds; then the other skinfold,
        // the arm and the age must all be positive.
        if (triceps > 0) {
            ++withSkinfolds;
            QVERIFY(subscapular > 0 && arm > 0 && age > 0);
            QVERIFY2(sameToTwoDecimals(number(r[9]), CalculaGorduraPregas(sex, colour, age, triceps,
                                                                          subscapular)),
                     qPrintable(where));
            const auto cmb = armMuscleCircumference(arm, triceps);
            // The circumference must have a value, be positive and match the stored one to a whole
            // number.
            QVERIFY2(cmb && *cmb > 0 && sameToWhole(number(r[13]), cmb), qPrintable(where));
            // The area comes from the circumference as the form shows it, a whole number.
            QVERIFY2(sameToWhole(number(r[14]), armMuscleArea(number(r[13]))), qPrintable(where));
        } else {
            // Without skinfolds, the skinfold fat and the circumference are stored as 0.
            QCOMPARE(number(r[9]), 0.0);
            QCOMPARE(number(r[13]), 0.0);
        }
        if (resistance > 0) {
            ++withResistance;
            const double fat = CalculaGorduraResistencia(height, weight, resistance, age);
            QVERIFY2(sameToTwoDecimals(number(r[11]), fat), qPrintable(where));
            // The fat percentage must lie strictly between 3 and 60.
            QVERIFY2(fat > 3 && fat < 60, qPrintable(where));
        }
        if (total > 0) {
            ++withLipids;
            // LDL is checked for a value, a positive sign and the stored figure; the second
            // Castelli index uses the stored LDL, not the computed one.
            const auto ldl = ldlCholesterol(total, hdl, triglycerides);
            QVERIFY2(ldl && *ldl > 0 && sameToTwoDecimals(number(r[18]), ldl), qPrintable(where));
            QVERIFY(sameToTwoDecimals(number(r[19]), castelliIndex1(total, hdl)));
            QVERIFY(sameToTwoDecimals(number(r[20]), castelliIndex2(number(r[18]), hdl)));
        } else {
            // Without lipids, the stored LDL and the first Castelli index are 0.
            QCOMPARE(number(r[18]), 0.0);
            QCOMPARE(number(r[19]), 0.0);
        }
    }
    // Optional measures are taken in some consultations, not in all.
    QVERIFY(withSkinfolds > 0 && withSkinfolds < all.size());
    QVERIFY(withResistance > 0 && withResistance < all.size());
    QVERIFY(withLipids > 0 && withLipids < all.size());
}

void TestGenerator::measuresArePlausibleForTheAge() {
    // A bound applies up to and including toAge; find_if takes the first row with age <= toAge, so
    // age 3 uses the row up to 5, with height 70 to 135 and weight 6 to 45.
    struct Bounds {
        int toAge;
        double minHeight, maxHeight, minWeight, maxWeight;
    };
    // Generous limits: outside them a value is a mistake, not a rare child.
    const Bounds bounds[] = {{1, 40, 100, 1.5, 20},
                             {5, 70, 135, 6, 45},
                             {11, 95, 180, 10, 95},
                             {17, 120, 205, 22, 150},
                             {200, 135, 210, 35, 180}};
    const Rows all =
        rows(*connection_,
             "SELECT CON_IDA__, CON_EST__, CON_PES__, CON_IMC__, CON_PRE_T, CON_PRE_S, CON_PER_B, "
             "CON_CIR_A, CON_RES__, CON_PRE_A FROM CONSULTAS");
    std::set<int> ages;
    double thinnest = 100, fattest = 0;
    for (const QStringList& r : all) {
        const int age = r[0].toInt();
        const double height = number(r[1]), weight = number(r[2]), bmi = number(r[3]);
        const Bounds& b = *std::find_if(std::begin(bounds), std::end(bounds),
                                        [&](const Bounds& x) { return age <= x.toAge; });
        const QString where = r.join(QLatin1Char(' '));
        QVERIFY2(height >= b.minHeight && height <= b.maxHeight, qPrintable(where));
        QVERIFY2(weight >= b.minWeight && weight <= b.maxWeight, qPrintable(where));
        // BMI must lie between 9 and 50 for every age.
        QVERIFY2(bmi >= 9 && bmi <= 50, qPrintable(where));
        // Each optional measure is either 0 (not taken) or inside its range.
        QVERIFY2(number(r[4]) == 0 || (number(r[4]) >= 3 && number(r[4]) <= 50), qPrintable(where));
        QVERIFY2(number(r[5]) == 0 || (number(r[5]) >= 3 && number(r[5]) <= 50), qPrintable(where));
        QVERIFY2(number(r[6]) == 0 || (number(r[6]) >= 9 && number(r[6]) <= 60), qPrintable(where));
        // r[7] is checked against the consultation's height: for 150 it must lie between 45 and
        // 135.
        QVERIFY2(
            number(r[7]) == 0 || (number(r[7]) >= 0.3 * height && number(r[7]) <= 0.9 * height),
            qPrintable(where));
        // Resistance, when taken, lies between 200 and 1500.
        QVERIFY2(number(r[8]) == 0 || (number(r[8]) >= 200 && number(r[8]) <= 1500),
                 qPrintable(where));
        // The last column is empty or two groups of one or two digits, such as "12/8".
        QVERIFY2(r[9].isEmpty() || QRegularExpression("^\\d{1,2}/\\d{1,2}$").match(r[9]).hasMatch(),
                 qPrintable(where));
        ages.insert(age);
        // Only ages of 2 and up feed the thinnest and fattest BMI, so babies do not decide the
        // range.
        if (age >= 2) {
            thinnest = std::min(thinnest, bmi);
            fattest = std::max(fattest, bmi);
        }
    }
    // Babies to adults, thin to obese.
    QVERIFY(*ages.begin() <= 1);
    // The oldest age seen must be at least 25, and the youngest at most 1.
    QVERIFY(*ages.rbegin() >= 25);
    QVERIFY(thinnest < 15);
    QVERIFY(fattest > 27);
}

void TestGenerator::historiesFollowTheCalendar() {
    const Rows all = rows(
        *connection_,
        "SELECT P.PAC_COD__, P.PAC_NAS__, P.PAC_INC__, C.CON_DAT__, C.CON_DAT_B, C.CON_VAL__, "
        "C.CON_FOR_P, P.PAC_CON__ FROM CONSULTAS C JOIN PACIENTES P ON P.PAC_COD__ = C.CON_PAC__ "
        "ORDER BY P.PAC_COD__, C.CON_DAT__");
    // Births must fall after this day, 70 years and one day before the base date.
    const QDate limit = baseDate.addYears(-70).addDays(-1);
    QDate previous;
    QString patient;
    int paid = 0;
    const QStringList forms{"DINHEIRO", "CHEQUE", "CARTÃO", "CONVÊNIO"};
    for (const QStringList& r : all) {
        // Dates are parsed as dd/MM/yyyy, the form asText gives them; a date in another form
        // parses invalid and fails the comparisons below.
        const QDate birth = QDate::fromString(r[1], "dd/MM/yyyy");
        const QDate registered = QDate::fromString(r[2], "dd/MM/yyyy");
        const QDate date = QDate::fromString(r[3], "dd/MM/yyyy");
        const QString where = r.join(QLatin1Char(' '));
        QVERIFY2(birth > limit && birth < date, qPrintable(where));
        QVERIFY2(registered >= birth && registered <= date, qPrintable(where));
        QVERIFY2(date < baseDate, qPrintable(where));
        // Rows are ordered by patient and then date, so two rows in a row with the same code are
        // successive consultations, which must lie 28 to 93 days apart.
        if (r[0] == patient) {
            const qint64 gap = previous.daysTo(date);
            QVERIFY2(gap >= 28 && gap <= 93, qPrintable(where));
        }
        patient = r[0];
        previous = date;
        // A payment date marks a paid consultation: paid on or after it and not after the base
        // date, with a positive value and a form from the list or the patient's own PAC_CON__
        // value.
        if (!r[4].isEmpty()) {
            ++paid;
            const QDate paidOn = QDate::fromString(r[4], "dd/MM/yyyy");
            QVERIFY2(paidOn >= date && paidOn <= baseDate, qPrintable(where));
            QVERIFY2(number(r[5]) > 0, qPrintable(where));
            QVERIFY2(forms.contains(r[6]) || r[6] == r[7], qPrintable(where));
        }
    }
    // Some consultations, but not all, are paid.
    QVERIFY(paid > 0 && paid < all.size());
    // The latest consultation of every patient is within 45 days of the base date.
    QCOMPARE(scalar(*connection_,
                    "SELECT COUNT(*) FROM PACIENTES P WHERE (SELECT MAX(CON_DAT__) FROM "
                    "CONSULTAS WHERE CON_PAC__ = P.PAC_COD__) < DATE '2024-05-01'"),
             0);
}

void TestGenerator::patientTextsHaveTheStoredForms() {
    const Rows all = rows(
        *connection_,
        "SELECT PAC_NOM__, PAC_SEX__, PAC_COR__, PAC_EST__, PAC_CID__, PAC_END__, PAC_BAI__, "
        "PAC_CEP__, PAC_FON_1, PAC_FON_2, PAC_CEL__, PAC_EMA__, PAC_PES_P, PAC_CON_P, PAC_CON_H, "
        "PAC_CON__, PAC_VAL__, (SELECT IDADE FROM SP_RETORNA_IDADE(PAC_NAS__, DATE '2024-06-15')) "
        "FROM PACIENTES");
    // Phones are 14 characters such as "(11) 2345-6789"; the blank form has the same length with
    // spaces in place of the digits.
    const QRegularExpression phone("^\\(\\d\\d\\) \\d{4}-\\d{4}$");
    const QRegularExpression mobile("^\\(\\d\\d\\) 9\\d{3}-\\d{4}$");
    const QRegularExpression cep("^\\d\\d\\.\\d{3}-\\d{3}$");
    const QRegularExpression address("^(RUA|AVENIDA) .+, \\d+");
    const QString blankPhone = "(  )     -    ";
    const QStringList states{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                             "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                             "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    std::set<QString> sexes, colours;
    int blankPhones = 0, filledPhones = 0, adults = 0, children = 0, accented = 0, appointments = 0;
    for (const QStringList& r : all) {
        const QString where = r.join(QLatin1Char('|'));
        const QString& name = r[0];
        // Names are upper case and have at least two words.
        QVERIFY2(name == name.toUpper() && name.split(' ').size() >= 2, qPrintable(where));
        if (name.contains(QRegularExpression("[ÃÁÂÉÊÍÓÔÕÚÇ]"))) ++accented;
        sexes.insert(r[1]);
        colours.insert(r[2]);
        QVERIFY2(states.contains(r[3]), qPrintable(where));
        QVERIFY2(!r[4].isEmpty() && r[4] == r[4].toUpper(), qPrintable(where));
        QVERIFY2(address.match(r[5]).hasMatch(), qPrintable(where));
        QVERIFY2(!r[6].isEmpty(), qPrintable(where));
        QVERIFY2(cep.match(r[7]).hasMatch() || r[7] == "  .   -   ", qPrintable(where));
        // Each of the three phone columns is 14 characters long, either a filled number or the
        // blank form, and each is counted as one or the other.
        for (int i : {8, 9, 10}) {
            QCOMPARE(r[i].size(), 14);
            QVERIFY2(phone.match(r[i]).hasMatch() || r[i] == blankPhone, qPrintable(where));
            r[i] == blankPhone ? ++blankPhones : ++filledPhones;
        }
        // r[10] must also have 9 as the first digit after the area code when it is filled.
        QVERIFY2(r[10] == blankPhone || mobile.match(r[10]).hasMatch(), qPrintable(where));
        QVERIFY2(r[11].isEmpty() || (r[11] == r[11].toLower() && r[11].contains('@')),
                 qPrintable(where));
        // The age is taken at the base date by the stored procedure; below 18, r[12] must be 0,
        // otherwise between 30 and 120.
        const int age = r[17].toInt();
        if (age < 18) {
            ++children;
            QCOMPARE(r[12].toInt(), 0);
        } else {
            ++adults;
            QVERIFY2(r[12].toInt() >= 30 && r[12].toInt() <= 120, qPrintable(where));
        }
        // A filled r[13] must be a date after the base date, with a time on the hour or half hour
        // and no seconds: 14:30:00 passes, 14:15:00 fails.
        if (!r[13].isEmpty()) {
            ++appointments;
            QVERIFY(QDate::fromString(r[13], "dd/MM/yyyy") > baseDate);
            const QTime time = QTime::fromString(r[14], "HH:mm:ss");
            QVERIFY2(time.isValid() && time.second() == 0 && time.minute() % 30 == 0,
                     qPrintable(where));
        }
        QVERIFY2(!r[15].isEmpty() && number(r[16]) > 0, qPrintable(where));
    }
    // Both sexes and both colours appear, and no other value does.
    QCOMPARE(sexes, (std::set<QString>{"F", "M"}));
    QCOMPARE(colours, (std::set<QString>{"BRANCO", "NEGRO"}));
    QVERIFY(blankPhones > 0 && filledPhones > blankPhones);
    // Children outnumber adults, and at least one adult exists.
    QVERIFY(children > adults && adults > 0);
    QVERIFY(accented > 0);
    QVERIFY(appointments > 0 && appointments < all.size());
}

void TestGenerator::refusesToAddWithoutAppend() {
    // Its own database, because this test writes patients.
    TestDatabase database;
    auto connection = database.connection();
    generator::generate(*connection, options(5, 4, 2));
    const Rows before = rows(*connection, "SELECT PAC_NOM__ FROM PACIENTES ORDER BY PAC_COD__");

    // A second run without append must throw ExistingPatientsError and leave the 4 patients and 4
    // × 2 = 8 consultations as they were.
    QVERIFY_THROWS_EXCEPTION(generator::ExistingPatientsError,
                             generator::generate(*connection, options(5, 4, 2)));
    QCOMPARE(scalar(*connection, "SELECT COUNT(*) FROM PACIENTES"), 4);
    QCOMPARE(scalar(*connection, "SELECT COUNT(*) FROM CONSULTAS"), 8);

    // Appending 3 patients gives them codes 5 to 7, for totals of 7 patients and 14 consultations.
    generator::GeneratorOptions more = options(5, 3, 2);
    more.append = true;
    const generator::GeneratorSummary s = generator::generate(*connection, more);
    QCOMPARE(s.firstCode, 5);
    QCOMPARE(s.lastCode, 7);
    QCOMPARE(scalar(*connection, "SELECT COUNT(*) FROM PACIENTES"), 7);
    QCOMPARE(scalar(*connection, "SELECT COUNT(*) FROM CONSULTAS"), 14);
    // The first patients are untouched; the new ones, drawn for their own codes, differ.
    const Rows after = rows(*connection, "SELECT PAC_NOM__ FROM PACIENTES ORDER BY PAC_COD__");
    QCOMPARE(after.mid(0, 4), before);
    QVERIFY(after.mid(4, 3) != before.mid(0, 3));
}

void TestGenerator::addPatientGivesTheShapeAsked_data() {
    // Each row gives the number of consultations for the new patient and the plan items per
    // consultation.
    QTest::addColumn<int>("consultations");
    QTest::addColumn<int>("items");
    QTest::newRow("1 consultation") << 1 << 20;
    QTest::newRow("10 consultations") << 10 << 20;
    QTest::newRow("40 consultations") << 40 << 20;
    QTest::newRow("no plan") << 3 << 0;
    // This row asks for the generator's own upper limit of plan items.
    QTest::newRow("every meal and group") << 2 << generator::planItemLimit;
    QTest::newRow("no consultation") << 0 << 20;
}

void TestGenerator::addPatientGivesTheShapeAsked() {
    QFETCH(int, consultations);
    QFETCH(int, items);
    TestDatabase database;
    auto connection = database.connection();
    // Two patients come first, so the added patient must get code 3.
    generator::generate(*connection, options(9, 2, 1));

    // A fixed seed, so each data row draws the same patient on every run.
    generator::Random random(77);
    const qint64 code = generator::addPatient(*connection, random, consultations, items, baseDate);
    QCOMPARE(code, 3);
    const QString of = QString::number(code);
    QCOMPARE(scalar(*connection, "SELECT COUNT(*) FROM CONSULTAS WHERE CON_PAC__ = " + of),
             consultations);
    const Rows plans = rows(
        *connection,
        "SELECT C.CON_COD__, (SELECT COUNT(*) FROM CONSULTAS_PLANO WHERE PLA_CON__ = C.CON_COD__) "
        "FROM CONSULTAS C WHERE C.CON_PAC__ = " +
            of);
    // Every consultation of the new patient has exactly the asked number of items; with no
    // consultation the loop checks nothing.
    for (const QStringList& r : plans) QCOMPARE(r[1].toInt(), items);
    QCOMPARE(rows(*connection,
                  "SELECT PLA_CON__, PLA_REF__, PLA_ITE__ FROM CONSULTAS_PLANO "
                  "GROUP BY 1, 2, 3 HAVING COUNT(*) > 1")
                 .size(),
             0);
    // However long the history, it starts after the birth and the ages are right.
    QCOMPARE(
        scalar(*connection,
               "SELECT COUNT(*) FROM CONSULTAS C JOIN PACIENTES P ON P.PAC_COD__ = C.CON_PAC__ "
               "WHERE C.CON_PAC__ = " +
                   of +
                   " AND (C.CON_DAT__ <= P.PAC_NAS__ OR C.CON_IDA__ <> "
                   "(SELECT IDADE FROM SP_RETORNA_IDADE(P.PAC_NAS__, C.CON_DAT__)))"),
        0);
}

void TestGenerator::userTemplatesSpreadOverTheGroups() {
    TestDatabase database;
    auto connection = database.connection();
    // 30 user templates over six groups means 5 per group.
    generator::GeneratorOptions o = options(3, 2, 1);
    o.templates = 30;
    const generator::GeneratorSummary s = generator::generate(*connection, o);
    QCOMPARE(s.templates, 30);
    const Rows perGroup = rows(*connection,
                               "SELECT DIE_GRU__, COUNT(*), MIN(DIE_COD__) FROM DIETAS "
                               "WHERE DIE_SIS__ = 'N' GROUP BY 1 ORDER BY 1");
    QCOMPARE(column(perGroup, 0), (QStringList{"DIABETES", "DISLIPIDEMIA", "GANHO DE MASSA",
                                               "HIPERTENSÃO", "HIPERURICEMIA", "PADRÃO"}));
    QCOMPARE(column(perGroup, 1), QStringList(6, "5"));
    // User template codes start after the system ones, so the lowest in the first group is above
    // 9.
    QVERIFY(column(perGroup, 2).first().toInt() > 9);  // after the delivered templates
    const Rows sizes = rows(*connection,
                            "SELECT D.DIE_DES__, D.DIE_GRU__, COUNT(I.DIT_COD__) FROM DIETAS D "
                            "JOIN DIETAS_ITENS I ON I.DIT_DIE__ = D.DIE_COD__ "
                            "WHERE D.DIE_SIS__ = 'N' GROUP BY D.DIE_COD__, 1, 2");
    qint64 items = 0;
    for (const QStringList& row : sizes) {
        // A template's description begins with its group name and a blank, and contains " KCAL".
        QVERIFY2(row[0].startsWith(row[1] + " ") && row[0].contains(" KCAL"), qPrintable(row[0]));
        // Each template holds 10 to 25 items, and their sum must equal the summary's
        // templateItems.
        QVERIFY2(row[2].toInt() >= 10 && row[2].toInt() <= 25, qPrintable(row.join('|')));
        items += row[2].toInt();
    }
    QCOMPARE(items, s.templateItems);
    // The 9 system templates are still there after the user ones are added.
    QCOMPARE(scalar(*connection, "SELECT COUNT(*) FROM DIETAS WHERE DIE_SIS__ = 'S'"), 9);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
