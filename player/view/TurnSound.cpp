/*
 * Plays a short synthesised rustle through an audio sink that is created on the first play while
 * the sound is enabled. If there is no output device or it rejects 22050 Hz mono 16-bit audio,
 * play() returns without creating anything, so the next call tries again. The sample bytes come
 * from samples() and are kept in m_samples, and each play rewinds the buffer and restarts the
 * sink.
 */
#include "player/view/TurnSound.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtEndian>

#include <cmath>
#include <random>

TurnSound::TurnSound(QObject *parent)
    : QObject(parent)
{ }

QByteArray TurnSound::samples()
{
    // 22050 × 320 / 1000 = 7056 samples, at two bytes each, which is 14112 bytes.
    const int count = kSampleRate * kLengthMs / 1000;
    QByteArray bytes(count * 2, '\0');
    // The fixed seed makes samples() return identical bytes on every call.
    std::minstd_rand noise(7); // the same rustle every time
    std::uniform_real_distribution<double> spread(-1.0, 1.0);
    double low = 0;
    double previous = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        // A quick swell and a long fade, with a little flutter as the page moves.
        const double envelope = std::pow(std::sin(M_PI * std::pow(t, 0.45)), 2.2) * (0.75 + 0.25 * std::sin(t * 40));
        const double white = spread(noise);
        // A one-pole low-pass filter smooths the white noise. Subtracting 0.6 of the previous
        // smoothed value then damps the slowest changes.
        low += 0.18 * (white - low); // take the hiss off
        const double band = low - previous * 0.6; // and the rumble
        previous = low;
        const double value = std::clamp(band * envelope * 0.55, -1.0, 1.0);
        // Scales the value into the signed 16-bit range and stores it little-endian.
        qToLittleEndian<qint16>(qint16(value * 32767), bytes.data() + 2 * i);
    }
    return bytes;
}

void TurnSound::play()
{
    if (!m_enabled)
        return;
    if (!m_sink) {
        QAudioFormat format;
        format.setSampleRate(kSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(format))
            return;
        m_samples = samples();
        m_buffer = new QBuffer(&m_samples, this);
        m_sink = new QAudioSink(device, format, this);
    }
    // Stopping the sink and reopening the buffer rewinds it to byte 0, so a play during a rustle
    // starts over.
    m_sink->stop();
    m_buffer->close();
    m_buffer->open(QIODevice::ReadOnly);
    m_sink->start(m_buffer);
}
