/*
 * Runs a per-user local socket that another program of the same user can use to close the running
 * editor. listen claims the socket path and removes a stale socket file when no one answers on it.
 * Each connection from this user may send one command line. The first exact hand-over command
 * calls closeMainWindow and is answered with "closed"; later or different commands only cause a
 * disconnect.
 */
#include "authoring/app/HandOverServer.h"

#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Only this user's programs may close the editor, whatever the socket file's mode.
bool peerIsThisUser(const QLocalSocket &socket)
{
    ucred peer {};
    socklen_t length = sizeof peer;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    // The descriptor and the full-size credential reply are both checked, so a failed or short
    // query counts as a foreign peer.
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer
        && peer.uid == ::getuid();
}

// A socket file left by an editor that died answers no connection.
bool someoneListens(const QString &path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    // Waits up to one second. A live editor answers within that time; a stale file does not.
    const bool listening = probe.waitForConnected(1000);
    probe.abort();
    return listening;
}

} // namespace

HandOverServer::HandOverServer(std::function<void()> closeMainWindow, QObject *parent)
    : QObject(parent)
    , m_closeMainWindow(std::move(closeMainWindow))
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &HandOverServer::acceptConnections);
}

HandOverServer::~HandOverServer() = default;

QString HandOverServer::socketPath()
{
    return QDir(platform::SingleInstanceLock::runtimeFolder()).filePath(QStringLiteral("kk%1").arg(::getuid()));
}

bool HandOverServer::listen()
{
    const QString path = socketPath();
    if (m_server->listen(path))
        return true;
    // The old socket file is removed only when the address is in use and nobody answers on it, so
    // a running editor is never displaced.
    if (m_server->serverError() != QAbstractSocket::AddressInUseError || someoneListens(path))
        return false;
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void HandOverServer::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Each socket deletes itself when it disconnects, whether it was rejected, answered or
        // dropped.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readCommand(socket); });
        // Bytes that arrived before readyRead was connected would raise no signal, so they are
        // read right away.
        if (socket->bytesAvailable() > 0)
            readCommand(socket);
    }
}

void HandOverServer::readCommand(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        // A buffer this large with no line end is cut off instead of growing.
        if (socket->bytesAvailable() >= kMaxCommandBytes)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(kMaxCommandBytes).trimmed();
    // m_handedOver makes the hand-over happen at most once; any later request, even a correct one,
    // is only disconnected.
    if (line != QByteArray::number(kHandOverCommand) || m_handedOver) {
        socket->disconnectFromServer();
        return;
    }
    m_handedOver = true;
    // The window is closed before the answer is written, so the caller's "closed" reply means the
    // close has begun.
    m_closeMainWindow();
    answer(socket);
}

void HandOverServer::answer(QLocalSocket *socket)
{
    socket->write("closed\n");
    // The event loop is ending with the window: the answer must be out before it returns.
    socket->waitForBytesWritten(kAnswerWriteTimeoutMs);
    socket->disconnectFromServer();
}
