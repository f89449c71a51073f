/*
 * Writes a file under a random sibling name next to its target and renames it over the target on
 * commit, so the target changes in one step. create() picks the name and opens it exclusively,
 * commit() optionally flushes, then closes and renames, and discard(), also run by the destructor,
 * closes and unlinks whatever temporary file remains.
 */
#include "authoring/packaging/PendingFile.h"

#include "platform/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 32;
constexpr const char kSuffixLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string randomSuffix()
{
    static std::mt19937 generator { std::random_device {}() };
    // sizeof counts the terminating NUL, so the last index is sizeof minus 2, leaving the 36
    // letters and digits as choices.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kSuffixLetters - 2);
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix.push_back(kSuffixLetters[pick(generator)]);
    return suffix;
}

} // namespace

PendingFile::~PendingFile()
{
    discard();
}

bool PendingFile::create(const std::string &target, unsigned permissions, platform::Flush flush)
{
    discard();
    m_flush = flush;
    m_targetPath = platform::normalizePath(target);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string candidate = m_targetPath + ".part" + randomSuffix();
        // O_EXCL makes a name collision fail with EEXIST, which is retried with a fresh suffix;
        // any other error ends create() at once.
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              static_cast<mode_t>(permissions));
        if (fd >= 0) {
            m_file.adopt(fd);
            // commit() will wait for the disk: let it start early.
            m_file.setWriteBehind(flush == platform::Flush::ToDisk);
            m_temporaryPath = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool PendingFile::commit()
{
    if (m_temporaryPath.empty())
        return false;
    const bool onDisk = m_flush == platform::Flush::Later || m_file.flushToDisk();
    const bool written = onDisk && m_file.close();
    if (!written || ::rename(m_temporaryPath.c_str(), m_targetPath.c_str()) != 0) {
        discard();
        return false;
    }
    m_temporaryPath.clear();
    return true;
}

void PendingFile::discard()
{
    m_file.close();
    if (!m_temporaryPath.empty())
        ::unlink(m_temporaryPath.c_str());
    m_temporaryPath.clear();
}
