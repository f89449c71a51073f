#pragma once

#include <QByteArray>
#include <QObject>

class QAudioSink;
class QBuffer;

// The soft rustle of a turning page: a short burst of shaped noise made in memory, so no
// sound file ships. Off until the reader switches it on.
class TurnSound : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSampleRate = 22050;
    static constexpr int kLengthMs = 320;

    explicit TurnSound(QObject *parent = nullptr);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void play();

    // 16-bit mono samples of the rustle.
    static QByteArray samples();

private:
    bool m_enabled = false;
    QByteArray m_samples;
    QBuffer *m_buffer = nullptr;
    QAudioSink *m_sink = nullptr;
};
