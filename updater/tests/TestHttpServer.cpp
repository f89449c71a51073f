#include "TestHttpServer.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 20000;

} // namespace

std::unique_ptr<TestHttpServer> TestHttpServer::start(const std::string &folder)
{
    std::unique_ptr<TestHttpServer> server(new TestHttpServer);
    server->m_site = platform::joinPath(folder, "site");
    server->m_requestLog = platform::joinPath(folder, "requests.log");
    if (!platform::makeFolders(server->m_site) || !platform::writeFileAtomically(server->m_requestLog, ""))
        return nullptr;
    server->m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->m_process.start(QStringLiteral(QUIB_PYTHON3),
                            { QStringLiteral(QUIB_TEST_HTTP_SERVER), QString::fromStdString(server->m_site),
                              QString::fromStdString(server->m_requestLog) });
    if (!server->m_process.waitForStarted(kStartTimeoutMs))
        return nullptr;
    while (!server->m_process.canReadLine()) {
        if (!server->m_process.waitForReadyRead(kStartTimeoutMs))
            return nullptr;
    }
    bool ok = false;
    server->m_port = server->m_process.readLine().trimmed().toInt(&ok);
    return ok ? std::move(server) : nullptr;
}

TestHttpServer::~TestHttpServer()
{
    m_process.kill();
    m_process.waitForFinished(kStartTimeoutMs);
}

std::string TestHttpServer::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + std::string(path);
}

bool TestHttpServer::put(const std::string &name, const std::string &bytes) const
{
    const std::string path = platform::joinPath(m_site, name);
    return platform::makeFolders(platform::parentFolder(path)) && platform::writeFileAtomically(path, bytes);
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const
{
    std::vector<Request> requests;
    const std::string log = platform::readSmallFile(m_requestLog, 1 << 20).value_or("");
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = log.find('\n', at);
        const std::string line = log.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        requests.push_back({ line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1) });
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return requests;
}

int TestHttpServer::requestCount(std::string_view path) const
{
    int count = 0;
    for (const Request &request : requests())
        count += request.path == path ? 1 : 0;
    return count;
}

std::string TestHttpServer::closedPortUrl(std::string_view path)
{
    // Take a free port from the system, then give it back: nothing listens there now.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 9;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + "/" + std::string(path);
}
