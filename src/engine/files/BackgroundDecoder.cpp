#include "engine/files/BackgroundDecoder.h"

#include <algorithm>

#include "base/BehindTheFrame.h"
#include "base/Forking.h"
#include "engine/render/Filters.h"

namespace {

/// Inflating a picture is one thread's work: a few threads, so that a panel's atlases come in parallel, while the frame
/// loop and the other processes keep their cores.
constexpr size_t THREADS = 3;

}  // namespace

BackgroundDecoder::BackgroundDecoder() : inbox_(Inbox::sender()) {
    startThreads();
    const auto start = [this] { startThreads(); };
    forking::watch(forks_, {.prepare = [this] { stopThreads(); }, .parent = start, .child = start});
}

BackgroundDecoder::~BackgroundDecoder() {
    stopThreads();
}

void BackgroundDecoder::startThreads() {
    for (size_t i = 0; i < THREADS; ++i) {
        threads_.emplace_back([this] { work(); });
    }
}

/// A thread asked to stop still takes what is queued. Only a fork and the end wait for the threads.
void BackgroundDecoder::stopThreads() {
    stopping_ = true;
    ready_.release(static_cast<std::ptrdiff_t>(threads_.size()));
    threads_.clear();
    stopping_ = false;
}

void BackgroundDecoder::give(JobPtr job, bool urgent) {
    given_.give({std::move(job), urgent});
    ready_.release();
}

BackgroundDecoder::JobPtr BackgroundDecoder::decode(std::string file, Request request,
                                                    std::function<void(DecodedPicture, const std::string&)> done) {
    auto job = std::make_shared<DecodingJob>();
    job->file = std::move(file);
    job->mayConvert = request.mayConvert;
    job->plain = request.plain;
    job->grey = request.grey;
    job->done = std::move(done);
    job->hurried = request.urgent;
    ++inFlight_;
    give(job, request.urgent);
    return job;
}

/// Queued once more among those waited for; the thread that reaches it second skips it.
void BackgroundDecoder::hurry(const JobPtr& job) {
    if (job->taken || job->hurried.exchange(true)) return;
    give(job, true);
}

void BackgroundDecoder::work() {
    behindTheFrame::lowerThisThread();
    for (;;) {
        ready_.acquire();
        JobPtr job;
        {
            const std::lock_guard lock(queues_);
            for (Given& given : given_.take()) (given.urgent ? urgent_ : ahead_).push_back(std::move(given.job));
            auto& queue = urgent_.empty() ? ahead_ : urgent_;
            if (queue.empty()) {
                if (stopping_) break;
                continue;
            }
            job = std::move(queue.front());
            queue.pop_front();
        }
        if (job->taken.exchange(true)) continue;
        if (job->cancelled) {
            --inFlight_;
            continue;
        }
        const bool plain = job->plain, grey = job->grey;
        // Held by a pointer, since what goes to the frame loop is copied.
        auto decoded = std::make_shared<DecodedPicture>();
        std::string error;
        try {
            Image image = Image::load(job->file);
            const bool converting = converting_;
            if (plain && job->mayConvert && converting) decoded->converted = SoftwarePicture(image);
            if (grey) {
                Image greyImage = greyed(plain && decoded->converted.empty() ? image : std::exchange(image, {}));
                if (converting) {
                    decoded->greyConverted = SoftwarePicture(greyImage);
                } else {
                    decoded->grey = std::move(greyImage);
                }
            }
            if (plain && decoded->converted.empty()) decoded->pixels = std::move(image);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        inbox_.post([job = std::move(job), decoded, error]() mutable {
            if (!job->cancelled && job->done) job->done(std::move(*decoded), error);
        });
        --inFlight_;
    }
    endDecodingThread();
}
