#pragma once

#include <QString>

// A code received as text: the whole number it holds, 0 when it holds none.
qint64 codeFromText(const QString& text);
