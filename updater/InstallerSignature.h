#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The publisher's signature on a downloaded installer: an Ed25519 detached signature, the
// raw 64 bytes that "openssl pkeyutl -sign -rawin" writes, checked against the publisher's
// public key (a PEM "PUBLIC KEY" file).
class InstallerSignature
{
public:
    static constexpr std::size_t kSignatureBytes = 64;
    static constexpr std::size_t kMaxPublicKeyFileBytes = 16 * 1024;

    enum class Check { Verified, NoKey, BadKey, NoSignature, WrongSignature, Unreadable };

    // Checks the bytes of message against signature under the PEM public key.
    static Check verify(std::string_view publicKeyPem, std::string_view message, std::string_view signature);

    // Checks the file at installerPath; the key is read from publicKeyPath (empty: no key).
    static Check verifyFile(const std::string &publicKeyPath, const std::string &installerPath,
                            std::string_view signature);
};
