#pragma once

#include <QStringList>

// The fixed pick lists of the patient profile. Nothing loads them from the
// database.
namespace patients {

// The city list: one empty entry, then the 9,170 names of cidades.txt (IBGE
// municipalities and districts, upper case without accents, byte order). Read
// from the program's resources on first use and kept for the whole run, so that
// every patient window after the first gets it at no cost.
const QStringList& cityList();

// The 27 federative units and "EX", alphabetical, then one empty entry.
const QStringList& stateList();

// Skin colour and sex.
const QStringList& colourList();
const QStringList& sexList();

}  // namespace patients
