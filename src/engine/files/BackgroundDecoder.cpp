#include "engine/files/BackgroundDecoder.h"

#include <algorithm>

#include "base/Forking.h"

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

BackgroundDecoder::JobPtr BackgroundDecoder::decode(
    std::string file, bool urgent, bool mayConvert,
    std::function<void(Image, SoftwarePicture, const std::string&)> done) {
    auto job = std::make_shared<DecodingJob>();
    job->file = std::move(file);
    job->mayConvert = mayConvert;
    job->done = std::move(done);
    const std::lock_guard lock(mutex_);
    (urgent ? urgent_ : ahead_).push_back(job);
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
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !urgent_.empty() || !ahead_.empty(); })) {
        auto& queue = urgent_.empty() ? ahead_ : urgent_;
        JobPtr job = std::move(queue.front());
        queue.pop_front();
        if (job->cancelled) continue;
        lock.unlock();
        Image image;
        // Held by a pointer, since what goes to the frame loop is copied.
        auto converted = std::make_shared<SoftwarePicture>();
        std::string error;
        try {
            image = Image::load(job->file);
            if (job->mayConvert && converting_) *converted = SoftwarePicture(std::exchange(image, {}));
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        inbox_.post([job = std::move(job), image = std::move(image), converted, error]() mutable {
            if (!job->cancelled && job->done) job->done(std::move(image), std::move(*converted), error);
        });
        lock.lock();
    }
    endDecodingThread();
}
