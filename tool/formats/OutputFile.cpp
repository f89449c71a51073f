#include "tool/formats/OutputFile.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tool {

namespace {

constexpr mode_t kFileMode = 0644;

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

} // namespace

bool OutputFile::replace(const std::string &path, const std::string &bytes)
{
    if (path.empty())
        return false;
    const std::string pattern = path + ".partXXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 || !written || ::rename(temporary.data(), path.c_str()) != 0) {
        ::unlink(temporary.data());
        return false;
    }
    return true;
}

} // namespace tool
