/*
 * Supplies the patient profile's pick lists, each built once as a function-local static and
 * returned by const reference. The city list is read from a resource file. The state, colour and
 * sex lists are fixed in code.
 */
#include "profilelists.h"

#include <QFile>

namespace patients {
namespace {

// The list starts with one empty entry, which gives a blank choice. If the resource cannot be
// opened, that single empty entry is all that is returned.
QStringList readCityList() {
    QStringList names{QString()};
    QFile file(QStringLiteral(":/patients/cidades.txt"));
    if (!file.open(QIODevice::ReadOnly)) return names;
    const QByteArray data = file.readAll();
    // Reserves room for about the number of names the header gives for the file.
    names.reserve(9200);
    qsizetype start = 0;
    while (start < data.size()) {
        // Splits the data on '\n', and a last line without a newline runs to the end of the data.
        // Empty lines, where end equals start, are skipped. Example: "A\n\nB\n" gives "A" and "B".
        qsizetype end = data.indexOf('\n', start);
        if (end < 0) end = data.size();
        // Each byte is decoded as Latin-1, one character per byte.
        if (end > start) names.append(QString::fromLatin1(data.constData() + start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace

const QStringList& cityList() {
    static const QStringList list = readCityList();
    return list;
}

const QStringList& stateList() {
    // "EX" is sorted among the real codes, and the empty entry comes last to offer a blank state.
    static const QStringList list{QStringLiteral("AC"),
                                  QStringLiteral("AL"),
                                  QStringLiteral("AM"),
                                  QStringLiteral("AP"),
                                  QStringLiteral("BA"),
                                  QStringLiteral("CE"),
                                  QStringLiteral("DF"),
                                  QStringLiteral("ES"),
                                  QStringLiteral("EX"),
                                  QStringLiteral("GO"),
                                  QStringLiteral("MA"),
                                  QStringLiteral("MG"),
                                  QStringLiteral("MS"),
                                  QStringLiteral("MT"),
                                  QStringLiteral("PA"),
                                  QStringLiteral("PB"),
                                  QStringLiteral("PE"),
                                  QStringLiteral("PI"),
                                  QStringLiteral("PR"),
                                  QStringLiteral("RJ"),
                                  QStringLiteral("RN"),
                                  QStringLiteral("RO"),
                                  QStringLiteral("RR"),
                                  QStringLiteral("RS"),
                                  QStringLiteral("SC"),
                                  QStringLiteral("SE"),
                                  QStringLiteral("SP"),
                                  QStringLiteral("TO"),
                                  QString()};
    return list;
}

const QStringList& colourList() {
    // "BRANCO" is also the colour that insertProvisionalPatient writes into a new row.
    static const QStringList list{QStringLiteral("BRANCO"), QStringLiteral("NEGRO")};
    return list;
}

const QStringList& sexList() {
    // "M" is also the sex that insertProvisionalPatient writes into a new row.
    static const QStringList list{QStringLiteral("M"), QStringLiteral("F")};
    return list;
}

}  // namespace patients
