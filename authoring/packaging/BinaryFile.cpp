/*
 * Wraps one POSIX file descriptor for positioned reads and writes and for appending at the
 * descriptor's own file position. readAt and writeAt use pread and pwrite, so they leave that
 * position alone. write() and copyFrom() advance it and report each appended byte to appended(),
 * which, with write-behind on, starts kernel writeback in 8 MiB steps. Each failing system call
 * stores its strerror text in m_errorText, which is mutable so const readers can record errors
 * too. The descriptor is owned: moving hands it over and leaves the source at -1, and open, adopt
 * and destruction close any descriptor already held.
 */
#include "authoring/packaging/BinaryFile.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Size of the user-space buffer that copyFrom falls back to when the kernel copy stops short: 1
// MiB.
constexpr std::size_t kCopyChunk = 1 << 20;
// Largest request handed to one copy_file_range call when write-behind is off: 1 GiB.
constexpr std::int64_t kLargestSingleCopy = std::int64_t(1) << 30;
// With write-behind on, this caps one write() or copy_file_range call and is the backlog that
// triggers writeback in appended(): 8 MiB.
constexpr std::int64_t kWriteBehindStep = std::int64_t(8) << 20;

} // namespace

BinaryFile::BinaryFile(BinaryFile &&other) noexcept
    : m_fd(other.m_fd)
    , m_writeBehind(other.m_writeBehind)
    , m_appended(other.m_appended)
    , m_handedToDisk(other.m_handedToDisk)
    , m_errorText(std::move(other.m_errorText))
{
    // Only the descriptor is reset in the source, so its destructor cannot close the file now
    // owned here.
    other.m_fd = -1;
}

BinaryFile &BinaryFile::operator=(BinaryFile &&other) noexcept
{
    if (this != &other) {
        // Closes the descriptor held so far before taking over the other one; any close error is
        // dropped.
        close();
        m_fd = other.m_fd;
        m_writeBehind = other.m_writeBehind;
        m_appended = other.m_appended;
        m_handedToDisk = other.m_handedToDisk;
        m_errorText = std::move(other.m_errorText);
        other.m_fd = -1;
    }
    return *this;
}

BinaryFile::~BinaryFile()
{
    close();
}

bool BinaryFile::open(const std::string &path, Access access)
{
    close();
    // O_CLOEXEC keeps the descriptor out of programs started through exec.
    const int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    m_fd = ::open(platform::normalizePath(path).c_str(), flags);
    if (m_fd < 0) {
        rememberError();
        return false;
    }
    struct stat st {
    };
    // fstat looks at the opened descriptor, so a symbolic link has already been resolved;
    // directories, devices and pipes are refused and closed again.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_errorText = "not a regular file";
        close();
        return false;
    }
    return true;
}

void BinaryFile::adopt(int descriptor)
{
    close();
    m_fd = descriptor;
    // sync_file_range treats these counters as file offsets, so they count bytes appended from
    // offset 0.
    m_appended = m_handedToDisk = 0;
}

bool BinaryFile::close()
{
    if (m_fd < 0)
        return true;
    // m_fd is cleared whatever close returns, so a second close() is a no-op that returns true.
    const int result = ::close(m_fd);
    m_fd = -1;
    if (result != 0) {
        rememberError();
        return false;
    }
    return true;
}

std::int64_t BinaryFile::size() const
{
    struct stat st {
    };
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        rememberError();
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

bool BinaryFile::readExact(std::int64_t offset, void *buffer, std::size_t count) const
{
    // A short read at the end of the file counts as failure, just like the -1 of a read error.
    return readAt(offset, buffer, count) == static_cast<std::int64_t>(count);
}

std::int64_t BinaryFile::readAt(std::int64_t offset, void *buffer, std::size_t count) const
{
    if (m_fd < 0 || offset < 0) {
        m_errorText = "invalid read";
        return -1;
    }
    auto *bytes = static_cast<char *>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // pread may return fewer bytes than asked, so the loop resumes at offset + done. Example:
        // count 100 and a first call that returns 60 lead to a second call for 40 bytes at offset
        // + 60.
        const ssize_t got = ::pread(m_fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            rememberError();
            return -1;
        }
        // End of file: the partial count is returned as a success, not as an error.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

bool BinaryFile::writeAt(std::int64_t offset, const void *buffer, std::size_t count)
{
    if (m_fd < 0 || offset < 0) {
        m_errorText = "invalid write";
        return false;
    }
    const auto *bytes = static_cast<const char *>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(m_fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        // A pwrite that reports zero bytes is treated as an error, so the loop cannot spin without
        // progress.
        if (put <= 0) {
            rememberError();
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool BinaryFile::write(const void *buffer, std::size_t count)
{
    const auto *bytes = static_cast<const char *>(buffer);
    while (count > 0) {
        // Without write-behind the whole remainder goes in one call. With it, each call takes at
        // most 8 MiB, so a 20 MiB buffer is written as 8, 8 and 4 MiB.
        const std::size_t step = m_writeBehind ? std::min<std::size_t>(count, kWriteBehindStep) : count;
        const ssize_t put = ::write(m_fd, bytes, step);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            rememberError();
            return false;
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
        // Counted after each accepted partial write, so the writeback ranges cover only bytes the
        // kernel holds.
        appended(put);
    }
    return true;
}

void BinaryFile::appended(std::int64_t bytes)
{
    m_appended += bytes;
    // Writeback starts only once at least 8 MiB have gathered since the last handoff. Example:
    // appends of 5 and then 4 MiB leave 9 MiB pending, and the range [0, 9 MiB) is handed over.
    if (!m_writeBehind || m_appended - m_handedToDisk < kWriteBehindStep)
        return;
    // Only starts the writing; flushToDisk() still waits for all of it.
    ::sync_file_range(m_fd, m_handedToDisk, m_appended - m_handedToDisk, SYNC_FILE_RANGE_WRITE);
    m_handedToDisk = m_appended;
}

bool BinaryFile::copyFrom(const BinaryFile &source, std::int64_t offset, std::int64_t count)
{
    // A negative offset or count is refused without setting m_errorText; a count of 0 succeeds at
    // once.
    if (offset < 0 || count < 0)
        return false;
    // In the kernel first: no trip through user memory, and a reflink where the file
    // system offers one. Anything it cannot do is done with plain reads and writes.
    loff_t from = offset;
    while (count > 0) {
        const auto chunk
            = static_cast<std::size_t>(std::min(count, m_writeBehind ? kWriteBehindStep : kLargestSingleCopy));
        // The source offset advances through from, so the source's own file position is untouched.
        // The destination appends at its file position, as write() does.
        const ssize_t moved = ::copy_file_range(source.m_fd, &from, m_fd, nullptr, chunk, 0);
        if (moved < 0 && errno == EINTR)
            continue;
        // A return of 0 (the source ended) and any error, such as an unsupported pair of files,
        // end the kernel phase. The plain loop below continues from the same from and count.
        if (moved <= 0)
            break;
        count -= moved;
        appended(moved);
    }
    // The 1 MiB buffer is only allocated when bytes remain after the kernel phase.
    std::vector<char> buffer(count > 0 ? kCopyChunk : 0);
    while (count > 0) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(count, kCopyChunk));
        const std::int64_t got = source.readAt(from, buffer.data(), wanted);
        // A return of 0 means the source ended before count bytes. The copy then fails, with the
        // bytes already copied left appended.
        if (got <= 0) {
            m_errorText = got < 0 ? source.errorText() : "the source ended early";
            return false;
        }
        if (!write(buffer.data(), static_cast<std::size_t>(got)))
            return false;
        from += got;
        count -= got;
    }
    return true;
}

bool BinaryFile::flushToDisk()
{
    // fsync waits for all written data, including the ranges that sync_file_range only started
    // writing.
    if (::fsync(m_fd) != 0) {
        rememberError();
        return false;
    }
    return true;
}

void BinaryFile::rememberError() const
{
    // Reads errno as it stands, so this must be called straight after the failing call, before
    // anything else can change errno.
    m_errorText = std::strerror(errno);
}
