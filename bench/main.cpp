// calyndra-bench: measures the program's main operations in-process, each against
// a baseline run in the same process, and prints the results as Markdown tables.
#include <ibase.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <optional>

#include "app/application.h"
#include "app/settings.h"
#include "bench/load.h"
#include "bench/report.h"
#include "bench/scenarios.h"
#include "db/script.h"

namespace {

// Printed to stdout for --ajuda and to stderr after a parse error.
const char usage[] =
    "Uso: calyndra-bench [opções]\n"
    "\n"
    "Mede a partida, a busca, a janela do paciente, a nova consulta, a porção do plano\n"
    "e a memória da janela principal, cada operação com a sua referência medida na\n"
    "mesma execução. Os bancos gerados ficam guardados na pasta e são reaproveitados.\n"
    "\n"
    "  --rapido            tamanhos mínimos e uma repetição (verifica que tudo roda)\n"
    "  --pasta DIR         bancos gerados, cópias de trabalho e resultados\n"
    "                      (padrão ./bench-dados)\n"
    "  --repeticoes N      repetições de cada operação (padrão 11; rápido 1)\n"
    "  --aquecimento N     execuções descartadas antes das medidas (padrão 1; rápido 0)\n"
    "  --semente S         semente do gerador de dados (padrão 1)\n"
    "  --somente LISTA     partida,lista,busca,paciente,relatorios,pesquisas,configuracao,\n"
    "                      modelos,copia,processo,memoria (padrão todas)\n"
    "  --escalas LISTA     números de pacientes da partida, da busca e da memória\n"
    "                      (padrão 1000,10000,50000,100000; busca em 10000 e 100000)\n"
    "  --carga             em vez das medidas: uma clínica sob carga (estações em\n"
    "                      processos próprios num servidor Firebird em 127.0.0.1)\n"
    "  --servidor END      servidor em 127.0.0.1 ou 127.0.0.1/PORTA: a partida e a busca\n"
    "                      medidas também através dele; o da carga (padrão\n"
    "                      CALYNDRA_TEST_SERVER)\n"
    "  --estacoes N        estações da carga (padrão 8, até 32)\n"
    "  --segundos S        duração da carga (padrão 120)\n"
    "  --sem-queda         nenhuma estação é derrubada no meio de uma consulta\n"
    "  --ajuda             mostra esta ajuda\n";

// main picks one mode from these fields, checking them in order: start child, memory child,
// station, load run, and then the full set of measures.
struct Options {
    bench::Plan plan;
    QString folder = QStringLiteral("bench-dados");
    QString memoryChildPath;  // set: this run only measures its own memory
    QString startChildPath;   // set: this run only times its own start
    bool startChildBaseline = false;
    bool help = false;
    bool load = false;
    load::Plan loadPlan;
    // --servidor replaces this value; the environment alone feeds the load run but, without
    // serverGiven, not the measures.
    QString server = qEnvironmentVariable("CALYNDRA_TEST_SERVER");
    bool serverGiven = false;  // the measures also go through that server
    // The four values after --estacao-filho, plus "--vitima" when it follows them.
    QStringList stationChild;  // set: this run is one station of a load run
};

// Returns the message for the first wrong option, or nothing when all are right; args[0], the
// program itself, is skipped.
std::optional<QString> parse(const QStringList& args, Options& o) {
    std::optional<int> repetitions, warmups;
    QStringList only;
    QList<int> scales;
    for (int i = 1; i < args.size(); ++i) {
        const QString& name = args[i];
        // Consumes the next argument by advancing i; at the end of the list it returns nothing and
        // leaves i as it is.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Missing, non-numeric or below `minimum` all give nothing, so the caller reports a single
        // message for each.
        const auto number = [&](int minimum) -> std::optional<int> {
            const std::optional<QString> v = value();
            bool ok = false;
            const int n = v ? v->toInt(&ok) : 0;
            if (!ok || n < minimum) return std::nullopt;
            return n;
        };
        if (name == QLatin1String("--rapido")) {
            o.plan.quick = true;
        } else if (name == QLatin1String("--ajuda") || name == QLatin1String("--help")) {
            o.help = true;
        } else if (name == QLatin1String("--pasta")) {
            const auto v = value();
            if (!v || v->isEmpty()) return QStringLiteral("--pasta pede uma pasta");
            o.folder = *v;
        } else if (name == QLatin1String("--repeticoes")) {
            if (!(repetitions = number(1)))
                return QStringLiteral("--repeticoes pede um número a partir de 1");
        } else if (name == QLatin1String("--aquecimento")) {
            if (!(warmups = number(0)))
                return QStringLiteral("--aquecimento pede um número a partir de 0");
        } else if (name == QLatin1String("--semente")) {
            // The minimum of 0 rejects negative seeds.
            const auto s = number(0);
            if (!s) return QStringLiteral("--semente pede um número");
            o.plan.seed = quint64(*s);
        } else if (name == QLatin1String("--somente")) {
            const auto v = value();
            if (!v) return QStringLiteral("--somente pede uma lista");
            // Empty items are dropped, so "busca,,lista" names two groups, and an empty value
            // leaves the plan's default groups unchanged.
            only = v->split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& group : only)
                if (!bench::Plan::groups().contains(group))
                    return QStringLiteral("grupo desconhecido: ") + group;
        } else if (name == QLatin1String("--escalas")) {
            // A missing value gives an empty loop and then the error below; e.g. "1000,x" fails on
            // x.
            const auto v = value();
            for (const QString& item :
                 v ? v->split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList()) {
                bool ok = false;
                const int n = item.toInt(&ok);
                if (!ok || n < 1)
                    return QStringLiteral("--escalas pede números de pacientes: ") + item;
                scales << n;
            }
            if (scales.isEmpty()) return QStringLiteral("--escalas pede uma lista");
        } else if (name == QLatin1String("--partida-filho") ||
                   name == QLatin1String("--partida-filho-base")) {
            const auto v = value();
            if (!v) return name + QStringLiteral(" pede um banco");
            o.startChildPath = *v;
            // The "-base" variant times the baseline start.
            o.startChildBaseline = name.endsWith(QLatin1String("-base"));
        } else if (name == QLatin1String("--carga")) {
            o.load = true;
        } else if (name == QLatin1String("--sem-queda")) {
            o.loadPlan.killOne = false;
        } else if (name == QLatin1String("--servidor")) {
            const auto v = value();
            if (!v || !load::isLocalServer(*v + QLatin1Char(':')))
                return QStringLiteral("--servidor pede 127.0.0.1 ou 127.0.0.1/PORTA");
            o.server = *v;
            o.serverGiven = true;
        } else if (name == QLatin1String("--estacoes")) {
            const auto n = number(1);
            if (!n || *n > 32) return QStringLiteral("--estacoes pede um número de 1 a 32");
            o.loadPlan.stations = *n;
        } else if (name == QLatin1String("--segundos")) {
            const auto n = number(1);
            if (!n || *n > 3600) return QStringLiteral("--segundos pede um número de 1 a 3600");
            o.loadPlan.seconds = *n;
        } else if (name == QLatin1String("--estacao-filho")) {
            // Four values must follow the flag; with the flag at index 1, there must be at least 6
            // arguments.
            if (i + 4 >= args.size()) return QStringLiteral("--estacao-filho pede 4 valores");
            o.stationChild = args.mid(i + 1, 4);
            i += 4;
            // --vitima is only recognised directly after the four values.
            if (i + 1 < args.size() && args[i + 1] == QLatin1String("--vitima")) {
                o.stationChild << args[++i];
            }
        } else if (name == QLatin1String("--memoria-filho")) {
            const auto v = value();
            if (!v) return QStringLiteral("--memoria-filho pede um banco");
            o.memoryChildPath = *v;
        } else {
            return QStringLiteral("opção desconhecida: ") + name;
        }
    }
    // Applied after the loop, so explicit repetitions and warm-ups override the quick defaults
    // whatever their order, e.g. "--repeticoes 3 --rapido" still runs 3.
    o.plan.setMode(o.plan.quick);
    if (repetitions) o.plan.repetitions = *repetitions;
    if (warmups) o.plan.warmups = *warmups;
    if (!only.isEmpty()) o.plan.only = only;
    if (!scales.isEmpty())
        o.plan.startupScales = o.plan.searchScales = o.plan.memoryScales = scales;
    return std::nullopt;
}

// With a server (--servidor): the same start-up and search through it, on the
// same database file.
void throughServer(const bench::Plan& plan, bench::Session& s, const QString& server,
                   const QString& path, int n, const QString& scale) {
    // Without a server nothing is measured a second time.
    if (server.isEmpty()) return;
    const QString remote = server + QLatin1Char(':') + path;
    const QString label = scale + QStringLiteral(", through the server");
    if (plan.runs("partida")) bench::measureStartup(s, remote, n, label);
    if (plan.runs("busca") && plan.searchScales.contains(n))
        bench::measureSearch(s, remote, n, label);
}

// Runs the chosen groups in a fixed order; a failure to make data is recorded for that scale only,
// and the run moves on.
void runAll(const bench::Plan& plan, bench::Session& s, const QString& program,
            const QString& server) {
    // Working copies by patient count, so the memory and process runs reuse them instead of making
    // them again.
    std::map<int, QString> lists;
    const bool listsNeeded = plan.runs("partida") || plan.runs("lista") || plan.runs("busca");
    // The list databases are only made when a group that uses them runs.
    for (int n : listsNeeded ? plan.startupScales : QList<int>()) {
        const QString scale = bench::count(n) + QStringLiteral(" patients");
        QString path;
        try {
            path = s.data.workingCopy(bench::Plan::listShape(n),
                                      QStringLiteral("list-") + bench::count(n));
        } catch (const std::exception& e) {
            s.harness.fail(QStringLiteral("data"), scale, QString::fromUtf8(e.what()));
            continue;
        }
        lists[n] = path;
        std::fprintf(stderr, "%s\n", qPrintable(scale));
        if (plan.runs("partida")) bench::measureStartup(s, path, n, scale);
        if (plan.runs("lista")) bench::measureListQuery(s, path, n, scale);
        if (plan.runs("busca") && plan.searchScales.contains(n))
            bench::measureSearch(s, path, n, scale);
        throughServer(plan, s, server, path, n, scale);
    }
    // All of these share one practice database; an exception skips the rest of this block.
    if (plan.runs("paciente") || plan.runs("partida") || plan.runs("relatorios") ||
        plan.runs("configuracao") || plan.runs("modelos") || plan.runs("pesquisas")) {
        const QString scale =
            bench::count(plan.practice.patients) + QStringLiteral(" patients, practice");
        try {
            const QString path = s.data.workingCopy(plan.practice, QStringLiteral("practice"));
            std::fprintf(stderr, "practice: %s\n", qPrintable(plan.practice.describe()));
            if (plan.runs("partida")) bench::measureStartup(s, path, plan.practice.patients, scale);
            if (plan.runs("paciente")) bench::measurePatientWindow(s, path, plan.seed);
            if (plan.runs("relatorios")) bench::measureReports(s, path, plan.seed);
            if (plan.runs("pesquisas")) bench::measureSearches(s, path);
            if (plan.runs("paciente")) bench::measureCharts(s, path, plan.seed);
            if (plan.runs("configuracao")) bench::measureConfigWindow(s, path);
            if (plan.runs("modelos")) bench::measureTemplates(s, path, plan.seed);
        } catch (const std::exception& e) {
            s.harness.fail(QStringLiteral("data"), scale, QString::fromUtf8(e.what()));
        }
    }
    // Each backup database is removed after its measure; its size is in whole MB, e.g. 2,500,000
    // bytes shows as 2 MB.
    for (const bench::Shape& shape : plan.runs("copia") ? plan.backups : QList<bench::Shape>()) {
        QString scale = bench::count(shape.patients) + QStringLiteral(" patients, practice");
        try {
            const QString path =
                s.data.workingCopy(shape, QStringLiteral("backup-") + bench::count(shape.patients));
            std::fprintf(stderr, "backup: %s\n", qPrintable(shape.describe()));
            scale += QStringLiteral(", %1 MB").arg(QFileInfo(path).size() / 1000000);
            bench::measureBackup(s, path, scale);
            QFile::remove(path);
        } catch (const std::exception& e) {
            s.harness.fail(QStringLiteral("data"), scale, QString::fromUtf8(e.what()));
        }
    }
    // Separate runs of this program: nothing of this one may hold their databases.
    if (plan.runs("memoria") || plan.runs("processo")) {
        std::fprintf(stderr, "separate processes\n");
        // "-" stands for no database, giving the empty main window's memory.
        if (plan.runs("memoria"))
            bench::measureMemory(s, program, QStringLiteral("-"),
                                 QStringLiteral("empty main window"));
        for (int n : plan.memoryScales) {
            const QString scale = bench::count(n) + QStringLiteral(" patients");
            // A scale not made above gets its own working copy here.
            QString path = lists.count(n) ? lists[n] : QString();
            try {
                if (path.isEmpty())
                    path = s.data.workingCopy(bench::Plan::listShape(n),
                                              QStringLiteral("list-") + bench::count(n));
            } catch (const std::exception& e) {
                s.harness.fail(QStringLiteral("data"), scale, QString::fromUtf8(e.what()));
                continue;
            }
            if (plan.runs("processo")) bench::measureProcessStart(s, program, path, n, scale);
            if (plan.runs("memoria")) bench::measureMemory(s, program, path, scale);
        }
    }
}

// The offscreen platform warns on every window shown that it cannot pass size hints
// on; the warning says nothing about the run and breaks the progress lines.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Every other message is printed as usual.
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

// A load run on a new database in the output folder, through the server.
int runLoad(Options& o) {
    // With no local server the run is skipped with exit code 0, not failed.
    if (o.server.isEmpty() || !load::isLocalServer(o.server + QLatin1Char(':'))) {
        std::fprintf(stderr, "SKIP: a carga pede um servidor Firebird em 127.0.0.1 (--servidor)\n");
        return 0;
    }
    const QString folder = QDir(o.folder).absolutePath() + QStringLiteral("/carga");
    // Each load run starts from a new database.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    o.loadPlan.database = o.server + QLatin1Char(':') + folder + QStringLiteral("/DADOS.FDB");
    o.loadPlan.folder = folder;
    try {
        db::createDatabase(o.loadPlan.database, databaseUser(), databasePassword());
        // 200 patients, whose consultations the stations then work on.
        load::populate(o.loadPlan.database, 200);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // This same program is started again for each station.
    const load::Outcome outcome = load::run(QCoreApplication::applicationFilePath(), o.loadPlan);
    std::fputs(load::describe(outcome, o.loadPlan).toUtf8().constData(), stdout);
    // Any failure of the end check gives exit code 1.
    return outcome.clean() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    // An explicit platform choice in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before any window exists, so the first warning is already filtered.
    qInstallMessageHandler(quietOffscreen);
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    Options o;
    // Exit code 2 marks a usage error.
    if (const std::optional<QString> wrong = parse(args, o)) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(*wrong), usage);
        return 2;
    }
    if (o.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    // The child modes return before the settings are redirected; the start child gets the time
    // elapsed since main began, so its figure covers the work before the application existed.
    if (!o.startChildPath.isEmpty()) {
        Application app(argc, argv);
        return bench::startChild(o.startChildPath, o.startChildBaseline, sinceMain.nsecsElapsed());
    }
    if (!o.memoryChildPath.isEmpty()) {
        Application app(argc, argv);
        return bench::memoryChild(o.memoryChildPath);
    }
    if (!o.stationChild.isEmpty()) {
        // Stations and the load run make no windows, so a core application is enough.
        QCoreApplication app(argc, argv);
        const QStringList& a = o.stationChild;
        // A fifth value means the station is the victim.
        return load::station(a[0], a[1].toInt(), a[2].toInt(), a[3], a.size() > 4);
    }
    if (o.load) {
        QCoreApplication app(argc, argv);
        return runLoad(o);
    }

    // The settings of this run stay in the output folder, away from the user's own.
    const QString folder = QDir(o.folder).absolutePath();
    QDir().mkpath(folder + QStringLiteral("/config"));
    // Set before the Application is built, so the settings read and written during the measures
    // are in the output folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = folder + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        // Owner-only permissions, which Qt expects of a runtime directory.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    Application app(argc, argv);

    QElapsedTimer wall;
    wall.start();
    bench::RecordedMessages boxes;
    // Message boxes are recorded instead of shown; the service is unset after the block, while
    // `boxes` is still alive.
    setMessageService(&boxes);
    int exitCode = 0;
    {
        bench::ModalDriver modals;
        bench::Harness harness(o.plan.repetitions, o.plan.warmups);
        try {
            bench::DataCache data(folder, o.plan.seed);
            bench::Session session{harness, data, boxes, modals};
            runAll(o.plan, session, QCoreApplication::applicationFilePath(),
                   o.serverGiven ? o.server : QString());
            const QString report =
                bench::report(o.plan, harness, data, double(wall.elapsed()) / 1000);
            std::fputs(report.toUtf8().constData(), stdout);
            QFile out(folder + QStringLiteral("/results.md"));
            // If the file cannot be opened, the report is still on stdout.
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(report.toUtf8());
            // The working copies are removed only after a run that reached its report.
            QDir(folder + QStringLiteral("/work")).removeRecursively();
        } catch (const std::exception& e) {
            harness.fail(QStringLiteral("benchmark"), QString(), QString::fromUtf8(e.what()));
        }
        // Any recorded failure, including a thrown one, gives exit code 1.
        exitCode = harness.anyFailed() ? 1 : 0;
    }
    setMessageService(nullptr);
    return exitCode;
}
