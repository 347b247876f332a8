#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "base/HandOver.h"
#include "base/Inbox.h"
#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "platform/window/Canvas.h"
#include "platform/window/Image.h"

/// What a thread made of a picture's file: the kinds of copy asked for, each as pixels or converted for the window's
/// canvas in software.
struct DecodedPicture {
    Image pixels;
    SoftwarePicture converted;
    Image grey;
    SoftwarePicture greyConverted;
};

/// A picture on its way. Dropped or cancelled before a thread takes it, it is not decoded.
struct DecodingJob {
    std::string file;
    /// May hand over the plain picture converted for the window's canvas in software, in place of the pixels.
    bool mayConvert = false;
    /// The kinds of copy to make. Read when a thread takes the job: one asked for later may be missing.
    std::atomic<bool> plain{true};
    std::atomic<bool> grey{false};
    std::atomic<bool> cancelled{false};
    /// Set by the thread that takes it (a job hurried is queued twice) and by the first hurry.
    std::atomic<bool> taken{false};
    std::atomic<bool> hurried{false};
    /// Runs in a later frame, on the frame loop: what was decoded, or nothing and what went wrong.
    std::function<void(DecodedPicture, const std::string& error)> done;
};

/// Decodes pictures on a few threads of its own while frames go on, and hands each to the frame loop. What a panel
/// waits for goes before what is decoded ahead in case it is opened. A fork waits until the queue is empty; then the
/// parent and the child each decode on threads of their own. The frame loop takes no lock that the threads take: it
/// hands its jobs over without one and wakes a thread through a semaphore, so that a thread of the lowest priority kept
/// off its core while it holds the queues' lock holds up only the other decoding threads.
class BackgroundDecoder : public Singleton<BackgroundDecoder> {
public:
    using JobPtr = std::shared_ptr<DecodingJob>;

    BackgroundDecoder();
    ~BackgroundDecoder();

    struct Request {
        /// What a panel waits for, before what is decoded in case it is shown.
        bool urgent = false;
        bool mayConvert = false;
        bool plain = true;
        bool grey = false;
    };
    JobPtr decode(std::string file, Request request,
                  std::function<void(DecodedPicture, const std::string& error)> done);
    /// Moves a job that waits in the queue of pictures decoded ahead to the front of those waited for.
    void hurry(const JobPtr& job);
    static void cancel(const JobPtr& job) {
        if (job) job->cancelled = true;
    }
    /// Whether the window's canvas draws in software: what may be converted is then converted as it is decoded. Told
    /// as the window opens, which the first pictures are decoded beside.
    void setConvertingForSoftware(bool converting) { converting_ = converting; }
    /// No job queued or being decoded: the threads are asleep, none in the middle of taking memory. What locks every
    /// part of the allocator in turn (giving free room back) waits for such a moment rather than for a thread.
    bool idle() const { return inFlight_ == 0; }

private:
    void startThreads();
    void stopThreads();
    void work();

    void give(JobPtr job, bool urgent);

    struct Given {
        JobPtr job;
        bool urgent = false;
    };
    Inbox::Sender inbox_;  // taken on the frame loop
    HandOver<Given> given_;
    /// One release for each job given, and one for each thread to stop.
    std::counting_semaphore<> ready_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<int> inFlight_{0};
    std::mutex queues_;  // taken by the decoding threads only
    std::deque<JobPtr> urgent_;
    std::deque<JobPtr> ahead_;
    std::atomic<bool> converting_{false};
    std::vector<std::jthread> threads_;
    Owner forks_;
};
