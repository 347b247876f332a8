#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "base/Lifetime.h"
#include "platform/net/Http.h"

enum LoadStatus { LOAD_STATUS_OK = 0, LOAD_STATUS_NOT_FOUND = 1, LOAD_STATUS_FAILED = 2 };

/// Counted over the whole file, with what an earlier attempt left on disk.
struct LoadProgress {
    int percent = 0;
    int64_t doneBytes = 0;
    int64_t totalBytes = 0;
};

/// The web requests of an update, run strictly one after another and never retried. What is running or waiting is
/// abandoned when the queue ends.
class SkripFileLoader : private Owner {
public:
    using CompleteCb = std::function<void(LoadStatus, const HttpResponse&)>;
    using ProgressCb = std::function<void(const LoadProgress&)>;

    /// Fetches the body. False, and nothing is queued, while that address is being fetched.
    bool getContent(std::string url, CompleteCb completeCb);
    /// Fetches the headers and the length only.
    void getLength(std::string url, CompleteCb completeCb);
    /// Into `download.saveTo`: continues a file that holds `download.resumeFrom` bytes, or writes it anew. The
    /// response gives the file's SHA-256.
    void downLoad(HttpRequest download, ProgressCb progressCb, CompleteCb completeCb);

private:
    struct LoaderTask {
        HttpRequest request;
        CompleteCb completeCb;
    };

    void append(HttpRequest request, CompleteCb completeCb);
    void startPerformTask();
    void onTaskReturn(const HttpResponse& response);

    /// The first one is running.
    std::deque<LoaderTask> queue_;
};
