#include "engine/files/ImageLoader.h"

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

void ImageLoader::load(std::string file, bool convert, std::function<void(Loaded)> done) {
    callbacks_.push_back(std::move(done));
    const std::lock_guard lock(mutex_);
    files_.push_back({std::move(file), convert});
    wake_.notify_one();
}

void ImageLoader::work(const std::stop_token& stop, const Inbox::Sender& inbox, const LifeToken& life) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !files_.empty(); }) && !stop.stop_requested()) {
        const File file = std::move(files_.front());
        files_.pop_front();
        lock.unlock();
        // Held by a pointer, since what goes to the frame loop is copied.
        auto loaded = std::make_shared<Loaded>();
        std::string error;
        try {
            loaded->pixels = Image::load(file.path);
            if (file.convert) loaded->converted = SoftwarePicture(std::exchange(loaded->pixels, {}));
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        inbox.post([this, life, loaded, error] {
            if (life.alive()) finish(std::move(*loaded), error);
        });
        lock.lock();
    }
    endDecodingThread();
}

void ImageLoader::finish(Loaded loaded, const std::string& error) {
    const auto done = std::move(callbacks_.front());
    callbacks_.pop_front();
    if (!error.empty()) Failures::report(Failure::Kind::DamagedFile, error);
    done(std::move(loaded));
}
