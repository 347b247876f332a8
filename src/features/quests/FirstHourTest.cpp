/*
 * Plays a new account through the screens by taps alone, from the login to level 100 and on into
 * the main line, then starts another class directly at the story. The helpers build on each other:
 * a wait advances the world until a state holds or the time runs out, and the steps stop at the
 * first wait that fails. That keeps a stuck run from tapping on elements that are not there.
 */
#include <gmock/gmock.h>

#include "base/Text.h"
#include "config/WorldConstants.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/story/server/Story.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/MapRules.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"

namespace firstHourTest {

namespace {

/// A new account's way from the login screen to level 100, by nothing but taps on what is on the screen.
class FirstHour : public WorldTest {
protected:
    // Replaces the base's set-up, because the tests start differently: one at the login screen,
    // the other in a prepared world.
    void SetUp() override {}

    void openLogin() {
        startWorld();
        openPanel(EventType::OPEN_CLOSE_LOGIN_VIEW);
    }

    // On a timeout the message carries the map, the level and the texts on the screen, so that a
    // stuck run can be told from its output.
    static testing::AssertionResult comesTo(const std::function<bool()>& state, double seconds) {
        if (advanceUntil(state, seconds)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "stuck on map " << gameGlobal().map.mapId << " at level "
                                           << myRole().level() << " before " << text::join(texts(), " | ");
    }
    static testing::AssertionResult sees(const char* element, double seconds = 30) {
        return comesTo([element] { return find(element) != nullptr; }, seconds);
    }
    static testing::AssertionResult arrivesOn(int64_t mapId, double seconds = 30) {
        return comesTo([mapId] { return gameGlobal().map.mapId == mapId; }, seconds);
    }

    static void createRole() {
        ASSERT_TRUE(sees("确  定"));
        advance(0.5);
        tap("确  定");
        tap("account");
        Stage::getInstance().typeText("newcomer");
        tap("loginBtn");
        ASSERT_TRUE(sees("createBtn"));
        settle();
        tap("createBtn");
    }

    static void playStory() {
        // The taps that each dialog takes: four for the first, one for each of the other three.
        // The speech must be gone right after the last tap, so a line more or less fails here.
        for (const int lines : {4, 1, 1, 1}) {
            ASSERT_TRUE(sees("speech", 90));
            EXPECT_TRUE(GameUtil::isInPlotFBMap(gameGlobal().map.mapId));
            for (int line = 0; line < lines; ++line) tap("speech");
            ASSERT_FALSE(find("speech"));
        }
        ASSERT_TRUE(sees("此刻在魔幻大陆，新的梦想即将开始。"));
        ASSERT_TRUE(arrivesOn(MAIN_CITY_MAP_ID, 2));
    }
};

TEST_F(FirstHour, LeadsThroughStoryGiftAndPracticeToLevel100) {
    openLogin();
    // A failed ASSERT in a helper leaves only the helper, so the wrapper is needed to end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(createRole());
    ASSERT_NO_FATAL_FAILURE(playStory());
    EXPECT_EQ(myRole().level(), 1);
    EXPECT_FALSE(find("skipPlot"));

    ASSERT_TRUE(sees("claim", 1));
    advance(1);
    EXPECT_EQ(MainUIModel::getInstance().getMainUIState(), MAINUI_STATE_HIDDEN);
    tap("claim");
    ASSERT_TRUE(sees("点击跳过"));
    EXPECT_TRUE(BagModel::getInstance().findFirst(2440022));
    tap("点击跳过");
    ASSERT_TRUE(sees("进入副本", 1));
    tap("进入副本");
    ASSERT_TRUE(arrivesOn(MissionConstant::NEW_FB_ID));

    ASSERT_TRUE(arrivesOn(MAIN_CITY_MAP_ID, 300));
    EXPECT_GE(myRole().level(), 100);

    // From here on the dialogs go on by themselves: past the city's lord and out to the first fights.
    const auto hasPassed = [](int64_t missionId) {
        // Ids from the gift quest's upwards do not count as passed although they are greater, nor
        // does having no main quest.
        const MissionPtr main = missionModel().getMainMission();
        return main && main->id > missionId && main->id < MissionConstant::CREATE_GIFT_MISSION_ID;
    };
    EXPECT_TRUE(comesTo([&] { return hasPassed(10000104); }, 400));
}

TEST_F(FirstHour, AnotherClassMeetsItsOwnCast) {
    enterWorld({.veteran = false, .category = 3, .prepare = devserver::Story::begin});
    playStory();
}

}  // namespace

}  // namespace firstHourTest
