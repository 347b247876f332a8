#include "game/packages/PackageFetcher.h"

#include "base/Inbox.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/formats/Archive.h"
#include "platform/formats/Digest.h"

namespace fs = std::filesystem;

namespace {

int64_t getFileLength(const fs::path& file) {
    std::error_code missing;
    const auto length = fs::file_size(file, missing);
    return missing ? 0 : static_cast<int64_t>(length);
}

/// What went wrong, or nothing.
std::string verifyAndUnpack(const fs::path& file, const std::string& signedAs, const std::string& key) {
    try {
        if (!signature::verify(files::read(file).value_or(""), signedAs, key)) return "the signature does not fit";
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
    loader_.getLength(order_.url, [this](LoadStatus status, const HttpResponse& response) {
        if (status == LOAD_STATUS_OK) return obtain(response.contentLength);
        finish(status == LOAD_STATUS_NOT_FOUND ? Outcome::NotFound : Outcome::NetworkFailure);
    });
}

void PackageFetcher::obtain(int64_t length) {
    const int64_t onDisk = getFileLength(file_);
    if (onDisk > 0 && onDisk == length) return fetchSignature(Origin::EarlierAttempt);
    download(onDisk < length ? onDisk : 0);
}

void PackageFetcher::download(int64_t startPos) {
    const auto onEnd = [this](LoadStatus status, const HttpResponse&) {
        if (status != LOAD_STATUS_OK) return finish(Outcome::NetworkFailure);
        fetchSignature(Origin::ThisAttempt);
    };
    loader_.downLoad(order_.url, order_.onProgress, onEnd, file_, startPos);
}

void PackageFetcher::fetchSignature(Origin origin) {
    loader_.getContent(order_.url + ".sig", [this, origin](LoadStatus status, const HttpResponse& response) {
        if (status == LOAD_STATUS_FAILED) return finish(Outcome::NetworkFailure);
        unpack(std::string(text::trim(response.body)), origin);
    });
}

void PackageFetcher::unpack(std::string signature, Origin origin) {
    const std::function<void(std::string)> report =
        guard([this, origin](const std::string& error) { onUnpacked(error, origin); });
    worker_ = std::jthread([file = file_, signature = std::move(signature),
                            key = LaunchOptions::getInstance().updateKey, inbox = Inbox::sender(),
                            report] { inbox.post(std::bind_front(report, verifyAndUnpack(file, signature, key))); });
}

void PackageFetcher::onUnpacked(const std::string& error, Origin origin) {
    std::error_code ignored;
    fs::remove(file_, ignored);
    if (error.empty()) return finish(Outcome::Unpacked);
    logWarning("{} is refused: {}", order_.fileName, error);
    if (origin == Origin::EarlierAttempt) return download(0);
    finish(Outcome::Refused);
}

void PackageFetcher::finish(Outcome outcome) {
    std::exchange(order_.onDone, {})(outcome);
}
