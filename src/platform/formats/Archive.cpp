/*
 * Unpacks and packs zip archives with libzip. `unpack` checks each entry, the total size and the
 * free space before it extracts anything, then writes file by file through drafts, with the entry
 * named `last` at the end. Failures throw `std::runtime_error` with the archive's path, and the
 * `Zip` destructor releases the handle. A failure midway does not take back the files that were
 * already replaced.
 */
#include "platform/formats/Archive.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <fstream>

#include "platform/Files.h"

namespace {

// Limits a single entry's declared size; `unpack` limits the sum separately.
constexpr zip_uint64_t MAX_ENTRY_BYTES = 512 * 1024 * 1024;
constexpr size_t PIECE_BYTES = 64 * 1024;

class Zip {
public:
    // When opening fails the constructor throws and the destructor does not run, which is fine as
    // there is no handle to release. `fail` needs `path_`, so that member is declared before
    // `zip_`.
    Zip(const std::filesystem::path& path, int flags) : path_(path), zip_(zip_open(path.c_str(), flags, nullptr)) {
        if (!zip_) fail("cannot be opened as an archive");
    }
    // A copy would release the same handle a second time.
    Zip(const Zip&) = delete;
    // Discarding writes nothing, so additions are lost unless `save` has run.
    ~Zip() {
        if (zip_) zip_discard(zip_);
    }

    [[noreturn]] void fail(std::string_view why) const {
        throw std::runtime_error(fmt::format("{}: {}", path_.string(), why));
    }

    // One refused entry fails the whole archive, before any file is written. The names in the
    // result point into memory of the open archive, so the entries must not outlive this object.
    std::vector<zip_stat_t> checkedEntries() const {
        std::vector<zip_stat_t> entries(zip_get_num_entries(zip_, 0));
        for (size_t i = 0; i < entries.size(); ++i) {
            zip_stat_t& entry = entries[i];
            if (zip_stat_index(zip_, i, 0, &entry) != 0) fail(zip_strerror(zip_));
            // The size limit is inclusive: an entry of exactly 536,870,912 bytes passes.
            if (!files::isContained(entry.name) || isLink(i) || entry.size > MAX_ENTRY_BYTES) {
                fail(fmt::format("entry {} is refused", entry.name));
            }
        }
        return entries;
    }

    /// Streams the entry into `path` by way of a draft beside it, which replaces the file only when all is well.
    void extract(const zip_stat_t& entry, const std::filesystem::path& path) const {
        std::error_code ignored;
        // The error can be ignored because a missing folder shows when the draft cannot be opened.
        std::filesystem::create_directories(path.parent_path(), ignored);
        // The draft lies in the target's own folder, so the rename stays within one file system
        // and swaps the file in one step. The process id keeps the drafts of two processes apart:
        // "a.bin" in process 42 uses "a.bin.draft42".
        const std::filesystem::path draft = path.native() + ".draft" + std::to_string(::getpid());
        const bool written = copyTo(entry, draft);
        if (written && ::rename(draft.c_str(), path.c_str()) == 0) return;
        // Must precede `fail`, which throws and would leave the draft behind.
        std::filesystem::remove(draft, ignored);
        fail(written ? fmt::format("cannot write {}", entry.name)
                     : fmt::format("entry {} is damaged or cannot be written", entry.name));
    }

    /// `content` must last until `save`.
    /// `content` must last until `save`.
    void add(const std::string& name, const std::string& content) {
        // The final 0 tells libzip not to free the buffer, which stays the caller's.
        zip_source_t* source = zip_source_buffer(zip_, content.data(), content.size(), 0);
        if (zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0) return;
        // The archive takes over the source only when adding succeeds, so it is freed here and not
        // on the path above.
        zip_source_free(source);
        fail(zip_strerror(zip_));
    }

    void save() {
        if (zip_close(zip_) != 0) fail(zip_strerror(zip_));
        // A successful `zip_close` has freed the handle, so the destructor must not discard it.
        // After a failed one the handle is still valid and the destructor releases it.
        zip_ = nullptr;
    }

private:
    bool copyTo(const zip_stat_t& entry, const std::filesystem::path& draft) const {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip_, entry.index, 0),
                                                                      zip_fclose);
        std::ofstream out(draft, std::ios::binary | std::ios::trunc);
        if (!file || !out) return false;
        std::string piece(PIECE_BYTES, '\0');
        zip_uint64_t total = 0;
        // The checksum is compared only when the end is read; reading one byte past the declared size shows that
        // nothing more follows.
        while (true) {
            const zip_int64_t got = zip_fread(file.get(), piece.data(), piece.size());
            if (got < 0) return false;
            if (got == 0) break;
            total += static_cast<zip_uint64_t>(got);
            // The count is tested before the write, so an entry declared as 10 bytes never puts
            // more than 10 into the draft.
            if (total > entry.size || !out.write(piece.data(), got)) return false;
        }
        // Closing flushes the buffer, and an error such as a full disk may show only then, so the
        // stream is judged afterwards. The size comparison catches entries that end early.
        out.close();
        return total == entry.size && out.good();
    }

    // Unix archivers keep the file mode in the upper 16 bits: attributes 0xA1FF0000 give mode
    // 0xA1FF, a symbolic link. For other systems those bits have no such meaning, hence the test
    // on `system`.
    bool isLink(zip_uint64_t index) const {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(zip_, index, 0, &system, &attributes);
        return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
    }

    std::filesystem::path path_;
    zip_t* zip_;
};

}  // namespace

void archive::unpack(const std::filesystem::path& path, const std::filesystem::path& folder, const std::string& last,
                     const Limits& limits) {
    const Zip zip(path, ZIP_RDONLY);
    std::vector<zip_stat_t> entries = zip.checkedEntries();
    uint64_t total = 0;
    // The sum cannot wrap in practice: with each entry at most 2^29 bytes, it would take 2^35 of
    // them.
    for (const zip_stat_t& entry : entries) total += entry.size;
    if (total > limits.maxTotalBytes) zip.fail(fmt::format("{} bytes unpacked are more than allowed", total));
    std::error_code error;
    // The folder must exist before its free space can be asked for. An error here is overwritten
    // by the next call, which itself fails if the folder is missing.
    std::filesystem::create_directories(folder, error);
    const auto space = std::filesystem::space(folder, error);
    if (error || space.available < total + limits.reserveBytes) zip.fail("there is not enough free space");

    // Moves the entry named `last` to the end and keeps the others in archive order: a, last, b
    // becomes a, b, last. Its file is thus replaced only after the others have been. Without such
    // an entry the order is unchanged.
    std::ranges::stable_partition(entries, [&](const zip_stat_t& entry) { return entry.name != last; });
    for (const zip_stat_t& entry : entries) {
        // Names ending in a slash are folders. `extract` creates the parents of each file, so only
        // empty folders are left out.
        if (!std::string_view(entry.name).ends_with('/')) zip.extract(entry, folder / entry.name);
    }
}

void archive::pack(const std::filesystem::path& path, const std::map<std::string, std::string>& entries) {
    Zip zip(path, ZIP_CREATE | ZIP_TRUNCATE);
    // Bound by reference, because libzip reads the contents only in `save`; a copy made for each
    // turn would be gone by then.
    for (const auto& [name, content] : entries) zip.add(name, content);
    zip.save();
}
