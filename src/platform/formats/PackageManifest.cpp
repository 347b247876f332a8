/*
 * Writes a package manifest as signed lines of text and reads it back only when its signature
 * holds. The signature covers exactly what fieldsOf renders, so signing and reading share that one
 * function. readSigned bounds the size, splits off the signature line, verifies the lines before
 * it, and only then lets parseFields interpret them; at the end it renders the result again and
 * compares.
 */
#include "platform/formats/PackageManifest.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "platform/formats/Digest.h"

namespace {

constexpr std::string_view SIGNATURE_LINE = "signature: ";
/// Far more than any manifest needs: a manifest is read whole before its signature is checked.
constexpr size_t MAX_MANIFEST_BYTES = 4096;
constexpr size_t SHA256_HEX_LENGTH = 64;

// The order, spacing and last newline are part of what is signed: changing any of them makes
// manifests signed earlier fail in readSigned.
std::string fieldsOf(const PackageManifest& manifest) {
    return fmt::format("name: {}\nfrom: {}\nto: {}\nchannel: {}\nsize: {}\nsha256: {}\n", manifest.name,
                       manifest.fromBuild, manifest.toBuild, manifest.channel, manifest.size, manifest.sha256);
}

std::optional<int64_t> count(std::string_view text) {
    // The digit test keeps out a sign, as in "-5", before the conversion.
    return text::isDigits(text) ? text::toInt(text) : std::nullopt;
}

bool isHexDigest(std::string_view text) {
    return text.size() == SHA256_HEX_LENGTH && text.find_first_not_of("0123456789abcdef") == text.npos;
}

std::optional<PackageManifest> parseFields(std::string_view text) {
    PackageManifest manifest;
    std::optional<int64_t> from, to, size;
    for (const std::string& line : text::split(text, "\n")) {
        const size_t colon = line.find(": ");
        if (line.empty()) continue;
        if (colon == std::string::npos) return std::nullopt;
        const std::string_view field = std::string_view(line).substr(0, colon);
        const std::string value = line.substr(colon + 2);
        // Unknown fields are skipped here and a repeated one keeps its last value; the comparison
        // in readSigned then refuses both.
        if (field == "name") manifest.name = value;
        if (field == "from") from = count(value);
        if (field == "to") to = count(value);
        if (field == "channel") manifest.channel = value;
        if (field == "size") size = count(value);
        if (field == "sha256") manifest.sha256 = value;
    }
    if (!from || !to || !size || manifest.name.empty() || !isHexDigest(manifest.sha256)) return std::nullopt;
    manifest.fromBuild = *from;
    manifest.toBuild = *to;
    manifest.size = *size;
    return manifest;
}

}  // namespace

std::string PackageManifest::sign(std::string_view privateKey) const {
    const std::string fields = fieldsOf(*this);
    return fmt::format("{}{}{}\n", fields, SIGNATURE_LINE, signature::sign(fields, privateKey));
}

std::optional<PackageManifest> PackageManifest::readSigned(std::string_view text, std::string_view publicKey) {
    if (text.size() > MAX_MANIFEST_BYTES) return std::nullopt;
    const size_t start = text.rfind(fmt::format("\n{}", SIGNATURE_LINE));
    if (start == text.npos) return std::nullopt;
    // The newline before the signature line belongs to the signed text, hence start + 1: if that
    // newline is at 200, the fields are the first 201 characters.
    const std::string_view fields = text.substr(0, start + 1);
    const std::string_view signed_ = text::trim(text.substr(start + 1 + SIGNATURE_LINE.size()));
    if (!signature::verify(fields, signed_, publicKey)) return std::nullopt;
    auto manifest = parseFields(fields);
    // What was signed must be the very text that the fields give, so that no line is read two ways.
    if (!manifest || fieldsOf(*manifest) != fields) return std::nullopt;
    return manifest;
}

bool PackageManifest::answers(const PackageManifest& request) const {
    return name == request.name && fromBuild == request.fromBuild && toBuild == request.toBuild &&
           channel == request.channel;
}
