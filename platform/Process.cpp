#include "platform/Process.h"

#include "platform/Paths.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace platform {

namespace {

// argv for exec: the strings stay owned by the caller's vectors.
std::vector<char *> makeArgv(const std::string &program, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

std::optional<int> waitForExit(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (!WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace

std::optional<int> runAndWait(const std::string &program, const std::vector<std::string> &arguments)
{
    const std::string path = normalizePath(program);
    if (::access(path.c_str(), X_OK) != 0)
        return std::nullopt;
    auto argv = makeArgv(path, arguments);
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    return waitForExit(pid);
}

bool startDetached(const std::string &program, const std::vector<std::string> &arguments)
{
    const std::string path = normalizePath(program);
    if (::access(path.c_str(), X_OK) != 0)
        return false;
    auto argv = makeArgv(path, arguments);

    // Double fork: the intermediate child starts the program in a new session and ends at
    // once, so the program is adopted by init and never left as our zombie. Between fork
    // and exec only async-signal-safe calls are made.
    const pid_t middle = ::fork();
    if (middle < 0)
        return false;
    if (middle == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execve(path.c_str(), argv.data(), environ);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    const auto status = waitForExit(middle);
    return status && *status == 0;
}

} // namespace platform
