#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

// The eight food exchange groups as the pyramid shows them. The calories here
// are those of the balloon, fixed in the program; the figures of a plan come
// from REFERENCIAS.
struct FoodGroup {
    int code = 0;         // REFERENCIAS.REF_COD__, the image's tag
    QString name;         // "GRUPO BRANCO": REF_DES__ and the balloon's header
    QString imageName;    // imgBranco
    double calories = 0;  // of one portion
    QString examples;     // "Ex.: ARROZ, PÃO, BARRA DE CEREAIS"
    int band = 0;         // band of the pyramid, 1 (the base, widest) to 8 (the apex)
    QColor colour;        // the band's colour
};

constexpr int kPyramidBands = 8;

// The groups in band order, from the base up.
const std::vector<FoodGroup>& foodGroups();
// The group of a code, nullptr for an unknown code.
const FoodGroup* foodGroup(int code);

// The balloon's four lines: "1 PORÇÃO CONTÉM:", the calories line, an empty
// line, the examples line.
QString balloonText(const FoodGroup& group);
// "              75,00  CALORIAS": the number after leading blanks that line it
// up under the header in the balloon's font (14 blanks before a five-character
// number, 12 before a six-character one), then two blanks and "CALORIAS".
QString balloonCaloriesLine(double calories);

// The band (1 = base) of a pyramid drawn in `area`: a trapezoid whose bottom and
// top edges lie on the sides of a pyramid narrowing from the full width at the
// base to a small flat apex.
QPolygonF pyramidBand(const QRectF& area, int band, int bands = kPyramidBands);
