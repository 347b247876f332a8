#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Digests, in lower-case hex.
namespace digest {

std::string md5(std::string_view bytes);
std::optional<std::string> md5OfFile(const std::filesystem::path& path);
std::string sha256(std::string_view bytes);

/// A SHA-256 of bytes that arrive in pieces.
class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    /// Adds the file's bytes, reading a piece at a time; false when it cannot be read to the end.
    bool addFile(const std::filesystem::path& path);
    /// Of all that was added; the digest starts afresh.
    std::string finish();

private:
    std::shared_ptr<void> context_;
};

}  // namespace digest

/// Ed25519. Keys and signatures are written in hex.
namespace signature {

struct KeyPair {
    std::string privateKey;
    std::string publicKey;
};

KeyPair generateKeys();
/// Throws when the key is not one.
std::string sign(std::string_view bytes, std::string_view privateKey);
/// False also for a malformed key or signature.
bool verify(std::string_view bytes, std::string_view signature, std::string_view publicKey);

}  // namespace signature
