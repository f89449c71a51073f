/*
 * Writes a folder laid out like a built magazine, for the player benchmarks. It holds photo-like
 * JPEGs for the covers, background and pages, a manifest listing them in reading order, a WAV tone
 * under the music name, and the flipbook scene copied from the program folder. photoLike paints a
 * gradient, translucent ellipses and per-pixel grain from a seeded generator, so each seed always
 * gives the same picture. quietTone writes a PCM header by hand before its samples.
 * WriteBenchMagazine keeps going after a failed file and returns false if any step failed.
 */
#include "BenchMagazine.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

#include <cmath>

namespace {

// Smooth areas, edges and fine noise, so the JPEGs weigh and decode like photographs.
QImage photoLike(const QSize &size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    // The seed is spread out. Seed 1 starts the generator at 7932.
    QRandomGenerator random(quint32(seed) * 7919u + 13u);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor::fromHsv(random.bounded(360), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(random.bounded(360), 160, 90));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(40, 220), random.bounded(60, 255), 150));
        painter.drawEllipse(QPointF(random.bounded(size.width()), random.bounded(size.height())),
                            random.bounded(10, size.width() / 4), random.bounded(10, size.height() / 4));
    }
    // The painter must end before the pixels are changed directly through scanLine.
    painter.end();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Grain runs from -14 to 14, and qBound keeps each channel within 0 to 255.
            const int grain = random.bounded(-14, 15);
            const QRgb pixel = line[x];
            line[x] = qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                           qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    return image;
}

// A second of a quiet tone as a WAV file: music the player starts as a magazine's would.
QByteArray quietTone()
{
    constexpr int rate = 22050;
    // One second of 16-bit mono samples is 22,050 × 2 = 44,100 bytes.
    QByteArray samples(rate * 2, '\0');
    for (int i = 0; i < rate; ++i)
        qToLittleEndian<qint16>(qint16(1200 * std::sin(2 * M_PI * 440 * i / rate)), samples.data() + 2 * i);
    QByteArray wave = "RIFF";
    auto word = [&wave](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave.append(char((value >> (8 * i)) & 0xFF));
    };
    // The RIFF size counts everything after this field: 36 header bytes plus 44,100 data bytes
    // make 44,136.
    word(36 + quint32(samples.size()), 4);
    wave += "WAVEfmt ";
    word(16, 4);
    word(1, 2); // PCM
    word(1, 2); // mono
    word(rate, 4);
    // The byte rate is 44,100 per second, with a 2-byte block of 16 bits per sample.
    word(rate * 2, 4);
    word(2, 2);
    word(16, 2);
    wave += "data";
    word(quint32(samples.size()), 4);
    return wave + samples;
}

bool save(const QImage &image, const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "JPG", 85);
}

} // namespace

bool WriteBenchMagazine(const QString &folder, const QString &programFolder, int innerPages, const QSize &pageSize)
{
    QDir root(folder);
    if (!root.mkpath(QStringLiteral("pic")))
        return false;
    // ok comes last in each &&, so every later file is still written after an earlier failure.
    bool ok = save(photoLike(QSize(350, 525), 1), root.filePath(QStringLiteral("pic/fengmian.jpg")));
    ok = save(photoLike(QSize(350, 525), 2), root.filePath(QStringLiteral("pic/fengdi.jpg"))) && ok;
    ok = save(photoLike(QSize(1024, 768), 3), root.filePath(QStringLiteral("bg.jpg"))) && ok;
    // The count includes both covers. With 40 inner pages: pages=42, file1 is the front cover,
    // file2 to file41 are the pages, and file42 is the back cover.
    QByteArray manifest = "&book_speed=13&pages=" + QByteArray::number(innerPages + 2) + "&file1=fengmian.jpg&";
    for (int page = 1; page <= innerPages; ++page) {
        // Page seeds start at 11, so no page repeats a cover or background picture (seeds 1 to 3).
        ok = save(photoLike(pageSize, page + 10), root.filePath(QStringLiteral("pic/%1.swf").arg(page))) && ok;
        manifest += "file" + QByteArray::number(page + 1) + "=" + QByteArray::number(page) + ".swf&";
    }
    manifest += "file" + QByteArray::number(innerPages + 2) + "=fengdi.jpg&contents=Opening:1|||Feature:4&";
    QFile text(root.filePath(QStringLiteral("flash.txt")));
    ok = text.open(QIODevice::WriteOnly) && text.write(manifest) == manifest.size() && ok;
    QFile music(root.filePath(QStringLiteral("bg.mp3")));
    const QByteArray tone = quietTone();
    ok = music.open(QIODevice::WriteOnly) && music.write(tone) == tone.size() && ok;
    // QFile::copy fails when the target already exists, so any older scene is removed first.
    QFile::remove(root.filePath(QStringLiteral("modal.swf")));
    ok = QFile::copy(QDir(programFolder).filePath(QStringLiteral("build/index.swf")),
                     root.filePath(QStringLiteral("modal.swf")))
        && ok;
    return ok;
}
