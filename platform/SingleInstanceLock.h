#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace platform {

// A lock that only one process of this user holds at a time, kept in the user's runtime
// folder. A lock left behind by a process that died is taken over.
class SingleInstanceLock
{
public:
    explicit SingleInstanceLock(const QString &fileName);
    ~SingleInstanceLock();

    // True when this process now holds the lock; never waits.
    bool tryAcquire();
    QString filePath() const { return m_path; }

    static QString runtimeFolder();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
