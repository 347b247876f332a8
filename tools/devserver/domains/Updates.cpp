/*
 * Answers update queries over the web routes and serves the packages behind them, from numbered
 * build folders and marker files in the data folder. A version query compares the caller's build
 * with the published folders and names the newest. Each package route gathers files into an entry
 * map, which one shared path packs, digests and signs. The disk is looked at on every request, so
 * publishing takes effect while the server runs; packed archives are kept on disk, and the key
 * pair also in memory.
 */
#include <fmt/format.h>

#include "base/Log.h"
#include "base/Text.h"
#include "config/PackageList.h"
#include "devserver/domains/Web.h"
#include "platform/Files.h"
#include "platform/formats/Archive.h"
#include "platform/formats/Digest.h"
#include "platform/formats/PackageManifest.h"

namespace fs = std::filesystem;

namespace devserver {
namespace {

using Entries = std::map<std::string, std::string>;
using Groups = std::vector<std::string>;

/// What a package holds, and the manifest that tells which package it is; the manifest's size and digest are
/// reckoned when it is served.
struct Package {
    Entries entries;
    PackageManifest manifest;
};

constexpr int NOT_FOUND = 404;

// The number after the last dot: "1.2.30" gives 30. Text without a dot is read whole, so the bare
// numbers of the package addresses work too; a part that is no number counts as 0.
int64_t buildOf(const std::string& version) {
    return text::toInt(version.substr(version.rfind('.') + 1)).value_or(0);
}

// Keeps everything up to the last dot: "1.2.30" with build 45 becomes "1.2.45".
std::string withBuild(const std::string& version, int64_t build) {
    return fmt::format("{}{}", version.substr(0, version.rfind('.') + 1), build);
}

// Entries are keyed by their path below `folder`. A name already present is overwritten, so the
// folder added last wins. The error code makes a missing folder add nothing instead of throwing.
void addFiles(Entries& entries, const fs::path& folder) {
    std::error_code missing;
    for (const auto& file : fs::recursive_directory_iterator(folder, missing)) {
        if (file.is_regular_file()) entries[file.path().lexically_relative(folder)] = files::read(file).value_or("");
    }
}

/// The update and log services. What they publish is what lies in "updates" in the data folder; docs/startup.md
/// describes it.
class Updates : public Domain {
    void init() override {
        Web& web = domain<Web>();
        web.route("/version\\.php", [this](const WebRequest& request) { return versionHeaders(request); });
        web.route("/(?:android|ios)/version\\.php",
                  [this](const WebRequest& request) { return olderVersion(request); });
        web.route("/ios/apple\\.php", [this](const WebRequest&) { return WebReply{has("audit") ? "1" : "0"}; });

        // The target build comes first in this address and the starting one second; the next route
        // has them the other way round. "/hotupdate/45/30/update.zip" leads from 30 to 45, as does
        // "/update_30_45.zip".
        routePackage("/hotupdate/(\\d+)/(\\d+)/(update(?:_ios)?\\.zip)",
                     [this](const Groups& groups) { return changes(groups[2], groups[1], groups[0]); });
        routePackage("/(update_(\\d+)_(\\d+)\\.zip)",
                     [this](const Groups& groups) { return changes(groups[0], groups[1], groups[2]); });
        // The channel's folder is packed whole whatever the builds are; they only go into the
        // manifest.
        routePackage("/hotupdate/(\\d+)/(\\d+)/(\\w+)/update_platform\\.zip", [this](const Groups& groups) {
            Package package{.manifest = {.name = "update_platform.zip",
                                         .fromBuild = buildOf(groups[1]),
                                         .toBuild = buildOf(groups[0]),
                                         .channel = groups[2]}};
            addFiles(package.entries, published() / "platform" / groups[2]);
            return package;
        });
        routePackage("/k7rm2/((?:exclude|google)\\d+)\\.zip", [](const Groups& groups) {
            return Package{.entries = resources(groups[0]), .manifest = {.name = groups[0] + ".zip"}};
        });

        routeInstaller();
        web.route("/skriperror(?:test)?\\.php", [](const WebRequest& request) {
            for (const auto& [name, value] : request.query) gprint("client report: {} = {}", name, value);
            return WebReply{};
        });
    }

    // Asking for the key here may be what first creates the pair. Signing later uses the same one.
    void addClientOptions(std::vector<std::string>& options) const override {
        if (server().options().web) options.insert(options.end(), {"--update-key", keys().publicKey});
    }

    // --- What is published

    const fs::path& dataFolder() const { return server().options().dataFolder; }
    fs::path published() const { return dataFolder() / "updates"; }
    // Presence alone is the switch; content is not looked at. Without a data folder the path would
    // be relative to the working directory, hence the first test.
    bool has(const char* name) const { return !dataFolder().empty() && fs::exists(published() / name); }

    /// In rising order.
    std::vector<int64_t> buildsAfter(int64_t build) const {
        std::set<int64_t> builds;
        if (!has("")) return {};
        for (const auto& entry : fs::directory_iterator(published())) {
            // Marker files and other names that are no number are passed over. The set orders by
            // value, so 9 comes before 10.
            if (const auto number = text::toInt(entry.path().filename().native()); number && *number > build)
                builds.insert(*number);
        }
        return {builds.begin(), builds.end()};
    }

    Package changes(const std::string& name, const std::string& from, const std::string& to) const {
        Package package{.manifest = {.name = name, .fromBuild = buildOf(from), .toBuild = buildOf(to)}};
        // Rising order lets a newer build's file replace an older one's. With folders 31, 33 and
        // 40, going from 30 to 33 merges 31 and 33 and stops.
        for (const int64_t build : buildsAfter(buildOf(from))) {
            addFiles(package.entries, published() / std::to_string(build));
            if (build != buildOf(to)) continue;
            package.entries["config/VersionDiff"] = to;
            return package;
        }
        // The target is not among the published builds after the start. The empty package becomes
        // a 404, and what was gathered is dropped.
        return {};
    }

    // The marker entry is there even when no listed file can be read, so this package is never
    // empty.
    static Entries resources(const std::string& package) {
        Entries entries{{"packages/" + package, "downloaded\n"}};
        for (const std::string& name : config::packageFiles(package)) {
            if (const auto content = Files::getInstance().read(name)) entries[name] = *content;
        }
        return entries;
    }

    // --- Version queries

    WebReply versionHeaders(const WebRequest& request) const {
        const std::string version = request.parameter("version");
        std::vector<int64_t> steps = buildsAfter(buildOf(version));
        const bool outdated = !steps.empty();
        WebReply reply;
        // With builds 31, 33 and 40 published and no marker files, "1.0.30" gets "1.0.40#0#0#1#0",
        // and the next header lists "31#33".
        reply.headers["k7rm2_version"] =
            fmt::format("{}#{:d}#{:d}#{:d}#{:d}", outdated ? withBuild(version, steps.back()) : version,
                        has("maintenance"), has("installer.apk"), outdated, has("platform"));
        if (steps.size() > 1) {
            // The newest build is already in the version header, which had to read it before this.
            steps.pop_back();
            reply.headers["k7rm2_old_version"] = fmt::format("{}", fmt::join(steps, "#"));
        }
        if (has("audit")) reply.headers["k7rm2_audit"] = "1";
        return reply;
    }

    std::string newestVersion(const WebRequest& request) const {
        const std::string version = request.parameter("version");
        const auto builds = buildsAfter(buildOf(version));
        return builds.empty() ? version : withBuild(version, builds.back());
    }

    WebReply olderVersion(const WebRequest& request) const {
        // Maintenance outranks the installer, and the installer outranks a version number.
        if (has("maintenance")) return {"stop"};
        return {has("installer.apk") ? "install" : newestVersion(request)};
    }

    // --- Files

    void routeInstaller() {
        Web& web = domain<Web>();
        const auto serve = [this](std::string (*form)(std::string_view)) {
            // `form` is captured by copy, as the handler outlives this call.
            return [this, form](const WebRequest&) {
                if (!has("installer.apk")) return WebReply{.status = NOT_FOUND};
                return WebReply{form(files::read(published() / "installer.apk").value_or(""))};
            };
        };
        web.route("/apk/[\\w.]+\\.apk", serve([](std::string_view bytes) { return std::string(bytes); }));
        web.route("/apk/apkmd5\\.php", serve(digest::md5));
        web.route("/upgrade\\.php", [this](const WebRequest& request) {
            return WebReply{has("installer.apk") ? "true_" + newestVersion(request) : "false"};
        });
    }

    /// Serves the package at `pattern` and its signed manifest beside it.
    void routePackage(const std::string& pattern, std::function<Package(const Groups&)> content) {
        // The added group comes last, so the groups of `pattern` keep their numbers from 0.
        domain<Web>().route(pattern + "(\\.sig)?", [this, content = std::move(content)](const WebRequest& request) {
            Package package = dataFolder().empty() ? Package() : content(request.groups);
            if (package.entries.empty()) return WebReply{.status = NOT_FOUND};
            // Packed for the signature request too, as the manifest must carry the size and digest
            // of the very bytes served.
            const std::string bytes = pack(package.entries);
            if (request.groups.back().empty()) return WebReply{bytes};
            package.manifest.size = static_cast<int64_t>(bytes.size());
            package.manifest.sha256 = digest::sha256(bytes);
            return WebReply{package.manifest.sign(keys().privateKey)};
        });
    }

    /// An archive holds the time of its making, so it is kept: a resumed download must find the same bytes.
    std::string pack(const Entries& entries) const {
        std::string summary;
        for (const auto& [name, content] : entries) summary += name + digest::md5(content);
        // The map's order is fixed, so equal names and contents give the same file name, and any
        // change gives a new archive.
        const fs::path file = dataFolder() / "packages" / (digest::md5(summary) + ".zip");
        if (!fs::exists(file)) {
            fs::create_directories(file.parent_path());
            archive::pack(file, entries);
        }
        return files::read(file).value();
    }

    // Made or loaded on first use. Without a data folder the pair lasts for this run only.
    const signature::KeyPair& keys() const {
        if (keys_) return *keys_;
        if (dataFolder().empty()) return keys_.emplace(signature::generateKeys());
        const fs::path file = dataFolder() / "update-keys";
        const auto stored = text::split(files::read(file).value_or(""), " ");
        // The private key is stored first, matching the order of the write below.
        if (stored.size() == 2) return keys_.emplace(signature::KeyPair{stored[0], stored[1]});
        keys_ = signature::generateKeys();
        files::write(file, keys_->privateKey + " " + keys_->publicKey, files::Access::OwnerOnly);
        return *keys_;
    }

    mutable std::optional<signature::KeyPair> keys_;
};

DEVSERVER_DOMAIN(Updates);

}  // namespace
}  // namespace devserver
