#pragma once

#include <QByteArray>
#include <QImage>

// Decodes the stored practice logo by its content: a Windows bitmap ("BM") is read
// from exactly the bytes its size field counts (a trailer after it is ignored);
// anything else is read as any picture format Qt knows. The blank logo and bytes
// that are no picture give a null image.
QImage decodeStoredLogo(const QByteArray& bytes);
