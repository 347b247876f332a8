#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// What the update key vouches for about one package. It travels beside the package, at the package's address
/// followed by ".sig", as lines "field: value" and a last line "signature: " with the Ed25519 signature, in hex, of
/// all the lines before it.
struct PackageManifest {
    /// The last part of the package's address.
    std::string name;
    /// The builds that a hot update leads from and to; 0 for a resource package.
    int64_t fromBuild = 0;
    int64_t toBuild = 0;
    /// Empty for a package that serves every channel.
    std::string channel;
    /// Of the archive.
    int64_t size = 0;
    /// Of the archive, in lower-case hex.
    std::string sha256;

    /// The manifest as it is published. Throws when the key is not one.
    std::string sign(std::string_view privateKey) const;
    /// Nothing when the text is malformed or not signed by the key.
    static std::optional<PackageManifest> readSigned(std::string_view text, std::string_view publicKey);

    /// True when it describes the package that was asked for: the same name, builds and channel.
    bool answers(const PackageManifest& request) const;
};
