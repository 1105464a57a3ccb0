// calyndra-gerador: fills a Calyndra database with made-up patients.
#include <unistd.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "common/ptbr.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/lockfolder.h"
#include "db/script.h"
#include "tools/generator.h"
#include "tools/plan.h"

namespace {

// Help text printed for --ajuda and appended after every command-line error. main tells the two
// apart because only this text starts with "Uso:".
const char usage[] =
    "Uso: calyndra-gerador --banco CAMINHO [opções]\n"
    "\n"
    "Preenche um banco de dados do Calyndra com pacientes fictícios, suas consultas\n"
    "e planos alimentares. A mesma semente e a mesma data-base geram os mesmos dados.\n"
    "\n"
    "  --banco CAMINHO          arquivo do banco (DADOS.FDB) ou servidor:caminho\n"
    "  --pacientes N            pacientes a gerar (padrão 100)\n"
    "  --consultas K            consultas por paciente (padrão 4)\n"
    "  --itens-plano MIN-MAX    itens do plano de cada consulta (padrão 10-20; 0 = sem plano)\n"
    "  --modelos N              modelos de plano do usuário a gerar (padrão 0)\n"
    "  --semente S              semente dos números aleatórios (padrão 1)\n"
    "  --data-base DD/MM/AAAA   consultas antes desta data, retornos depois (padrão hoje)\n"
    "  --criar                  cria o arquivo do banco a partir do esquema antes\n"
    "  --acrescentar            aceita um banco que já tem pacientes (códigos continuam)\n"
    "  --usuario NOME           usuário do banco (padrão ISC_USER ou SYSDBA)\n"
    "  --senha SENHA            senha do banco (padrão ISC_PASSWORD)\n"
    "  --ajuda                  mostra esta ajuda\n";

// Everything the command line sets. The generator options reach generator::generate unchanged,
// apart from the progress callback that main may add.
struct Arguments {
    QString database;
    QString user;
    QString password;
    // Set by --criar, so that the database file is created from the schema before connecting.
    bool create = false;
    generator::GeneratorOptions options;
};

// Normal output goes to stdout and is flushed at once, so it stays in order with the progress line
// written to stderr.
void say(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}
void complain(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Formats a whole number with grouped thousands through ptbr::formatFloat. Every count shown to
// the user goes through it.
QString thousands(qint64 n) {
    return ptbr::formatFloat(QStringLiteral("#,##0"), double(n));
}

// Accepts only text that converts fully to a 64-bit integer of at least minimum. With minimum 0,
// "12a", "" and "-1" all give nullopt.
std::optional<qint64> wholeNumber(const QString& text, qint64 minimum) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < minimum) return std::nullopt;
    return n;
}

// Reads the command line; a text to show on failure.
std::optional<QString> parse(const QStringList& args, Arguments& out) {
    // Environment defaults are set first, so --usuario and --senha later in the loop override
    // them. Returns nullopt on success, the usage text for help, or an error message.
    out.user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    out.password =
        qEnvironmentVariable("ISC_PASSWORD", QStringLiteral(CALYNDRA_DEFAULT_DB_PASSWORD));
    generator::GeneratorOptions& o = out.options;
    // Index 0 is the program name. The two flags without a value are handled first. Every other
    // option takes the next argument as its value, so an option with nothing after it fails here.
    for (int i = 1; i < args.size(); ++i) {
        const QString& name = args[i];
        if (name == QLatin1String("--criar")) {
            out.create = true;
            continue;
        }
        if (name == QLatin1String("--acrescentar")) {
            o.append = true;
            continue;
        }
        if (name == QLatin1String("--ajuda") || name == QLatin1String("-h") ||
            name == QLatin1String("--help"))
            return QString::fromUtf8(usage);
        if (i + 1 >= args.size())
            return QStringLiteral("Opção desconhecida ou sem valor: %1").arg(name);
        // ++i consumes the value, so the loop resumes at the following option.
        const QString value = args[++i];
        const QString invalid = QStringLiteral("Valor inválido para %1: %2").arg(name, value);
        if (name == QLatin1String("--banco")) {
            out.database = value;
        } else if (name == QLatin1String("--pacientes") || name == QLatin1String("--consultas")) {
            // Both counts share the range 0 to 10,000,000, which fits in int before the cast.
            const auto n = wholeNumber(value, 0);
            if (!n || *n > 10000000) return invalid;
            (name == QLatin1String("--pacientes") ? o.patients : o.consultationsPerPatient) =
                int(*n);
        } else if (name == QLatin1String("--itens-plano")) {
            // A single number means MIN equals MAX: "5" splits into one part, so first and last
            // are both "5". "10-20" gives 10 and 20. "3-2", "1-2-3" and "-1" (whose first part is
            // empty) are rejected, as is any MAX above generator::planItemLimit.
            const QStringList range = value.split(QLatin1Char('-'));
            const auto low = wholeNumber(range.first(), 0);
            const auto high = wholeNumber(range.last(), 0);
            if (range.size() > 2 || !low || !high || *low > *high ||
                *high > generator::planItemLimit)
                return invalid;
            o.minPlanItems = int(*low);
            o.maxPlanItems = int(*high);
        } else if (name == QLatin1String("--modelos")) {
            const auto n = wholeNumber(value, 0);
            if (!n || *n > 100000) return invalid;
            o.templates = int(*n);
        } else if (name == QLatin1String("--semente")) {
            bool ok = false;
            o.seed = value.toULongLong(&ok);
            if (!ok) return invalid;
        } else if (name == QLatin1String("--data-base")) {
            o.baseDate = ptbr::parseDate(value);
            if (!o.baseDate.isValid()) return invalid;
        } else if (name == QLatin1String("--usuario")) {
            out.user = value;
        } else if (name == QLatin1String("--senha")) {
            out.password = value;
        } else {
            return QStringLiteral("Opção desconhecida: %1").arg(name);
        }
    }
    if (out.database.isEmpty()) return QStringLiteral("Informe o banco com --banco CAMINHO.");
    return std::nullopt;
}

// A local file path (not "host:path").
bool isLocalFile(const QString& database) {
    // Any colon marks the "servidor:caminho" form, and such names skip the file checks in main.
    return !database.contains(QLatin1Char(':'));
}

void printSummary(const Arguments& a, const generator::GeneratorSummary& s) {
    const double seconds = s.milliseconds / 1000.0;
    // The row total counts patients, consultations and plan items, not template rows.
    const qint64 rows = s.patients + s.consultations + s.planItems;
    say(QStringLiteral("Banco: %1").arg(a.database));
    if (s.patients > 0)
        say(QStringLiteral("Pacientes gravados: %1 (códigos %2 a %3)")
                .arg(thousands(s.patients), thousands(s.firstCode), thousands(s.lastCode)));
    else
        say(QStringLiteral("Nenhum paciente gravado."));
    say(QStringLiteral("Consultas: %1").arg(thousands(s.consultations)));
    say(QStringLiteral("Itens de plano: %1").arg(thousands(s.planItems)));
    if (s.templates > 0)
        say(QStringLiteral("Modelos de plano: %1 (%2 itens)")
                .arg(thousands(s.templates), thousands(s.templateItems)));
    QString time =
        QStringLiteral("Tempo: %1 s").arg(ptbr::formatFloat(QStringLiteral("0.0"), seconds));
    // Rates are shown only when time was measured, which avoids dividing by zero. For 100 patients
    // in 2,500 ms this prints 40 pacientes/s.
    if (s.milliseconds > 0)
        time += QStringLiteral(" (%1 pacientes/s, %2 linhas/s)")
                    .arg(thousands(qRound64(s.patients / seconds)),
                         thousands(qRound64(rows / seconds)));
    say(time);
}

}  // namespace

int main(int argc, char** argv) {
    db::useOwnLockFolder();
    QCoreApplication app(argc, argv);
    Arguments a;
    if (const auto problem = parse(app.arguments(), a)) {
        // Help goes to stdout with exit status 0. Any other parse problem goes to stderr, followed
        // by the usage text, with status 2. Failures after parsing return 1.
        const bool help = problem->startsWith(QLatin1String("Uso:"));
        (help ? say : complain)(
            help ? *problem : *problem + QStringLiteral("\n\n") + QString::fromUtf8(usage));
        return help ? 0 : 2;
    }
    // For a local file, --criar must not meet an existing file, and without --criar the file must
    // already exist. Names with a colon are not checked here.
    if (isLocalFile(a.database)) {
        const bool exists = QFileInfo::exists(a.database);
        if (a.create && exists) {
            complain(
                QStringLiteral("O arquivo %1 já existe; não use --criar para um banco existente.")
                    .arg(a.database));
            return 1;
        }
        if (!a.create && !exists) {
            complain(
                QStringLiteral(
                    "Arquivo não encontrado: %1. Use --criar para criá-lo a partir do esquema.")
                    .arg(a.database));
            return 1;
        }
    }
    // The progress line is set up only when stderr is a terminal, so redirected output does not
    // fill with carriage-return updates.
    if (isatty(fileno(stderr))) {
        const int total = a.options.patients;
        // Captures the patient total by value. Each call rewrites the same line through "\r" and
        // ends it with a newline once done reaches the total.
        a.options.progress = [total](int done) {
            std::fprintf(stderr, "\r%s de %s pacientes", qPrintable(thousands(done)),
                         qPrintable(thousands(total)));
            if (done == total) std::fprintf(stderr, "\n");
            std::fflush(stderr);
        };
    }
    try {
        // Creation happens before the connection opens, so the new file is then filled like an
        // existing one.
        if (a.create) {
            db::createDatabase(a.database, a.user, a.password);
            say(QStringLiteral("Banco criado a partir do esquema: %1").arg(a.database));
        }
        db::Connection connection;
        connection.setDatabaseName(a.database);
        connection.setUser(a.user);
        connection.setPassword(a.password);
        connection.open();
        // The summary is printed only after generate returns and the connection closes without
        // throwing.
        const generator::GeneratorSummary summary = generator::generate(connection, a.options);
        connection.close();
        printSummary(a, summary);
    } catch (const generator::ExistingPatientsError& e) {
        // An existing-patients failure gets a hint about --acrescentar. Every handler returns exit
        // status 1.
        complain(e.message() + QStringLiteral(" Use --acrescentar para incluir mais pacientes."));
        return 1;
    } catch (const generator::GeneratorError& e) {
        complain(e.message());
        return 1;
    } catch (const db::Error& e) {
        complain(QStringLiteral("Erro do banco de dados:\n") + e.message());
        return 1;
    } catch (const std::exception& e) {
        complain(QStringLiteral("Erro: ") + QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return 0;
}
