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
        threads_.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
}

/// A thread asked to stop still takes what is queued.
void BackgroundDecoder::stopThreads() {
    for (auto& thread : threads_) thread.request_stop();
    threads_.clear();
}

BackgroundDecoder::JobPtr BackgroundDecoder::decode(std::string file, Request request,
                                                    std::function<void(DecodedPicture, const std::string&)> done) {
    auto job = std::make_shared<DecodingJob>();
    job->file = std::move(file);
    job->mayConvert = request.mayConvert;
    job->plain = request.plain;
    job->grey = request.grey;
    job->done = std::move(done);
    const std::lock_guard lock(mutex_);
    (request.urgent ? urgent_ : ahead_).push_back(job);
    wake_.notify_one();
    return job;
}

void BackgroundDecoder::hurry(const JobPtr& job) {
    const std::lock_guard lock(mutex_);
    const auto waiting = std::ranges::find(ahead_, job);
    if (waiting == ahead_.end()) return;
    ahead_.erase(waiting);
    urgent_.push_back(job);
}

void BackgroundDecoder::work(const std::stop_token& stop) {
    behindTheFrame::lowerThisThread();
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !urgent_.empty() || !ahead_.empty(); })) {
        auto& queue = urgent_.empty() ? ahead_ : urgent_;
        JobPtr job = std::move(queue.front());
        queue.pop_front();
        if (job->cancelled) continue;
        const bool plain = job->plain, grey = job->grey;
        lock.unlock();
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
        lock.lock();
    }
    endDecodingThread();
}
