#include "engine/core/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Codecs.h"

namespace Crypto {
namespace {

constexpr size_t kBlockSize = 16;
enum Direction { Decrypt, Encrypt };

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}
unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const EVP_CIPHER* CipherFor(size_t keySize, bool chained) {
    switch (keySize) {
        case 16: return chained ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24: return chained ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        case 32: return chained ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        default: throw std::invalid_argument("an AES key has 16, 24 or 32 bytes");
    }
}

std::optional<std::string> Aes(Direction direction, std::string_view input, std::string_view key,
                               std::optional<std::string_view> iv) {
    if (iv && iv->size() != kBlockSize) throw std::invalid_argument("an AES IV has 16 bytes");
    const EVP_CIPHER* cipher = CipherFor(key.size(), iv.has_value());
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);

    std::string output(input.size() + kBlockSize, '\0');
    int body = 0;
    int tail = 0;
    if (!EVP_CipherInit_ex(context.get(), cipher, nullptr, In(key), iv ? In(*iv) : nullptr, direction) ||
        !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
        return std::nullopt;
    }
    output.resize(body + tail);
    return output;
}

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
    std::string digest(EVP_MD_size(kind), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, kind, nullptr)) {
        throw std::runtime_error("OpenSSL does not offer the digest");
    }
    return digest;
}

}  // namespace

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return Aes(Encrypt, plain, key, iv).value();
}

std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return Aes(Decrypt, cipher, key, iv);
}

std::string AesEcbEncrypt(std::string_view plain, std::string_view key) {
    return Aes(Encrypt, plain, key, std::nullopt).value();
}

std::optional<std::string> AesEcbDecrypt(std::string_view cipher, std::string_view key) {
    return Aes(Decrypt, cipher, key, std::nullopt);
}

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}
std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}
std::string Md5Hex(std::string_view bytes) {
    return Codecs::ToHex(Md5(bytes));
}
std::string Sha256Hex(std::string_view bytes) {
    return Codecs::ToHex(Sha256(bytes));
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    std::string digest(EVP_MD_size(EVP_sha256()), '\0');
    if (!HMAC(EVP_sha256(), key.empty() ? "" : key.data(), static_cast<int>(key.size()), In(bytes), bytes.size(),
              Out(digest), nullptr)) {
        throw std::runtime_error("OpenSSL does not offer HMAC");
    }
    return digest;
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("the system has no randomness");
    return bytes;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Crypto
