#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Singleton.h"

enum class PlatformKind;

inline constexpr int NET_STATE_CONNECTED = 0;
inline constexpr int NET_STATE_DISCONNECTED = 1;
inline constexpr int SYSTEM_ERROR_LOGGED_ELSEWHERE = 10002;
inline constexpr int SYSTEM_ERROR_MAINTENANCE = 10014;

/// The map that the player stands on; the scene fills it on every entry.
struct MapRecord {
    static constexpr int TILE_WIDTH = 60, TILE_HEIGHT = 30;
    static constexpr int HALF_TILE_WIDTH = 30, HALF_TILE_HEIGHT = 15;
    static constexpr int MAP_SLICE_WIDTH = 720, MAP_SLICE_HEIGHT = 480;
    static constexpr int CLIENT_SLICE_WIDTH = 720, CLIENT_SLICE_HEIGHT = 480;

    std::int64_t mapId = 0;
    std::string name;
    int width = 0, height = 0;                     ///< in pixels
    int titleCol = 0, titleRow = 0;                ///< in cells
    int xSliceNum = 0, ySliceNum = 0;              ///< in picture slices
    int xClientSliceNum = 0, yClientSliceNum = 0;  ///< the slices that cover the screen
    float ssscale = 0;                             ///< from map pixels to the small map
    bool issub = false;
};

/// The state of the client as a whole, reached as `gameGlobal().serverTime`. State that a feature keeps belongs in its
/// model: the check in `./test` refuses new fields here.
struct GameGlobal : Singleton<GameGlobal> {
    GameGlobal();
    ~GameGlobal();

    static constexpr int designResolutionW = 1280, designResolutionH = 720;
    static constexpr char mapSlicePath[] = "map/image/";
    static constexpr char mcmPath[] = "map/mcm/";

    /// Steps in cells for the eight directions, clockwise from north.
    static constexpr std::array<int, 8> DIR_OFFSET1_X{0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr std::array<int, 8> DIR_OFFSET1_Y{-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr std::array<int, 8> DIR_OFFSET2_X{0, 2, 2, 2, 0, -2, -2, -2};
    static constexpr std::array<int, 8> DIR_OFFSET2_Y{-2, -2, 0, 2, 2, 2, 0, -2};

    /// The seconds that so many 60 Hz frames take.
    static constexpr double timegapinterval(int frames) { return frames * 0.01667; }

    /// 1 on Wi-Fi, else 2.
    static int get_net_status();

    MapRecord map;

    // The server and its clock. Once set, `serverTime` moves on by itself.
    std::int64_t serverTime = 0;
    std::int64_t serverTime_misc = 0;
    std::int64_t openedTime = 0;
    std::int64_t last_levelup_time = 0;
    std::int64_t netDelay = 0;  ///< round trip of the last heartbeat, in milliseconds
    std::int64_t real_server_id = 1;
    std::optional<std::int64_t> ori_server_id;
    std::string server_name;
    bool isMerge = false;

    // The device and the edition.
    PlatformKind targetPlatform;
    bool isWindows;
    bool isDesktop;
    bool isAndroid;
    bool iosPlat;
    bool isDebug;
    /// The update service has said that this is the build under store review.
    bool G_isIosAuditPackage = false;
    std::string donmain_url;      ///< host of the web server
    std::string donmain_log_url;  ///< host that takes error reports

    // Connection and login.
    int netState = NET_STATE_DISCONNECTED;
    int connectCount = 0;
    std::optional<std::int64_t> systemErrorNo;
    bool forbidReconnect = false;
    bool isLogined = false;
    bool loaded = false;
    bool isNewRole = false;
    bool alreadyEnterGame = false;
    std::int64_t alreadyEnterTime = 0;

    struct Hero {
        int category = 1;
        int sex = 1;
    };
    std::vector<Hero> hero_list;

    bool printResPath;
    std::set<std::string, std::less<>> printResPathCash;
};

inline GameGlobal& gameGlobal() {
    return GameGlobal::getInstance();
}
