#pragma once

#include <filesystem>
#include <map>
#include <string>

/// ZIP archives. Both functions throw `std::runtime_error` with the archive's name in the text.
namespace archive {

/// Unpacks below `folder`, replacing each file whole, so that an interrupted run can simply be repeated.
/// An archive with a link, an absolute path or a ".." among its entries is refused before anything is written.
/// The entry `last` is written after all others, so its presence tells that the run was complete.
void unpack(const std::filesystem::path& zip, const std::filesystem::path& folder, const std::string& last = "");

/// Writes an archive of the given names and contents.
void pack(const std::filesystem::path& zip, const std::map<std::string, std::string>& entries);

}  // namespace archive
