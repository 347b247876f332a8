#pragma once

#include <thread>

#include "platform/formats/PackageManifest.h"
#include "platform/net/SkripFileLoader.h"

/// The resource that holds the client's build number. Each hot update replaces it.
inline constexpr char VERSION_DIFF[] = "config/VersionDiff";

/// Brings signed ZIP packages into the download folder, one at a time. First it fetches the package's manifest from
/// the package's address followed by ".sig" and goes on only when the update key has signed it and it describes the
/// package that was asked for. The download stops at the manifest's size, and only an archive of the manifest's
/// digest is unpacked. It continues a partial file; whenever the process dies, fetching the same package again
/// completes the work.
class PackageFetcher : private Owner {
public:
    enum class Outcome {
        Unpacked,
        NotFound,
        /// What has arrived is kept for the next attempt.
        NetworkFailure,
        /// Not signed, not the package asked for, or not an archive that may be unpacked; the file is deleted.
        Refused,
    };

    struct Order {
        std::string url;
        /// Of the archive, in the download folder.
        std::string fileName;
        /// The name, builds and channel that the manifest must give.
        PackageManifest expected;
        /// A hot update that leads to this build or an earlier one is refused; 0 for packages that leave the build.
        int64_t currentBuild = 0;
        SkripFileLoader::ProgressCb onProgress;
        std::function<void(Outcome)> onDone;
    };

    /// Not to be called again before `onDone`.
    void fetch(Order order);

private:
    enum class Origin { EarlierAttempt, ThisAttempt };

    void onManifest(const HttpResponse& response);
    void download(int64_t startPos);
    void onDownloaded(LoadStatus status, const HttpResponse& response);
    void unpack(Origin origin);
    void onUnpacked(const std::string& error, Origin origin);
    void refuse(const std::string& why);
    void finish(Outcome outcome);

    Order order_;
    PackageManifest manifest_;
    std::filesystem::path file_;
    SkripFileLoader loader_;
    /// Checking and unpacking a large package would stall the frame.
    std::jthread worker_;
};
