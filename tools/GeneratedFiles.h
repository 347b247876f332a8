#pragma once

// What the build's generators share: they write a file only when its content changes, so that what includes it is
// not rebuilt.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace generated {

/// The whole of a file, or "" when there is none.
inline std::string contentOf(const std::filesystem::path& file) {
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

/// Leaves a file that already holds `content` alone; throws an `Error` when it cannot be written.
template <class Error = std::runtime_error>
void writeIfChanged(const std::filesystem::path& file, const std::string& content) {
    if (std::filesystem::exists(file) && contentOf(file) == content) return;
    if (!(std::ofstream(file, std::ios::binary) << content << std::flush)) throw Error("cannot write " + file.string());
}

}  // namespace generated
