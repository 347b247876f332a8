/*
 * Drives panels, layers, the back key, the harness's own taps, music and effects through a booted
 * client. The panel tests push plain views and read back their order, names and events. The sound
 * tests put small tables in place of the configuration, move time forward, and look at the current
 * music or at the effect paths that Audio reported.
 */
#include "engine/Label.h"
#include "engine/Stage.h"
#include "platform/Audio.h"
#include "platform/LaunchOptions.h"
#include "runtime/Prompts.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/ScreenShaker.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "tables/mapClientVO.h"
#include "tables/soundInfo.h"
#include "tables/voicePanel.h"

#include <gtest/gtest-spi.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The smallest view the panel stack accepts. With an empty name it is listed by its class, as
// "PlainView".
struct PlainView : Node, PanelEntry {
    explicit PlainView(std::string name) : Node({400, 300}) { viewName = std::move(name); }
};

class Screen : public ClientTest {
protected:
    void SetUp() override { boot(); }

    // The manager takes over the view; the reference returned serves only to address it
    // afterwards.
    static PlainView& push(std::string name = "") {
        return PanelManager::pushView(std::make_unique<PlainView>(std::move(name)));
    }
};

TEST_F(Screen, TheStackKeepsItsOrdersDense) {
    Node &a = push("a"), &b = push("b"), &c = push();
    // The orders were a 101, b 102, c 103. Bringing a to the front moves the others down, so b is
    // 101, c 102 and a 103, with no gap left.
    PanelManager::brintToFront(&a);
    EXPECT_THAT(panels(), ElementsAre("b", "PlainView", "a"));
    EXPECT_EQ(a.getZOrder(), 103);

    PanelManager::popView(&b);
    EXPECT_EQ(c.getZOrder(), 101);
    // c leaves its parent without going through popView. Asking for it at the front must not bring
    // it back: only a remains, at 101, and the next order is 102.
    c.removeFromParent();
    PanelManager::brintToFront(&c);
    EXPECT_EQ(PanelManager::getNextOrder(), 102);
    EXPECT_EQ(a.getZOrder(), 101);

    PanelManager::clearView();
    // Popping from a stack that is already empty must do no harm.
    PanelManager::popViewNormal();
    EXPECT_TRUE(a.isRemoved());
    EXPECT_FALSE(PanelManager::hasView());
}

TEST_F(Screen, PoppingTakesTheVeryViewAndTellsTheTutorialFirst) {
    Texts told;
    PanelGuide::getInstance().registerView = [&](Node&, const std::string& name) { told.push_back("+" + name); };
    PanelGuide::getInstance().unregisterView = [&](Node&, const std::string& name) { told.push_back("-" + name); };
    // Records how many panels are listed when the event arrives. The expected "2" means that the
    // popped view is still among them.
    listen<EventType::POP_VIEW>(this, [&] { told.push_back(std::to_string(panels().size())); });

    Node &lower = push("twin"), &upper = push("twin");
    PanelManager::popView(&upper);
    // The second pop of the same view must do nothing. It must not take the other "twin", and
    // neither the guide nor the listeners hear of it.
    PanelManager::popView(&upper);
    EXPECT_EQ(PanelManager::getViewByViewName("twin"), &lower);
    EXPECT_THAT(told, ElementsAre("+twin", "+twin", "-twin", "2"));
}

TEST_F(Screen, APanelThatSkipsTheGuideIsStillRegisteredWithIt) {
    struct GuidedView : PlainView {
        GuidedView() : PlainView("guided") {}
        void setGuideObject() override { ++marked; }
        int marked = 0;
    };
    Texts told;
    PanelGuide::getInstance().registerView = [&](Node&, const std::string& name) { told.push_back(name); };
    // Skip leaves out only the call of setGuideObject; registerView is told of both views.
    const auto& skipping = PanelManager::pushView(std::make_unique<GuidedView>(), PanelManager::Guide::Skip);
    const auto& guided = PanelManager::pushView(std::make_unique<GuidedView>());
    EXPECT_EQ(skipping.marked, 0);
    EXPECT_EQ(guided.marked, 1);
    EXPECT_THAT(told, ElementsAre("guided", "guided"));
}

TEST_F(Screen, LayersAndPanelsFollowANarrowWindow) {
    const Node& view = push();
    Stage::getInstance().setPixelSize(1136, 720);
    // 0.8875 is 1136 / 1280. The full layer is scaled by the inverse, which cancels the window's
    // scale, so it still spans all 1136 pixels.
    EXPECT_FLOAT_EQ(LayerManager::windowScale(), 0.8875f);
    EXPECT_FLOAT_EQ(view.getWorldBox().center().x, 568);
    EXPECT_FLOAT_EQ(LayerManager::fullLayer().getWorldBox().right(), 1136);
    EXPECT_FLOAT_EQ(LayerManager::fullScale(), 1 / 0.8875f);
}

TEST_F(Screen, AShakenNodeComesHome) {
    Node& node = push();
    const Vec2 home = node.getPosition();
    ScreenShaker shaker(node, {.totalTime = 0.1});
    shaker.run();
    // When the total time is just used up the node is still displaced; it returns shortly after.
    // The last check is exact, so no remainder of the shaking may stay in the position.
    advance(0.1);
    EXPECT_NE(node.getPosition(), home);
    advance(0.05);
    EXPECT_EQ(node.getPosition(), home);
}

TEST_F(Screen, TheBackKeyClosesTheTopPanelElseAsksToLeave) {
    for (const auto platform : {PlatformKind::Linux, PlatformKind::Android, PlatformKind::IPhone}) {
        // Each platform gets a process of its own, and the platform is set before the boot so that
        // the client starts as on that device.
        restartProcess();
        LaunchOptions::getInstance().platform = platform;
        boot();
        // Stands in for a player who confirms at once, so the third press of the key leads
        // straight to quitting.
        Prompts::getInstance().showAlert = [](const Prompts::Alert& alert) -> Node* {
            alert.onConfirm();
            return nullptr;
        };
        push("below");
        push("top");
        Stage::getInstance().pressKey(Key::Back);
        EXPECT_THAT(panels(), ElementsAre("below"));
        Stage::getInstance().pressKey(Key::Back);
        EXPECT_THAT(panels(), IsEmpty());
        EXPECT_FALSE(Stage::getInstance().isQuitting());
        Stage::getInstance().pressKey(Key::Back);
        EXPECT_TRUE(Stage::getInstance().isQuitting());
        EXPECT_EQ(Stage::getInstance().getQuitReason(), "the player confirmed 你确定要退出游戏吗？");
    }
}

TEST_F(Screen, TheHarnessTapsOnlyWhatAFingerCanReach) {
    int taps = 0;
    Node& view = push();
    view.setTouchHandler({});
    // The same text outside the button, and first in the list. The tap has to pass it over and
    // choose the label whose touch reaches the button.
    view.add<Label>("领取").setPosition(200, 280);
    Node& button = view.add(Size(100, 40));
    button.setTouchHandler({.ended = [&](const Touch&) { ++taps; }});
    button.add<Label>("领取").setPosition(button.getCenter());
    view.add<Label>("hidden").setVisible(false);

    EXPECT_THAT(texts(), ElementsAre("领取", "领取"));
    tap("领取");
    EXPECT_EQ(taps, 1);
    // A further panel that takes touches now lies over the button, so tap must fail with
    // "covered". The macro passes only if that failure is reported.
    push().setTouchHandler({});
    EXPECT_NONFATAL_FAILURE(tap("领取"), "covered");
}

class Sound : public ClientTest {
protected:
    void SetUp() override {
        boot();
        SoundSettings::getInstance().back_sound = [] { return true; };
        // effectsOn is read at each call, so a test can switch effects off midway by setting the
        // field.
        SoundSettings::getInstance().isPlayAttackMusic = [this] { return effectsOn; };
        Audio::getInstance().effectPlayed.connect(*this, [this](const std::string& path) { played.push_back(path); });
    }

    // Enters a map and returns its music. Nothing may play 3.4 seconds after the change, not even
    // the previous map's music, and the answer is read at 3.5 seconds.
    static std::string musicAfterEntering(int mapId) {
        gameGlobal().map.mapId = mapId;
        dispatchEvent<EventType::CHANGED_MAP>();
        advance(3.4);
        EXPECT_EQ(Audio::getInstance().currentMusic(), "");
        advance(0.1);
        return Audio::getInstance().currentMusic();
    }

    bool effectsOn = true;
    Texts played;
};

TEST_F(Sound, AMapsMusicStartsLateAndOnlyWhenItIsThere) {
    config::substitute(gameconfig::mapClientVO, "mapId,s5_musicSrc\n1,city\n2,\n3,cave\n");
    // A path listed here counts as not yet there. So map 3 stays silent although the table names
    // its music, like map 2, whose music is empty, and map 404, which has no row.
    dataGlobal().segCache = {"music/cave.mp3"};
    EXPECT_EQ(musicAfterEntering(1), "music/city.mp3");
    for (const int silent : {2, 3, 404}) EXPECT_EQ(musicAfterEntering(silent), "");
    // Map 1 played its music above, so the silence now comes from the pause alone.
    GameMusicManager::pauseSound();
    EXPECT_EQ(musicAfterEntering(1), "");
}

TEST_F(Sound, EffectsTakeTurnsAndRespectTheirWindowAndTheSetting) {
    config::substitute(gameconfig::soundInfo, "soundname,soundlist\nhit,a|b\n");
    // The name stands for two sounds that are used in turn, so the third call comes back to the
    // first.
    for (int i = 0; i < 3; ++i) GameMusicManager::playEffect2("hit");
    EXPECT_THAT(std::exchange(played, {}), ElementsAre("sounds/a.mp3", "sounds/b.mp3", "sounds/a.mp3"));

    // The calls come at 0, 0.5 and 1 second. The second falls within the window of the first and
    // is dropped; the third is past it and plays.
    for (int i = 0; i < 3; ++i) {
        GameMusicManager::playEffect("x", {.once = true});
        advance(0.5);
    }
    EXPECT_THAT(std::exchange(played, {}), ElementsAre("x", "x"));

    effectsOn = false;
    GameMusicManager::playEffect("x");
    EXPECT_THAT(played, IsEmpty());
}

TEST_F(Sound, APanelPlaysItsOpeningVoice) {
    // "shop" has a voice, "bag" has a row without one, and "other" has no row; only the first may
    // play anything.
    config::substitute(gameconfig::voicePanel, "voice_id,open_class_mobile,open_voice\n1,shop,tips_4_1\n2,bag,\n");
    for (const char* code : {"shop", "bag", "other"}) {
        auto view = std::make_unique<PlainView>("");
        view->openClassName = code;
        PanelManager::pushView(std::move(view));
    }
    EXPECT_THAT(played, ElementsAre("sounds/tips_4_1.mp3"));
}

}  // namespace
