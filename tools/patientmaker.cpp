/*
 * Builds one made-up patient from a shared Random: contact and payment data, plus a consultation
 * history with measures, exams and food plans. Every draw has a fixed order, so the same seed and
 * base date give the same patient. makePatient picks a birth from an age band and consultation
 * dates backwards from the base date, then fixed Traits. It then walks the consultations from
 * oldest to newest, shrinking fatness a little per visit and passing it to drawMeasures and
 * drawExams. Derived fields such as BMI, LDL or body fat are not computed here. Numbers are turned
 * into typed text, run through the consultations module's text formulas and read back, so they
 * match what the form stores.
 */
#include "tools/patientmaker.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "common/ptbr.h"
#include "consultations/calculations.h"
#include "tools/growth.h"
#include "tools/people.h"
#include "tools/places.h"
#include "tools/plan.h"

// Every draw from the Random is a statement of its own: the order in which the
// arguments of one call are evaluated is unspecified, and the data must not depend
// on the compiler.
namespace generator {
namespace {

const QString male = QStringLiteral("M");

// What the patient is like, fixed for the whole history.
struct Traits {
    double heightZ;  // standard deviations from the median height
    double fatness;  // log of BMI over the median BMI at the first consultation
    // Standard deviations of blood pressure; each unit adds 7 to the systolic value in
    // drawMeasures.
    double pressure;
    double labShare;  // share of consultations with exams
    // This flag and the next three decide whether skinfolds, waist, resistance and blood pressure
    // are ever measured for this patient.
    bool skinfolds;
    bool waist;
    bool resistance;
    bool bloodPressure;
};

// To the nearest 1/perUnit (10: tenths, 2: halves), as the nearest double to that
// decimal, so that 85.9 is stored as 85.9 and not 85.90000000000001.
double rounded(double value, double perUnit) {
    // Examples: 85.94 with perUnit 10 gives 859.4, then 859, then 85.9; 12.3 with perUnit 2 gives
    // 24.6, then 25, then 12.5.
    return std::round(value * perUnit) / perUnit;
}

// A number as the user types it into the consultation form: decimal comma.
QString typed(double value) {
    // Twelve significant digits keep the value as rounded() left it, so 85.9 becomes "85,9".
    return QString::number(value, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The value a derived field's text is stored as.
double stored(const QString& text) {
    return ptbr::readNumber(text);
}
double stored(const std::optional<QString>& text) {
    // An absent text is stored as 0.
    return text ? stored(*text) : 0;
}

double ageInYears(const QDate& birth, const QDate& on) {
    // Fractional years from the day count: 3,652 days give about 9.999.
    return birth.daysTo(on) / 365.25;
}

double drawAgeAtBase(Random& random) {
    struct Band {
        double from, to, weight;
    };
    // The weights sum to 100, so each is a percentage. For example, 28 in 100 patients are 10 to
    // 18 years old at the base date, with the age drawn within the band by random.uniform.
    static const Band bands[] = {{0, 1, 8},    {1, 5, 17},   {5, 10, 27},
                                 {10, 18, 28}, {18, 40, 12}, {40, 70, 8}};
    std::vector<double> weights;
    for (const Band& b : bands) weights.push_back(b.weight);
    const Band& band = bands[random.weighted(weights)];
    return random.uniform(band.from, band.to);
}

Traits drawTraits(Random& random) {
    Traits t{};
    // The draw order here fixes the stream, so adding or reordering a draw changes everything
    // drawn after it from the same Random.
    t.heightZ = std::clamp(random.normal(), -2.5, 2.5);
    // Fatness is a log ratio. The clamp keeps BMI between about 0.78 and 1.73 times the median,
    // centred near 6 % above it.
    t.fatness = std::clamp(random.normal(0.06, 0.16), -0.25, 0.55);
    t.pressure = std::clamp(random.normal(), -2.0, 2.5);
    t.labShare = random.uniform(0.15, 0.6);
    t.skinfolds = random.chance(0.85);
    t.waist = random.chance(0.9);
    t.resistance = random.chance(0.6);
    t.bloodPressure = random.chance(0.7);
    return t;
}

QString drawMenuType(Random& random, const Traits& t, bool adult) {
    // One draw is taken in every case, so the branch does not change how many draws follow. For a
    // fat adult the cumulative thresholds give 20 % DIABETES, 20 % DISLIPIDEMIA, 15 % HIPERTENSÃO,
    // 5 % HIPERURICEMIA and 40 % PADRÃO.
    const double r = random.unit();
    if (t.fatness > 0.25 && adult) {
        if (r < 0.2) return QStringLiteral("DIABETES");
        if (r < 0.4) return QStringLiteral("DISLIPIDEMIA");
        if (r < 0.55) return QStringLiteral("HIPERTENSÃO");
        if (r < 0.6) return QStringLiteral("HIPERURICEMIA");
    } else if (t.fatness > 0.25) {
        if (r < 0.1) return QStringLiteral("DISLIPIDEMIA");
    } else if (t.fatness < -0.18) {
        if (r < 0.5) return QStringLiteral("GANHO DE MASSA");
    }
    return QStringLiteral("PADRÃO");
}

// The resistance at which the program's own formula gives about `targetFat` % of
// body fat (the formula grows with the resistance).
double resistanceFor(double heightCm, double weightKg, double age, double targetFat) {
    // Bisection over 150 to 1500: 30 halvings narrow the range to about 0.000001, and the middle
    // is then rounded to a whole number. A target the formula cannot reach ends at the nearer
    // bound.
    double low = 150;
    double high = 1500;
    for (int i = 0; i < 30; ++i) {
        const double middle = (low + high) / 2;
        if (consultations::CalculaGorduraResistencia(heightCm, weightKg, middle, age) < targetFat)
            low = middle;
        else
            high = middle;
    }
    return std::round((low + high) / 2);
}

void drawExams(Random& random, Consultation& c, const QString& sex, double ratio) {
    Exams& e = c.exams;
    const int age = c.age;
    const bool adult = age >= 18;
    // ratio is BMI over the median BMI. Each exam group appears with its own probability, and its
    // values rise with ratio; fasting glucose, for example, centres on 84 up to ratio 1 and on 96
    // at ratio 2.
    if (random.chance(0.95))
        e.fastingGlucose = std::clamp(
            std::round(random.normal(84 + 12 * std::max(0.0, ratio - 1), 7)), 60.0, 140.0);
    if (age >= 8 && random.chance(0.25)) {
        const double rise = random.normal(20, 15);
        // The two-hour value starts from at least 84, plus a rise averaging 20.
        e.glucose120 = std::clamp(std::round(std::max(e.fastingGlucose, 84.0) + rise), 60.0, 220.0);
    }
    if (age >= 7 && random.chance(0.5))
        e.insulin = std::clamp(
            rounded(std::exp(random.normal(std::log(6 * ratio * ratio), 0.35)), 10), 1.0, 60.0);
    if (random.chance(0.9)) {
        e.hdl = std::clamp(std::round(random.normal(52 - 15 * (ratio - 1), 8)), 25.0, 95.0);
        const double tgMedian = 75 * std::pow(ratio, 1.5) * (adult ? 1.3 : 1.0);
        e.triglycerides =
            std::clamp(std::round(std::exp(random.normal(std::log(tgMedian), 0.35))), 30.0, 600.0);
        const double ldl =
            std::clamp(random.normal(95 + 25 * (ratio - 1) + (adult ? 20 : 0), 20), 40.0, 220.0);
        // Total cholesterol is built from the drawn LDL, HDL and a fifth of the triglycerides. It
        // is set only when that group is drawn.
        e.totalCholesterol = std::round(ldl + e.hdl + e.triglycerides / 5);
    }
    if (random.chance(0.5)) {
        e.tsh = std::clamp(rounded(std::exp(random.normal(std::log(2.0), 0.4)), 100), 0.3, 10.0);
        e.freeT4 = rounded(std::clamp(random.normal(1.2, 0.15), 0.7, 1.9), 100);
    }
    if (random.chance(0.4)) {
        const double base = 4.2 + (sex == male && age >= 13 ? 1.0 : 0.0) + (ratio - 1);
        e.uricAcid = rounded(std::clamp(random.normal(base, 0.8), 2.0, 9.0), 10);
    }
    if (random.chance(0.4)) {
        const double median = 45 + (sex == male && age >= 15 ? 60 : 0);
        e.ferritin =
            std::clamp(std::round(std::exp(random.normal(std::log(median), 0.5))), 5.0, 500.0);
    }
    if (random.chance(0.6)) {
        const double mean = age < 12 ? 12.5 : (sex == male ? 14.8 : 13.2);
        e.haemoglobin = rounded(std::clamp(random.normal(mean, 0.9), 8.0, 18.0), 10);
    }
    if (random.chance(0.15))
        e.homocysteine = rounded(std::clamp(random.normal(adult ? 9 : 6.5, 1.8), 3.0, 25.0), 10);
    if (random.chance(0.3))
        e.crp = std::clamp(
            rounded(std::exp(random.normal(std::log(0.8 * ratio * ratio), 0.8)), 100), 0.02, 20.0);

    // The derived exams, as the consultation form computes them from its fields.
    const QString ldlText = consultations::ldlCholesterolText(typed(e.totalCholesterol),
                                                              typed(e.hdl), typed(e.triglycerides));
    // The LDL text is kept and reused for the second Castelli index, so both come from the same
    // rounded text.
    e.ldl = stored(ldlText);
    e.castelli1 =
        stored(consultations::castelliIndex1Text(typed(e.totalCholesterol), typed(e.hdl)));
    e.castelli2 = stored(consultations::castelliIndex2Text(ldlText, typed(e.hdl)));
}

// The measures of one consultation; `fat` is the log of BMI over the median BMI.
void drawMeasures(Random& random, Consultation& c, const Patient& p, const Traits& t, double fat) {
    // The fractional years feed the growth tables, while c.age, the completed years, feeds the
    // form formulas as text.
    const double years = ageInYears(p.birth, c.date);
    const QString ageText = QString::number(c.age);

    const double heightNoise = random.normal(0, 0.2);
    // Each heightZ unit adds 4.2 % to the median height. A boy of 10 at z = 1 gets 137.8 × 1.042 ≈
    // 143.6 cm, plus noise.
    c.height = rounded(medianHeightCm(p.sex, years) * (1 + 0.042 * t.heightZ) + heightNoise, 10);
    const double bmi = medianBodyMassIndex(p.sex, years) * std::exp(fat);
    // Height is in cm, hence the division by 10000: BMI 18 at 140 cm gives 18 × 19600 / 10000 =
    // 35.3 kg. The weight is never below 1.5 kg.
    c.weight = std::max(1.5, rounded(bmi * c.height * c.height / 10000, 10));
    const double ratio = std::exp(fat);
    const QString weightText = typed(c.weight);
    const QString heightText = typed(c.height);
    c.bmi = stored(consultations::bodyMassIndexText(weightText, heightText));
    c.basalEnergy = stored(consultations::basalEnergyExpenditureText(p.sex, ageText, weightText));

    if (t.skinfolds && years >= 1) {
        // Skinfolds rise steeply with fatness (power 2.2) and are kept within 3 to 45 mm, in
        // halves. Arm circumference rises more gently.
        const double n1 = random.normal(0, 0.1);
        const double n2 = random.normal(0, 0.1);
        const double n3 = random.normal(0, 0.04);
        c.triceps =
            rounded(std::clamp(medianTricepsMm(p.sex, years) * std::pow(ratio, 2.2) * std::exp(n1),
                               3.0, 45.0),
                    2);
        c.subscapular = rounded(std::clamp(c.triceps * subscapularRatio(p.sex, years) *
                                               std::pow(ratio, 0.4) * std::exp(n2),
                                           3.0, 45.0),
                                2);
        c.arm = rounded(medianArmCm(p.sex, years) * std::pow(ratio, 0.75) * std::exp(n3), 10);
    }
    if (t.waist && years >= 2) {
        const double n = random.normal(0, 0.03);
        c.waist = rounded(
            medianWaistToHeight(p.sex, years) * c.height * std::pow(ratio, 0.6) * std::exp(n), 2);
    }
    // Resistance is solved so that the program's own formula gives the expected body fat plus
    // noise of about 2 points, kept within 6 to 50 %.
    if (t.resistance && c.age >= 5) {
        const double target =
            std::clamp(expectedBodyFat(p.sex, years, c.bmi) + random.normal(0, 2), 6.0, 50.0);
        c.resistance = resistanceFor(c.height, c.weight, c.age, target);
    }
    if (t.bloodPressure && c.age >= 3) {
        const double noise = random.normal(0, 5);
        const double diastolicNoise = random.normal(0, 4);
        // Systolic pressure in mmHg. A child of 10 of median build and pressure gets 88 + 16 =
        // 104, plus noise.
        const double systolic = (c.age < 18 ? 88 + 1.6 * years : 112 + 0.4 * (years - 18)) +
                                25 * (ratio - 1) + 7 * t.pressure + noise;
        const double diastolic = 0.62 * systolic + diastolicNoise;
        // Stored in cmHg as whole numbers: systolic 118 with diastolic 73 becomes "12/7".
        c.bloodPressure = QStringLiteral("%1/%2")
                              .arg(std::lround(systolic / 10))
                              .arg(std::lround(diastolic / 10));
    }

    const QString tricepsText = typed(c.triceps);
    // These derived values are computed for every consultation through the form's formulas,
    // whether or not the underlying measures were drawn.
    c.fatFromSkinfolds = stored(consultations::bodyFatFromSkinfoldsText(
        p.sex, p.colour, ageText, tricepsText, typed(c.subscapular)));
    c.fatFromResistance = stored(consultations::bodyFatFromResistanceText(
        heightText, weightText, typed(c.resistance), ageText));
    const QString cmbText = consultations::armMuscleCircumferenceText(typed(c.arm), tricepsText);
    c.armMuscleCircumference = stored(cmbText);
    c.armMuscleArea = stored(consultations::armMuscleAreaText(cmbText));
}

void drawPayment(Random& random, Consultation& c, const Patient& p, const QDate& baseDate,
                 bool latest) {
    // The latest consultation is paid 60 % of the time, earlier ones 85 %. Payment is same-day 80
    // % of the time and otherwise 1 to 10 days late, but never after the base date.
    if (!random.chance(latest ? 0.6 : 0.85)) return;
    const int delay = random.chance(0.8) ? 0 : random.between(1, 10);
    c.paidOn = std::min(c.date.addDays(delay), baseDate);
    c.paid = p.price;
    const double r = random.unit();
    if (p.healthPlan == QLatin1String("PARTICULAR")) {
        // Private patients pay 35 % in cash, 45 % by card, 12 % by cheque, and 8 % are recorded
        // under the plan name. Other patients split evenly between CONVÊNIO and the plan name.
        c.paymentForm = r < 0.35   ? QStringLiteral("DINHEIRO")
                        : r < 0.8  ? QStringLiteral("CARTÃO")
                        : r < 0.92 ? QStringLiteral("CHEQUE")
                                   : p.healthPlan;
    } else {
        c.paymentForm = r < 0.5 ? QStringLiteral("CONVÊNIO") : p.healthPlan;
    }
}

std::vector<QDate> consultationDates(Random& random, const QDate& baseDate, int count) {
    // A negative count gives no dates. Dates are filled from the newest backwards, so index 0 is
    // the oldest. The newest is 1 to 45 days before the base date, and each earlier one is 30 to
    // 91 days before the next, e.g. offsets −10, −70, −115.
    std::vector<QDate> dates(std::max(0, count));
    QDate d = baseDate.addDays(-random.between(1, 45));
    for (int i = count - 1; i >= 0; --i) {
        dates[i] = d;
        // One gap is drawn after the oldest date as well, so k consultations use k + 1 draws here.
        d = d.addDays(-random.between(30, 91));
    }
    return dates;
}

void drawContact(Random& random, Patient& p) {
    // The state comes from the municipality; the postal code range and area code are then picked
    // for that state.
    const Municipality& place = random.pick(municipalities());
    p.city = place.name;
    p.state = place.state;
    p.street = streetAddress(random);
    p.district = district(random);
    const auto [first, last] = postalPrefixes(p.state);
    p.cep = random.chance(0.9) ? cepText(random, first, last) : blankCep();
    const int area = random.pick(areaCodes(p.state));
    p.phone1 = random.chance(0.75) ? phoneText(random, area, false) : blankPhone();
    p.phone2 = random.chance(0.25) ? phoneText(random, area, random.chance(0.5)) : blankPhone();
    p.mobile = random.chance(0.85) ? phoneText(random, area, true) : blankPhone();
    p.email = random.chance(0.7) ? emailFor(random, p.name) : QString();
}

}  // namespace

int completedYears(const QDate& birth, const QDate& on) {
    // Compares month×100+day. Born on month-day 315 and measured on 310 gives 310 < 315, so one
    // year is subtracted. Someone born on 29 February counts the birthday from 1 March in common
    // years.
    const int beforeBirthday = on.month() * 100 + on.day() < birth.month() * 100 + birth.day();
    return on.year() - birth.year() - beforeBirthday;
}

Patient makePatient(Random& random, qint64 code, const QDate& baseDate, const PatientShape& shape) {
    Patient p;
    p.code = code;
    p.sex = random.chance(0.5) ? QStringLiteral("M") : QStringLiteral("F");
    p.colour = random.chance(0.55) ? QStringLiteral("BRANCO") : QStringLiteral("NEGRO");
    const double ageAtBase = drawAgeAtBase(random);
    // Flooring the days keeps birth on or before the base date.
    p.birth = baseDate.addDays(-qint64(std::floor(ageAtBase * 365.25)));
    const std::vector<QDate> dates = consultationDates(random, baseDate, shape.consultations);
    // A birth less than 7 days before the first consultation, or after it, is moved to 7 to 60
    // days before that consultation.
    if (!dates.empty() && p.birth.daysTo(dates.front()) < 7)
        p.birth = dates.front().addDays(-random.between(7, 60));
    p.name = personName(random, p.sex);
    drawContact(random, p);
    const HealthPlan plan = healthPlan(random);
    p.healthPlan = plan.name;
    p.price = plan.price;
    p.registered = dates.empty() ? baseDate.addDays(-random.between(0, 3650))
                                 : dates.front().addDays(-random.between(0, 20));
    // Registration falls shortly before the first consultation, or within ten years of the base
    // date when there is none. It is kept between birth and the base date.
    p.registered = std::clamp(p.registered, p.birth, baseDate);

    const Traits traits = drawTraits(random);
    // Adulthood for the menu type and the target weight is judged at the base date.
    const bool adult = completedYears(p.birth, baseDate) >= 18;
    QString menuType = drawMenuType(random, traits, adult);
    const bool losingWeight = traits.fatness > 0.1;
    const bool keepsNotes = random.chance(0.35);
    QStringList notes;

    p.consultations.resize(dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        Consultation& c = p.consultations[i];
        c.date = dates[i];
        c.age = completedYears(p.birth, c.date);
        // Treatment brings the BMI of most patients some way towards the median;
        // babies are spared the extremes.
        const double fatNoise = random.normal(0, 0.015);
        // Treatment cuts fatness by 3 % per consultation, to no less than 0.6 from the 15th on.
        // babyShare is 0.5 at birth and reaches 1 at age 2. Fatness 0.3 at the third consultation
        // at age 1 gives 0.3 × 0.94 × 0.75 ≈ 0.21.
        const double treatment = std::max(0.6, 1 - 0.03 * double(i));
        const double babyShare = std::min(1.0, 0.5 + ageInYears(p.birth, c.date) / 4);
        const double fat = traits.fatness * treatment * babyShare + fatNoise;
        drawMeasures(random, c, p, traits, fat);
        if (c.age >= 2 && random.chance(traits.labShare))
            drawExams(random, c, p.sex, std::exp(fat));
        // A reset to PADRÃO lasts for the rest of the history, because menuType carries over to
        // later consultations.
        if (random.chance(0.05)) menuType = QStringLiteral("PADRÃO");
        c.menuType = menuType;

        // Plans are sized by age, scaled to 0.85 for clearly fat patients and to 1.15 for thin
        // ones.
        const double energy =
            energyShare(ageInYears(p.birth, c.date)) * (traits.fatness > 0.15    ? 0.85
                                                        : traits.fatness < -0.15 ? 1.15
                                                                                 : 1.0);
        if (shape.maxPlanItems > 0) {
            // The first plan is always new. Later plans are new 35 % of the time and otherwise
            // revise the previous consultation's plan. With MAX 0 no plan is made.
            if (i == 0 || random.chance(0.35)) {
                const int items = random.between(shape.minPlanItems, shape.maxPlanItems);
                c.plan = makePlan(random, items, energy);
            } else {
                c.plan = revisePlan(random, p.consultations[i - 1].plan);
            }
        }
        drawPayment(random, c, p, baseDate, i + 1 == dates.size());
        if (keepsNotes && random.chance(0.6))
            notes << ptbr::formatDate(c.date) + QStringLiteral(" - ") +
                         progressNote(random, losingWeight);
    }
    p.progressNotes = notes.join(QLatin1Char('\n'));

    if (adult) {
        const double heightM =
            (p.consultations.empty() ? medianHeightCm(p.sex, 30) : p.consultations.back().height) /
            100;
        // Adults get a target weight for a BMI of 21 to 24.9 at the last measured height, or at
        // the median height for age 30 if there are no consultations. 170 cm at BMI 23 gives 66
        // kg.
        p.targetWeight = int(std::lround(random.uniform(21, 24.9) * heightM * heightM));
    }
    if (random.chance(0.4)) {
        QDate next = baseDate.addDays(random.between(3, 60));
        // Qt numbers Sunday as day 7, so a Sunday visit moves to Monday.
        if (next.dayOfWeek() == 7) next = next.addDays(1);
        p.nextVisit = next;
        // Visit times run in half hours from 08:00 to 17:30.
        p.nextVisitTime = QTime(8, 0).addSecs(1800 * random.between(0, 19));
    }
    return p;
}

}  // namespace generator
