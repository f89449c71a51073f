#pragma once

#include "player/core/ContentsEntry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the flipbook takes from a manifest "flash.txt": "&"-separated key=value pairs
// (book_speed, pages, file1 ... fileP, and an optional contents).
struct BookManifest {
    static constexpr int kDefaultBookSpeed = 13;
    static constexpr int kMinBookSpeed = 1;
    static constexpr int kMaxBookSpeed = 100;
    static constexpr int kMaxPages = 1000;
    static constexpr qsizetype kMaxManifestBytes = 1024 * 1024;

    int bookSpeed = kDefaultBookSpeed;
    // Page file names under the pictures folder, in reading order: the cover first, the
    // back cover last. An empty name marks a page the manifest does not name.
    QStringList pageFiles;
    bool hasContents = false;
    ContentsEntries contents;
    // What was wrong with the text; the rest was read anyway.
    QStringList problems;
};

// Reads manifests. Malformed input yields what can be read: a bad book_speed falls back
// to the default, a page count beyond the named files or above kMaxPages is cut down to
// them, and a file name that is not a plain name (it would leave the pictures folder)
// is dropped.
class BookManifestReader
{
public:
    static BookManifest parse(const QByteArray &bytes);
    // A missing or unreadable file reads as an empty manifest with a problem noted.
    static BookManifest readFile(const QString &path);
};
