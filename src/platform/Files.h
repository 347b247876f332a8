#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Singleton.h"

/// The game's resources by relative name ("tables/items/itemVO.csv", "allPlist/bag.plist"), looked for in the
/// download folder, then in the install's data, then among the generated stand-in pictures.
class Files : public Singleton<Files> {
public:
    Files();

    /// The file that holds the resource. A name that is absolute or has a ".." finds nothing.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }
    std::optional<std::string> read(std::string_view name) const;
    /// The names of all resources at any depth below `folder` that end in `suffix`, sorted.
    std::vector<std::string> list(std::string_view folder, std::string_view suffix = "") const;
    /// What `list` gives, in two parts: the install's, which stays the same while the program runs, and what the
    /// download folder and the added folders hold besides; each sorted.
    struct Listing {
        const std::vector<std::string>& installed;
        std::vector<std::string> added;
    };
    Listing listApart(std::string_view folder, std::string_view suffix = "") const;

    /// The user's folder for settings and downloads, made when first asked for.
    std::filesystem::path writableFolder() const;
    /// Goes on in a copy of the user folder, made now at `copy`: for a forked child, which must write neither its
    /// parent's settings nor its downloads.
    void useCopyOfUserFolder(const std::filesystem::path& copy);
    /// Where updates are unpacked, made when first asked for.
    std::filesystem::path downloadFolder() const;
    /// The install's own data folder.
    const std::filesystem::path& installFolder() const { return installData_; }

    /// Looks in `folder` before all others from now on.
    void addSearchFolder(std::filesystem::path folder);

    /// The names whose answers from the install are kept, of those asked lately (`findInstalled`): once this many are
    /// kept in the newer half, it becomes the older and the older goes. Over an hour of play the names of every
    /// picture, layout and table ever met were kept, some 600 to 800, with the install's path of each.
    static constexpr size_t FOUND_NAMES = 512;
    /// How many names the install's answers are kept for: at most twice `FOUND_NAMES`.
    size_t keptAnswers() const;

private:
    static std::vector<std::string> listBelow(const std::filesystem::path& root, std::string_view folder,
                                              std::string_view suffix);
    bool isInstalled(const std::filesystem::path& root) const;
    static const std::vector<std::string>& installedList(const std::filesystem::path& root, std::string_view folder,
                                                         std::string_view suffix);
    std::optional<std::filesystem::path> findInstalled(std::string_view name) const;

    std::filesystem::path userFolder_;
    std::filesystem::path installData_;
    /// Its data, the feature folders' layouts and the stand-in pictures, looked in after the download folder.
    std::vector<std::filesystem::path> installFolders_;
    std::vector<std::filesystem::path> searchFolders_;
    /// What the install's folders answered for the names asked lately, found or not: they do not change while the
    /// program runs, and a panel's icons are asked for again each time its cells are filled. By name, the index of
    /// the install's folder that holds it, or -1. In two halves: a name asked is kept in the newer, moved there from
    /// the older if it was there, so that what play asks for again and again stays, and what it asked for once goes
    /// after two turns of `FOUND_NAMES` other names.
    mutable std::mutex foundLock_;
    mutable std::unordered_map<std::string, int> foundNewer_, foundOlder_;
};

/// Holds the user folder for this client alone while it runs: a second client started beside it is given the next
/// free folder ("embersong-2", then "-3"), so that the two never share settings. Lasts as long as the object.
class UserFolderClaim {
public:
    /// Claims the folder that the launch options name, or the default one.
    UserFolderClaim();
    ~UserFolderClaim();
    UserFolderClaim(const UserFolderClaim&) = delete;
    UserFolderClaim& operator=(const UserFolderClaim&) = delete;

    /// The folder that was asked for.
    const std::filesystem::path& wanted() const { return wanted_; }
    /// The folder that this client keeps: the one asked for unless another running client holds it.
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path wanted_, folder_;
    int lock_ = -1;
};

/// Plain files by path. Usable from any thread.
namespace files {

/// True when `name` stays inside whatever folder it is appended to.
bool isContained(std::string_view name);
std::optional<std::string> read(const std::filesystem::path& path);

enum class Access { Default, OwnerOnly };
/// Makes the folders and replaces the file in one step: a reader finds the old content or the new, never a part.
bool write(const std::filesystem::path& path, std::string_view content, Access access = Access::Default);

}  // namespace files
