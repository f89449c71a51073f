/*
 * Turns SIGINT and SIGTERM into a normal exit of the Qt event loop. The handler only writes one
 * byte into one end of a socket pair, because write is allowed in a signal handler. A
 * QSocketNotifier on the other end wakes the event loop, and onSignal reads the byte and ends the
 * loop. The sockets are file-scope state because a handler cannot reach the object, so a second
 * instance would replace the first one's sockets.
 */
#include "platform/QuitOnTerminationSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// -1 marks that no socket pair is open.
int g_signalSockets[2] = {-1, -1};

void writeSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(g_signalSockets[0], &byte, 1);
}

void installHandler(int number, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

QuitOnTerminationSignal::QuitOnTerminationSignal(QObject *parent) : QObject(parent)
{
    // If the pair cannot be made, no handlers are installed, the signals keep their default
    // action, and the destructor sees no notifier and does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnTerminationSignal::onSignal);
    installHandler(SIGINT, writeSignal);
    installHandler(SIGTERM, writeSignal);
}

QuitOnTerminationSignal::~QuitOnTerminationSignal()
{
    if (!m_notifier)
        return;
    // Default actions are restored before the sockets close, so a late signal cannot write to a
    // closed descriptor.
    installHandler(SIGINT, SIG_DFL);
    installHandler(SIGTERM, SIG_DFL);
    ::close(g_signalSockets[0]);
    ::close(g_signalSockets[1]);
    g_signalSockets[0] = g_signalSockets[1] = -1;
}

void QuitOnTerminationSignal::onSignal()
{
    char byte = 0;
    // Draining the byte keeps the notifier from firing again for the same signal.
    [[maybe_unused]] const auto ignored = ::read(g_signalSockets[1], &byte, 1);
    // exit(), not quit(): quit() first asks every window to close, and a window that asks
    // the person before closing would keep the program running.
    QCoreApplication::exit(0);
}

} // namespace platform
