#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

// The magazine's music ("bg.mp3"), looped. A magazine without music carries a small filler
// file under that name: only a file that starts like music counts. The player is made
// the first time music is played, so views that never play pay nothing.
class BackgroundMusic : public QObject
{
    Q_OBJECT
public:
    static constexpr float kVolume = 0.6f;

    explicit BackgroundMusic(QObject *parent = nullptr);

    void setSource(const QString &path);
    bool isAvailable() const { return !m_path.isEmpty(); }

    // The reader's choice; music plays only while it is on and play() was asked for.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    void play();
    void pause();
    // Music is asked for and switched on (whether or not there is music to play).
    bool isWanted() const { return m_wanted && m_enabled; }
    bool isPlaying() const { return isWanted() && isAvailable(); }

private:
    void apply();

    QString m_path;
    bool m_enabled = true;
    bool m_wanted = false;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};
