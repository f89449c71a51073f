#include "updater/InstallerSignature.h"

#include "platform/FileSystem.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct BioDeleter {
    void operator()(BIO *bio) const { BIO_free(bio); }
};
struct DigestDeleter {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyDeleter> readEd25519Key(std::string_view pem)
{
    if (pem.empty() || pem.size() > InstallerSignature::kMaxPublicKeyFileBytes)
        return nullptr;
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio)
        return nullptr;
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

} // namespace

InstallerSignature::Check InstallerSignature::verify(std::string_view publicKeyPem, std::string_view message,
                                                     std::string_view signature)
{
    if (publicKeyPem.empty())
        return Check::NoKey;
    const auto key = readEd25519Key(publicKeyPem);
    if (!key)
        return Check::BadKey;
    if (signature.size() != kSignatureBytes)
        return Check::NoSignature;
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return Check::WrongSignature;
    const int result
        = EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.data()), signature.size(),
                           reinterpret_cast<const unsigned char *>(message.data()), message.size());
    return result == 1 ? Check::Verified : Check::WrongSignature;
}

InstallerSignature::Check InstallerSignature::verifyFile(const std::string &publicKeyPath,
                                                         const std::string &installerPath, std::string_view signature)
{
    if (publicKeyPath.empty())
        return Check::NoKey;
    const auto pem = platform::readSmallFile(publicKeyPath, kMaxPublicKeyFileBytes);
    if (!pem)
        return Check::BadKey;
    QFile installer(QString::fromStdString(installerPath));
    if (!installer.open(QIODevice::ReadOnly) || installer.size() <= 0)
        return Check::Unreadable;
    // Ed25519 signs the whole message at once; the mapping keeps a large installer out of
    // the heap.
    const uchar *bytes = installer.map(0, installer.size());
    if (!bytes)
        return Check::Unreadable;
    const std::string_view message(reinterpret_cast<const char *>(bytes), static_cast<std::size_t>(installer.size()));
    const Check check = verify(*pem, message, signature);
    installer.unmap(const_cast<uchar *>(bytes));
    return check;
}
