/*
 * Runs web requests one at a time from a queue whose front is the running one. The public calls
 * build a request and append it, which starts it only if the queue was empty. Each answer reaches
 * onTaskReturn, which tells the caller, then drops the front and starts the next, even after a
 * failure.
 */
#include "platform/net/SkripFileLoader.h"

#include "base/Failure.h"

namespace {

constexpr int TIMEOUT_SECONDS = 3;
constexpr int HTTP_NOT_FOUND = 404;

LoadStatus statusOf(const HttpResponse& response) {
    if (response.ok()) return LOAD_STATUS_OK;
    return response.status == HTTP_NOT_FOUND ? LOAD_STATUS_NOT_FOUND : LOAD_STATUS_FAILED;
}

// An unknown total gives 0 percent; otherwise the share is cut to a whole number, so 199 of 200
// bytes give 99.
LoadProgress progressOf(int64_t done, int64_t total) {
    const double share = total > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(total), 0., 1.) : 0;
    return {static_cast<int>(share * 100), done, total};
}

}  // namespace

bool SkripFileLoader::getContent(std::string url, CompleteCb completeCb) {
    // Only the running request is compared: the same address waiting further back is queued again.
    if (!queue_.empty() && queue_.front().request.url == url) return false;
    append({.url = std::move(url)}, std::move(completeCb));
    return true;
}

void SkripFileLoader::getLength(std::string url, CompleteCb completeCb) {
    append({.url = std::move(url), .headersOnly = true}, std::move(completeCb));
}

void SkripFileLoader::downLoad(HttpRequest download, ProgressCb progressCb, CompleteCb completeCb) {
    download.onProgress = [startPos = download.resumeFrom, progressCb = std::move(progressCb)](int64_t done,
                                                                                               int64_t total) {
        if (progressCb) progressCb(progressOf(startPos + done, startPos + total));
    };
    download.digestFile = true;
    append(std::move(download), std::move(completeCb));
}

void SkripFileLoader::append(HttpRequest request, CompleteCb completeCb) {
    request.timeoutSeconds = TIMEOUT_SECONDS;
    queue_.push_back({std::move(request), std::move(completeCb)});
    if (queue_.size() == 1) startPerformTask();
}

void SkripFileLoader::startPerformTask() {
    Http::get(*this, queue_.front().request, [this](const HttpResponse& response) { onTaskReturn(response); });
}

void SkripFileLoader::onTaskReturn(const HttpResponse& response) {
    // The callback may end this loader, after which the queue must not be touched.
    const LifeToken self = life();
    const CompleteCb completeCb = std::move(queue_.front().completeCb);
    // The task keeps its place, so that what its callback adds waits; its address is free again.
    queue_.front().request.url.clear();
    if (completeCb) guarded("download", [&] { completeCb(statusOf(response), response); });
    if (!self.alive()) return;
    // A request added by the callback made the queue 2 long, so append did not start it; it starts
    // here.
    queue_.pop_front();
    if (!queue_.empty()) startPerformTask();
}
