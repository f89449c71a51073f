#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The program's settings, looked up in three places; a later place wins:
//   1. "quib.ini" beside the executable (the shipped defaults),
//   2. "quib/quib.ini" in the user's configuration folder ($XDG_CONFIG_HOME or ~/.config),
//   3. the environment variable QUIB_<GROUP>_<KEY> in capitals (QUIB_UPDATE_URL for update/url).
// Secrets (the upload password) are only ever set in places 2 and 3.
class Settings
{
public:
    explicit Settings(const QString &programFolder);

    // The value of group/key, or fallback when no place sets it.
    QString value(const QString &group, const QString &key, const QString &fallback = {}) const;
    qint64 number(const QString &group, const QString &key, qint64 fallback) const;

    static QString environmentName(const QString &group, const QString &key);
    QString shippedFile() const { return m_shippedFile; }
    static QString userFile();

private:
    QString m_shippedFile;
};

} // namespace platform
