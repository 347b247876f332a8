#include "engine/files/ImageLoader.h"

#include "base/BehindTheFrame.h"
#include "base/Failure.h"
#include "base/Forking.h"

ImageLoader::ImageLoader() {
    start();
    const auto restart = [this] { start(); };
    forking::watch(forks_, {.prepare = [this] { stop(); }, .parent = restart, .child = restart});
}

void ImageLoader::start() {
    worker_ = std::jthread([this, inbox = Inbox::sender(), token = life()] { work(inbox, token); });
}

ImageLoader::~ImageLoader() {
    stop();
}

void ImageLoader::stop() {
    if (!worker_.joinable()) return;
    stopping_ = true;
    ready_.release();
    worker_ = {};
    stopping_ = false;
}

void ImageLoader::load(std::string file, std::function<void(Image)> done) {
    callbacks_.push_back(std::move(done));
    ++unposted_;
    given_.give(std::move(file));
    ready_.release();
}

/// Each release taken stands for a file or for the stop: the count stays that of the files not yet read. The thread
/// stays behind the frame: a map's slices read at the frame's priority took the cores from the frames after the entry
/// that draw the small map stretched meanwhile, and those frames came out longer.
void ImageLoader::work(const Inbox::Sender& inbox, const LifeToken& life) {
    behindTheFrame::lowerThisThread();
    for (;;) {
        ready_.acquire();
        if (stopping_) break;
        for (std::string& given : given_.take()) files_.push_back(std::move(given));
        if (files_.empty()) continue;
        const std::string file = std::move(files_.front());
        files_.pop_front();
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
        --unposted_;
    }
    endDecodingThread();
}

void ImageLoader::finish(Image image, const std::string& error) {
    const auto done = std::move(callbacks_.front());
    callbacks_.pop_front();
    if (!error.empty()) Failures::report(Failure::Kind::DamagedFile, error);
    done(std::move(image));
}
