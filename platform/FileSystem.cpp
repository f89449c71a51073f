/*
 * File operations built directly on POSIX calls, with every path passed through normalizePath
 * first. Writes never touch the target in place. openTemporaryBeside makes a uniquely named file
 * in the target's folder, writeAll fills it, and finishTemporary optionally fsyncs it, closes it
 * with error checking, and renames it over the target. Any failure unlinks the temporary file.
 * FileHandle owns each descriptor so early returns close it. Failures come back as false or
 * nothing, and std::filesystem calls take an error_code.
 */
#include "platform/FileSystem.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Copy buffer of 1 MiB, allocated once per copyFile call.
constexpr std::size_t kCopyChunk = 1 << 20;

struct FileHandle {
    int fd = -1;
    explicit FileHandle(int f)
        : fd(f)
    { }
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    bool closeChecked()
    {
        // The close result is checked because some file systems report write errors only at close.
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }
};

// write may accept fewer bytes than asked, so the loop advances by what was written. A write
// interrupted by a signal (EINTR) is retried, and any other error fails the call.
bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A temporary name in the target's folder, opened exclusively with the given mode.
int openTemporaryBeside(const std::string &target, std::string &tempPath, mode_t mode)
{
    // mkstemp replaces the trailing six X's, so "a/b.ini" becomes something like
    // "a/b.ini.partK3f9Qz". Keeping the temporary file in the target's folder keeps the later
    // rename within one file system.
    std::string pattern = target + ".partXXXXXX";
    // mkstemp needs a writable, NUL-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        return -1;
    ::fchmod(fd, mode);
    tempPath = buffer.data();
    return fd;
}

bool finishTemporary(FileHandle &out, const std::string &tempPath, const std::string &target, Flush flush)
{
    // The steps run in the order flush, checked close, rename: the rename puts the new file in
    // place, so it comes last. Flush::Later skips the fsync.
    const bool flushed = flush == Flush::Later || ::fsync(out.fd) == 0;
    // If any step fails, the temporary file is removed and the target keeps its old bytes.
    if (!flushed || !out.closeChecked() || ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

} // namespace

bool fileExists(const std::string &path)
{
    struct stat st {
    };
    return ::stat(normalizePath(path).c_str(), &st) == 0;
}

bool isDirectory(const std::string &path)
{
    struct stat st {
    };
    return ::stat(normalizePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::int64_t> fileLength(const std::string &path)
{
    struct stat st {
    };
    // Directories, devices and other non-regular files give nothing, as do paths stat cannot
    // examine.
    if (::stat(normalizePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

bool copyFile(const std::string &source, const std::string &target, bool overwrite, Flush flush)
{
    const std::string from = normalizePath(source);
    const std::string to = normalizePath(target);
    if (!overwrite && fileExists(to))
        return false;

    FileHandle in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {
    };
    // Only regular files are copied.
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;

    std::string tempPath;
    // The copy gets the source's rwx bits (mode & 0777), but not its setuid, setgid or sticky
    // bits.
    FileHandle out(openTemporaryBeside(to, tempPath, st.st_mode & 0777));
    if (out.fd < 0)
        return false;

    std::vector<char> chunk(kCopyChunk);
    for (;;) {
        const ssize_t got = ::read(in.fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        // A read error or a failed write removes the partial temporary file. A read of 0 bytes
        // marks the end of the source.
        if (got < 0 || (got > 0 && !writeAll(out.fd, chunk.data(), static_cast<std::size_t>(got)))) {
            ::unlink(tempPath.c_str());
            return false;
        }
        if (got == 0)
            break;
    }
    return finishTemporary(out, tempPath, to, flush);
}

bool moveFile(const std::string &source, const std::string &target)
{
    const std::string from = normalizePath(source);
    const std::string to = normalizePath(target);
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    // rename fails with EXDEV across devices; any other error is a real failure.
    if (errno != EXDEV)
        return false;
    // The copy is flushed to disk before the source is deleted. If the delete fails, the copy
    // stays and false is returned.
    return copyFile(from, to, true, Flush::ToDisk) && deleteFile(from);
}

bool deleteFile(const std::string &path)
{
    return ::unlink(normalizePath(path).c_str()) == 0;
}

bool makeWritable(const std::string &path)
{
    const std::string p = normalizePath(path);
    struct stat st {
    };
    if (::stat(p.c_str(), &st) != 0)
        return false;
    // Keeps every existing bit, special bits included, and adds owner write.
    return ::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool isWritable(const std::string &path)
{
    struct stat st {
    };
    // Only the owner write bit is tested, not whether this process may actually write.
    return ::stat(normalizePath(path).c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

bool makeExecutable(const std::string &path)
{
    const std::string p = normalizePath(path);
    struct stat st {
    };
    if (::stat(p.c_str(), &st) != 0)
        return false;
    mode_t mode = st.st_mode & 07777;
    // Shifting right by two turns each read bit (4) into the execute bit (1) of the same class.
    // For example 0644 becomes 0755 and 0600 becomes 0700. Owner execute is always added, so 0200
    // becomes 0300.
    mode |= (mode & 0444) >> 2;
    return ::chmod(p.c_str(), mode | S_IXUSR) == 0;
}

bool makeFolders(const std::string &path)
{
    std::error_code error;
    fs::create_directories(fs::path(normalizePath(path)), error);
    // Success is judged by whether the folder exists afterwards, so a folder that already existed
    // counts as success.
    return isDirectory(path);
}

std::vector<std::string> folderEntries(const std::string &path)
{
    std::vector<std::string> names;
    std::error_code error;
    // Iteration stops at the first error and returns the names read so far. directory_iterator
    // never yields "." or "..".
    for (fs::directory_iterator it(fs::path(normalizePath(path)), error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

bool removeTree(const std::string &path)
{
    std::error_code error;
    fs::remove_all(fs::path(normalizePath(path)), error);
    return !error;
}

std::optional<std::string> readSmallFile(const std::string &path, std::size_t maxBytes)
{
    FileHandle in(::open(normalizePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
        return std::nullopt;
    std::string bytes;
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(in.fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // The limit is checked before appending. With maxBytes 10, a 10-byte file is returned and
        // an 11-byte file gives nothing. A read error also gives nothing, never part of the file.
        if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

bool writeFileAtomically(const std::string &path, const std::string &bytes, Flush flush)
{
    if (path.empty())
        return false;
    const std::string to = normalizePath(path);
    std::string tempPath;
    // A new file gets mode 0644, whatever mode the old target had.
    FileHandle out(openTemporaryBeside(to, tempPath, 0644));
    if (out.fd < 0)
        return false;
    if (!writeAll(out.fd, bytes.data(), bytes.size())) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return finishTemporary(out, tempPath, to, flush);
}

} // namespace platform
