/*
 * handOver connects to the editor's Unix socket and sends kCommand through sendAll. It then blocks
 * in receiveAnswer until kAnswer arrives or the connection ends. Socket closes the descriptor on
 * every return path.
 */
#include "updater/HandOverClient.h"

#include "platform/SingleInstanceLock.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Socket {
    int fd = -1;
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool sendAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a vanished editor into an error instead of SIGPIPE. Partial sends are
        // continued, and EINTR is retried.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads until the answer is complete or the peer is gone; a different answer counts as gone.
bool receiveAnswer(int fd)
{
    const std::string_view expected = HandOverClient::kAnswer;
    std::string answer;
    char chunk[16];
    while (answer.size() < expected.size()) {
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        answer.append(chunk, static_cast<std::size_t>(got));
        // Each chunk is checked against the expected prefix, so a wrong answer ends the wait at
        // once. Bytes past the answer's length are ignored.
        if (!expected.starts_with(std::string_view(answer).substr(0, expected.size())))
            return false;
    }
    return true;
}

} // namespace

std::string HandOverClient::socketPath()
{
    const QString name = QStringLiteral("kk%1").arg(::getuid());
    return QDir(platform::SingleInstanceLock::runtimeFolder()).filePath(name).toStdString();
}

HandOverClient::Result HandOverClient::handOver(const std::string &socketPath)
{
    sockaddr_un address {};
    // The zeroed address must keep a terminating zero in sun_path, so a path as long as sun_path
    // itself is refused.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return Result::NoEditor;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());

    Socket socket { ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) };
    if (socket.fd < 0)
        return Result::NoEditor;
    // Any connect failure, including a path where nobody listens, counts as NoEditor.
    if (::connect(socket.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return Result::NoEditor;
    if (!sendAll(socket.fd, kCommand))
        return Result::EditorLeft;
    return receiveAnswer(socket.fd) ? Result::EditorClosed : Result::EditorLeft;
}
