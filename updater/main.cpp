#include "platform/ExecutablePath.h"
#include "platform/SingleInstanceLock.h"
#include "updater/MessageBoxDialogs.h"
#include "updater/UpdateCheck.h"
#include "updater/UpdateLog.h"
#include "updater/UpdateSettings.h"

// quibUpdate takes no arguments and always ends with status 0; nobody waits for it.
int main(int argc, char *argv[])
{
    platform::SingleInstanceLock lock(QStringLiteral("vornUpdate.lock"));
    if (!lock.tryAcquire())
        return 0;
    const auto programFolder = platform::executableFolder();
    if (!programFolder)
        return 0;

    UpdateSettings settings = UpdateSettings::load(*programFolder);
    UpdateLog log(settings.logPath);
    MessageBoxDialogs dialogs(argc, argv);
    UpdateCheck(std::move(settings), log, dialogs).run();
    return 0;
}
