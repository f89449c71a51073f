#include "updater/InstallerSignature.h"
#include "TestKeys.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

namespace {

using Check = InstallerSignature::Check;

// A valid PEM public key of another kind (P-256), which must not be taken for Ed25519.
std::string ecPublicKeyPem()
{
    EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    BIO *bio = BIO_new(BIO_s_mem());
    std::string pem;
    if (key && bio && PEM_write_bio_PUBKEY(bio, key) == 1) {
        char *data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<std::size_t>(length));
    }
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

TEST(InstallerSignature, OnlyTheRightSignatureOfTheRightKeyVerifies)
{
    const TestKeys publisher;
    const TestKeys stranger;
    ASSERT_TRUE(publisher.valid() && stranger.valid());
    const std::string installer = "#!/bin/sh\necho new version\n";
    const std::string signature = publisher.sign(installer);
    ASSERT_EQ(signature.size(), InstallerSignature::kSignatureBytes);
    std::string flipped = signature;
    flipped[10] ^= 0x01;
    std::string changed = installer;
    changed.back() = ' ';
    const std::string pem = publisher.publicKeyPem();
    std::string brokenPem = pem;
    brokenPem[40] = brokenPem[40] == 'A' ? 'B' : 'A';

    struct Case {
        const char *name;
        std::string key;
        std::string message;
        std::string signature;
        Check expected;
    };
    const Case cases[] = {
        { "good", pem, installer, signature, Check::Verified },
        { "stranger's key", stranger.publicKeyPem(), installer, signature, Check::WrongSignature },
        { "stranger's signature", pem, installer, stranger.sign(installer), Check::WrongSignature },
        { "changed installer", pem, changed, signature, Check::WrongSignature },
        { "flipped bit", pem, installer, flipped, Check::WrongSignature },
        { "no key", "", installer, signature, Check::NoKey },
        { "not a key", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", installer, signature,
          Check::BadKey },
        { "damaged key", brokenPem, installer, signature, Check::BadKey },
        { "EC key", ecPublicKeyPem(), installer, signature, Check::BadKey },
        { "no signature", pem, installer, "", Check::NoSignature },
        { "short signature", pem, installer, signature.substr(0, 63), Check::NoSignature },
        { "long signature", pem, installer, signature + "x", Check::NoSignature },
        { "error page", pem, installer, "<html>404</html>", Check::NoSignature },
    };
    for (const Case &c : cases)
        EXPECT_EQ(InstallerSignature::verify(c.key, c.message, c.signature), c.expected) << c.name;
}

TEST(InstallerSignature, ChecksTheFileAgainstTheKeyFile)
{
    const TestKeys publisher;
    auto temp = platform::PrivateTempFolder::create("quib-signature-test-");
    ASSERT_TRUE(temp);
    const std::string keyPath = temp->path() + "/publisher.pem";
    const std::string installerPath = temp->path() + "/quibnew.exe";
    const std::string emptyPath = temp->path() + "/empty";
    const std::string installer(200000, 'q');
    ASSERT_TRUE(platform::writeFileAtomically(keyPath, publisher.publicKeyPem()));
    ASSERT_TRUE(platform::writeFileAtomically(installerPath, installer));
    ASSERT_TRUE(platform::writeFileAtomically(emptyPath, ""));
    const std::string signature = publisher.sign(installer);

    EXPECT_EQ(InstallerSignature::verifyFile(keyPath, installerPath, signature), Check::Verified);
    EXPECT_EQ(InstallerSignature::verifyFile(keyPath, installerPath, publisher.sign("other")), Check::WrongSignature);
    EXPECT_EQ(InstallerSignature::verifyFile("", installerPath, signature), Check::NoKey);
    EXPECT_EQ(InstallerSignature::verifyFile(temp->path() + "/missing.pem", installerPath, signature), Check::BadKey);
    EXPECT_EQ(InstallerSignature::verifyFile(keyPath, temp->path() + "/missing", signature), Check::Unreadable);
    EXPECT_EQ(InstallerSignature::verifyFile(keyPath, emptyPath, publisher.sign("")), Check::Unreadable);
}

} // namespace
