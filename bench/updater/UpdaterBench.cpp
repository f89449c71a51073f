// Run by hand: build-<name>/bench/updater_bench
// The installer is 256 MiB, a quarter of the default download limit. Each of our figures is
// printed beside its reference, measured in the same run on the same file:
//   signature check  InstallerSignature::verifyFile  vs  openssl pkeyutl -verify -rawin
//   download         HttpClient::download (loopback)  vs  curl -o (same server, same file)
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"
#include "updater/HttpClient.h"
#include "updater/InstallerSignature.h"

#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

// 256 << 20 = 268,435,456 bytes. Every benchmark reports this many bytes per iteration, so its
// throughput figure is only right while each iteration handles exactly this file.
constexpr std::size_t kInstallerBytes = std::size_t(256) << 20;

// One folder with the installer, its signature, the public key and a running server.
class Setting
{
public:
    // The function-local static is built on the first call, which each benchmark makes before its
    // timed loop. Generating, signing and serving the file therefore stay out of the measurements,
    // and the destructor runs at program exit.
    static Setting &instance()
    {
        static Setting setting;
        return setting;
    }

    std::string folder;
    std::string installer;
    // The raw 64-byte signature kept in memory for verifyFile; signaturePath holds the same bytes
    // on disk for openssl.
    std::string signature;
    std::string keyPath;
    std::string signaturePath;
    std::string url;

private:
    Setting()
    {
        // Kept in m_temp so the folder lives as long as the Setting does.
        m_temp = platform::PrivateTempFolder::create("quib-updater-bench-");
        folder = m_temp->path();
        // Only site is handed to the server; the key, signature and request log sit beside it.
        const std::string site = folder + "/site";
        platform::makeFolders(site);
        installer = site + "/setup.run";
        QFile file(QString::fromStdString(installer));
        file.open(QIODevice::WriteOnly);
        std::string chunk(1 << 20, '\0');
        // 256 chunks of 1 MiB. Each byte is the low byte of a multiplicative mix of its absolute
        // offset, so chunks differ: offset 1 gives 2654435761 >> 13 = 324027, and its low byte 187
        // is stored.
        for (std::size_t at = 0; at < kInstallerBytes; at += chunk.size()) {
            for (std::size_t i = 0; i < chunk.size(); ++i)
                chunk[i] = static_cast<char>(((at + i) * 2654435761u) >> 13);
            file.write(chunk.data(), static_cast<qint64>(chunk.size()));
        }
        file.close();
        // The file is reopened read-only and mapped whole, so the signature covers exactly the
        // bytes on disk.
        file.open(QIODevice::ReadOnly);
        const uchar *bytes = file.map(0, file.size());

        // A fresh Ed25519 key is made on each run; only its public half is kept, as PEM.
        EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        signature.assign(64, '\0');
        // Ed25519 signatures are 64 bytes; length starts at the buffer size and receives the
        // written size.
        std::size_t length = 64;
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        // Ed25519 takes no digest and signs the whole message in one EVP_DigestSign call, which
        // matches openssl's -rawin mode below.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length, bytes, kInstallerBytes);
        EVP_MD_CTX_free(context);
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key);
        char *pem = nullptr;
        // pem points into the BIO's memory, so it is copied into a string before BIO_free.
        const long pemLength = BIO_get_mem_data(bio, &pem);
        keyPath = folder + "/publisher.pem";
        platform::writeFileAtomically(keyPath, std::string(pem, static_cast<std::size_t>(pemLength)));
        BIO_free(bio);
        EVP_PKEY_free(key);
        signaturePath = folder + "/setup.run.sig";
        platform::writeFileAtomically(signaturePath, signature);

        // The Python test server gets the site folder and a log path. The first line it prints is
        // read as the port.
        m_server.start(QStringLiteral(QUIB_PYTHON3),
                       { QStringLiteral(QUIB_TEST_HTTP_SERVER), QString::fromStdString(site),
                         QString::fromStdString(folder + "/requests.log") });
        m_server.waitForReadyRead(20000);
        url = "http://127.0.0.1:" + m_server.readLine().trimmed().toStdString() + "/setup.run";
    }
    ~Setting()
    {
        // The server is killed and waited for so it has ended before its QProcess is destroyed.
        m_server.kill();
        m_server.waitForFinished();
    }

    std::optional<platform::PrivateTempFolder> m_temp;
    QProcess m_server;
};

// Runs a reference program with its output discarded; true when it ended with status 0.
bool runQuietly(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // There is no timeout. A crash fails the check through NormalExit, and any nonzero status
    // fails it too.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

void ours_verifyInstaller(benchmark::State &state)
{
    const Setting &setting = Setting::instance();
    for (auto _ : state) {
        // Any result other than Verified marks the run as errored.
        const auto check = InstallerSignature::verifyFile(setting.keyPath, setting.installer, setting.signature);
        if (check != InstallerSignature::Check::Verified)
            state.SkipWithError("did not verify");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
}

void reference_opensslVerify(benchmark::State &state)
{
    const Setting &setting = Setting::instance();
    for (auto _ : state) {
        // Each iteration includes starting openssl and loading the key, so process start-up is
        // part of the reference figure.
        if (!runQuietly("/usr/bin/openssl",
                        { "pkeyutl", "-verify", "-pubin", "-inkey", q(setting.keyPath), "-rawin", "-in",
                          q(setting.installer), "-sigfile", q(setting.signaturePath) }))
            state.SkipWithError("openssl did not verify");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
}

void ours_download(benchmark::State &state)
{
    const Setting &setting = Setting::instance();
    // One client is reused for every iteration, and each download overwrites the same target.
    HttpClient http;
    const std::string target = setting.folder + "/ours.run";
    for (auto _ : state) {
        // The limit is 1 << 30 bytes, four times the installer.
        if (!http.download(setting.url, target, std::int64_t(1) << 30).ok)
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
}

void reference_curlDownload(benchmark::State &state)
{
    const Setting &setting = Setting::instance();
    const std::string target = setting.folder + "/curl.run";
    for (auto _ : state) {
        // -f makes an HTTP error status a nonzero exit, so runQuietly reports it as a failure.
        if (!runQuietly("/usr/bin/curl", { "-s", "-f", "-o", q(target), q(setting.url) }))
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
}

// Wall-clock time is used because the reference work runs in child processes, whose CPU time this
// process would not count.
BENCHMARK(ours_verifyInstaller)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(reference_opensslVerify)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ours_download)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(reference_curlDownload)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
