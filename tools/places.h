#pragma once

#include <QString>
#include <utility>
#include <vector>

// Where patients live: municipalities with their state, and the telephone area
// codes and postal-code ranges of each state.
namespace generator {

struct Municipality {
    QString name;   // upper case, without diacritics, as in the shared city list
    QString state;  // UF
};

// The 5,570 municipalities compiled into the program (data/municipios.txt).
const std::vector<Municipality>& municipalities();

// The 27 federative units, in alphabetical order.
const std::vector<QString>& stateCodes();

// The telephone area codes (DDD) of a state; empty for an unknown code.
const std::vector<int>& areaCodes(const QString& state);

// The first two digits the postal codes (CEP) of a state start with, lowest and
// highest; {0, 99} for an unknown code.
std::pair<int, int> postalPrefixes(const QString& state);

}  // namespace generator
