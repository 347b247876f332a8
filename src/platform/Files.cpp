/*
 * Finds, lists, reads and writes the game's files. Names are relative and are looked up in the
 * added folders, then the download folder, then the install's folders. Since the install does not
 * change during a run, its answers and listings are cached, while the other folders are asked anew
 * each time. The player's own data lies in a user folder, which UserFolderClaim can lock so that
 * clients running side by side each get one. The `files` functions at the end work on full paths
 * and on the check that keeps names inside their folder.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>

#include "base/Containers.h"
#include "base/Kept.h"
#include "base/Text.h"
#include "platform/LaunchOptions.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view DOWNLOAD_FOLDER = "download";
constexpr std::string_view LOCK_FILE = ".in-use";
/// How many clients may run at once, each with its own folder.
constexpr int MOST_CLIENTS = 64;

// The first that is set wins: the launch option, XDG_DATA_HOME, then HOME, and without any of them
// the working directory. An empty XDG_DATA_HOME counts as unset.
fs::path chooseUserFolder() {
    if (const std::string& chosen = LaunchOptions::getInstance().dataFolder; !chosen.empty()) return chosen;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "embersong";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/embersong";
}

/// The programs lie in bin/, beside data/, art/ and features/ (the layouts of the feature folders).
fs::path installRoot() {
    std::error_code error;
    // Goes up two steps from the program: /opt/game/bin/client gives /opt/game. If the link cannot
    // be read the result is empty, and the install's folders are then relative to the working
    // directory.
    return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

// Returns the folder even if it could not be made; the caller learns of that when it opens
// something inside.
fs::path madeFolder(fs::path folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        // write() may take only part of the content, so the rest is offered again until nothing is
        // left.
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written <= 0) return false;
        content.remove_prefix(written);
    }
    return true;
}

}  // namespace

Files::Files()
    : userFolder_(chooseUserFolder()),
      installData_(installRoot() / "data"),
      installFolders_{installData_, installRoot() / "features", installRoot() / "art"},
      searchFolders_{userFolder_ / DOWNLOAD_FOLDER} {
    searchFolders_.insert(searchFolders_.end(), installFolders_.begin(), installFolders_.end());
}

std::optional<fs::path> Files::find(std::string_view name) const {
    if (!files::isContained(name)) return std::nullopt;
    // The added folders and the download folder come before the install's, which end the list, and may change: they
    // are asked each time.
    std::error_code error;
    // Relies on the install's folders being the tail of `searchFolders_`, as the constructor and
    // addSearchFolder() leave it.
    for (const fs::path& folder : std::span(searchFolders_).first(searchFolders_.size() - installFolders_.size())) {
        if (fs::path path = folder / name; fs::is_regular_file(path, error)) return path;
    }
    return findInstalled(name);
}

// Remembers in which install folder a name was found, or -1 for none, so that missing files are
// not searched for again either. The answers lie in two generations: a hit in the older moves to
// the newer, and when the newer is full it replaces the older, whose remaining names are
// forgotten. Names in use thus survive, and at most twice FOUND_NAMES are kept.
std::optional<fs::path> Files::findInstalled(std::string_view name) const {
    const auto answer = [&](int folder) {
        return folder < 0 ? std::nullopt : std::optional(installFolders_[static_cast<size_t>(folder)] / name);
    };
    // Held during the disk search too, and needed even for a mere lookup, since that may move
    // entries between the maps.
    const std::scoped_lock lock(foundLock_);
    std::string key(name);
    if (const auto found = foundNewer_.find(key); found != foundNewer_.end()) return answer(found->second);
    int folder = -1;
    if (const auto found = foundOlder_.find(key); found != foundOlder_.end()) {
        folder = found->second;
        foundOlder_.erase(found);
    } else {
        std::error_code error;
        // Stops at the first folder that has the file, so data/ hides features/, which hides art/.
        for (size_t each = 0; each < installFolders_.size() && folder < 0; ++each) {
            if (fs::is_regular_file(installFolders_[each] / name, error)) folder = static_cast<int>(each);
        }
    }
    if (foundNewer_.size() >= FOUND_NAMES) foundOlder_ = std::exchange(foundNewer_, {});
    foundNewer_.emplace(std::move(key), folder);
    return answer(folder);
}

size_t Files::keptAnswers() const {
    const std::scoped_lock lock(foundLock_);
    return foundNewer_.size() + foundOlder_.size();
}

std::optional<std::string> Files::read(std::string_view name) const {
    const auto path = find(name);
    return path ? files::read(*path) : std::nullopt;
}

std::vector<std::string> Files::list(std::string_view folder, std::string_view suffix) const {
    const Listing listing = listApart(folder, suffix);
    std::vector<std::string> names;
    names.reserve(listing.installed.size() + listing.added.size());
    // Both halves are sorted and share no name, so the merged list is sorted and free of
    // duplicates.
    std::ranges::merge(listing.installed, listing.added, std::back_inserter(names));
    return names;
}

Files::Listing Files::listApart(std::string_view folder, std::string_view suffix) const {
    static const std::vector<std::string> none;
    if (!files::isContained(folder)) return {none, {}};
    // The install's listings merged, kept as the listings themselves are.
    static Kept<std::map<std::string, std::vector<std::string>>> merged;
    std::string key = std::string(folder) + '\n' + std::string(suffix);
    // The install's folders belong to the key because the cache is static and would otherwise mix
    // the listings of different installs.
    for (const fs::path& root : installFolders_) key += '\n' + root.native();
    auto [entry, added] = merged->try_emplace(key);
    std::vector<std::string>& installed = entry->second;
    if (added) {
        // The set sorts the names and drops those found in several install folders. The binary
        // search below depends on that order.
        std::set<std::string> names;
        for (const fs::path& root : installFolders_) {
            const auto& listed = installedList(root, folder, suffix);
            names.insert(listed.begin(), listed.end());
        }
        installed.assign(names.begin(), names.end());
    }
    std::set<std::string> others;
    for (const fs::path& root : searchFolders_) {
        if (isInstalled(root)) continue;
        for (std::string& name : listBelow(root, folder, suffix)) {
            // A file that lies both in the install and in an added folder is listed under the
            // install alone, although find() returns the added one.
            if (!std::ranges::binary_search(installed, name)) others.insert(std::move(name));
        }
    }
    return {installed, {others.begin(), others.end()}};
}

std::vector<std::string> Files::listBelow(const fs::path& root, std::string_view folder, std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code error;
    const auto options = fs::directory_options::follow_directory_symlink;
    // With the error code given, a folder that does not exist yields an empty list instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, options, error)) {
        const std::string& path = entry.path().native();
        // Appending "" gives the root its closing slash, and cutting that length leaves a name
        // that find() accepts: below /opt/g/data, 12 characters go and icon/a.png remains.
        if (path.ends_with(suffix) && entry.is_regular_file(error))
            names.push_back(path.substr((root / "").native().size()));
    }
    return names;
}

bool Files::isInstalled(const fs::path& root) const {
    return std::ranges::find(installFolders_, root) != installFolders_.end();
}

/// The install's folders do not change while the program runs, so their listings outlive the singletons, for the
/// next run in the same process (a test, say); the download folder and any folder added is walked at each call.
const std::vector<std::string>& Files::installedList(const fs::path& root, std::string_view folder,
                                                     std::string_view suffix) {
    static Kept<std::map<std::string, std::vector<std::string>>> listed;
    const std::string key = root.native() + '\n' + std::string(folder) + '\n' + std::string(suffix);
    if (const auto* names = findIn(*listed, key)) return *names;
    // The reference handed out stays valid, as a map does not move its entries when others are
    // added.
    return (*listed)[key] = listBelow(root, folder, suffix);
}

fs::path Files::writableFolder() const {
    return madeFolder(userFolder_);
}

void Files::useCopyOfUserFolder(const fs::path& copy) {
    // Copied before the switch, since writableFolder() goes by `userFolder_`. A failed copy throws
    // and leaves the old folder in use.
    fs::copy(writableFolder(), copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    userFolder_ = copy;
}

fs::path Files::downloadFolder() const {
    return madeFolder(userFolder_ / DOWNLOAD_FOLDER);
}

// Tries the wanted folder, then the same path with "-2", "-3" and so on up to MOST_CLIENTS. If all
// are taken, `folder_` is still the wanted one, shared without a lock.
UserFolderClaim::UserFolderClaim() : wanted_(chooseUserFolder()), folder_(wanted_) {
    for (int number = 1; number <= MOST_CLIENTS; ++number) {
        fs::path folder = number == 1 ? wanted_ : fs::path(wanted_.native() + "-" + std::to_string(number));
        const int descriptor = ::open((madeFolder(folder) / LOCK_FILE).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // A folder that cannot be locked is shared as before.
        if (descriptor < 0) return;
        // Does not wait: a folder held by another client is passed over. The system drops the lock
        // when its holder ends, even by a crash, so a lock file left behind does not block the
        // folder.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            lock_ = descriptor;
            folder_ = std::move(folder);
            return;
        }
        ::close(descriptor);
    }
}

UserFolderClaim::~UserFolderClaim() {
    // Closing the descriptor releases the lock; the file itself stays.
    if (lock_ >= 0) ::close(lock_);
}

void Files::addSearchFolder(fs::path folder) {
    // Goes to the front, so the folder added last is asked first.
    searchFolders_.insert(searchFolders_.begin(), std::move(folder));
}

bool files::isContained(std::string_view name) {
    // The length is given because the string holds a NUL, at which a plain literal would end.
    if (name.empty() || name.starts_with('/') || name.find_first_of(std::string_view("\\\0", 2)) != name.npos)
        return false;
    // The added slashes let one search find ".." at the start, middle or end: ".." becomes "/../",
    // while "a..b" passes.
    return !text::contains("/" + std::string(name) + "/", "/../");
}

// An empty file gives an empty string, whereas nullopt means that the file could not be read to
// the size first measured.
std::optional<std::string> files::read(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string content(size, '\0');
    std::ifstream stream(path, std::ios::binary);
    if (!stream.read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return content;
}

// Writes a draft beside the target and renames it over the old file, so that a reader sees either
// the old content or the new, never a part. The draft must be in the same folder, because rename()
// does not cross file systems. The process id keeps clients' drafts apart.
bool files::write(const fs::path& path, std::string_view content, Access access) {
    madeFolder(path.parent_path());
    const std::string draft = path.native() + ".draft" + std::to_string(::getpid());
    ::unlink(draft.c_str());
    // O_EXCL refuses an existing file, hence the unlink() before it. It also ensures that the
    // access mode applies, as open() sets that only on a file it creates.
    const int descriptor =
        ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, access == Access::OwnerOnly ? 0600 : 0644);
    if (descriptor < 0) return false;
    const bool written = writeAll(descriptor, content);
    // close() stands first so that the descriptor is closed even when the writing failed; a failed
    // close also keeps the old file in place.
    if (::close(descriptor) == 0 && written && ::rename(draft.c_str(), path.c_str()) == 0) return true;
    ::unlink(draft.c_str());
    return false;
}
