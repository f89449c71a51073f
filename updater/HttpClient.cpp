/*
 * Runs the updater's HTTP transfers with libcurl, both capped at maxBytes: fetch collects an
 * answer into a string, and download streams one into a file through QSaveFile. Each call builds a
 * Transfer, applies the shared options in configure and attaches a sink. The sink's callback
 * enforces the cap and records why it stopped, and the curl result plus those flags become the
 * error text. Global curl setup lives in the constructor and destructor, so transfers run within
 * an HttpClient's lifetime.
 */
#include "updater/HttpClient.h"

#include <QSaveFile>

#include <curl/curl.h>

#include <memory>

namespace {

struct CurlDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlPointer = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// One transfer: the handle, its error buffer and the headers it points at.
struct Transfer {
    // The handle keeps the addresses of errorBuffer and of the header list, so both must stay in
    // this Transfer for as long as it runs.
    CurlPointer curl { curl_easy_init() };
    HeaderList headers;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct BodySink {
    std::string *body = nullptr;
    std::size_t maxBytes = 0;
    bool overLimit = false;
};

struct FileSink {
    QSaveFile *file = nullptr;
    std::int64_t maxBytes = 0;
    std::int64_t written = 0;
    bool overLimit = false;
    bool writeFailed = false;
};

std::size_t appendToBody(char *data, std::size_t size, std::size_t count, void *user)
{
    auto *sink = static_cast<BodySink *>(user);
    const std::size_t bytes = size * count;
    // Returning fewer bytes than given makes curl stop with a write error, and overLimit records
    // that the cap caused it. The body never exceeds maxBytes, so the subtraction cannot wrap.
    // Example: with maxBytes 10, a body of 8 and a chunk of 3, 3 > 2 stops.
    if (bytes > sink->maxBytes - sink->body->size()) {
        sink->overLimit = true;
        return 0;
    }
    sink->body->append(data, bytes);
    return bytes;
}

std::size_t appendToFile(char *data, std::size_t size, std::size_t count, void *user)
{
    auto *sink = static_cast<FileSink *>(user);
    const std::size_t bytes = size * count;
    // The same cap as for bodies, counted in written bytes. A short write to the file is told
    // apart through writeFailed.
    if (static_cast<std::int64_t>(bytes) > sink->maxBytes - sink->written) {
        sink->overLimit = true;
        return 0;
    }
    if (sink->file->write(data, static_cast<qint64>(bytes)) != static_cast<qint64>(bytes)) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += static_cast<std::int64_t>(bytes);
    return bytes;
}

// The options every transfer of the updater shares; false when the library refuses one.
bool configure(Transfer &transfer, const std::string &url, HttpClient::ErrorStatus errorStatus)
{
    CURL *curl = transfer.curl.get();
    curl_slist *headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    if (headers)
        headers = curl_slist_append(headers, "Pragma: no-cache");
    transfer.headers.reset(headers);
    if (!headers)
        return false;
    // With Fails, an HTTP status of 400 or more ends the transfer as an error. Otherwise the body
    // of the error page is returned as the answer.
    const bool failOnError = errorStatus == HttpClient::ErrorStatus::Fails;
    // Options are set in order, and the first refusal skips the rest. Redirects are followed only
    // over http and https, at most kMaxRedirects times. A transfer slower than 1 byte per second
    // for kStallSeconds is aborted.
    return curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer.errorBuffer) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_USERAGENT, HttpClient::kUserAgent) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, HttpClient::kConnectTimeoutSeconds) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, HttpClient::kStallSeconds) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_FAILONERROR, failOnError ? 1L : 0L) == CURLE_OK;
}

std::string errorText(const Transfer &transfer, CURLcode code)
{
    // The buffer curl filled holds the more specific message; the generic text for the code is the
    // fallback.
    std::string text = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
    if (text.size() > HttpClient::kMaxErrorText)
        text.resize(HttpClient::kMaxErrorText);
    return text;
}

std::string overLimitText(std::int64_t maxBytes)
{
    return "the answer is larger than " + std::to_string(maxBytes) + " bytes";
}

const std::string kNoTransfer = "the transfer could not be set up";

} // namespace

HttpClient::HttpClient()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient()
{
    curl_global_cleanup();
}

HttpClient::Fetched HttpClient::fetch(const std::string &url, std::size_t maxBytes, ErrorStatus errorStatus)
{
    Fetched fetched;
    Transfer transfer;
    BodySink sink { &fetched.body, maxBytes };
    if (!transfer.curl || !configure(transfer, url, errorStatus)
        || curl_easy_setopt(transfer.curl.get(), CURLOPT_WRITEFUNCTION, appendToBody) != CURLE_OK
        || curl_easy_setopt(transfer.curl.get(), CURLOPT_WRITEDATA, &sink) != CURLE_OK) {
        fetched.error = kNoTransfer;
        return fetched;
    }
    const CURLcode code = curl_easy_perform(transfer.curl.get());
    fetched.ok = code == CURLE_OK;
    if (!fetched.ok) {
        // The cap is checked first because curl reports it as a plain write error. The partial
        // body is cleared, so a failed fetch never carries data.
        fetched.error = sink.overLimit ? overLimitText(static_cast<std::int64_t>(maxBytes)) : errorText(transfer, code);
        fetched.body.clear();
    }
    return fetched;
}

HttpClient::Downloaded HttpClient::download(const std::string &url, const std::string &target, std::int64_t maxBytes)
{
    Downloaded downloaded;
    // QSaveFile writes to a temporary file and replaces target only on commit, so cancelWriting on
    // any failure leaves an existing target as it was.
    QSaveFile file(QString::fromStdString(target));
    // QSaveFile copies a replaced file's mode; a new download must never inherit a run bit.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::ReadOther)) {
        downloaded.error = "cannot write " + target;
        return downloaded;
    }
    Transfer transfer;
    FileSink sink { &file, maxBytes };
    if (!transfer.curl || !configure(transfer, url, ErrorStatus::Fails)
        || curl_easy_setopt(transfer.curl.get(), CURLOPT_WRITEFUNCTION, appendToFile) != CURLE_OK
        || curl_easy_setopt(transfer.curl.get(), CURLOPT_WRITEDATA, &sink) != CURLE_OK
        || curl_easy_setopt(transfer.curl.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes)) != CURLE_OK) {
        file.cancelWriting();
        downloaded.error = kNoTransfer;
        return downloaded;
    }
    const CURLcode code = curl_easy_perform(transfer.curl.get());
    if (code != CURLE_OK) {
        file.cancelWriting();
        downloaded.error = sink.overLimit ? overLimitText(maxBytes)
            : sink.writeFailed            ? "cannot write " + target
                                          : errorText(transfer, code);
        return downloaded;
    }
    // Even a complete transfer fails if commit cannot put the file in place.
    downloaded.ok = file.commit();
    if (!downloaded.ok)
        downloaded.error = "cannot write " + target;
    return downloaded;
}
