#pragma once

#include <QSize>
#include <QString>

// Writes a built magazine's folder for measurements: "modal.swf" (the shipped flipbook
// scene), "flash.txt", "bg.jpg", "bg.mp3" (a short WAV tone) and pic/ with the covers and
// innerPages pages of pageSize, each a JPEG with photo-like detail under a ".swf" name.
bool WriteBenchMagazine(const QString &folder, const QString &programFolder, int innerPages, const QSize &pageSize);
