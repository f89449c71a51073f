// Run by hand: build-<name>/bench/updater_bench
// The installer is 256 MiB, a quarter of the default download limit. Each of our figures is
// printed beside its reference, measured in the same run on the same file:
//   signature check  InstallerSignature::verifyFile  vs  openssl pkeyutl -verify -rawin
//   download         HttpClient::download (loopback)  vs  curl -o (same server, same file)
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Process.h"
#include "updater/HttpClient.h"
#include "updater/InstallerSignature.h"

#include <QProcess>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <sys/resource.h>

namespace {

constexpr std::size_t kInstallerBytes = std::size_t(256) << 20;

// One folder with the installer, its signature, the public key and a running server.
class Setting
{
public:
    static Setting &instance()
    {
        static Setting setting;
        return setting;
    }

    std::string folder;
    std::string installer;
    std::string signature;
    std::string keyPath;
    std::string signaturePath;
    std::string url;

private:
    Setting()
    {
        m_temp = platform::PrivateTempFolder::create("quib-updater-bench-");
        folder = m_temp->path();
        const std::string site = folder + "/site";
        platform::makeFolders(site);
        installer = site + "/setup.run";
        std::string bytes(kInstallerBytes, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        platform::writeFileAtomically(installer, bytes);

        EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        signature.assign(64, '\0');
        std::size_t length = 64;
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
        EVP_MD_CTX_free(context);
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key);
        char *pem = nullptr;
        const long pemLength = BIO_get_mem_data(bio, &pem);
        keyPath = folder + "/publisher.pem";
        platform::writeFileAtomically(keyPath, std::string(pem, static_cast<std::size_t>(pemLength)));
        BIO_free(bio);
        EVP_PKEY_free(key);
        signaturePath = folder + "/setup.run.sig";
        platform::writeFileAtomically(signaturePath, signature);

        m_server.start(QStringLiteral(QUIB_PYTHON3),
                       { QStringLiteral(QUIB_TEST_HTTP_SERVER), QString::fromStdString(site),
                         QString::fromStdString(folder + "/requests.log") });
        m_server.waitForReadyRead(20000);
        url = "http://127.0.0.1:" + m_server.readLine().trimmed().toStdString() + "/setup.run";
    }
    ~Setting()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

    std::optional<platform::PrivateTempFolder> m_temp;
    QProcess m_server;
};

void reportPeakMemory(benchmark::State &state)
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ours_verifyInstaller(benchmark::State &state)
{
    const Setting &setting = Setting::instance();
    for (auto _ : state) {
        const auto check = InstallerSignature::verifyFile(setting.keyPath, setting.installer, setting.signature);
        if (check != InstallerSignature::Check::Verified)
            state.SkipWithError("did not verify");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
    reportPeakMemory(state);
}

void reference_opensslVerify(benchmark::State &state)
{
    const Setting &setting = Setting::instance();
    for (auto _ : state) {
        const auto status = platform::runAndWait("/usr/bin/openssl",
                                                 { "pkeyutl", "-verify", "-pubin", "-inkey", setting.keyPath, "-rawin",
                                                   "-in", setting.installer, "-sigfile", setting.signaturePath });
        if (status != 0)
            state.SkipWithError("openssl did not verify");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
}

void ours_download(benchmark::State &state)
{
    const Setting &setting = Setting::instance();
    HttpClient http;
    const std::string target = setting.folder + "/ours.run";
    for (auto _ : state) {
        if (!http.download(setting.url, target, std::int64_t(1) << 30).ok)
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
    reportPeakMemory(state);
}

void reference_curlDownload(benchmark::State &state)
{
    const Setting &setting = Setting::instance();
    const std::string target = setting.folder + "/curl.run";
    for (auto _ : state) {
        if (platform::runAndWait("/usr/bin/curl", { "-s", "-f", "-o", target, setting.url }) != 0)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
}

BENCHMARK(ours_verifyInstaller)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(reference_opensslVerify)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ours_download)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(reference_curlDownload)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
