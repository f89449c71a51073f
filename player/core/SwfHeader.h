#pragma once

#include <QByteArray>
#include <QString>

// The facts a Flash movie states in its header: the signature's compression letter, the
// format version and the declared length, and the frame size, rate and count (read after
// inflating zlib movies and decoding LZMA ones as far as they reach).
struct SwfHeader {
    char compression = 'F'; // 'F' none, 'C' zlib, 'Z' LZMA
    int version = 0;
    quint32 declaredLength = 0;
    bool hasFrameFacts = false;
    double width = 0; // pixels (the header stores twips, 1/20 pixel)
    double height = 0;
    double frameRate = 0; // frames per second
    int frameCount = 0;
};

struct SwfHeaderResult {
    bool ok = false;
    SwfHeader header;
    QString error;
};

class SwfHeaderReader
{
public:
    // Enough of a movie's start for every header: compressed input inflates to far more
    // than the at most 21 bytes of frame facts.
    static constexpr qsizetype kReadBytes = 4096;

    static SwfHeaderResult read(const QByteArray &head);
};
