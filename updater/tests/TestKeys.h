#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;

// A fresh Ed25519 key pair made for one test.
class TestKeys
{
public:
    TestKeys();
    ~TestKeys();

    bool valid() const { return m_key != nullptr; }
    // The public key as a PEM "PUBLIC KEY" block.
    std::string publicKeyPem() const;
    // The raw 64-byte signature, as "openssl pkeyutl -sign -rawin" writes it.
    std::string sign(const std::string &message) const;

private:
    struct KeyDeleter {
        void operator()(evp_pkey_st *key) const;
    };
    std::unique_ptr<evp_pkey_st, KeyDeleter> m_key;
};
