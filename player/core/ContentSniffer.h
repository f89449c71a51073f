#pragma once

#include <QByteArray>

// What a page or scene file holds, decided by its first bytes and never by its name:
// built magazines name every page ".swf" whatever it holds.
enum class ContentKind { Jpeg, Png, Bmp, Gif, Swf, Scene, Unknown };

class ContentSniffer
{
public:
    // How many leading bytes sniff() looks at; fewer are fine for shorter files.
    static constexpr qsizetype kHeadBytes = 32;

    static ContentKind sniff(const QByteArray &head);
    static bool isPicture(ContentKind kind);

    // True for bytes that start like music (MP3 with or without an ID3 tag, WAV, Ogg,
    // FLAC, MP4 audio). A magazine without music carries a small text file in its place.
    static bool looksLikeAudio(const QByteArray &head);
};
