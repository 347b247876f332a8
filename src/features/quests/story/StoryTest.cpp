/*
 * Plays the opening story through taps, kills and the passing of time, and checks the talks, the
 * automatic fight, the tracker and the way out. PlotGuideModule works on a tick of one second, so
 * a new phase shows its talk only at the next tick, and many checks wait for it. Some tests
 * dispatch a death or deliver the server's messages themselves, while the last one relies on the
 * server's own Story domain.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "config/WorldConstants.h"
#include "config/fixed/Story.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/story/server/Story.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/role/RoleModel.h"
#include "proto/fight.pb.h"
#include "proto/newbie.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "tables/monsterVO.h"

namespace storyTest {

namespace {

class Story : public WorldTest {
protected:
    // Story::begin puts the role on its class's story map beforehand; on another map startRun
    // would return at once and no talk would come.
    void SetUp() override { enterWorld({.veteran = false, .prepare = devserver::Story::begin}); }

    // A run waits one second before it starts its ticks, and the first tick comes a second later:
    // the first talk opens after two seconds, just inside the 2.1.
    static bool talkOpens() {
        return advanceUntil([] { return find("speech") != nullptr; }, 2.1);
    }
    // Each tap moves on by one row, whether or not the line is fully typed; the tap after the last
    // row ends the talk and runs its callback.
    static void finishTalk() {
        while (find("speech")) tap("speech");
    }
    // Goes straight to the listeners on the client, without a message from the server.
    static void kill(int64_t typeId) { dispatchEvent<EventType::MONSTER_INFO_DEAD>({.typeId = typeId}); }
    /// As the server tells of it: one monster of the type falls.
    void falls(int64_t typeId) {
        deliver<moxproto::m_monster_dead_toc>(fmt::format("monsterid: {} typeid: {}", typeId, typeId));
    }
    // Either sign counts: the switch itself, or the line on the screen that tells of it.
    static bool fightsByItself() { return BattleModule::isAutoFight() || shows("自动战斗中…"); }
    static std::string monsterName(int64_t typeId) { return gameconfig::monsterVO().at(typeId).displayName(); }
};

TEST_F(Story, ALineIsTypedCountedDownAndFollowedByTheNext) {
    ASSERT_TRUE(talkOpens());
    EXPECT_EQ(MainUIModel::getInstance().getMainUIState(), MAINUI_STATE_HIDDEN);
    ASSERT_TRUE(advanceUntil([] { return textOf("words") == "焚城魔将"; }, 1));
    ASSERT_TRUE(advanceUntil([] { return textOf("words") != "焚城魔将"; }, 1));
    // The fifth step adds the colon and the first letter of the line together.
    EXPECT_EQ(textOf("words"), "焚城魔将：三");
    EXPECT_TRUE(find("rightHead") && !find("leftHead"));

    ASSERT_TRUE(advanceUntil([] { return find("5s") != nullptr; }, 3));
    EXPECT_TRUE(shows("你一个人也敢来？"));
    // The count read 5s at the start of this wait and drops once a second, so after 4.5 seconds it
    // stands at 1s.
    advance(4.5);
    EXPECT_TRUE(shows("1s"));
    // The next row starts half a second into this wait, which leaves 0.7 seconds, or about 14
    // steps, to write the five characters of the name.
    advance(1.2);
    EXPECT_THAT(textOf("words"), testing::StartsWith("天命之人："));
    EXPECT_TRUE(find("leftHead") && !find("rightHead"));

    finishTalk();
    EXPECT_TRUE(BattleModule::isAutoFight());
    EXPECT_EQ(MainUIModel::getInstance().getMainUIState(), MAINUI_STATE_NORMAL);
}

TEST_F(Story, EachMinionCountsOnceAndAReconnectRepeatsOnlyTheCurrentTalk) {
    ASSERT_TRUE(talkOpens());
    leaveServer();
    finishTalk();
    // The second kill of number 5 erases nothing from the minions left, so number 6 is still
    // missing.
    for (const int number : {1, 2, 3, 4, 5, 5}) kill(story::minionTypeId(1, number));
    // Number 6 of another class is not in this role's set and does not end the phase.
    kill(story::minionTypeId(2, 6));
    EXPECT_FALSE(talkOpens());

    kill(story::minionTypeId(1, 6));
    ASSERT_TRUE(talkOpens());
    tap("speech");
    // The challenge's talk has a single row, so one tap ends it, and its end sends the request for
    // the boss.
    EXPECT_EQ(sent<moxproto::m_newbie_king_appear_tos>().size(), 1u);
    EXPECT_FALSE(BattleModule::isAutoFight());

    // With a second tick, the three idle seconds would pass in half the time.
    enterGame();
    // Entering again clears the record of opened talks but keeps the phase, so the challenge is
    // spoken again and not the talk before the minions.
    ASSERT_TRUE(talkOpens());
    advance(2);
    EXPECT_TRUE(shows("魔头，还不现身！"));
    tap("speech");
    // At one tick a second, 1.9 seconds hold at most two of the three idle ticks that switch the
    // fight on.
    advance(1.9);
    EXPECT_FALSE(BattleModule::isAutoFight());
    EXPECT_TRUE(advanceUntil(BattleModule::isAutoFight, 2));
}

/// Once the foes of a fight are down there is nothing left to fight: the line that says the role fights by itself goes
/// at once, and stands over none of the talk that follows.
TEST_F(Story, EachFightEndsWithItsLastFoeAndItsLineLiesOverNoTalk) {
    ASSERT_TRUE(talkOpens());
    leaveServer();
    finishTalk();
    ASSERT_TRUE(advanceUntil([] { return shows("自动战斗中…"); }, 1));
    // Waits for the talk, then looks once a second, four times at most, for a sign of the fight.
    // The talk must still be open at the end, or the looks would have proved nothing.
    const auto talkWithoutFight = [] {
        if (!talkOpens()) return false;
        for (int second = 0; second < 4 && find("speech"); ++second) {
            if (fightsByItself()) return false;
            advance(1);
        }
        return find("speech") != nullptr;
    };

    for (int number = 1; number <= story::MINION_COUNT; ++number) falls(story::minionTypeId(1, number));
    // Checked before the talk opens: the last kill itself stops the fight, without waiting for the
    // tick that holds the role still.
    EXPECT_FALSE(fightsByItself());
    EXPECT_TRUE(talkWithoutFight());
    tap("speech");
    ASSERT_EQ(sent<moxproto::m_newbie_king_appear_tos>().size(), 1u);

    // This reply moves the phase on to the boss, whose talk opens at the next tick.
    deliver<moxproto::m_newbie_king_appear_toc>("");
    ASSERT_TRUE(talkOpens());
    finishTalk();
    ASSERT_TRUE(advanceUntil([] { return shows("自动战斗中…"); }, 1));
    falls(story::bossTypeId(1));
    EXPECT_FALSE(fightsByItself()) << "the demon general has fallen";
    EXPECT_TRUE(talkWithoutFight());
    tap("speech");
    EXPECT_FALSE(fightsByItself());
}

TEST_F(Story, SkippingEndsItInTheCity) {
    int cleared = 0;
    listen<EventType::CLEAR_SKILL_SHORT_CUT>(this, [&] { ++cleared; });
    ASSERT_TRUE(talkOpens());
    EXPECT_TRUE(find("goal"));
    tap("skipPlot");
    EXPECT_TRUE(shows("是否确定退出当前新手剧情？"));
    tap("confirm");
    advance(3);
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    // Entering the city ends the run, and the shortcuts are cleared once for it.
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(find("skipPlot") || find("speech") || find("goal"));
    EXPECT_TRUE(find("claim"));
    EXPECT_EQ(MainUIModel::getInstance().getMainUIState(), MAINUI_STATE_HIDDEN);
}

TEST_F(Story, TheSkipButtonStepsAsideWhileAWindowIsOpen) {
    ASSERT_TRUE(talkOpens());
    finishTalk();
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    advance(0.1);
    ASSERT_TRUE(PanelManager::hasView());
    EXPECT_FALSE(find("skipPlot")) << "it would cover the window's close button";
    Stage::getInstance().pressKey(Key::Back);
    advance(0.1);
    EXPECT_FALSE(PanelManager::hasView());
    tap("skipPlot");
    EXPECT_TRUE(shows("是否确定退出当前新手剧情？"));
}

TEST_F(Story, ItsTrackerStandsInTheQuestsPlaceAndFollowsEachStep) {
    ASSERT_TRUE(talkOpens());
    leaveServer();
    finishTalk();
    const Node* tracker = find("goal");
    ASSERT_TRUE(tracker && tracker->isShown());
    EXPECT_FALSE(MainUIModel::getInstance().isMissonViewVisible());
    const auto step = [] { return textOf("title") + " " + textOf("goal"); };
    EXPECT_EQ(step(), "[剧情]祭坛迎敌 击败" + monsterName(story::minionTypeId(1, 1)) + "(0/1)");

    // Each class has a cast of its own.
    kill(story::minionTypeId(2, 1));
    EXPECT_THAT(step(), testing::StartsWith("[剧情]祭坛迎敌"));
    kill(story::minionTypeId(1, 1));
    EXPECT_EQ(step(), "[剧情]扫清魔众 击败" + monsterName(story::minionTypeId(1, 6)) + "(0/1)");
    // The tracker's second step asks for number 6 alone; the other four leave it unchanged.
    for (const int number : {2, 3, 4, 5, 6}) kill(story::minionTypeId(1, number));
    EXPECT_EQ(step(), "[剧情]决战魔头 击败" + monsterName(story::bossTypeId(1)) + "(0/1)");
    kill(story::bossTypeId(1));
    EXPECT_EQ(step(), "[剧情]决战魔头 击败" + monsterName(story::bossTypeId(1)) + "(1/1)");
}

TEST_F(Story, TheServerKeepsTheRoleAlive) {
    // A negative amount takes health away: with 800 left it is -799, which leaves the role at 1,
    // well under the half at which the server steps in.
    domain<devserver::Roles>().restore(player(), 1 - myRole().fight().hp());
    settle();
    EXPECT_GT(myRole().fight().hp(), myRole().fight().max_hp() / 2);
}

}  // namespace

}  // namespace storyTest
