#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Singleton.h"

/// `Linux` counts as a desktop wherever Windows and Mac do.
enum class PlatformKind { Linux, Windows, Mac, Android, IPhone, IPad };

/// What a packaged edition of the game would fix when it is built, as run-time settings: phone-only and channel-only
/// code thus runs, and is tested, on a desktop.
struct LaunchOptions : Singleton<LaunchOptions> {
    PlatformKind platform = PlatformKind::Linux;
    /// The edition's channel id.
    std::string channel = "debug";
    /// Behave as a debug build: logging, developer tools.
    bool debug = false;
    /// Base address of the web and update service.
    std::string serviceUrl = "http://127.0.0.1:18080/game/";
    /// Where settings and downloads are kept; empty means the user's XDG data folder.
    std::string dataFolder;
    /// Ed25519 public key, in hex, that downloaded packages must be signed with.
    std::string updateKey;
    /// What the local login service issued, read from `--login-token-file`; sent as the login key where no
    /// publisher's SDK gives one.
    std::string loginToken;

    /// The smallest window the game opens (the desktop window keeps to it); the command line asks for no less.
    static constexpr int MIN_WINDOW_WIDTH = 640, MIN_WINDOW_HEIGHT = 360;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool mute = false;

    /// What the native program reports of itself and of the device.
    std::string nativeVersion = "1";
    std::string libraryVersion = "3002";
    int builtinPackages = 100;
    bool onWifi = true;

    bool isDesktop() const { return !isAndroid() && !isIos(); }
    bool isAndroid() const { return platform == PlatformKind::Android; }
    bool isIos() const { return platform == PlatformKind::IPhone || platform == PlatformKind::IPad; }

    /// Reads the command line. Gives an exit code when the program should end at once (`--help`, a wrong flag).
    std::optional<int> parse(int argc, const char* const* argv);
};
