#pragma once

#include <QByteArray>

namespace db {

// The value CRE_LOG__ holds when the practice has no logo: a 58-byte bitmap of one
// white pixel ("BM", size 58, reserved 0, pixel data at 54, a 40-byte header for
// 1 x 1 pixel, 24 bits, 4 bytes of pixels at 11811 pixels per metre, i.e. 300 dpi)
// followed by a 36-byte trailer ("IEVA", its length 36, 1.0, 1, 0 and a zlib stream
// of four zero bytes) that the logo view of the original data appended. Every
// stored logo carries the same trailer after its bitmap.
inline QByteArray blankLogo() {
    static const char bytes[] =
        "\x42\x4D\x3A\x00\x00\x00"
        "\x00\x00\x00\x00"
        "\x36\x00\x00\x00"
        "\x28\x00\x00\x00"
        "\x01\x00\x00\x00"
        "\x01\x00\x00\x00"
        "\x01\x00"
        "\x18\x00"
        "\x00\x00\x00\x00"
        "\x04\x00\x00\x00"
        "\x23\x2E\x00\x00"
        "\x23\x2E\x00\x00"
        "\x00\x00\x00\x00"
        "\x00\x00\x00\x01"
        "\xFF\xFF\xFF\x00"
        "\x49\x45\x56\x41"
        "\x24\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\xF0\x3F"
        "\x01\x00\x00\x00"
        "\x00\x00\x00\x00"
        "\x78\x9C\x63\x60\x60\x60\x00\x00\x00\x04\x00\x01";
    return QByteArray(bytes, sizeof bytes - 1);
}

}  // namespace db
