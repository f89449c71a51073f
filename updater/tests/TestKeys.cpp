#include "TestKeys.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

void TestKeys::KeyDeleter::operator()(evp_pkey_st *key) const
{
    EVP_PKEY_free(key);
}

TestKeys::TestKeys()
    : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
{ }

TestKeys::~TestKeys() = default;

std::string TestKeys::publicKeyPem() const
{
    BIO *bio = BIO_new(BIO_s_mem());
    std::string pem;
    if (bio && PEM_write_bio_PUBKEY(bio, m_key.get()) == 1) {
        char *data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<std::size_t>(length));
    }
    BIO_free(bio);
    return pem;
}

std::string TestKeys::sign(const std::string &message) const
{
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    const bool ok = context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key.get()) == 1
        && EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                          reinterpret_cast<const unsigned char *>(message.data()), message.size())
            == 1;
    EVP_MD_CTX_free(context);
    return ok ? signature.substr(0, length) : std::string();
}
