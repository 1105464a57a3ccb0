/*
 * Builds the personal details of made-up patients from fixed word lists and a Random. Each list is
 * a function-local static built once, on first use, from UTF-8 literals, and later calls return
 * the same list. The public functions pick from these lists and put the picks together into names,
 * e-mail addresses, street addresses, phone numbers, postal codes, health plans and progress
 * notes. Draws are made in a fixed order, one statement at a time where several are needed, so the
 * same Random sequence gives the same text. E-mail addresses are derived from a name that
 * withoutAccents() strips of diacritics.
 */
#include "tools/people.h"

#include <QStringList>
#include <array>

namespace generator {
namespace {

// QStringList built once from UTF-8 literals.
QStringList words(std::initializer_list<const char*> items) {
    // The literals hold accented letters as UTF-8 bytes, so each one is decoded with fromUtf8
    // rather than taken as Latin-1.
    QStringList out;
    for (const char* item : items) out << QString::fromUtf8(item);
    return out;
}

const QStringList& maleNames() {
    // Compound first names such as "JOÃO PEDRO" are single entries, so a name picked from here may
    // already hold more than one word.
    static const QStringList list = words({
        "JOÃO",        "JOSÉ",           "ANTÔNIO",      "FRANCISCO",      "CARLOS",
        "PAULO",       "PEDRO",          "LUCAS",        "LUIZ",           "MARCOS",
        "LUÍS",        "GABRIEL",        "RAFAEL",       "DANIEL",         "MARCELO",
        "BRUNO",       "EDUARDO",        "FELIPE",       "RAIMUNDO",       "RODRIGO",
        "MANOEL",      "MATEUS",         "ANDRÉ",        "FERNANDO",       "FÁBIO",
        "LEONARDO",    "GUSTAVO",        "GUILHERME",    "LEANDRO",        "TIAGO",
        "RICARDO",     "MÁRCIO",         "JORGE",        "SEBASTIÃO",      "ALEXANDRE",
        "ROBERTO",     "EDSON",          "DIEGO",        "VITOR",          "SÉRGIO",
        "CLÁUDIO",     "MATHEUS",        "THIAGO",       "JOAQUIM",        "DAVI",
        "ARTHUR",      "HEITOR",         "BERNARDO",     "THEO",           "SAMUEL",
        "MIGUEL",      "ENZO",           "LORENZO",      "BENJAMIN",       "NICOLAS",
        "CAIO",        "VINÍCIUS",       "CAUÃ",         "OTÁVIO",         "ÍCARO",
        "BENÍCIO",     "JOÃO PEDRO",     "JOÃO MIGUEL",  "PEDRO HENRIQUE", "JOÃO VITOR",
        "LUIZ FELIPE", "ANTÔNIO CARLOS", "JOSÉ ROBERTO", "LUIZ HENRIQUE",  "JOÃO GUILHERME",
    });
    return list;
}

const QStringList& femaleNames() {
    static const QStringList list = words({
        "MARIA",
        "ANA",
        "FRANCISCA",
        "ANTÔNIA",
        "ADRIANA",
        "JULIANA",
        "MÁRCIA",
        "FERNANDA",
        "PATRÍCIA",
        "ALINE",
        "SANDRA",
        "CAMILA",
        "AMANDA",
        "BRUNA",
        "JÉSSICA",
        "LETÍCIA",
        "JÚLIA",
        "LUCIANA",
        "VANESSA",
        "MARIANA",
        "GABRIELA",
        "VERA",
        "VITÓRIA",
        "LARISSA",
        "CLÁUDIA",
        "BEATRIZ",
        "RITA",
        "LUANA",
        "SÔNIA",
        "RENATA",
        "ELIANE",
        "CONCEIÇÃO",
        "APARECIDA",
        "LÍVIA",
        "HELENA",
        "ALICE",
        "LAURA",
        "VALENTINA",
        "SOPHIA",
        "HELOÍSA",
        "ISADORA",
        "CECÍLIA",
        "MANUELA",
        "LORENA",
        "YASMIN",
        "RAQUEL",
        "TATIANE",
        "SIMONE",
        "DÉBORA",
        "ISABELA",
        "LUÍSA",
        "ESTER",
        "GIOVANNA",
        "NATÁLIA",
        "LÚCIA",
        "MÔNICA",
        "MARIA EDUARDA",
        "MARIA CLARA",
        "ANA CLARA",
        "MARIA LUÍSA",
        "ANA JÚLIA",
        "MARIA DA CONCEIÇÃO",
        "MARIA APARECIDA",
        "ANA LUÍZA",
        "MARIA FERNANDA",
        "ANA BEATRIZ",
        "MARIA ALICE",
    });
    return list;
}

// A surname and the particle it is often written with ("" when none).
struct Surname {
    // An empty particle means the surname is never written with one; personName tests its first
    // character before drawing the chance to add it.
    const char* particle;
    const char* name;
};

// The surname index is drawn with surnames.size(), so entries can be added or removed without
// touching personName.
constexpr std::array<Surname, 72> surnames{{
    {"DA", "SILVA"},   {"DOS", "SANTOS"},  {"DE", "OLIVEIRA"},   {"DE", "SOUZA"},
    {"", "RODRIGUES"}, {"", "FERREIRA"},   {"", "ALVES"},        {"", "PEREIRA"},
    {"", "LIMA"},      {"", "GOMES"},      {"DA", "COSTA"},      {"", "RIBEIRO"},
    {"", "MARTINS"},   {"DE", "CARVALHO"}, {"DE", "ALMEIDA"},    {"", "LOPES"},
    {"", "SOARES"},    {"", "FERNANDES"},  {"", "VIEIRA"},       {"", "BARBOSA"},
    {"DA", "ROCHA"},   {"", "DIAS"},       {"DO", "NASCIMENTO"}, {"DE", "ANDRADE"},
    {"", "MOREIRA"},   {"", "NUNES"},      {"", "MARQUES"},      {"", "MACHADO"},
    {"", "MENDES"},    {"DE", "FREITAS"},  {"", "CARDOSO"},      {"", "RAMOS"},
    {"", "GONÇALVES"}, {"", "SANTANA"},    {"", "TEIXEIRA"},     {"DE", "ARAÚJO"},
    {"DE", "AZEVEDO"}, {"", "BATISTA"},    {"", "CAVALCANTI"},   {"DE", "CASTRO"},
    {"", "CORREIA"},   {"", "PINTO"},      {"", "MONTEIRO"},     {"DE", "MOURA"},
    {"DE", "BARROS"},  {"", "FARIAS"},     {"DE", "MIRANDA"},    {"DA", "CUNHA"},
    {"", "BEZERRA"},   {"DOS", "REIS"},    {"", "DANTAS"},       {"", "SAMPAIO"},
    {"", "MAGALHÃES"}, {"", "BRANDÃO"},    {"DA", "CONCEIÇÃO"},  {"DA", "ASSUNÇÃO"},
    {"", "GUIMARÃES"}, {"", "FALCÃO"},     {"", "ROMÃO"},        {"DA", "PAIXÃO"},
    {"", "ARAGÃO"},    {"DE", "BRITO"},    {"DE", "MEDEIROS"},   {"DE", "QUEIRÓS"},
    {"", "SIQUEIRA"},  {"", "TAVARES"},    {"", "XAVIER"},       {"", "PIRES"},
    {"", "CAMPOS"},    {"DA", "FONSECA"},  {"DE", "MORAES"},     {"DO", "AMARAL"},
}};

const QStringList& streetNames() {
    static const QStringList list = words({
        "SETE DE SETEMBRO",
        "QUINZE DE NOVEMBRO",
        "TIRADENTES",
        "DOM PEDRO II",
        "SANTOS DUMONT",
        "GETÚLIO VARGAS",
        "JUSCELINO KUBITSCHEK",
        "DAS FLORES",
        "DAS ACÁCIAS",
        "DOS IPÊS",
        "SÃO JOÃO",
        "SÃO JOSÉ",
        "SÃO PAULO",
        "BRASIL",
        "RIO BRANCO",
        "MARECHAL DEODORO",
        "FLORIANO PEIXOTO",
        "BARÃO DO RIO BRANCO",
        "DUQUE DE CAXIAS",
        "PRINCESA ISABEL",
        "CASTRO ALVES",
        "RUI BARBOSA",
        "JOSÉ BONIFÁCIO",
        "BENJAMIN CONSTANT",
        "PADRE ANCHIETA",
        "DOS BANDEIRANTES",
        "DAS PALMEIRAS",
        "DOS EUCALIPTOS",
        "DAS MANGUEIRAS",
        "PARANÁ",
        "BAHIA",
        "AMAZONAS",
        "MINAS GERAIS",
        "GOIÁS",
        "PERNAMBUCO",
        "CEARÁ",
        "MARANHÃO",
        "TREZE DE MAIO",
        "VINTE E UM DE ABRIL",
        "DOS ANDRADAS",
        "CORONEL JOAQUIM PEREIRA",
        "GENERAL OSÓRIO",
        "VISCONDE DE MAUÁ",
        "MONTEIRO LOBATO",
        "CECÍLIA MEIRELES",
        "CARLOS GOMES",
        "DOS PINHEIROS",
        "DA CONCEIÇÃO",
        "SANTA CATARINA",
        "NOSSA SENHORA APARECIDA",
    });
    return list;
}

const QStringList& districts() {
    static const QStringList list = words({
        "CENTRO",          "JARDIM AMÉRICA",      "VILA NOVA",         "BOA VISTA",
        "SÃO JOSÉ",        "SANTA CRUZ",          "JARDIM EUROPA",     "VILA MARIANA",
        "CIDADE NOVA",     "JARDIM DAS FLORES",   "PARQUE INDUSTRIAL", "SANTO ANTÔNIO",
        "SÃO FRANCISCO",   "BELA VISTA",          "ALTO DA BOA VISTA", "JARDIM PAULISTA",
        "VILA SÃO JOÃO",   "NOVA ESPERANÇA",      "JARDIM PRIMAVERA",  "PLANALTO",
        "VILA RICA",       "JARDIM SOL NASCENTE", "LIBERDADE",         "CONSOLAÇÃO",
        "JARDIM BOTÂNICO", "SANTA TEREZINHA",     "SÃO CRISTÓVÃO",     "BOM JESUS",
        "AEROPORTO",       "JARDIM IPANEMA",      "VILA OPERÁRIA",     "PARQUE DAS NAÇÕES",
        "COHAB",           "CIDADE JARDIM",       "MORUMBI",           "FÁTIMA",
    });
    return list;
}

// Repeating a domain gives it more weight: gmail.com fills three of the ten entries and
// hotmail.com two.
const QStringList& mailDomains() {
    static const QStringList list =
        words({"gmail.com", "gmail.com", "gmail.com", "hotmail.com", "hotmail.com", "yahoo.com.br",
               "outlook.com", "uol.com.br", "bol.com.br", "terra.com.br"});
    return list;
}

// Two fixed lists, one for consultations of a patient losing weight and one for the rest, both
// built on the first call.
const QStringList& notes(bool losingWeight) {
    static const QStringList losing = words({
        "BOA ADESÃO AO PLANO ALIMENTAR. MANTER ORIENTAÇÕES.",
        "REDUZIU O CONSUMO DE REFRIGERANTES E DOCES.",
        "RELATA DIFICULDADE NOS FINS DE SEMANA. REFORÇADA A ORIENTAÇÃO.",
        "INICIOU ATIVIDADE FÍSICA TRÊS VEZES POR SEMANA.",
        "BELISCA ENTRE AS REFEIÇÕES. ORIENTADO FRACIONAMENTO.",
        "FAMÍLIA PARTICIPANDO DAS MUDANÇAS DE HÁBITO.",
        "AUMENTAR CONSUMO DE HORTALIÇAS NO JANTAR.",
        "MENOS TEMPO DE TELA. LANCHE DA ESCOLA AJUSTADO.",
    });
    static const QStringList other = words({
        "APETITE MELHOROU. MANTER PLANO.",
        "SELETIVIDADE ALIMENTAR; INTRODUZIR UMA FRUTA NOVA POR SEMANA.",
        "BOA ACEITAÇÃO DO LANCHE DA TARDE.",
        "ORIENTADA A MÃE SOBRE PORÇÕES ADEQUADAS PARA A IDADE.",
        "AUMENTAR INGESTÃO DE ÁGUA.",
        "REFORÇAR CAFÉ DA MANHÃ ANTES DA ESCOLA.",
        "GANHO DE PESO ADEQUADO NO PERÍODO.",
        "TROCAR SUCO INDUSTRIALIZADO POR FRUTA.",
    });
    return losingWeight ? losing : other;
}

// NFD decomposition splits each accented letter into its base letter and a combining mark, and
// dropping the non-spacing marks leaves the base letter: "JOÃO" becomes "JOAO" and "GONÇALVES"
// becomes "GONCALVES".
QString withoutAccents(const QString& text) {
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

// Each character is a separate draw of 0..9, so a count of 0 returns an empty string.
QString digits(Random& random, int count) {
    QString out;
    for (int i = 0; i < count; ++i) out += QChar(u'0' + random.between(0, 9));
    return out;
}

}  // namespace

// Only the exact text "M" selects male names; any other value, "F" included, selects female names.
// Two surnames are used 60% of the time, otherwise one.
QString personName(Random& random, const QString& sex) {
    QString name = random.pick(sex == QLatin1String("M") ? maleNames() : femaleNames());
    const int count = random.chance(0.6) ? 2 : 1;
    // last starts at -1, which no index equals, so the first surname is never shifted.
    int last = -1;
    for (int i = 0; i < count; ++i) {
        int at = int(random.index(surnames.size()));
        // Two draws of the same surname in a row are avoided by moving to the next entry, wrapping
        // at the end: two draws of 71 give 71 and then 0.
        if (at == last) at = (at + 1) % int(surnames.size());
        last = at;
        const Surname& s = surnames[at];
        name += QLatin1Char(' ');
        // The 40% chance is drawn only for surnames that have a particle, because && stops at an
        // empty one, so the number of draws depends on the surnames picked: "DOS SANTOS" or plain
        // "SANTOS".
        if (*s.particle && random.chance(0.4)) name += QLatin1String(s.particle) + QLatin1Char(' ');
        name += QString::fromUtf8(s.name);
    }
    return name;
}

QString emailFor(Random& random, const QString& name) {
    // The local part starts from the first word of the name and uses its last word as the surname,
    // so middle names and the second word of a compound first name are dropped: "MARIA EDUARDA DOS
    // SANTOS" gives "maria" and "santos".
    const QStringList parts = withoutAccents(name).toLower().split(QLatin1Char(' '));
    QString local = parts.first();
    const QString& surname = parts.last();
    // Four forms, one chosen at random: "maria.santos", "mariasantos27", "maria_santos1990" (year
    // 1970..2015) or, in the default case, the first initial plus the surname and 1..999, as
    // "msantos123".
    switch (random.between(0, 3)) {
        case 0:
            local += QLatin1Char('.') + surname;
            break;
        case 1:
            local += surname + QString::number(random.between(1, 99));
            break;
        case 2:
            local += QLatin1Char('_') + surname + QString::number(random.between(1970, 2015));
            break;
        default:
            local = local.left(1) + surname + QString::number(random.between(1, 999));
            break;
    }
    return local + QLatin1Char('@') + random.pick(mailDomains());
}

QString streetAddress(Random& random) {
    // "RUA" 70% of the time, otherwise "AVENIDA". The house number is 10..999 80% of the time,
    // otherwise 1000..4999.
    QString out = random.chance(0.7) ? QStringLiteral("RUA ") : QStringLiteral("AVENIDA ");
    out += random.pick(streetNames());
    out += QStringLiteral(", ") + QString::number(random.chance(0.8) ? random.between(10, 999)
                                                                     : random.between(1000, 4999));
    // A quarter of the addresses get an apartment made of a floor of 1..20 and a unit of 1..4:
    // floor 3 and unit 2 give "APTO 32".
    if (random.chance(0.25)) {
        const int floor = random.between(1, 20);
        out += QStringLiteral(", APTO ") + QString::number(floor * 10 + random.between(1, 4));
    }
    return out;
}

QString district(Random& random) {
    return random.pick(districts());
}

QString phoneText(Random& random, int areaCode, bool mobile) {
    // Each draw in its own statement: the order of evaluation of arguments is unspecified.
    const QChar first = mobile ? QLatin1Char('9') : QChar(u'0' + random.between(2, 5));
    const QString middle = digits(random, 3);
    const QString end = digits(random, 4);
    // The area code is padded to two digits with '0', so 9 would give "(09)"; the last arg fills
    // %3 and %4 in one call.
    return QStringLiteral("(%1) %2%3-%4")
        .arg(areaCode, 2, 10, QLatin1Char('0'))
        .arg(first)
        .arg(middle, end);
}

// Like phoneText, the prefix and each group of digits are drawn in separate statements. The prefix
// is padded to two digits: 1, the low end of SP's range, gives "01.234-567".
QString cepText(Random& random, int first, int last) {
    const int prefix = random.between(first, last);
    const QString middle = digits(random, 3);
    const QString end = digits(random, 3);
    return QStringLiteral("%1.%2-%3").arg(prefix, 2, 10, QLatin1Char('0')).arg(middle, end);
}

HealthPlan healthPlan(Random& random) {
    static const QStringList insurers =
        words({"UNIMED", "UNIMED", "UNIMED", "AMIL", "AMIL", "BRADESCO SAÚDE", "BRADESCO SAÚDE",
               "SULAMÉRICA", "HAPVIDA", "NOTREDAME", "CASSI", "GEAP"});
    // Private consultations, 45% of draws, cost 150..350 in steps of 10; otherwise an insurer is
    // picked, with UNIMED, AMIL and BRADESCO SAÚDE repeated for weight, at 80..150 in steps of 5.
    if (random.chance(0.45))
        return {QStringLiteral("PARTICULAR"), double(random.between(15, 35) * 10)};
    return {random.pick(insurers), double(random.between(16, 30) * 5)};
}

// The note comes from the losing-weight list or the other list, depending on the flag.
QString progressNote(Random& random, bool losingWeight) {
    return random.pick(notes(losingWeight));
}

}  // namespace generator
