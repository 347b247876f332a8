#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <semaphore>
#include <string>
#include <thread>

#include "base/HandOver.h"
#include "base/Inbox.h"
#include "base/Lifetime.h"
#include "platform/window/Image.h"

/// Decodes pictures on a thread of its own, in order, and hands them to the frame loop. Across a fork the thread stops
/// after its picture, and the parent and the child each go on with the rest on a thread of their own. The frame loop
/// hands the files over without a lock and wakes the thread through a semaphore, so it never waits for the thread.
class ImageLoader : private Owner {
public:
    ImageLoader();
    ~ImageLoader() override;

    /// A damaged file is reported and gives an empty image.
    void load(std::string file, std::function<void(Image)> done);
    /// Every file given has been decoded and handed to the frame loop, which calls its `done` at its next turn.
    bool idle() const { return unposted_ == 0; }

private:
    void start();
    void stop();
    void work(const Inbox::Sender& inbox, const LifeToken& life);
    void finish(Image image, const std::string& error);

    std::deque<std::function<void(Image)>> callbacks_;  // never seen by the worker
    HandOver<std::string> given_;
    /// One release for each file given, and one to stop the thread.
    std::counting_semaphore<> ready_{0};
    std::atomic<bool> stopping_{false};
    /// The files given whose pictures are not yet on their way to the frame loop.
    std::atomic<int> unposted_{0};
    std::deque<std::string> files_;  // seen by the thread only, and kept across a fork
    std::jthread worker_;
    Owner forks_;
};
