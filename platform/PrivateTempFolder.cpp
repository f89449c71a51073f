/*
 * Creates a private folder with mkdtemp under a base folder chosen from the environment, and
 * removes it with everything in it when the owning object is destroyed. For folders that will run
 * programs, the base must not be mounted noexec, so other candidate places are tried. Moves hand
 * over the path and clear it in the source object, so only one object ever removes a given folder.
 */
#include "platform/PrivateTempFolder.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <cstdlib>
#include <sys/statvfs.h>
#include <vector>

namespace platform {

namespace {

std::string environmentFolder(const char *name)
{
    const char *value = std::getenv(name);
    // The variable must be set, non-empty and name an existing folder; otherwise the result is
    // empty and the caller falls back.
    return value && *value && isDirectory(value) ? normalizePath(value) : std::string();
}

bool allowsPrograms(const std::string &folder)
{
    struct statvfs info {};
    // A failed statvfs counts as not allowing programs.
    return ::statvfs(folder.c_str(), &info) == 0 && (info.f_flag & ST_NOEXEC) == 0;
}

std::string userCacheFolder()
{
    std::string cache = environmentFolder("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = environmentFolder("HOME");
        if (home.empty())
            return {};
        cache = joinPath(home, ".cache");
    }
    // The result of makeFolders is ignored; a cache folder that could not be made fails the later
    // statvfs check.
    makeFolders(cache);
    return cache;
}

} // namespace

std::string PrivateTempFolder::baseFolder(Use use)
{
    std::string base = environmentFolder("TMPDIR");
    if (base.empty())
        base = "/tmp";
    // DataOnly folders never look at the noexec flag.
    if (use == Use::DataOnly || allowsPrograms(base))
        return base;
    for (const std::string &candidate : {environmentFolder("XDG_RUNTIME_DIR"), userCacheFolder()}) {
        if (!candidate.empty() && allowsPrograms(candidate))
            return candidate;
    }
    // When no candidate allows programs, the base is returned anyway.
    return base;
}

std::optional<PrivateTempFolder> PrivateTempFolder::create(const std::string &namePrefix, Use use)
{
    std::string pattern = joinPath(baseFolder(use), namePrefix + "XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (!::mkdtemp(buffer.data()))
        return std::nullopt;
    return PrivateTempFolder(buffer.data());
}

PrivateTempFolder::PrivateTempFolder(PrivateTempFolder &&other) noexcept : m_path(std::move(other.m_path))
{
    // Clearing the path keeps the moved-from object's destructor from removing the folder.
    other.m_path.clear();
}

PrivateTempFolder &PrivateTempFolder::operator=(PrivateTempFolder &&other) noexcept
{
    if (this != &other) {
        // The folder this object held is removed before it takes over the other's.
        if (!m_path.empty())
            removeTree(m_path);
        m_path = std::move(other.m_path);
        other.m_path.clear();
    }
    return *this;
}

PrivateTempFolder::~PrivateTempFolder()
{
    if (!m_path.empty())
        removeTree(m_path);
}

} // namespace platform
