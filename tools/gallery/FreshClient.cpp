/*
 * Replaces whatever singletons the process holds with a fixed starting state, and boots the client
 * on top of it only for `BootedClient`, whose base constructor has made all the settings before
 * its own body runs.
 */
#include "gallery/FreshClient.h"

#include <unistd.h>

#include "app/Client.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "platform/LaunchOptions.h"

namespace gallery {
namespace {

/// A Wednesday noon in UTC+8, so that every run draws the same pictures.
constexpr int64_t START_TIME = 1715745600;

std::filesystem::path userFolder() {
    return std::filesystem::temp_directory_path() / fmt::format("embersong-fresh-{}", ::getpid());
}

}  // namespace

FreshClient::FreshClient() : FreshClient(userFolder()) {}

FreshClient::FreshClient(std::filesystem::path folder) : userFolder_(std::move(folder)) {
    Singletons::destroyAll();
    LaunchOptions::getInstance().dataFolder = userFolder_;
    LaunchOptions::getInstance().mute = true;
    Log::redirect([](std::string_view) {});
    Clock::setManual(START_TIME);
    Random::seed(1);
}

FreshClient::~FreshClient() {
    // The singletons end while their folder still exists; only then is it removed with all it
    // holds.
    Singletons::destroyAll();
    std::filesystem::remove_all(userFolder_);
}

BootedClient::BootedClient() {
    Client::getInstance().boot();
}

}  // namespace gallery
