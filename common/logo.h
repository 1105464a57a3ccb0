#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The practice's logo as CONFIG_RELATORIOS.CRE_LOG__ keeps it: a Windows bitmap
// followed by a 36-byte trailer (db::blankLogo() when there is no logo).

// The picture of a stored logo: bytes starting "BM" are read as a bitmap of the
// length its file-size field gives, anything else as any picture format Qt knows.
// The blank logo, empty bytes and unreadable bytes give a null image.
QImage decodeStoredLogo(const QByteArray& stored);

// The stored form of `picture`: laid on white (a bitmap keeps no transparency),
// scaled down to at most kLogoMaxSide pixels on its longer side, written as a
// 24-bit bitmap followed by the blank logo's trailer. A null picture gives the
// blank logo.
QByteArray encodeLogo(const QImage& picture);
constexpr int kLogoMaxSide = 1000;

// The picture in the file at `path`, recognised by its content rather than its
// name; a null image when the file is not a picture Qt can read.
QImage readPictureFile(const QString& path);

// The file-dialog filter of the picture formats Qt can read here.
QString pictureFileFilter();
