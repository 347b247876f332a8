#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Inbox.h"
#include "base/Singleton.h"
#include "platform/window/Image.h"

/// A picture on its way. Dropped or cancelled before a thread takes it, it is not decoded.
struct DecodingJob {
    std::string file;
    std::atomic<bool> cancelled{false};
    /// Runs in a later frame, on the frame loop: the pixels, or an empty image and what went wrong.
    std::function<void(Image, const std::string& error)> done;
};

/// Decodes pictures on a few threads of its own while frames go on, and hands each to the frame loop. What a panel
/// waits for goes before what is decoded ahead in case it is opened.
class BackgroundDecoder : public Singleton<BackgroundDecoder> {
public:
    using JobPtr = std::shared_ptr<DecodingJob>;

    BackgroundDecoder();
    ~BackgroundDecoder();

    JobPtr decode(std::string file, bool urgent, std::function<void(Image, const std::string& error)> done);
    /// Moves a job that waits in the queue of pictures decoded ahead to the front of those waited for.
    void hurry(const JobPtr& job);
    static void cancel(const JobPtr& job) {
        if (job) job->cancelled = true;
    }

private:
    void work(const std::stop_token& stop);

    Inbox::Sender inbox_;  // taken on the frame loop
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<JobPtr> urgent_;
    std::deque<JobPtr> ahead_;
    std::vector<std::jthread> threads_;
};
