/*
 * Builds an in-memory icon file with one 32-bit image. The fields are appended in file order, all
 * little-endian through put16 and put32: a 6-byte header, one 16-byte directory entry, a 40-byte
 * info header, the pixel rows from the bottom up, and a zeroed mask.
 */
#include "IconWriter.h"

#include <QtEndian>

namespace {

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The 6-byte header plus one 16-byte directory entry, so the image data starts at offset 22.
constexpr int kDirectorySize = 6 + 16;
constexpr int kInfoHeaderSize = 40;

} // namespace

QByteArray WriteSingleImageIcon(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const int pixelBytes = width * height * 4;
    // The mask has 1 bit per pixel and each row is padded to 4 bytes: width 32 gives 4 bytes per
    // row, and width 33 gives 8.
    const int maskRowBytes = ((width + 31) / 32) * 4;
    const int maskBytes = maskRowBytes * height;
    const int imageBytes = kInfoHeaderSize + pixelBytes + maskBytes;

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // type: icon
    put16(out, 1); // one image
    // Any dimension of 256 or more is written as 0 in its one-byte directory field.
    out.append(char(width < 256 ? width : 0));
    out.append(char(height < 256 ? height : 0));
    out.append(char(0)); // no palette
    out.append(char(0)); // reserved
    put16(out, 1);       // planes
    put16(out, 32);      // bits per pixel
    put32(out, quint32(imageBytes));
    put32(out, quint32(kDirectorySize));

    put32(out, kInfoHeaderSize);
    put32(out, quint32(width));
    // The height is doubled because it counts the pixel rows plus the mask rows: 32 becomes 64.
    put32(out, quint32(height * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // uncompressed
    put32(out, quint32(pixelBytes + maskBytes));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);

    // Rows go out last scanline first, because the bitmap is stored bottom-up.
    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            put32(out, row[x]); // ARGB32 is B, G, R, A in little-endian memory
    }
    // The mask stays all zero; each pixel's alpha byte is written unchanged above.
    out.append(QByteArray(maskBytes, '\0'));
    return out;
}
