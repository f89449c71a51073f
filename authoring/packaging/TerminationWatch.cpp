/*
 * Installs SIGINT and SIGTERM handlers that record the first signal number and write a byte to a
 * non-blocking pipe, so a poll loop can wake on the pipe's read end. The state is global and
 * guarded by g_inUse, so while one instance is active any instance built after it stays inactive.
 * Destroying the active instance restores the earlier handlers, closes the pipe and frees the
 * flag.
 */
#include "authoring/packaging/TerminationWatch.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kWatched[] = { SIGINT, SIGTERM };

int g_pipe[2] = { -1, -1 };
volatile std::sig_atomic_t g_received = 0;
std::atomic<bool> g_inUse { false };
struct sigaction g_previous[sizeof kWatched / sizeof kWatched[0]];

void noteSignal(int number)
{
    // errno is saved and restored because the write below may change it under the code the signal
    // interrupted.
    const int saved = errno;
    if (g_received == 0)
        g_received = number;
    const char byte = static_cast<char>(number);
    // Because the pipe is non-blocking, a full pipe drops the byte instead of blocking the
    // handler; the signal is already noted in g_received.
    [[maybe_unused]] const auto ignored = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationWatch::TerminationWatch()
{
    if (g_inUse.exchange(true))
        return;
    // A failed pipe2 frees the flag so that a later instance can try again.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_inUse = false;
        return;
    }
    g_received = 0;
    struct sigaction action {
    };
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < sizeof kWatched / sizeof kWatched[0]; ++i)
        ::sigaction(kWatched[i], &action, &g_previous[i]);
    m_active = true;
}

TerminationWatch::~TerminationWatch()
{
    if (!m_active)
        return;
    for (std::size_t i = 0; i < sizeof kWatched / sizeof kWatched[0]; ++i)
        ::sigaction(kWatched[i], &g_previous[i], nullptr);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_inUse = false;
}

int TerminationWatch::received() const
{
    return m_active ? static_cast<int>(g_received) : 0;
}

int TerminationWatch::descriptor() const
{
    return m_active ? g_pipe[0] : -1;
}
