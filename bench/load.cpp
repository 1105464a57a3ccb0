#include "bench/load.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <memory>
#include <set>
#include <stdexcept>

#include "app/patientpages.h"
#include "app/settings.h"
#include "consultations/consultationstore.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "patients/patientstore.h"
#include "plans/meals.h"
#include "plans/planowner.h"
#include "plans/planstore.h"
#include "tools/generator.h"

namespace load {
namespace {

// Portions added to each new consultation's plan.
constexpr int kPortions = 3;
constexpr int kVictimConsultation = 3;       // the victim stops inside its third consultation
constexpr long kUpdateConflict = 335544345;  // lock conflict on no wait transaction
constexpr long kDeadlock = 335544336;        // deadlock (update conflicts)
// The weight is typed with a comma as the decimal separator.
const QString kWeight = QStringLiteral("31,5");

std::unique_ptr<db::Connection> connect(const QString& database) {
    auto c = std::make_unique<db::Connection>();
    c->setDatabaseName(database);
    c->setUser(databaseUser());
    c->setPassword(databasePassword());
    c->open();
    return c;
}

qint64 scalar(db::Connection& c, const QString& sql) {
    db::Transaction t(c);
    db::Query q(t);
    q.setSql(sql);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// The lookup that updateConsultation receives: five columns get fixed values, and every other
// column gets an empty string.
QString typedValue(const QString& column) {
    if (column == QLatin1String("CON_PES__")) return kWeight;
    if (column == QLatin1String("CON_EST__")) return QStringLiteral("132");
    if (column == QLatin1String("CON_COL_T")) return QStringLiteral("151");
    if (column == QLatin1String("CON_HDL__")) return QStringLiteral("48");
    if (column == QLatin1String("CON_TRI__")) return QStringLiteral("97");
    return {};
}

// What one station does, step by step, writing each step to its log.
class Station {
public:
    // Each station's random seed comes from its index, so stations choose different patients yet
    // repeat the same choices run after run: index 0 seeds 17, index 1 seeds 7936. The reader's
    // first row must exist, so the database needs patients; its latest consultation becomes the
    // shared one.
    Station(const QString& database, int index, const QString& logPath)
        : connection_(connect(database)),
          transaction_(*connection_),
          reader_(*connection_),
          random_(quint32(index) * 7919u + 17u),
          log_(logPath) {
        if (!log_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the station's log");
        names_ = reader_.first(300);
        const auto latest = consultations::latestConsultation(transaction_, names_.front().code);
        // Committing here ends the constructor's reads, so the first consultation starts from a
        // committed state.
        transaction_.commit();
        shared_ = latest.code;
    }

    void consultation(bool victim, int number);
    void alterShared();

private:
    template <typename Work>
    auto step(const char* name, Work work) {
        QElapsedTimer timer;
        timer.start();
        auto result = work();
        write(
            QStringLiteral("passo %1 %2").arg(QLatin1String(name)).arg(timer.nsecsElapsed() / 1e6));
        return result;
    }
    void write(const QString& line) {
        // Flushing after every line keeps the log complete up to the last finished step when the
        // process is killed.
        log_.write((line + QLatin1Char('\n')).toUtf8());
        log_.flush();
    }

    // Declaration order matters: the connection is created before the transaction and the reader
    // that take it, and is destroyed after them.
    std::unique_ptr<db::Connection> connection_;
    db::Transaction transaction_;
    patientlist::PageReader reader_;
    QRandomGenerator random_;
    QFile log_;
    std::vector<patientlist::Row> names_;
    qint64 shared_ = 0;
};

void Station::consultation(bool victim, int number) {
    // The search text is the first four characters of a random name, so the seek can land on
    // another patient with the same prefix. The patient it finds is the one used.
    const QString typed = names_[random_.bounded(int(names_.size()))].name.left(4);
    const qint64 patient = step("busca", [&] {
        const auto found = reader_.seek(typed);
        if (!found) throw std::runtime_error("no patient found");
        return found->code;
    });
    // Opening reads the patient, walks all the rows of the latest four consultations, then reads
    // the plan and sums of the newest one, or of code 0 when there is none.
    step("abrir", [&] {
        patients::loadPatient(transaction_, int(patient));
        db::Query q(transaction_);
        consultations::openLatestFour(q, patient, {});
        const qint64 latest = q.eof() ? 0 : q.field(QStringLiteral("CON_COD__")).asInteger();
        while (!q.eof()) q.next();
        q.close();
        PlanStore store(consultationPlanOwner(), transaction_);
        store.readPlan(q, latest);
        store.readSums(latest);
        return 0;
    });
    // The new consultation copies the latest one's menu type and refers to its code.
    const qint64 code = step("iniciar", [&] {
        const auto latest = consultations::latestConsultation(transaction_, patient);
        const qint64 c = consultations::nextConsultationCode(transaction_);
        consultations::insertConsultation(transaction_, c, patient, QDate::currentDate(), 10,
                                          latest.menuType, latest.code);
        return c;
    });
    step("digitar", [&] {
        consultations::updateConsultation(transaction_, code, typedValue);
        return 0;
    });
    // The victim halts with its consultation inserted and typed but uncommitted, holding that
    // transaction open until the process is killed.
    if (victim && number == kVictimConsultation) {
        write(QStringLiteral("pendente %1").arg(code));
        for (;;) QThread::sleep(1);  // killed here
    }
    step("porcoes", [&] {
        PlanStore store(consultationPlanOwner(), transaction_);
        // The first argument to addPortion falls in 19 to 26; the meal is chosen at random from
        // meals().
        for (int i = 0; i < kPortions; ++i)
            store.addPortion(code, 19 + random_.bounded(8),
                             meals()[random_.bounded(int(meals().size()))].label);
        return 0;
    });
    // The count runs inside the uncommitted transaction, so it sees the portions just added. The
    // commit here is the only one in a consultation.
    const qint64 items = step("confirmar", [&] {
        consultations::updateConsultation(transaction_, code, typedValue);
        db::Query q(transaction_);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM CONSULTAS_PLANO WHERE PLA_CON__ = :C"));
        q.param(QStringLiteral("C")).setInteger(code);
        q.open();
        const qint64 n = q.field(0).asInteger();
        q.close();
        transaction_.commit();
        return n;
    });
    write(QStringLiteral("confirmada %1 %2").arg(code).arg(items));
}

// Another station may be altering the same consultation: the lock either comes at
// once or fails at once with the conflict.
void Station::alterShared() {
    // A second transaction on the same connection, separate from the one consultations use.
    db::Transaction t(*connection_);
    QElapsedTimer timer;
    timer.start();
    try {
        consultations::lockConsultation(t, shared_);
        consultations::updateConsultation(t, shared_, typedValue);
        t.commit();
        write(QStringLiteral("passo alterar %1").arg(timer.nsecsElapsed() / 1e6));
    } catch (const db::Error& e) {
        // Every db::Error is logged as a conflict. The flag is 1 only for the listed codes, and
        // exceptions of other types propagate to station.
        t.forceRollback();
        const bool nowait = e.errorCode() == kUpdateConflict || e.errorCode() == kDeadlock ||
                            e.sqlCode() == -913 || e.sqlCode() == -901;
        write(QStringLiteral("conflito %1 %2").arg(timer.nsecsElapsed() / 1e6).arg(nowait ? 1 : 0));
    }
}

}  // namespace

bool isLocalServer(const QString& database) {
    return database.startsWith(QLatin1String("127.0.0.1:")) ||
           database.startsWith(QLatin1String("127.0.0.1/"));
}

void populate(const QString& database, int patients) {
    auto c = connect(database);
    generator::Random random(4242);
    // Seed 4242 makes every populate call add the same sequence of patients.
    for (int i = 0; i < patients; ++i) generator::addPatient(*c, random, 2, 8);
}

int station(const QString& database, int seconds, int index, const QString& logPath, bool victim) {
    try {
        if (!isLocalServer(database)) throw std::runtime_error("only a server on 127.0.0.1");
        Station s(database, index, logPath);
        QDeadlineTimer deadline(qint64(seconds) * 1000);
        // The deadline is checked only between consultations, so the last one can run past it.
        // alterShared follows consultations 3, 6, 9, and so on.
        for (int n = 1; !deadline.hasExpired(); ++n) {
            s.consultation(victim, n);
            if (n % 3 == 0) s.alterShared();
        }
        return 0;
    } catch (const std::exception& e) {
        // Any failure, including a refused host, is printed with the station's index and returns
        // exit status 1.
        std::fprintf(stderr, "estacao %d: %s\n", index, e.what());
        return 1;
    }
}

}  // namespace load
