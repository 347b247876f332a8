#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "base/Inbox.h"
#include "base/Lifetime.h"
#include "platform/window/Canvas.h"
#include "platform/window/Image.h"

/// Decodes pictures on a thread of its own, in order, and hands them to the frame loop. Across a fork the thread stops
/// after its picture, and the parent and the child each go on with the rest on a thread of their own.
class ImageLoader : private Owner {
public:
    ImageLoader();

    /// What a thread made of a file: its pixels and, when asked for, the same converted for the window's canvas in
    /// software, so that the frame that first draws the picture by itself only takes it over.
    struct Loaded {
        Image pixels;
        SoftwarePicture converted;
    };
    /// A damaged file is reported and gives an empty image.
    void load(std::string file, bool convert, std::function<void(Loaded)> done);

private:
    void start();
    void work(const std::stop_token& stop, const Inbox::Sender& inbox, const LifeToken& life);
    void finish(Loaded loaded, const std::string& error);

    struct File {
        std::string path;
        bool convert = false;
    };
    std::deque<std::function<void(Loaded)>> callbacks_;  // never seen by the worker
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<File> files_;
    std::jthread worker_;
    Owner forks_;
};
