#pragma once

#include <QImage>
#include <QString>

// Plain default pictures: a coloured field with a caption. The skin issue replaces them
// with their designed look.
QImage PlaceholderPicture(int width, int height, const QColor &top, const QColor &bottom, const QString &caption);
QImage DefaultIconImage();
