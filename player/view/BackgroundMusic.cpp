/*
 * Plays a looped music file only while three conditions hold together: the file passed the audio
 * check, the reader has music enabled and play() was asked for. Each of setSource, setEnabled,
 * play and pause only updates its state and then calls apply. apply pauses the player, or creates
 * it on first real use and plays.
 */
#include "player/view/BackgroundMusic.h"

#include "player/core/ContentSniffer.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

BackgroundMusic::BackgroundMusic(QObject *parent)
    : QObject(parent)
{ }

void BackgroundMusic::setSource(const QString &path)
{
    QFile file(path);
    // Only the first kHeadBytes are sniffed. An empty path, a file that won't open or a non-audio
    // start all clear m_path, so isAvailable turns false.
    const bool music = !path.isEmpty() && file.open(QIODevice::ReadOnly)
        && ContentSniffer::looksLikeAudio(file.read(ContentSniffer::kHeadBytes));
    m_path = music ? path : QString();
    // Only an existing player is given the new source; when there is none yet, apply creates it
    // with m_path.
    if (m_player)
        m_player->setSource(music ? QUrl::fromLocalFile(path) : QUrl());
    apply();
}

void BackgroundMusic::setEnabled(bool enabled)
{
    m_enabled = enabled;
    apply();
}

void BackgroundMusic::play()
{
    m_wanted = true;
    apply();
}

void BackgroundMusic::pause()
{
    m_wanted = false;
    apply();
}

void BackgroundMusic::apply()
{
    // Pausing never creates a player, so a view whose music is never played never makes one.
    if (!isPlaying()) {
        if (m_player)
            m_player->pause();
        return;
    }
    if (!m_player) {
        // Output and player are children of this object and are deleted with it.
        m_output = new QAudioOutput(this);
        m_output->setVolume(kVolume);
        m_player = new QMediaPlayer(this);
        m_player->setAudioOutput(m_output);
        m_player->setLoops(QMediaPlayer::Infinite);
        m_player->setSource(QUrl::fromLocalFile(m_path));
    }
    // play() is repeated on every apply while music should sound, including after setSource
    // swapped the file.
    m_player->play();
}
