#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString SingleInstanceLock::runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

SingleInstanceLock::SingleInstanceLock(const QString &fileName)
    : m_path(QDir(runtimeFolder()).filePath(fileName))
    , m_lock(std::make_unique<QLockFile>(m_path))
{
    // Only a lock whose holder process has ended counts as stale; a live holder keeps it
    // however long it runs.
    m_lock->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryAcquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

} // namespace platform
