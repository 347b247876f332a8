#include <chrono>
#include <optional>

#include "base/Clock.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "engine/IdleWork.h"
#include "engine/Stage.h"
#include "game/scene/SceneController.h"
#include "game/scene/SceneFixture.h"
#include "proto/login.pb.h"
#include "runtime/time/FrameWatch.h"
#include "support/Waiting.h"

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

/// In a window, as the player's, where a map's pictures are decoded on threads after its arrival.
class SlowDeviceInAWindow : public SceneFixture {
protected:
    /// No portal of the city leads there, so its small map is not decoded ahead.
    static constexpr int64_t ABYSS = 100012;

    void SetUp() override {
        startWorld();
        Stage::getInstance().openWindow("test");
        SceneFixture::SetUp();
        record(EventType::HIDE_SCENE_ALL, "hidden");
    }
    /// Goes there, and draws its first frame, which leaves out its small map until a thread has decoded it.
    void arriveInTheAbyss() {
        // As the window's loop does: a picture drawn by itself waits for its thread.
        Stage::getInstance().setDecodingInBackground(true);
        maps().moveTo(player(), ABYSS);
        ASSERT_TRUE(advanceUntilOn(ABYSS, 1));
        Stage::getInstance().draw();
        ASSERT_GT(Stage::getInstance().getPicturesLeftOut(), 0);
        ASSERT_FALSE(SceneController::getInstance().isChangingMap()) << "the role stands on the map";
    }
    static bool isLoading() { return SceneController::getInstance().isLoadingMap(); }
    static void play(int framesPerSecond, double seconds) {
        for (int i = 0; i < framesPerSecond * seconds; ++i) skip(1.0 / framesPerSecond);
    }
    /// Ten frames a second counted as the frame loop counts them, the clock moving, but without the stage's tick:
    /// what the threads decode meanwhile waits in the inbox, so the pictures stay left out as the last drawn frame
    /// found them, as on a device that cannot decode them in time.
    static void countSlowFrames(double seconds) {
        for (int i = 0; i < 10 * seconds; ++i) {
            Clock::advance(0.1);
            FrameWatch::getInstance().countFrame(0.1);
        }
    }
};

}  // namespace

TEST_F(SlowDeviceInAWindow, TheFramesBeforeTheMapsPicturesAreInBelongToItsLoadForAtMostFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(arriveInTheAbyss());
    EXPECT_TRUE(isLoading());
    countSlowFrames(4.5);
    EXPECT_TRUE(isLoading());
    EXPECT_TRUE(heard.empty()) << "slow frames while the pictures come are the load's";

    countSlowFrames(1);
    EXPECT_GT(Stage::getInstance().getPicturesLeftOut(), 0);
    EXPECT_FALSE(isLoading()) << "a device that cannot catch up is measured all the same";
    countSlowFrames(5.5);
    EXPECT_EQ(heard, Texts{"hidden"});
}

TEST_F(SlowDeviceInAWindow, TheLoadEndsWithTheFrameThatShowsTheMapsPictures) {
    ASSERT_NO_FATAL_FAILURE(arriveInTheAbyss());
    const int64_t arrived = Clock::ticksMs();
    Stage& stage = Stage::getInstance();
    ASSERT_TRUE(decodedUntil(
        [&] {
            stage.draw();
            return stage.getPicturesLeftOut() == 0;
        },
        500,
        [] {
            frame();
            IdleWork::getInstance().finish();
        },
        std::chrono::seconds(30)));
    ASSERT_LT(Clock::ticksMs() - arrived, 4000) << "the pictures came well within the five seconds";
    EXPECT_FALSE(isLoading());
    play(10, 5.5);
    EXPECT_EQ(heard, Texts{"hidden"}) << "the frames after it count";
}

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
