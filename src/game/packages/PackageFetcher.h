#pragma once

#include <thread>

#include "platform/net/SkripFileLoader.h"

/// The resource that holds the client's build number. Each hot update replaces it.
inline constexpr char VERSION_DIFF[] = "config/VersionDiff";

/// Brings signed ZIP packages into the download folder, one at a time. It continues a partial file, fetches the
/// Ed25519 signature from the package's address followed by ".sig", and unpacks only what the update key has signed.
/// Whenever the process dies, fetching the same package again completes the work.
class PackageFetcher : private Owner {
public:
    enum class Outcome {
        Unpacked,
        NotFound,
        /// What has arrived is kept for the next attempt.
        NetworkFailure,
        /// Not signed or not an archive that may be unpacked; the file is deleted.
        Refused,
    };

    struct Order {
        std::string url;
        /// Of the archive, in the download folder.
        std::string fileName;
        SkripFileLoader::ProgressCb onProgress;
        std::function<void(Outcome)> onDone;
    };

    /// Not to be called again before `onDone`.
    void fetch(Order order);

private:
    enum class Origin { EarlierAttempt, ThisAttempt };

    void obtain(int64_t length);
    void download(int64_t startPos);
    void fetchSignature(Origin origin);
    void unpack(std::string signature, Origin origin);
    void onUnpacked(const std::string& error, Origin origin);
    void finish(Outcome outcome);

    Order order_;
    std::filesystem::path file_;
    SkripFileLoader loader_;
    /// Checking and unpacking a large package would stall the frame.
    std::jthread worker_;
};
