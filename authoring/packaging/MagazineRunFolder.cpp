#include "authoring/packaging/MagazineRunFolder.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCreateAttempts = 8;
constexpr std::size_t kRandomLetters = 6;

// Not close-on-exec: the player inherits the descriptor and with it the lock.
int openFolder(const std::string &path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
}

bool lockExclusively(int fd, bool wait)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// A folder that a sweep removed between its making and its locking has no links left.
bool stillThere(int fd)
{
    struct stat st {
    };
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// The names mkdtemp makes from the prefix: exactly six letters or digits after it. Other
// names that merely begin with the prefix are not ours to remove.
bool isRunFolderName(const std::string &name, const std::string &prefix)
{
    if (name.size() != prefix.size() + kRandomLetters || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool isOwnFolder(const std::string &path)
{
    struct stat st {
    };
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

} // namespace

std::optional<MagazineRunFolder> MagazineRunFolder::create(const std::string &namePrefix)
{
    using platform::PrivateTempFolder;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        auto folder = PrivateTempFolder::create(namePrefix, PrivateTempFolder::Use::RunsPrograms);
        if (!folder)
            return std::nullopt;
        const int lock = openFolder(folder->path());
        if (lock < 0)
            return std::nullopt;
        // A sweep holding the lock finishes first; then the folder is either ours or gone.
        if (lockExclusively(lock, true) && stillThere(lock))
            return MagazineRunFolder(std::move(*folder), lock);
        ::close(lock);
        folder->release(); // its name is no longer ours to remove
    }
    return std::nullopt;
}

int MagazineRunFolder::sweepStale(const std::string &baseFolder, const std::string &namePrefix)
{
    int removed = 0;
    for (const std::string &name : platform::folderEntries(baseFolder)) {
        if (!isRunFolderName(name, namePrefix))
            continue;
        const std::string path = platform::joinPath(baseFolder, name);
        if (!isOwnFolder(path))
            continue;
        const int fd = openFolder(path);
        if (fd < 0)
            continue;
        if (lockExclusively(fd, false)) {
            // Held while removing, so a run that is just making this folder waits and sees it gone.
            removed += platform::removeTree(path) ? 1 : 0;
        }
        ::close(fd);
    }
    return removed;
}

MagazineRunFolder::MagazineRunFolder(platform::PrivateTempFolder folder, int lock)
    : m_folder(std::move(folder))
    , m_lock(lock)
{ }

MagazineRunFolder::MagazineRunFolder(MagazineRunFolder &&other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_lock(other.m_lock)
{
    other.m_lock = -1;
}

MagazineRunFolder::~MagazineRunFolder()
{
    {
        // The folder goes first, while the lock still keeps sweeps away.
        const platform::PrivateTempFolder removed(std::move(m_folder));
    }
    if (m_lock >= 0)
        ::close(m_lock);
}
