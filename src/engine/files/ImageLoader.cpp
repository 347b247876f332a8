#include "engine/files/ImageLoader.h"

#include "base/BehindTheFrame.h"
#include "base/Failure.h"
#include "base/Forking.h"

ImageLoader::ImageLoader() {
    start();
    const auto restart = [this] { start(); };
    forking::watch(forks_, {.prepare = [this] { worker_ = {}; }, .parent = restart, .child = restart});
}

void ImageLoader::start() {
    worker_ = std::jthread(
        [this, inbox = Inbox::sender(), token = life()](const std::stop_token& stop) { work(stop, inbox, token); });
}

void ImageLoader::load(std::string file, std::function<void(Image)> done) {
    callbacks_.push_back(std::move(done));
    const std::lock_guard lock(mutex_);
    files_.push_back(std::move(file));
    wake_.notify_one();
}

void ImageLoader::work(const std::stop_token& stop, const Inbox::Sender& inbox, const LifeToken& life) {
    behindTheFrame::lowerThisThread();
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !files_.empty(); }) && !stop.stop_requested()) {
        const std::string file = std::move(files_.front());
        files_.pop_front();
        lock.unlock();
        Image image;
        std::string error;
        try {
            image = Image::load(file);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        inbox.post([this, life, image = std::move(image), error]() mutable {
            if (life.alive()) finish(std::move(image), error);
        });
        lock.lock();
    }
    endDecodingThread();
}

void ImageLoader::finish(Image image, const std::string& error) {
    const auto done = std::move(callbacks_.front());
    callbacks_.pop_front();
    if (!error.empty()) Failures::report(Failure::Kind::DamagedFile, error);
    done(std::move(image));
}
