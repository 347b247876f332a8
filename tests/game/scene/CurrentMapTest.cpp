#include <utility>
#include <vector>

#include "game/role/RoleModel.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneFixture.h"

namespace currentMapTest {

namespace {

constexpr int64_t REALM_TOKEN_MAP = 56011;

using CurrentMap = SceneFixture;

/// A map the local server moves the role to, and what is then asked of the map it stands on.
struct Stop {
    int64_t map;
    bool instance;
    /// The in-map panel that comes with the map.
    bool realmPanel;
};

// The role's record keeps the map of the login. What asks for the map stood on reads the scene's, which each entry
// fills before its news goes round: every listener of that news, the map rules and the in-map panels see the new map.
TEST_F(CurrentMap, EachMapChangeIsSeenByWhatAsksForTheMapStoodOnWhileTheLoginsPlaceStays) {
    const int64_t login = myRole().loginPlace().map_id();
    ASSERT_EQ(login, MAIN_CITY_MAP_ID);
    std::vector<std::pair<EventType, int64_t>> heardOn;
    for (const EventType event : {EventType::MAP_ENTER, EventType::CHANGED_MAP, EventType::CHANGED_MAP_A}) {
        listenAny(this, {event}, [&heardOn, event] { heardOn.emplace_back(event, gameGlobal().map.mapId); });
    }
    const Stop stops[] = {
        {.map = MEADOW, .instance = false, .realmPanel = false},
        {.map = REALM_TOKEN_MAP, .instance = true, .realmPanel = true},
        {.map = MAIN_CITY_MAP_ID, .instance = false, .realmPanel = false},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.map);
        heardOn.clear();
        maps().moveTo(player(), stop.map);
        ASSERT_TRUE(advanceUntilOn(stop.map));
        settle();
        EXPECT_EQ(heardOn, (std::vector<std::pair<EventType, int64_t>>{{EventType::MAP_ENTER, stop.map},
                                                                       {EventType::CHANGED_MAP, stop.map},
                                                                       {EventType::CHANGED_MAP_A, stop.map}}));
        EXPECT_EQ(GameUtil::isCopyFBMap(), stop.instance);
        EXPECT_EQ(isOpen("RealmCopyView"), stop.realmPanel);
        EXPECT_EQ(myRole().loginPlace().map_id(), login) << "the login's place is not the map stood on";
    }
}

}  // namespace

}  // namespace currentMapTest
