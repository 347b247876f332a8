#include "engine/files/BackgroundDecoder.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/BehindTheFrame.h"
#include "base/Forking.h"
#include "engine/IdleWork.h"
#include "engine/render/Filters.h"
#include "platform/window/ImageInto.h"

namespace {

/// Inflating a picture is one thread's work. Behind the frame, a few threads, so that a panel's atlases come in
/// parallel in the frames' spare time; at the frame's priority two, so that a screen's backdrop and its title, or the
/// two parts of a large picture (`LaterRows`), are decoded at once while the screen waits for them. (With the pixels
/// converted after decoding, a second one had made the frames after a map's entry longer on two cores; written
/// straight into the canvas's words, the two made them no longer.) The loads in the background one, behind the frame
/// too, in the order asked: a map's slices read at the frame's priority took the cores from the frames after the entry
/// that draw the small map stretched meanwhile, and those frames came out longer.
constexpr size_t THREADS_AHEAD = 3;
constexpr size_t THREADS_NOW = 2;
constexpr size_t THREADS_LOADING = 1;

/// A picture of so many pixels left to read or more has its later rows offered to the frame's lane's other thread:
/// 1 MiB of words, some 0.3 ms of decoding, far more than that thread takes to wake and pass over the first rows.
constexpr int LATER_ROWS_LEAST_PIXELS = 512 * 512;
/// The later rows begin on a whole row of a JPEG's blocks (16 rows where its colours are halved both ways), which its
/// decoder passes over without making any of their pixels.
constexpr int LATER_ROWS_STEP = 16;

/// What the threads keep, while they have work, of the pixels that they let go of: the decoded pixels and their grey
/// copy, each thread two buffers, the larger ones first; 16 MiB hold the largest atlas twice over. A new buffer has
/// room for a picture of 4 MiB, larger than all but one in a hundred of the install's.
constexpr size_t ROOM_BUFFERS_PER_THREAD = 2;
/// The pixels decoded at a time, between which a thread behind the frame looks whether the job was hurried or answered:
/// a read of so many takes a fraction of a millisecond.
constexpr size_t BYTES_AT_A_TIME = 32 * 1024;
/// How long the frame's lane waits for a thread behind the frame to leave a decoding that it has begun: as long as a
/// thread on its core takes to read the rows it is on, and a small part of what any picture takes whole. Past it, that
/// thread is kept off its core or held reading the file, and the frame's lane decodes the picture itself.
constexpr auto LEFT_WITHIN = std::chrono::milliseconds(1);
constexpr auto LOOKING_EVERY = std::chrono::microseconds(50);
constexpr size_t ROOM_BOUND = size_t{16} << 20;
constexpr size_t ROOM_LEAST = size_t{4} << 20;
/// The frame loop's buffers, for what its spare time decodes, come after the threads'.
constexpr size_t SPARE_TIME = THREADS_NOW + THREADS_AHEAD + THREADS_LOADING;

}  // namespace

BackgroundDecoder::BackgroundDecoder()
    : inbox_(Inbox::sender()),
      now_(THREADS_NOW),
      ahead_(THREADS_AHEAD),
      loads_(THREADS_LOADING),
      room_(SPARE_TIME + 1, ROOM_BUFFERS_PER_THREAD, ROOM_BOUND, ROOM_LEAST) {
    startThreads();
    const auto start = [this] { startThreads(); };
    // What the spare time has read of a picture shares its file's place with the other process: each reads it afresh.
    const auto prepare = [this] {
        stopThreads();
        spare_.reading.reset();
    };
    forking::watch(forks_, {.prepare = prepare, .parent = start, .child = start});
}

BackgroundDecoder::~BackgroundDecoder() {
    stopThreads();
}

void BackgroundDecoder::startThreads() {
    size_t thread = 0;
    for (Lane* lane : {&now_, &ahead_, &loads_}) {
        for (size_t i = 0; i < lane->threadCount; ++i, ++thread) {
            lane->threads.emplace_back([this, lane, thread] { work(*lane, thread); });
        }
    }
}

/// A thread asked to stop still takes what is queued in its lane. Only a fork and the end wait for the threads.
void BackgroundDecoder::stopThreads() {
    stopping_ = true;
    for (Lane* lane : {&now_, &ahead_, &loads_}) {
        lane->ready.release(static_cast<std::ptrdiff_t>(lane->threads.size()));
    }
    for (Lane* lane : {&now_, &ahead_, &loads_}) lane->threads.clear();
    stopping_ = false;
}

void BackgroundDecoder::give(JobPtr job, Lane& lane) {
    ++inFlight_;
    lane.given.give(std::move(job));
    lane.ready.release();
}

BackgroundDecoder::JobPtr BackgroundDecoder::decode(std::string file, Request request,
                                                    std::function<void(DecodedPicture, const std::string&)> done) {
    auto job = std::make_shared<DecodingJob>();
    job->file = std::move(file);
    job->mayConvert = request.mayConvert;
    job->plain = request.plain;
    job->grey = request.grey;
    job->making = std::move(request.making);
    job->done = std::move(done);
    job->hurried = request.urgent;
    give(job, request.urgent ? now_ : request.load ? loads_ : ahead_);
    if (!request.urgent && !request.load) {
        spare_.jobs.push_back(job);
        if (!std::exchange(spare_.scheduled, true)) IdleWork::add(spareTime_, [this] { return stepInSpareTime(); });
    }
    return job;
}

BackgroundDecoder::JobPtr BackgroundDecoder::nextForSpareTime() {
    std::erase_if(spare_.jobs, [](const std::weak_ptr<DecodingJob>& each) {
        const JobPtr job = each.lock();
        return !job || job->answered || job->cancelled || job->hurried || job->taken == DecodingJob::AT_THE_FRAMES;
    });
    // One that a thread has begun is left to it: the file may hold that thread, and would hold the frame loop.
    for (const bool first : {true, false}) {
        for (const std::weak_ptr<DecodingJob>& each : spare_.jobs) {
            // A job that nobody else holds may go with its thread's answer meanwhile.
            JobPtr job = each.lock();
            if (!job || job->first != first) continue;
            int before = DecodingJob::NONE;
            if (job->taken.compare_exchange_strong(before, DecodingJob::BEHIND)) return job;
        }
    }
    return nullptr;
}

bool BackgroundDecoder::convertInSpareTime() {
    // Hurried meanwhile, the frame waits for it: the rest at once.
    const int rows = spare_.job->hurried
                         ? spare_.read.height
                         : std::max(1, static_cast<int>(BYTES_AT_A_TIME / (size_t{4} * spare_.read.width)));
    spare_.converted.convertRows(spare_.read, spare_.rowsConverted, rows);
    spare_.rowsConverted += rows;
    return spare_.rowsConverted >= spare_.read.height;
}

bool BackgroundDecoder::stepInSpareTime() {
    // Hurried while it is being converted, it is finished here: the frame's lane would read it afresh.
    const bool beingConverted = spare_.job && !spare_.read.empty();
    if (spare_.job && (spare_.job->answered || spare_.job->cancelled || (spare_.job->hurried && !beingConverted))) {
        // Hurried, it goes on in the frame's lane from what was read here.
        if (spare_.job->hurried && !spare_.job->answered && spare_.reading)
            delete spare_.job->left.exchange(spare_.reading.release());
        spare_.reading.reset();
        if (beingConverted) room_.keep(SPARE_TIME, std::move(std::exchange(spare_.read, {}).bytes));
        spare_.converted = {};
        spare_.job.reset();
        --inFlight_;
    }
    if (spare_.job && !spare_.read.empty()) {
        ++steps_;
        if (!convertInSpareTime()) return true;
        ++decodedInSpareTime_;
        finish(std::move(spare_.job), std::exchange(spare_.read, {}), {}, SPARE_TIME, std::move(spare_.converted));
        spare_.converted = {};
        --inFlight_;
        return true;
    }
    if (!spare_.job) {
        spare_.job = nextForSpareTime();
        if (!spare_.job) {
            room_.letGo(SPARE_TIME);
            spare_.jobs.clear();
            return spare_.scheduled = false;
        }
        ++inFlight_;
    }
    DecodingJob& job = *spare_.job;
    const bool converting = converting_;
    const bool plainHandedOver = job.plain && !(job.mayConvert && converting);
    const bool staysHere = !plainHandedOver && !(job.grey && !converting);
    // What is handed over is the plain picture converted and nothing else: converted here a few rows at a time.
    const bool convertedAlone = job.plain && !plainHandedOver && !job.grey && !job.making;
    try {
        if (!spare_.reading) {
            ++decodings_;
            const PixelRoom room =
                staysHere ? PixelRoom([this](size_t bytes) { return room_.take(SPARE_TIME, bytes); }) : PixelRoom();
            spare_.reading = std::make_unique<PictureReading>(job.file, room, convertedAlone);
        }
        const int rows = std::max(1, static_cast<int>(BYTES_AT_A_TIME / (size_t{4} * spare_.reading->getWidth())));
        ++steps_;
        if (!spare_.reading->read(rows)) return true;
    } catch (const std::exception& failure) {
        spare_.reading.reset();
        finish(std::move(spare_.job), {}, failure.what(), SPARE_TIME);
        --inFlight_;
        return true;
    }
    const std::unique_ptr<PictureReading> whole = std::exchange(spare_.reading, {});
    Image read = whole->take();
    if (SoftwarePicture words = whole->takeWords(); !words.empty()) {
        ++decodedInSpareTime_;
        finish(std::move(spare_.job), std::move(read), {}, SPARE_TIME, std::move(words));
        --inFlight_;
        return true;
    }
    if (convertedAlone && !read.empty()) {
        spare_.converted = SoftwarePicture(read.width, read.height);
        spare_.rowsConverted = 0;
        spare_.read = std::move(read);
        return true;
    }
    ++decodedInSpareTime_;
    finish(std::move(spare_.job), std::move(read), {}, SPARE_TIME);
    --inFlight_;
    return true;
}

/// Queued once more in the frame's lane; whichever thread reaches it second skips it, unless the first was behind
/// the frame: then both decode it, and the first to finish answers.
void BackgroundDecoder::hurry(const JobPtr& job) {
    if (job->taken == DecodingJob::AT_THE_FRAMES || job->answered || job->hurried.exchange(true)) return;
    give(job, now_);
}

BackgroundDecoder::JobPtr BackgroundDecoder::next(Lane& lane, size_t thread) {
    for (;;) {
        if (!lane.ready.try_acquire()) {
            room_.letGo(thread);
            lane.ready.acquire();
        }
        const std::lock_guard lock(lane.lock);
        for (JobPtr& given : lane.given.take()) lane.queue.push_back(std::move(given));
        if (!lane.queue.empty()) {
            // Ahead, those put first in the order they were queued, then the rest in theirs; what a frame waits for,
            // and the loads, in the order they were asked for.
            // In the frame's lane the later rows of a picture begun go before the pictures asked for after it.
            auto taken =
                &lane == &ahead_ ? std::ranges::find_if(lane.queue, [](const JobPtr& job) { return job->first.load(); })
                : &lane == &now_
                    ? std::ranges::find_if(lane.queue, [](const JobPtr& job) { return job->laterRows != nullptr; })
                    : lane.queue.end();
            if (taken == lane.queue.end()) taken = lane.queue.begin();
            JobPtr job = std::move(*taken);
            lane.queue.erase(taken);
            return job;
        }
        if (stopping_) return nullptr;
    }
}

void BackgroundDecoder::work(Lane& lane, size_t thread) {
    // Named for a profile and for the system's account of the threads, once lowered: a named thread has its lane's
    // priority.
    const bool urgent = &lane == &now_;
    if (!urgent) behindTheFrame::lowerThisThread();
    ::pthread_setname_np(::pthread_self(), urgent ? "decode now" : &lane == &ahead_ ? "decode ahead" : "decode loads");
    const int laneMark = urgent ? DecodingJob::AT_THE_FRAMES : DecodingJob::BEHIND;
    while (JobPtr job = next(lane, thread)) {
        if (job->laterRows) {
            readLaterRows(*job->laterRows);
            --inFlight_;
            continue;
        }
        int before = DecodingJob::NONE;
        const bool first = job->taken.compare_exchange_strong(before, laneMark);
        // A thread of the frame's lane goes on with what a thread behind the frame has begun.
        const bool begun = urgent && before == DecodingJob::BEHIND;
        if ((first || begun) && !job->cancelled && !job->answered) answer(std::move(job), thread, urgent, begun);
        --inFlight_;
    }
    // Stopped (for a fork, or at the end) before it slept: what it kept goes with it, or the decoder stays busy.
    room_.letGo(thread);
    endDecodingThread();
}

std::unique_ptr<PictureReading> BackgroundDecoder::waitForLeft(DecodingJob& job) {
    const auto until = std::chrono::steady_clock::now() + LEFT_WITHIN;
    for (;;) {
        if (PictureReading* left = job.left.exchange(nullptr)) return std::unique_ptr<PictureReading>(left);
        if (job.answered || std::chrono::steady_clock::now() >= until) return nullptr;
        // Asleep, so that the thread behind the frame may have this core to finish its rows on.
        std::this_thread::sleep_for(LOOKING_EVERY);
    }
}

std::shared_ptr<LaterRows> BackgroundDecoder::offerLaterRows(const DecodingJob& job, PictureReading& reading) {
    const int first = reading.getRowsRead(), height = reading.getHeight();
    if (now_.threadCount < 2 || !reading.canLeaveLaterRows() ||
        static_cast<int64_t>(height - first) * reading.getWidth() < LATER_ROWS_LEAST_PIXELS) {
        return nullptr;
    }
    const int from = (first + (height - first) / 2) / LATER_ROWS_STEP * LATER_ROWS_STEP;
    if (from <= first) return nullptr;
    auto later = std::make_shared<LaterRows>();
    later->file = job.file;
    later->firstRows = &reading;
    later->from = from;
    reading.endAt(from);
    auto part = std::make_shared<DecodingJob>();
    part->file = job.file;
    part->laterRows = later;
    give(std::move(part), now_);
    return later;
}

void BackgroundDecoder::readLaterRows(LaterRows& later) {
    int offered = LaterRows::OFFERED;
    if (!later.state.compare_exchange_strong(offered, LaterRows::TAKEN)) return;
    bool read = false;
    try {
        PictureReading reading(later.file, *later.firstRows, later.from);
        const int rows = std::max(1, static_cast<int>(BYTES_AT_A_TIME / (size_t{4} * reading.getWidth())));
        while (!later.stopping && !(read = reading.read(rows))) ++steps_;
    } catch (const std::exception&) {
        // The thread of the first rows reads them itself, and reports what is wrong with the file.
    }
    later.state = read ? LaterRows::READ : LaterRows::FAILED;
    later.state.notify_all();
}

BackgroundDecoder::LaterRowsSettled::~LaterRowsSettled() {
    if (!later) return;
    later->stopping = true;
    laterRowsRead(*later);
}

bool BackgroundDecoder::laterRowsRead(LaterRows& later) {
    int state = LaterRows::OFFERED;
    if (later.state.compare_exchange_strong(state, LaterRows::WITHDRAWN)) return false;
    for (; state == LaterRows::TAKEN; state = later.state) later.state.wait(LaterRows::TAKEN);
    return state == LaterRows::READ;
}

/// What stays on the thread is written into its kept buffers (the decoded pixels of a picture converted, or greyed and
/// converted, or made into something else); the pixels handed over are fresh, sized to the picture.
void BackgroundDecoder::answer(JobPtr job, size_t thread, bool atTheFrames, bool begun) {
    const bool converting = converting_;
    const bool plainHandedOver = job->plain && !(job->mayConvert && converting);
    const bool staysHere = !plainHandedOver && !(job->grey && !converting);
    // What is handed over is the plain picture converted and nothing else: an opaque one is written straight into it.
    const bool convertedAlone = job->plain && !plainHandedOver && !job->grey && !job->making;
    const PixelRoom room =
        staysHere ? PixelRoom([this, thread](size_t bytes) { return room_.take(thread, bytes); }) : PixelRoom();
    std::unique_ptr<PictureReading> reading;
    // Its later rows, read into its words on another thread: the reading stays until that thread is done with them.
    std::shared_ptr<LaterRows> later;
    const LaterRowsSettled settled{later};
    try {
        if (begun) reading = waitForLeft(*job);
        if (!reading) {
            ++decodings_;
            reading = std::make_unique<PictureReading>(job->file, room, convertedAlone);
            // Not where a thread behind the frame has begun it, whose reading may yet take this one's place.
            if (atTheFrames && !begun) later = offerLaterRows(*job, *reading);
        }
        const int rows = std::max(1, static_cast<int>(BYTES_AT_A_TIME / (size_t{4} * reading->getWidth())));
        for (;;) {
            while (!reading->read(rows)) {
                ++steps_;
                if (job->answered || job->cancelled) return;
                if (!atTheFrames && job->hurried) {
                    // The frame loop's spare time may have left its reading there too: the one this replaces is let
                    // go.
                    delete job->left.exchange(reading.release());
                    return;
                }
                // Left after this thread began afresh: the further of the two goes on.
                if (begun) {
                    std::unique_ptr<PictureReading> left(job->left.exchange(nullptr));
                    if (left && left->getRowsRead() > reading->getRowsRead()) reading = std::move(left);
                }
            }
            // Its first rows read: the later ones are read on another thread, or left to this one.
            if (!later || laterRowsRead(*std::exchange(later, {}))) break;
            reading->endAt(reading->getHeight());
        }
    } catch (const std::exception& failure) {
        return finish(std::move(job), {}, failure.what(), thread);
    }
    Image image = reading->take();
    finish(std::move(job), std::move(image), {}, thread, reading->takeWords());
}

void BackgroundDecoder::finish(JobPtr job, Image image, std::string error, size_t thread, SoftwarePicture converted) {
    // A picture written straight into its converted form has no pixels to grey: a grey copy asked for after its
    // thread took the job is found missing when the answer comes, as one that it did not make.
    const bool plain = job->plain, grey = job->grey && !image.empty();
    const bool converting = converting_;
    const bool plainHandedOver = plain && !(job->mayConvert && converting);
    const bool greyHandedOver = grey && !converting;
    const auto room = [this, thread](size_t bytes) { return room_.take(thread, bytes); };
    // Held by a pointer, since what goes to the frame loop is copied.
    auto decoded = std::make_shared<DecodedPicture>();
    if (error.empty()) {
        try {
            // Made here from the one decoding, before the pixels are handed over or let go of.
            if (job->making) decoded->made = job->making(image);
            if (plain && !plainHandedOver)
                decoded->converted = converted.empty() ? SoftwarePicture(image) : std::move(converted);
            if (grey) {
                Image greyImage;
                if (!plainHandedOver) {
                    greyImage = std::exchange(image, {});
                } else if (converting) {
                    greyImage.width = image.width;
                    greyImage.height = image.height;
                    greyImage.bytes = room(image.bytes.size());
                    greyImage.bytes.assign(image.bytes.begin(), image.bytes.end());
                } else {
                    greyImage = image;
                }
                greyImage = greyed(std::move(greyImage));
                if (greyHandedOver) {
                    decoded->grey = std::move(greyImage);
                } else {
                    decoded->greyConverted = SoftwarePicture(greyImage);
                    room_.keep(thread, std::move(greyImage.bytes));
                }
            }
            if (plainHandedOver) {
                decoded->pixels = std::move(image);
            } else {
                room_.keep(thread, std::move(image.bytes));
            }
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
    ++steps_;
    if (job->answered.exchange(true)) return;
    // What a shown frame waits for wakes the frame loop, which would otherwise take it only at its next tick, up to a
    // frame later; what is decoded in case it is shown waits for that tick.
    const bool awaited = job->hurried;
    auto handOver = [job = std::move(job), decoded, error]() mutable {
        if (!job->cancelled && job->done) job->done(std::move(*decoded), error);
    };
    if (awaited) {
        inbox_.postAwaited(std::move(handOver));
    } else {
        inbox_.post(std::move(handOver));
    }
}
