/*
 * Computes digests and Ed25519 signatures through OpenSSL's EVP calls and gives the results in
 * hex. The public functions hand hexOutput a small call to OpenSSL; it supplies the buffer, checks
 * the result and converts the bytes. Files and input in pieces go through a digest context, which
 * must be initialised before bytes are added. Keys arrive as hex and pass through readKey, whose
 * result is null when the text is no key, so sign and verify test it before use.
 */
#include "platform/formats/Digest.h"

#include <openssl/evp.h>
#include <fstream>

#include "base/Text.h"

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

Context newContext() {
    return {EVP_MD_CTX_new(), EVP_MD_CTX_free};
}

const unsigned char* input(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

/// Calls `produce(buffer, &size)` and gives what it wrote, in hex.
template <class Size, class Produce>
std::string hexOutput(Produce produce) {
    // The 64 bytes of EVP_MAX_MD_SIZE hold the longest digest, and also an Ed25519 signature (64)
    // or raw key (32).
    unsigned char buffer[EVP_MAX_MD_SIZE];
    // For keys and signatures OpenSSL reads the capacity from here before it writes the length.
    Size size = sizeof buffer;
    if (produce(buffer, &size) != 1) throw std::runtime_error("cryptographic operation failed");
    return text::toHex({reinterpret_cast<const char*>(buffer), size});
}

bool addFileTo(EVP_MD_CTX* context, const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string chunk(64 * 1024, '\0');
    // The last piece may be short: a file of 100,000 bytes gives 65,536, then 34,464 with the
    // stream already failed, then 0, which ends the loop. Testing the stream instead of the count
    // would lose the second piece.
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())).gcount() > 0) {
        EVP_DigestUpdate(context, chunk.data(), file.gcount());
    }
    return file.eof();
}

template <class Make>
Key readKey(std::string_view hex, Make make) {
    const std::string raw = text::fromHex(text::trim(hex)).value_or("");
    return {make(EVP_PKEY_ED25519, nullptr, input(raw), raw.size()), EVP_PKEY_free};
}

}  // namespace

std::string digest::md5(std::string_view bytes) {
    return hexOutput<unsigned>(
        [&](auto* out, auto* size) { return EVP_Digest(bytes.data(), bytes.size(), out, size, EVP_md5(), nullptr); });
}

std::optional<std::string> digest::md5OfFile(const std::filesystem::path& path) {
    const Context context = newContext();
    EVP_DigestInit(context.get(), EVP_md5());
    if (!addFileTo(context.get(), path)) return std::nullopt;
    return hexOutput<unsigned>([&](auto* out, auto* size) { return EVP_DigestFinal(context.get(), out, size); });
}

std::string digest::sha256(std::string_view bytes) {
    Sha256 digest;
    digest.add(bytes);
    return digest.finish();
}

// The void pointer keeps OpenSSL out of the header, and the deleter given here still frees the
// context. Copies of the object share one context.
digest::Sha256::Sha256() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    EVP_DigestInit(static_cast<EVP_MD_CTX*>(context_.get()), EVP_sha256());
}

void digest::Sha256::add(std::string_view bytes) {
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context_.get()), bytes.data(), bytes.size());
}

bool digest::Sha256::addFile(const std::filesystem::path& path) {
    return addFileTo(static_cast<EVP_MD_CTX*>(context_.get()), path);
}

std::string digest::Sha256::finish() {
    auto* context = static_cast<EVP_MD_CTX*>(context_.get());
    std::string hex = hexOutput<unsigned>([&](auto* out, auto* size) { return EVP_DigestFinal(context, out, size); });
    // Finishing leaves the context unusable for more bytes until it is initialised again.
    EVP_DigestInit(context, EVP_sha256());
    return hex;
}

signature::KeyPair signature::generateKeys() {
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
    return {
        hexOutput<size_t>([&](auto* out, auto* size) { return EVP_PKEY_get_raw_private_key(key.get(), out, size); }),
        hexOutput<size_t>([&](auto* out, auto* size) { return EVP_PKEY_get_raw_public_key(key.get(), out, size); }),
    };
}

std::string signature::sign(std::string_view bytes, std::string_view privateKey) {
    const Key key = readKey(privateKey, EVP_PKEY_new_raw_private_key);
    const Context context = newContext();
    // No digest is named, because Ed25519 does its own hashing and takes the whole message in one
    // call.
    if (!key || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        throw std::invalid_argument("not a private key");
    }
    return hexOutput<size_t>(
        [&](auto* out, auto* size) { return EVP_DigestSign(context.get(), out, size, input(bytes), bytes.size()); });
}

bool signature::verify(std::string_view bytes, std::string_view signature, std::string_view publicKey) {
    const Key key = readKey(publicKey, EVP_PKEY_new_raw_public_key);
    const std::string raw = text::fromHex(text::trim(signature)).value_or("");
    const Context context = newContext();
    return key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), input(raw), raw.size(), input(bytes), bytes.size()) == 1;
}
