#pragma once

#include <cstdint>
#include <string>

// HTTP(S) transfers with libcurl, as the updater needs them: user agent "quibUpdate", the
// proxy the environment names (http_proxy, https_proxy, no_proxy, as libcurl reads them),
// no cached answers, redirects followed to HTTP(S) addresses only, and every answer held to
// a size limit. Other schemes (file, ftp, ...) are refused, also when a redirect names them.
class HttpClient
{
public:
    static constexpr const char *kUserAgent = "quibUpdate";
    static constexpr long kMaxRedirects = 10;
    static constexpr long kConnectTimeoutSeconds = 60;
    // A transfer that moves less than one byte per second for this long is abandoned.
    static constexpr long kStallSeconds = 120;
    // Longest library error text handed on.
    static constexpr std::size_t kMaxErrorText = 1024;

    enum class ErrorStatus { IsText, Fails };

    struct Fetched {
        bool ok = false;
        std::string body;
        std::string error; // the library's error text when not ok
    };

    struct Downloaded {
        bool ok = false;
        std::string error;
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // The body at url, at most maxBytes of it (a longer answer fails). With
    // ErrorStatus::IsText an HTTP error status still delivers its page as the body.
    Fetched fetch(const std::string &url, std::size_t maxBytes, ErrorStatus errorStatus = ErrorStatus::IsText);

    // Saves the body at url to target through a temporary file beside it, renamed over
    // target only when complete; HTTP error statuses and answers above maxBytes fail and
    // leave target as it was. The saved file is readable by all, writable by its owner and
    // never executable, whatever a replaced file's mode was.
    Downloaded download(const std::string &url, const std::string &target, std::int64_t maxBytes);
};
