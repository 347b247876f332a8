#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "config/Agent.h"
#include "runtime/state/Edition.h"

class BagModel;
class Node;
class RoleModel;

/// What the server last said of an activity; one that it has not spoken of since login is not running.
enum ActivityState : int { ACTIVITY_STATE_RUNNING = 1, ACTIVITY_STATE_STOPPED = 2 };

/// A server of the server list.
struct ServerEntry {
    std::string name;
    std::string ip;
    int port = 0;
    std::string status;  ///< "1" under maintenance, "2" not yet open
    std::string time;
};

/// The layout switches of a review server.
struct ShenHeConfig {
    int downchange = 0;
    int skillLayout = 0;
    std::string chatOffset;  ///< "dx|dy"
    int rechargeType = 0;
};

/// The logged-in player's data and the flags through which features tell each other what is going on, reached as
/// `dataGlobal().myId`. Nearly every file includes this one. A field that one feature writes belongs in that feature's
/// model, where others read it or ask through a hook: the check in `./test` refuses new fields here.
struct DataGlobal : Singleton<DataGlobal>, Edition {
    // Made and destroyed in one place: inline, every file that reads a field would compile both.
    DataGlobal();
    ~DataGlobal();

    /// A review server, on which many features hide or simplify themselves.
    bool isShenHeFu() const { return createRole_type > 0; }
    /// The server's publisher channel, by which the tables pick their rows.
    static const std::string& agent_name() { return config::agentName(); }
    static void setAgentName(std::string name) { config::setAgentName(std::move(name)); }
    /// False while the resource's package is still to be downloaded.
    bool isDownloaded(std::string_view path) const { return !segCache.contains(path); }

    // The own role.
    int myCategory = 1;
    int mySex = 1;
    std::int64_t myId = 1;
    RoleModel* role = nullptr;
    BagModel* bag = nullptr;
    std::int64_t lastGoldNum = 0;
    std::int64_t lastBindGoldNum = 0;

    // Login and servers.
    std::map<std::string, ServerEntry, std::less<>> serverlist;
    std::string server_maintain_str = "停机维护中";
    std::string reloginToken;
    std::int64_t createRole_type = 0;
    std::optional<ShenHeConfig> shenHeConfig;
    bool beforeLoadingView = true;
    bool codeLoaded = false;
    bool isDevelopDevice = false;

    // Resource packages.
    std::set<std::string, std::less<>> segCache;
    int packageStartIndex = 0;

    // Activities and privileges.
    std::map<std::int64_t, ActivityState> actlist_list;
    bool month_vip = false;
    int month_vip_lv = 0;
    bool zhanlingMax = false;  ///< the battle pass's top tier is owned

    // Automation.
    std::function<void()> change_map_callback;  ///< run once after the next map change
    std::optional<std::int64_t> collect_monster_id;
    std::optional<std::int64_t> find_collectId;
    bool collect_lock = false;
    bool bForceRunToPoint = false;
    bool isFightWithMonsterId = false;  ///< attack `fightMonsterId` on arrival
    std::int64_t fightMonsterId = 0;
    bool isGuideOpenMapPanel = false;
    bool show_guide = false;
    bool isNotRolePick = false;
    bool isJinglingPickOpen = false;
    std::int64_t jinglingSkiltime = 0;

    // The scene.
    bool is_cross_server = false;
    bool isCouldNotUseItem = false;   ///< the bag refuses a few items
    bool isCouldNotUseItem2 = false;  ///< the bag refuses every item
    bool isCouldNotFight = false;
    bool isCouldNotMove = false;
    bool isSceneViewExit = false;
    struct ElementRef {
        int type = 0;
        std::int64_t id = 0;
    };
    std::optional<ElementRef> firstKillTarget;

    // Kin and guild.
    bool isSingleMan = false;
    int childrenNum = 0;

    // What the screen shows.
    std::int64_t lightEffectTime = 0;
    Handle<Node> blackLayer;
};

inline DataGlobal& dataGlobal() {
    return DataGlobal::getInstance();
}
