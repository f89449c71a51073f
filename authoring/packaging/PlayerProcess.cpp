/*
 * Spawns the player with posix_spawn and waits for it to be reaped, sleeping in poll on a process
 * descriptor when the kernel offers one and otherwise rechecking every 100 ms. waitForEnd runs
 * first without a limit, returning early on a signal seen by the watch, then with the grace period
 * after SIGTERM; if that also runs out, SIGKILL and a blocking waitpid collect the child.
 */
#include "authoring/packaging/PlayerProcess.h"

#include "authoring/packaging/TerminationWatch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// Without a process descriptor the wait looks at the child this often.
constexpr int kPollMilliseconds = 100;

// A descriptor that becomes readable when the child ends; -1 where the kernel has none.
int processDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

bool reaped(pid_t pid)
{
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // ECHILD means there is no such child left to wait for, which is treated as ended.
    return result == pid || (result < 0 && errno == ECHILD);
}

// Waits until the child ends, the watch sees a signal, or the time is up (-1: no limit).
bool waitForEnd(pid_t pid, int processFd, const TerminationWatch &watch, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (reaped(pid))
            return true;
        // Only the unlimited wait stops on a signal; during the grace period the watch is ignored
        // so the child gets its full time.
        if (milliseconds < 0 && watch.received() != 0)
            return false;
        int timeout = processFd >= 0 ? -1 : kPollMilliseconds;
        if (milliseconds >= 0) {
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            // With a process descriptor the poll would otherwise block forever, so the time left
            // caps it; without one the 100 ms step is cut to what remains, e.g. 40 ms left gives a
            // 40 ms poll.
            timeout = timeout < 0 ? static_cast<int>(left.count()) : std::min(timeout, static_cast<int>(left.count()));
        }
        // poll skips an entry whose descriptor is negative, so without a process descriptor, or
        // during the grace wait, only the other entry or the timeout wakes it.
        pollfd fds[2] = { { processFd, POLLIN, 0 }, { milliseconds < 0 ? watch.descriptor() : -1, POLLIN, 0 } };
        ::poll(fds, 2, timeout);
    }
}

} // namespace

PlayerProcess::Ending PlayerProcess::run(const std::string &program, const std::string &workingFolder,
                                         const TerminationWatch &watch)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    ::posix_spawnattr_init(&attributes);
    // An empty mask is set so the player starts with no signals blocked, whatever mask the caller
    // has.
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::vector<char *> argv = { const_cast<char *>(program.c_str()), nullptr };
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return {};

    Ending ending;
    ending.started = true;
    const int processFd = processDescriptor(pid);
    if (!waitForEnd(pid, processFd, watch, -1)) {
        ending.interrupted = true;
        ::kill(pid, SIGTERM);
        if (!waitForEnd(pid, processFd, watch, GraceMilliseconds)) {
            ::kill(pid, SIGKILL);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        }
    }
    if (processFd >= 0)
        ::close(processFd);
    return ending;
}
