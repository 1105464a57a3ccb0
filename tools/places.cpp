/*
 * Answers questions about places for made-up patients: the municipality list from a compiled-in
 * resource, and the area codes and postal-code prefix ranges of each state from a fixed table.
 * Each list is a function-local static built on its first call and returned by reference
 * afterwards. State lookups scan the table for an exact code and fall back to an empty list or the
 * full range when the code is unknown. If the resource cannot be opened, the first call to
 * municipalities() throws std::runtime_error.
 */
#include "tools/places.h"

#include <QFile>
#include <QHash>
#include <stdexcept>

namespace generator {
namespace {

struct StateData {
    const char* code;
    std::vector<int> areaCodes;
    int firstPostal;
    int lastPostal;
};

const std::vector<StateData>& states() {
    static const std::vector<StateData> list{
        {"AC", {68}, 69, 69},
        {"AL", {82}, 57, 57},
        {"AM", {92, 97}, 69, 69},
        {"AP", {96}, 68, 68},
        {"BA", {71, 73, 74, 75, 77}, 40, 48},
        {"CE", {85, 88}, 60, 63},
        {"DF", {61}, 70, 72},
        {"ES", {27, 28}, 29, 29},
        {"GO", {62, 64}, 72, 76},
        {"MA", {98, 99}, 65, 65},
        {"MG", {31, 32, 33, 34, 35, 37, 38}, 30, 39},
        {"MS", {67}, 79, 79},
        {"MT", {65, 66}, 78, 78},
        {"PA", {91, 93, 94}, 66, 68},
        {"PB", {83}, 58, 58},
        {"PE", {81, 87}, 50, 56},
        {"PI", {86, 89}, 64, 64},
        {"PR", {41, 42, 43, 44, 45, 46}, 80, 87},
        {"RJ", {21, 22, 24}, 20, 28},
        {"RN", {84}, 59, 59},
        {"RO", {69}, 76, 76},
        {"RR", {95}, 69, 69},
        {"RS", {51, 53, 54, 55}, 90, 99},
        {"SC", {47, 48, 49}, 88, 89},
        {"SE", {79}, 49, 49},
        {"SP", {11, 12, 13, 14, 15, 16, 17, 18, 19}, 1, 19},
        {"TO", {63}, 77, 77},
    };
    return list;
}

const StateData* findState(const QString& code) {
    for (const StateData& s : states())
        if (code == QLatin1String(s.code)) return &s;
    return nullptr;
}

// Each line is "name;state", split at the last semicolon. Lines with no semicolon, or with it in
// first position and so an empty name, are skipped.
std::vector<Municipality> load() {
    QFile file(QStringLiteral(":/tools/municipios.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("lista interna de municípios ausente");
    std::vector<Municipality> out;
    out.reserve(5600);
    while (!file.atEnd()) {
        // trimmed() drops the line ending and any surrounding spaces before the split.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype split = line.lastIndexOf(QLatin1Char(';'));
        if (split <= 0) continue;
        out.push_back({line.left(split), line.mid(split + 1)});
    }
    return out;
}

}  // namespace

const std::vector<Municipality>& municipalities() {
    static const std::vector<Municipality> list = load();
    return list;
}

const std::vector<QString>& stateCodes() {
    static const std::vector<QString> codes = [] {
        std::vector<QString> out;
        for (const StateData& s : states()) out.push_back(QLatin1String(s.code));
        return out;
    }();
    return codes;
}

// An unknown state gets a static empty vector, so the returned reference is still valid.
const std::vector<int>& areaCodes(const QString& state) {
    static const std::vector<int> none;
    const StateData* s = findState(state);
    return s ? s->areaCodes : none;
}

// An unknown state gets {0, 99}, which lets cepText draw any two-digit prefix.
std::pair<int, int> postalPrefixes(const QString& state) {
    const StateData* s = findState(state);
    return s ? std::pair{s->firstPostal, s->lastPostal} : std::pair{0, 99};
}

}  // namespace generator
