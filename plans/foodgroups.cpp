/*
 * Holds the fixed table of the eight food groups, the lookup of a group by code, the balloon text
 * built from a group, and the geometry of one pyramid band.
 */
#include "foodgroups.h"

#include <QLatin1Char>

#include "common/ptbr.h"

const std::vector<FoodGroup>& foodGroups() {
    // Listed in band order, so position i holds band i+1. The codes do not follow band order, so
    // foodGroup searches by code.
    static const std::vector<FoodGroup> list = {
        {19, "GRUPO BRANCO", "imgBranco", 75, "Ex.: ARROZ, PÃO, BARRA DE CEREAIS", 1,
         QColor(246, 244, 236)},
        {25, "GRUPO VERDE", "imgVerde", 38, "Ex.: TOMATE, ALFACE, REPOLHO", 2, QColor(76, 165, 80)},
        {22, "GRUPO LARANJA", "imgLaranja", 35, "Ex.: LARANJA, UVA, MAÇA", 3, QColor(245, 140, 30)},
        {21, "GRUPO AMARELO", "imgAmarelo", 120, "Ex.: IOGURTE, QUEIJO, LEITE", 4,
         QColor(250, 215, 50)},
        {24, "GRUPO VERMELHO", "imgVermelho", 65, "Ex.: BIFE, OVO, MERLUZA", 5,
         QColor(215, 45, 40)},
        {26, "GRUPO MARROM", "imgMarrom", 20, "Ex.: ERVILHA, FEIJÃO, SOJA", 6, QColor(135, 85, 45)},
        {20, "GRUPO CINZA", "imgCinza", 37, "Ex.: AZEITE, MANTEIGA, MAIONESE", 7,
         QColor(150, 150, 150)},
        {23, "GRUPO AZUL", "imgAzul", 55, "Ex.: BOMBOM, REFRIGERANTE, CERVEJA", 8,
         QColor(40, 95, 200)},
    };
    return list;
}

const FoodGroup* foodGroup(int code) {
    for (const FoodGroup& g : foodGroups())
        if (g.code == code) return &g;
    return nullptr;
}

QString balloonCaloriesLine(double calories) {
    const QString number = ptbr::formatFloat(QStringLiteral("0.00"), calories);
    // A digit is about as wide as two blanks: each character more takes two
    // blanks away.
    const int blanks = qMax(0, 24 - 2 * int(number.size()));
    return QString(blanks, QLatin1Char(' ')) + number + QStringLiteral("  CALORIAS");
}

QString balloonText(const FoodGroup& group) {
    return QStringLiteral("1 PORÇÃO CONTÉM:\n") + balloonCaloriesLine(group.calories) +
           QStringLiteral("\n\n") + group.examples;
}

// Bands are stacked upward from area.bottom(), each area.height()/bands tall, and a band's top
// edge is the next band's bottom edge, so there are no gaps. Example: with a width of 800 and 8
// bands, the base half-width is 400, band 1's top half-width is 400 × (1 − 0.86/8) = 357, and the
// apex is 112 wide.
QPolygonF pyramidBand(const QRectF& area, int band, int bands) {
    constexpr double apexShare = 0.14;  // width of the flat apex, as a share of the base
    const double h = area.height() / bands;
    const auto halfWidthAt = [&](double fromBase) {  // fromBase: 0 at the base, 1 at the apex
        return area.width() / 2 * (1 - (1 - apexShare) * fromBase);
    };
    const double bottom = area.bottom() - (band - 1) * h;
    const double top = bottom - h;
    const double wb = halfWidthAt(double(band - 1) / bands);
    const double wt = halfWidthAt(double(band) / bands);
    const double cx = area.center().x();
    return QPolygonF({QPointF(cx - wb, bottom), QPointF(cx + wb, bottom), QPointF(cx + wt, top),
                      QPointF(cx - wt, top)});
}
