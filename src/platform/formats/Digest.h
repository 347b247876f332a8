#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Digests, in lower-case hex.
namespace digest {

std::string md5(std::string_view bytes);
std::optional<std::string> md5OfFile(const std::filesystem::path& path);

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
