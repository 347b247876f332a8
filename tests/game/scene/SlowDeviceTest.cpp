#include <optional>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "engine/Stage.h"
#include "game/scene/SceneFixture.h"
#include "proto/login.pb.h"

namespace slowDeviceTest {

namespace {

/// The veteran in the main city, where 路人甲 stands too; whatever map the veteran goes to, he is there first.
class SlowDevice : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        record(EventType::HIDE_SCENE_ALL, "hidden");
        other_ = &domain<devserver::Accounts>().create("other", {"路人甲"});
        peer_.emplace(server());
        peer_->send(domain<devserver::Accounts>().loginRequest("other"));
        maps().moveTo(*other_, MAIN_CITY_MAP_ID, Cell{SQUARE.x + 2, SQUARE.y});
        settle();
        ASSERT_TRUE(shows("路人甲"));
    }

    /// Frames at a steady rate.
    static void play(int framesPerSecond, double seconds) {
        for (int i = 0; i < framesPerSecond * seconds; ++i) skip(1.0 / framesPerSecond);
    }
    /// Both roles go to the mine; the client takes `loadSeconds` over its load, which the next frame's length holds.
    void goToTheMine(double loadSeconds) {
        maps().moveTo(*other_, MINE);
        maps().moveTo(player(), MINE);
        ASSERT_TRUE(advanceUntilOn(MINE, 1));
        skip(loadSeconds);
    }

    devserver::Player* other_ = nullptr;
    std::optional<devserver::LocalPeer> peer_;
};

}  // namespace

// A busy machine takes long over a map's load: that is no reason to do without the other players on the new map.
TEST_F(SlowDevice, TheFramesOfAMapsLoadDoNotCountTowardTheFrameRate) {
    play(30, 6);
    goToTheMine(4);
    play(30, 6);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(shows("路人甲"));
}

TEST_F(SlowDevice, ASlowGameStillDoesWithoutTheOthersUntilTheNextMap) {
    goToTheMine(2.5);
    play(10, 5);
    EXPECT_EQ(heard, Texts{"hidden"});
    settle();
    EXPECT_FALSE(shows("路人甲"));

    maps().moveTo(*other_, MAIN_CITY_MAP_ID);
    maps().moveTo(player(), MAIN_CITY_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID));
    settle();
    EXPECT_TRUE(shows("路人甲"));
}

// A hidden window may be given few frames; once it is back, the rate is measured afresh.
TEST_F(SlowDevice, TheFramesWhileTheWindowIsHiddenDoNotCount) {
    play(30, 6);
    Stage::getInstance().enteredBackground.emit();
    play(2, 10);
    Stage::getInstance().enteredForeground.emit();
    play(30, 6);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(shows("路人甲"));
}

}  // namespace slowDeviceTest
