#pragma once

#include <QByteArray>
#include <QImage>

// An icon file with one 32-bit image: the directory, a BITMAPINFOHEADER (height doubled
// for the AND mask), the bottom-up BGRA pixels and an all-zero AND mask.
// A 32 x 32 image gives 6 + 16 + 40 + 4096 + 128 = 4286 bytes.
QByteArray WriteSingleImageIcon(const QImage &image);
