#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "base/Inbox.h"
#include "base/Lifetime.h"
#include "platform/window/Image.h"

/// Decodes pictures on a thread of its own, in order, and hands them to the frame loop. Across a fork the thread stops
/// after its picture, and the parent and the child each go on with the rest on a thread of their own.
class ImageLoader : private Owner {
public:
    ImageLoader();

    /// A damaged file is reported and gives an empty image.
    void load(std::string file, std::function<void(Image)> done);

private:
    void start();
    void work(const std::stop_token& stop, const Inbox::Sender& inbox, const LifeToken& life);
    void finish(Image image, const std::string& error);

    std::deque<std::function<void(Image)>> callbacks_;  // never seen by the worker
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::string> files_;
    std::jthread worker_;
    Owner forks_;
};
