/*
 * Reads a setting from three places in order: an environment variable named after the group and
 * key, the user's quib.ini under the generic config location, then the quib.ini shipped in the
 * program folder. The first non-empty value wins, otherwise the fallback is returned. number
 * parses that same value as an integer.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

QString iniValue(const QString &file, const QString &group, const QString &key)
{
    // An empty name (no config location) or a missing file gives an empty string without opening
    // QSettings.
    if (file.isEmpty() || !QFile::exists(file))
        return {};
    QSettings ini(file, QSettings::IniFormat);
    // QSettings addresses key "key" in section [group] of an ini file as "group/key".
    const QVariant value = ini.value(group + QLatin1Char('/') + key);
    return value.isValid() ? value.toString() : QString();
}

} // namespace

Settings::Settings(const QString &programFolder)
    : m_shippedFile(QDir(programFolder).filePath(QStringLiteral("quib.ini")))
{
}

QString Settings::environmentName(const QString &group, const QString &key)
{
    // Group "update" with key "url" gives "QUIB_UPDATE_URL".
    return QStringLiteral("QUIB_%1_%2").arg(group.toUpper(), key.toUpper());
}

QString Settings::userFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Empty when Qt reports no config location, and iniValue then skips it.
    return config.isEmpty() ? QString() : config + QStringLiteral("/quib/quib.ini");
}

QString Settings::value(const QString &group, const QString &key, const QString &fallback) const
{
    const QByteArray fromEnvironment = qgetenv(environmentName(group, key).toUtf8().constData());
    // An empty variable counts as unset, as does an empty ini value, so an empty value never
    // overrides a later source.
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    for (const QString &file : {userFile(), m_shippedFile}) {
        const QString found = iniValue(file, group, key);
        if (!found.isEmpty())
            return found;
    }
    return fallback;
}

qint64 Settings::number(const QString &group, const QString &key, qint64 fallback) const
{
    bool ok = false;
    // A missing or unparsable value gives the fallback: "12" gives 12, while "12kb" gives the
    // fallback.
    const qint64 parsed = value(group, key).toLongLong(&ok);
    return ok ? parsed : fallback;
}

} // namespace platform
