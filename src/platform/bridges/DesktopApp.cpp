/*
 * Answers the calls that a phone application would take. `call` looks in `answers` first, then
 * goes through the method names that a desktop can serve, and logs and returns nothing for the
 * rest. Scan results and video reports go through `Inbox` under a guard, so they arrive after the
 * asking call has returned and only while their owner lives.
 */
#include "platform/bridges/DesktopApp.h"

#include <sys/utsname.h>
#include <random>

#include "base/Inbox.h"
#include "base/Log.h"
#include "base/Text.h"
#include "platform/MessageDispatcher.h"
#include "platform/bridges/Bridges.h"
#include "platform/formats/Digest.h"
#include "platform/storage/UserDefault.h"

namespace {

constexpr char DEVICE_ID_KEY[] = "desktopDeviceId";

// The first call draws the id and stores it, and later runs read the same one. Each draw is padded
// to eight hex digits, 255 becoming "000000FF", so the id has 32 characters.
std::string deviceId() {
    if (!UserDefault::find(DEVICE_ID_KEY)) {
        std::random_device random;
        UserDefault::setString(DEVICE_ID_KEY,
                               fmt::format("{:08X}{:08X}{:08X}{:08X}", random(), random(), random(), random()));
    }
    return UserDefault::getString(DEVICE_ID_KEY);
}

// `UpdateHelper::getDeviceInfByKey` reads this layout and needs the line feed after the last value
// too. `system` starts zeroed, so a failing `uname` leaves empty values.
std::string deviceInformation() {
    utsname system{};
    ::uname(&system);
    return fmt::format("MODEL {}\nSYSTEM_INF {}\n", system.machine, system.sysname);
}

std::string argument(const BridgeRecord& arguments, const std::string& name) {
    const auto found = arguments.find(name);
    return found == arguments.end() ? "" : found->second;
}

class BlindPlayer : public VideoPlayer {
    void play(const std::string&) override { resume(); }
    // Ends the reports that are posted but not yet run, so a stopped video does not report its
    // completion afterwards. Nothing is emitted here.
    void stop() override { playback_.restartLife(); }
    void resume() override {
        // Posted, not emitted, because `play` must return before its reports come; Playing goes in
        // ahead of Completed.
        Inbox::post(playback_.guard([this] { reported.emit(Event::Playing); }));
        Inbox::post(playback_.guard([this] { reported.emit(Event::Completed); }));
    }
    void setFullScreenEnabled(bool) override {}

    // Separate from the player's own `Owner` base, so that `stop` cancels the reports without
    // ending the player's other guarded callbacks.
    Owner playback_;
};

}  // namespace

DesktopApp& DesktopApp::current() {
    return dynamic_cast<DesktopApp&>(Bridges::phone());
}

std::optional<std::string> DesktopApp::call(std::string_view method, const BridgeRecord& arguments) {
    // An entry here also suppresses the effect: with "exitGameNow" in `answers`, its text is
    // returned and no exit is requested.
    if (const auto answer = answers.find(method); answer != answers.end()) return answer->second;
    if (method == "getUniID" || method == "getIosUUID") return deviceId();
    if (method == "getChannelID") return "default";
    if (method == "getDeviceInf") return deviceInformation();
    if (method == "getFileMD5") return digest::md5OfFile(argument(arguments, "path"));
    if (method == "exitGameNow" || method == "exitApplication") {
        MessageDispatcher::getInstance().exit();
        // An empty text means success without a result; `nullopt` would mean that the call failed.
        return "";
    }
    if (method == "openurl") {
        MessageDispatcher::getInstance().openUrl(argument(arguments, "url"));
        return "";
    }
    gprint("a desktop has no {}", method);
    return std::nullopt;
}

void DesktopApp::startScanQRLogin() {
    // The clipboard is read when the post runs, not when the scan starts. Without a reader the
    // result is empty.
    Inbox::post(guard([this] { scanned.emit(readClipboard ? std::string(text::trim(readClipboard())) : ""); }));
}

std::unique_ptr<VideoPlayer> DesktopApp::createVideoPlayer() {
    return std::make_unique<BlindPlayer>();
}
