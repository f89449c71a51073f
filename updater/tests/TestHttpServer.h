#pragma once

#include <QProcess>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The updater's test server (http_server.py) on 127.0.0.1, serving a folder of files.
class TestHttpServer
{
public:
    struct Request {
        std::string path;
        std::string userAgent;
    };

    // Serves folder/site and logs requests to folder/requests.log; nothing when it did not start.
    static std::unique_ptr<TestHttpServer> start(const std::string &folder);
    ~TestHttpServer();

    int port() const { return m_port; }
    std::string url(std::string_view path) const;
    bool put(const std::string &name, const std::string &bytes) const;
    std::vector<Request> requests() const;
    int requestCount(std::string_view path) const;

    // An address where nothing listens.
    static std::string closedPortUrl(std::string_view path);

private:
    TestHttpServer() = default;

    QProcess m_process;
    std::string m_site;
    std::string m_requestLog;
    int m_port = 0;
};
