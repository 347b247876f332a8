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
#include "engine/files/DecodingRoom.h"
#include "platform/window/Canvas.h"
#include "platform/window/Image.h"
#include "platform/window/ImageInto.h"

/// What a thread made of a picture's file: the kinds of copy asked for, each as pixels or converted for the window's
/// canvas in software.
struct DecodedPicture {
    Image pixels;
    SoftwarePicture converted;
    Image grey;
    SoftwarePicture greyConverted;
    /// What the job's `making` made of the decoded pixels, beside the kinds.
    Image made;
};

/// The later rows of a large picture that a thread of the frame's lane has begun, offered to the lane's other threads
/// so that its two parts are decoded at once: the first to take them reads them, straight into the words of the
/// decoding that reads the rows before. That thread comes to them itself where no other has taken them by then, and
/// otherwise waits for the one that did; it hands the picture over once both parts are read.
struct LaterRows {
    enum State : int { OFFERED, TAKEN, READ, FAILED, WITHDRAWN };
    std::string file;
    /// The decoding of the rows before, which stays until this part is read, failed or withdrawn.
    PictureReading* firstRows = nullptr;
    int from = 0;
    std::atomic<int> state{OFFERED};
    /// Set by the thread of the first rows where the picture is no longer wanted: the later ones stop between two
    /// reads.
    std::atomic<bool> stopping{false};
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
    /// Taken before the jobs queued ahead of it in its lane: the atlas of a panel whose button has just been offered.
    /// May be set until a thread takes it.
    std::atomic<bool> first{false};
    /// Where set, what is made of the decoded pixels on the thread, handed back beside the kinds (`made`).
    std::function<Image(const Image&)> making;
    /// The priority of the thread that took it first (a job hurried is queued in two lanes), and whether it was
    /// hurried.
    enum Lane : int { NONE, BEHIND, AT_THE_FRAMES };
    std::atomic<int> taken{NONE};
    std::atomic<bool> hurried{false};
    /// Set by the thread that answers: the first answer is taken.
    std::atomic<bool> answered{false};
    /// A decoding that a thread behind the frame had begun when the job was hurried, left as it stood between two reads
    /// for the thread of the frame's lane to go on with. Owned by the job until that thread takes it.
    std::atomic<PictureReading*> left{nullptr};
    /// Runs in a later frame, on the frame loop: what was decoded, or nothing and what went wrong.
    std::function<void(DecodedPicture, const std::string& error)> done;
    /// Set on a job of its own, for the frame's lane: the later rows of a picture that one of its threads has begun.
    std::shared_ptr<LaterRows> laterRows;

    DecodingJob() = default;
    DecodingJob(const DecodingJob&) = delete;
    DecodingJob& operator=(const DecodingJob&) = delete;
    ~DecodingJob() { delete left.load(); }
};

/// Decodes pictures on a few threads of its own while frames go on, and hands each to the frame loop, in three lanes.
/// What is decoded ahead in case it is shown goes to threads behind the frame (of the lowest priority), which take
/// the cores only while the frame's threads leave them; a load in the background (a figure's sheets, a map's slices)
/// goes to a thread of its own behind the frame, which takes its jobs in the order asked; what a shown frame waits for
/// (a panel waiting for its pictures, a picture that a drawn node asks for now) goes to two threads of the frame's
/// priority, which never take what the other lanes hold, and read a large picture's two parts at once (`LaterRows`). A
/// job asked for ahead or loaded, and hurried later, moves to the frame's lane: the thread of its first lane that
/// reaches it after skips it, so it is decoded once. One that a thread behind the frame has begun already is left by
/// that thread after the rows it is reading (a few dozen kilobytes of pixels), as it stands, and the frame's lane goes
/// on with it; where that thread is kept off its core (it is of the lowest priority) or held reading, the frame's lane
/// waits for it a millisecond at most (what that thread takes to end its rows on a core of its own) and decodes the
/// picture itself, taking over the left decoding should it come further, and the first answer is taken. (A thread's
/// priority, once lowered, cannot be raised again without the privilege that a player's programs lack, so a thread
/// stays in its lane, and a picture that a shown frame waits for does not wait on one.) A fork waits until the queues
/// are empty; then the parent and the child each decode on threads of their own. The frame loop takes no lock that the
/// threads take: it hands its jobs over without one and wakes a thread through a semaphore. Each lane has its queue and
/// lock of its own, so that a thread of the lowest priority kept off its core while it holds its lane's lock holds up
/// only the other threads of its lane, never a picture that a shown frame waits for.
///
/// What is asked for ahead is also decoded in the frame loop's spare time, a few rows a step (`IdleWork`), at the
/// frame's priority but only once the frame's own work is done: on a machine busy at the ordinary priority the threads
/// behind the frame get a hundredth of a core, and the pictures of the panels that the screen offers would not be in
/// before the player taps. The spare time takes, in the threads' order (those put first first), a picture that no
/// thread has taken, which the threads then skip; one that a thread has begun is left to it. One hurried meanwhile is
/// left to the frame's lane, with what was read of it.
class BackgroundDecoder : public Singleton<BackgroundDecoder> {
public:
    using JobPtr = std::shared_ptr<DecodingJob>;

    BackgroundDecoder();
    ~BackgroundDecoder();

    struct Request {
        /// What a panel waits for, before what is decoded in case it is shown.
        bool urgent = false;
        /// Not urgent: a load in the background, in the order asked for, apart from what is decoded in case it is
        /// shown.
        bool load = false;
        bool mayConvert = false;
        bool plain = true;
        bool grey = false;
        /// Beside the kinds, or alone where none is asked for: what the thread makes of the decoded pixels before
        /// they are handed over or let go of, handed back as `made`. It reads only what it holds, which may outlive
        /// whoever asked.
        std::function<Image(const Image&)> making;
    };
    JobPtr decode(std::string file, Request request,
                  std::function<void(DecodedPicture, const std::string& error)> done);
    /// Moves a job asked for ahead or loaded to the end of those waited for, in the frame's lane: also one that a
    /// thread behind the frame is decoding.
    void hurry(const JobPtr& job);
    /// Has a job that no thread has taken yet taken before those queued ahead of it in its lane, after those put first
    /// before it.
    static void putFirst(const JobPtr& job) {
        if (job) job->first = true;
    }
    static void cancel(const JobPtr& job) {
        if (job) job->cancelled = true;
    }
    /// Whether the window's canvas draws in software: what may be converted is then converted as it is decoded. Told
    /// as the window opens, which the first pictures are decoded beside.
    void setConvertingForSoftware(bool converting) { converting_ = converting; }
    /// No job queued or being decoded, and no buffer kept: the threads are asleep or about to be, none in the middle
    /// of taking or freeing memory. What locks every part of the allocator in turn (giving free room back), and what
    /// reads the memory at rest, waits for such a moment rather than for a thread. A thread lets its buffers go only
    /// after its last job, so until it has, the decoder is not idle.
    bool idle() const { return inFlight_ == 0 && room_.heldBytes() == 0; }
    /// The buffers that the threads keep from one picture to the next while they have work.
    const DecodingRoom& getRoom() const { return room_; }
    /// How many files the threads have decoded (or found damaged) since the start: a job decoded twice counts twice, a
    /// picture read in two parts once.
    size_t getDecodings() const { return decodings_; }
    /// How many times the threads have read a picture's next rows, or answered a job: it moves while they make headway,
    /// however slowly a busy machine lets them. A wait for them judges by it, not by the clock.
    size_t getSteps() const { return steps_; }
    /// How many threads each lane runs: those of a lane just started name themselves one by one as they begin.
    size_t getThreadsNow() const { return now_.threadCount; }
    size_t getThreadsAhead() const { return ahead_.threadCount; }
    /// How many pictures the frame loop's spare time has decoded whole since the start.
    size_t getDecodedInSpareTime() const { return decodedInSpareTime_; }

private:
    /// The jobs of one lane and the threads that take them.
    struct Lane {
        explicit Lane(size_t threadCount) : threadCount(threadCount) {}
        const size_t threadCount;
        HandOver<JobPtr> given;
        /// One release for each job given, and one for each thread to stop.
        std::counting_semaphore<> ready{0};
        std::mutex lock;  // taken by the lane's own threads only
        std::deque<JobPtr> queue;
        std::vector<std::jthread> threads;
    };

    void startThreads();
    void stopThreads();
    /// `thread` numbers the thread among all of them, for its buffers.
    void work(Lane& lane, size_t thread);
    /// The next job given to the lane, or none when woken to stop. The thread's buffers go before it sleeps.
    JobPtr next(Lane& lane, size_t thread);
    /// Decodes the job a few rows at a time. Behind the frame, it leaves a job hurried meanwhile between two reads; at
    /// the frame's priority, it goes on with one that a thread behind the frame `begun`, where that thread left it, and
    /// offers the later rows of a large picture that it begins to the lane's other threads.
    void answer(JobPtr job, size_t thread, bool atTheFrames, bool begun);
    /// The later rows of a large picture begun in the frame's lane, offered to its other threads; none where the lane
    /// has no other thread or the picture cannot be read in parts.
    std::shared_ptr<LaterRows> offerLaterRows(const DecodingJob& job, PictureReading& reading);
    /// Reads the later rows, unless another thread has taken them.
    void readLaterRows(LaterRows& later);
    /// For the thread that read the first rows: whether the later ones are read. Takes them back where no thread has
    /// taken them, and waits for the thread that has.
    static bool laterRowsRead(LaterRows& later);
    /// Where a decoding ends before its later rows are read (the picture no longer wanted, or damaged), stops them or
    /// takes them back, before the words that they are read into go.
    struct LaterRowsSettled {
        std::shared_ptr<LaterRows>& later;
        ~LaterRowsSettled();
    };
    /// The decoding that a thread behind the frame left, waited for while that thread is likely to be reading its rows.
    static std::unique_ptr<PictureReading> waitForLeft(DecodingJob& job);
    /// Makes what was asked for of the decoded pixels, and hands it to the frame loop unless another answered first:
    /// the plain picture `converted` where it was converted already.
    void finish(JobPtr job, Image image, std::string error, size_t thread, SoftwarePicture converted = {});

    void give(JobPtr job, Lane& lane);

    /// A few rows of a picture asked for ahead, on the frame loop: false once none is left to decode there.
    bool stepInSpareTime();
    /// The next job for the spare time, in the order of the threads behind the frame, that no thread has taken: now
    /// taken. None where none is left.
    JobPtr nextForSpareTime();
    /// A few rows of the picture read whole in spare time converted for the window's canvas: whether it is whole.
    bool convertInSpareTime();
    /// What the spare time is decoding, and the jobs asked for ahead, in the order given: touched by the frame loop
    /// alone. A picture read whole that is handed over converted alone is converted a few rows a step as it was read,
    /// rather than in the one step that a large atlas's 8 MiB took 15 to 30 ms of beside busy loops.
    struct SpareTime {
        std::vector<std::weak_ptr<DecodingJob>> jobs;
        JobPtr job;
        std::unique_ptr<PictureReading> reading;
        Image read;
        SoftwarePicture converted;
        int rowsConverted = 0;
        bool scheduled = false;
    };
    SpareTime spare_;
    Owner spareTime_;
    std::atomic<size_t> decodedInSpareTime_{0};

    Inbox::Sender inbox_;  // taken on the frame loop
    Lane now_;
    Lane ahead_;
    Lane loads_;
    std::atomic<bool> stopping_{false};
    /// Jobs queued, and those in a thread's hands.
    std::atomic<int> inFlight_{0};
    std::atomic<bool> converting_{false};
    std::atomic<size_t> decodings_{0};
    std::atomic<size_t> steps_{0};
    DecodingRoom room_;
    Owner forks_;
};
