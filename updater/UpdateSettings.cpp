#include "updater/UpdateSettings.h"

#include "platform/Paths.h"
#include "platform/Settings.h"

namespace {

const QString kGroup = QStringLiteral("update");

// A relative path in the settings names a file of the program folder.
std::string inProgramFolder(const std::string &programFolder, const QString &path)
{
    if (path.isEmpty())
        return {};
    const std::string value = path.toStdString();
    return value.front() == '/' ? value : platform::joinPath(programFolder, value);
}

} // namespace

UpdateSettings UpdateSettings::load(const std::string &programFolder)
{
    const platform::Settings settings(QString::fromStdString(programFolder));
    UpdateSettings loaded;
    loaded.programFolder = programFolder;
    loaded.localRecordPath = platform::joinPath(programFolder, "quibupdate.inf");
    loaded.downloadTarget = platform::joinPath(programFolder, "update/quibnew.exe");
    loaded.recordUrl = settings.value(kGroup, QStringLiteral("url")).trimmed().toStdString();
    loaded.publisherKeyPath = inProgramFolder(programFolder, settings.value(kGroup, QStringLiteral("publisherKey")));

    const qint64 delay = settings.number(kGroup, QStringLiteral("retryDelayMs"), kDefaultRetryDelayMs);
    loaded.retryDelayMs = delay < 0 ? kDefaultRetryDelayMs : delay;
    const qint64 maxBytes = settings.number(kGroup, QStringLiteral("maxBytes"), kDefaultMaxDownloadBytes);
    loaded.maxDownloadBytes = maxBytes < 1 ? kDefaultMaxDownloadBytes : maxBytes;

    const QString log = settings.value(kGroup, QStringLiteral("log"));
    loaded.logPath = log.isEmpty() ? platform::joinPath(programFolder, "update/updatelog.txt")
                                   : inProgramFolder(programFolder, log);
    return loaded;
}
