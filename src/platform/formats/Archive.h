#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

/// ZIP archives. Both functions throw `std::runtime_error` with the archive's name in the text.
namespace archive {

/// What an unpacking may take.
struct Limits {
    /// Of all entries together, unpacked.
    uint64_t maxTotalBytes = uint64_t{1} << 30;
    /// The disk space that must stay free after the unpacking.
    uint64_t reserveBytes = uint64_t{64} << 20;
};

/// Unpacks below `folder`, replacing each file whole, so that an interrupted run can simply be repeated. Each entry
/// streams to its file a piece at a time.
/// An archive with a link, an absolute path or a ".." among its entries, or one that is larger than the limits or
/// the free space allow, is refused before anything is written. An entry that holds more than it declares, or whose
/// checksum fails, is refused, and its unfinished file is removed.
/// The entry `last` is written after all others, so its presence tells that the run was complete.
void unpack(const std::filesystem::path& zip, const std::filesystem::path& folder, const std::string& last = "",
            const Limits& limits = {});

/// Writes an archive of the given names and contents.
void pack(const std::filesystem::path& zip, const std::map<std::string, std::string>& entries);

}  // namespace archive
