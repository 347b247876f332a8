#include "game/packages/PackageFetcher.h"

#include "base/Inbox.h"
#include "base/Log.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/formats/Archive.h"
#include "platform/formats/Digest.h"

namespace fs = std::filesystem;

namespace {

constexpr char DIGEST_MISMATCH[] = "the digest does not fit the manifest";

int64_t getFileLength(const fs::path& file) {
    std::error_code missing;
    const auto length = fs::file_size(file, missing);
    return missing ? 0 : static_cast<int64_t>(length);
}

/// What went wrong, or nothing. A file from an earlier attempt is checked against the digest first.
std::string checkAndUnpack(const fs::path& file, const std::string& sha256, bool check) {
    try {
        if (check) {
            digest::Sha256 digest;
            if (!digest.addFile(file) || digest.finish() != sha256) return DIGEST_MISMATCH;
        }
        archive::unpack(file, file.parent_path(), VERSION_DIFF);
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

void PackageFetcher::fetch(Order order) {
    order_ = std::move(order);
    file_ = Files::getInstance().downloadFolder() / order_.fileName;
    if (order_.currentBuild > 0 && order_.expected.toBuild <= order_.currentBuild) {
        return refuse("it would not lead beyond the current build");
    }
    loader_.getContent(order_.url + ".sig", [this](LoadStatus status, const HttpResponse& response) {
        switch (status) {
            case LOAD_STATUS_OK: return onManifest(response);
            case LOAD_STATUS_NOT_FOUND: return finish(Outcome::NotFound);
            case LOAD_STATUS_FAILED: return finish(Outcome::NetworkFailure);
        }
    });
}

void PackageFetcher::onManifest(const HttpResponse& response) {
    const auto manifest = PackageManifest::readSigned(response.body, LaunchOptions::getInstance().updateKey);
    if (!manifest) return refuse("its manifest is not signed by the update key");
    if (!manifest->answers(order_.expected)) return refuse("its manifest describes another package");
    manifest_ = *manifest;
    const int64_t onDisk = getFileLength(file_);
    if (onDisk > 0 && onDisk == manifest_.size) return unpack(Origin::EarlierAttempt);
    download(onDisk < manifest_.size ? onDisk : 0);
}

void PackageFetcher::download(int64_t startPos) {
    loader_.downLoad({.url = order_.url, .saveTo = file_, .resumeFrom = startPos, .maxFileBytes = manifest_.size},
                     order_.onProgress,
                     [this](LoadStatus status, const HttpResponse& response) { onDownloaded(status, response); });
}

void PackageFetcher::onDownloaded(LoadStatus status, const HttpResponse& response) {
    if (response.error == HttpResponse::Error::TooLarge) return refuse("it is larger than its manifest says");
    if (status != LOAD_STATUS_OK) return finish(Outcome::NetworkFailure);
    if (response.sha256 != manifest_.sha256) return refuse(DIGEST_MISMATCH);
    unpack(Origin::ThisAttempt);
}

void PackageFetcher::unpack(Origin origin) {
    const std::function<void(std::string)> report =
        guard([this, origin](const std::string& error) { onUnpacked(error, origin); });
    worker_ = std::jthread([file = file_, sha256 = manifest_.sha256, check = origin == Origin::EarlierAttempt,
                            inbox = Inbox::sender(),
                            report] { inbox.post(std::bind_front(report, checkAndUnpack(file, sha256, check))); });
}

void PackageFetcher::onUnpacked(const std::string& error, Origin origin) {
    std::error_code ignored;
    fs::remove(file_, ignored);
    if (error.empty()) return finish(Outcome::Unpacked);
    if (origin == Origin::EarlierAttempt && error == DIGEST_MISMATCH) return download(0);
    refuse(error);
}

void PackageFetcher::refuse(const std::string& why) {
    logWarning("{} is refused: {}", order_.fileName, why);
    std::error_code ignored;
    fs::remove(file_, ignored);
    finish(Outcome::Refused);
}

void PackageFetcher::finish(Outcome outcome) {
    std::exchange(order_.onDone, {})(outcome);
}
