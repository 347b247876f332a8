/*
 * Checks the way into and out of cross-server maps, the boss copy's side panel and the server's
 * handling of that copy's bosses. The first group plays the server by hand: a test puts the role
 * on a map, delivers a reply as text and reads back panels, labels, toasts and requests. It sets
 * the map before the enter reply, so the reply is handled with the role already there. The second
 * group runs against the devserver domains: taps and quit requests go through the real handlers,
 * and the tests wait for the map to change before they look at client and server state.
 */
#include <regex>

#include "config/InstanceMaps.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "engine/Stage.h"
#include "features/crossServer/CrossServerEvents.h"
#include "features/crossServer/KuafuCopyBaseView.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/elements/ElementData.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "proto/cross_server.pb.h"
#include "proto/map.pb.h"
#include "support/CrossServerFixture.h"
#include "support/MonstersAsTheyStand.h"
#include "support/StandingMonsters.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"

namespace kuafuTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t FIELD_MAP = 100002;

using Kuafu = CrossServerTest;

TEST_F(Kuafu, AnEntryClearsThePanelsAndAFailureChangesNothing) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    // A non-zero code must show its reason as a toast and leave the entry panel open, so the
    // player can try again.
    deliver<m_cross_server_enter_toc>(R"(error_code: 5 reason: "等级不足")");
    EXPECT_EQ(lastToast(), "等级不足");
    EXPECT_THAT(panels(), Contains("QuanMingKuaFuView"));

    // A cross-server map other than the boss copy: the reply clears the entry panel but must not
    // bring up the boss copy's side panel.
    standOn(CROSS_TEMPLE_BOSS_MAP_ID);
    deliver<m_cross_server_enter_toc>();
    EXPECT_THAT(panels(), Not(Contains("QuanMingKuaFuView")));
    EXPECT_FALSE(isOpen("KuafuBossCopyView"));
}

TEST_F(Kuafu, TheQuitLeavesTheRememberedMapOnceAndThenTheCurrentOne) {
    standOn(FIELD_MAP);
    // The result is dropped on purpose: the exact list compared below has to begin with the first
    // quit.
    requests();
    // Nothing has been entered yet, so this quit names the map the role stands on, 100002. The
    // entry then makes 10533 the remembered map although the role has not moved; the next quit
    // uses it up, and the last one falls back to 100002.
    KuafuController::sendQuitMap();
    KuafuController::sendEnterMap(CROSS_BOSS_COPY_MAP_ID);
    KuafuController::sendQuitMap();
    KuafuController::sendQuitMap();
    EXPECT_EQ(requests(), (Texts{"m_cross_server_quit_tos map_id: 100002", "m_cross_server_enter_tos map_id: 10533",
                                 "m_cross_server_quit_tos map_id: 10533", "m_cross_server_quit_tos map_id: 100002"}));
}

TEST_F(Kuafu, TheBossCopyGetsItsSidePanelOnceUntilTheRoleLeavesIt) {
    openPanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
    standOn(CROSS_BOSS_COPY_MAP_ID);
    deliver<m_cross_server_enter_toc>();
    // The reply comes a second time to show that a repeat leaves the side panel open instead of
    // toggling it shut.
    deliver<m_cross_server_enter_toc>();
    EXPECT_THAT(panels(), Not(Contains("KuafuBossCopyPanel")));
    EXPECT_TRUE(isOpen("KuafuBossCopyView"));
    EXPECT_EQ(BossModel::getInstance().getCurBossStyle(), BossStyle::crossServerBossCopy);

    // No quit reply is delivered here: the change of map alone has to close the side panel.
    standOn(FIELD_MAP);
    EXPECT_FALSE(isOpen("KuafuBossCopyView"));
}

TEST_F(Kuafu, TheQuitReplyClosesTheSidePanelsOfEveryMode) {
    int closedTowerPanels = 0;
    // A request that closes adds 1 and one that opens adds 0, so the sum counts closings alone.
    listen<EventType::OPEN_CLOSE_CS_SEVER_INFO_VIEW>(
        this, [&](const OpenCloseRequest& request) { closedTowerPanels += request.closes(); });
    bool escortLeft = false;
    listen<EventType::NOTIFY_EXIT_KFESCORT>(this, [&] { escortLeft = true; });
    standOn(CROSS_BOSS_COPY_MAP_ID);
    deliver<m_cross_server_enter_toc>();

    // The role still stands on the boss copy, so it is the reply, not a change of map, that closes
    // the panel.
    deliver<m_cross_server_quit_toc>();
    EXPECT_FALSE(isOpen("KuafuBossCopyView"));
    EXPECT_EQ(closedTowerPanels, 1);
    EXPECT_TRUE(escortLeft);
}

TEST_F(Kuafu, OnTheBossCopyGuildsOfOtherServersNameTheirServer) {
    // Guild 8 becomes the role's own, which makes guild 9 below a foreign one.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_family_id(8); });
    standOn(CROSS_BOSS_COPY_MAP_ID);
    deliver<m_cross_server_enter_toc>();

    // Makes a new tag for each call, so no colour or text carries over from the case before. A tag
    // without a guild label reads as an empty text with the default colour.
    const auto guildLine = [](int64_t familyId, const std::string& server) {
        ElementData player;
        player.family_id = familyId;
        player.family_name = "霜狼";
        player.server_name = server;
        auto tag = Node::make<ElementHeadCharacterNode>();
        tag->applyPlayerShowStrategy(player);
        if (!tag->familyName) return std::pair(std::string(), Color());
        return std::pair(tag->familyName->getString(), tag->familyName->getStyle().color);
    };
    // The server is added for the role's own guild too, but the colour stays the usual one. Guild
    // 9 turns green as long as a server name is known; with an empty one it gets neither the
    // suffix nor the green.
    EXPECT_EQ(guildLine(8, "S3"), std::pair(std::string("霜狼(S3)"), ElementHeadCharacterNode::FAMILY_COLOR));
    EXPECT_EQ(guildLine(9, "S3"), std::pair(std::string("霜狼(S3)"), ui::color::green));
    EXPECT_EQ(guildLine(9, ""), std::pair(std::string("霜狼"), ElementHeadCharacterNode::FAMILY_COLOR));

    // Off the copy the same foreign guild shows no line at all, so the rule is tied to the map and
    // not to the player data.
    standOn(FIELD_MAP);
    EXPECT_EQ(guildLine(9, "S3").first, "");
}

TEST_F(Kuafu, TheBossCopyCountsDownItsLastSecondsAndThenLeaves) {
    standOn(CROSS_BOSS_COPY_MAP_ID);
    deliver<m_cross_server_enter_toc>();
    // Eleven seconds are left, which the steps of the clock below use up: 1.05, then 1, then 9, or
    // 11.05 in all.
    dispatchEvent<EventType::UPDATE_SPARE_TIME>({now() + 11});
    int statistics = 0;
    listen<EventType::MAP_MONSTER_STATISTIC>(this, [&](const m_map_monster_statistic_toc&) { ++statistics; });
    deliver<m_map_monster_statistic_toc>(R"(monster_statistic { monster_name: "守陵将" cur_num: 1 max_num: 3 }
                                            monster_statistic { monster_name: "冰帝" cur_num: 0 max_num: 1 }
                                            monster_statistic { monster_name: "炎魔" cur_num: 1 max_num: 1 })");
    EXPECT_EQ(statistics, 1);
    // The message carries the living, the panel shows the killed: 1 alive of 3 reads 2/3, and 1
    // alive of 1 reads 0/1.
    EXPECT_THAT(texts(), IsSupersetOf({"守陵将：", "2/3", "炎魔：", "0/1"}));

    advance(1.05);
    EXPECT_TRUE(shows("剩余时间：00:00:10"));
    // With ten seconds left the label counts but no toast has come yet; the first one is expected
    // a second later, at nine.
    EXPECT_THAT(toasts(), Not(Contains(HasSubstr("跨服活动倒计时"))));
    advance(1);
    EXPECT_THAT(toasts(), Contains("跨服活动倒计时：9秒"));
    advance(9);
    // The time is up after 11.05 seconds, and the client asks to leave by itself, naming the
    // copy's map.
    EXPECT_THAT(requests(), Contains("m_cross_server_quit_tos map_id: 10533"));
}

TEST_F(Kuafu, TheSidePanelSlidesAwayToItsTabAndBack) {
    standOn(CROSS_BOSS_COPY_MAP_ID);
    deliver<m_cross_server_enter_toc>();
    ASSERT_TRUE(find("foldBtn"));
    // The button's parent is the node that slides. The pointer is kept through the whole test, so
    // folding has to move this node, not build another.
    const Node* hud = find("foldBtn")->getParent();
    const float inView = hud->getPositionX();
    const auto shown = [hud](std::string_view name) { return hud->getChildByName(name)->isVisible(); };
    EXPECT_FALSE(shown("taskTab"));

    tap("foldBtn");
    // Half way through the slide, which is over by 1.05 seconds, the tab must still be hidden.
    advance(0.5);
    EXPECT_FALSE(shown("taskTab"));
    advance(0.55);
    EXPECT_FALSE(shows("剩余时间："));
    EXPECT_FALSE(shown("foldBtn"));
    EXPECT_TRUE(shown("taskTab"));
    // The panel moves left by its width less the tab's, so a strip as wide as the tab stays in
    // view. A panel 300 wide with a tab of 30 would move by 270.
    EXPECT_NEAR(hud->getPositionX(), inView - hud->getWidth() + KuafuCopyBaseView::TAB_WIDTH, 0.01);

    // A second tap while it slides back changes nothing.
    tap("taskTab");
    EXPECT_TRUE(shows("剩余时间："));
    advance(0.5);
    // The handler is called directly, so the click reaches it whatever the button's state is in
    // mid-slide. Had it started another fold, the panel would not end at its first position below.
    dynamic_cast<const UIButton*>(hud->getChildByName("foldBtn"))->getClickHandler()();
    advance(0.55);
    EXPECT_NEAR(hud->getPositionX(), inView, 0.01);
    EXPECT_FALSE(shown("taskTab"));
    EXPECT_TRUE(shows("剩余时间："));
}

TEST_F(Kuafu, AtNineHundredAndSixtyTheFoldedPanelsTabStaysOnTheScreen) {
    // The panel is drawn smaller there with the screen's parts: before, it slid its full width in its parent's units,
    // which took the tab off the screen, so that the panel could not be brought back.
    Stage::getInstance().setPixelSize(960, 720);
    // Lets the stage run on at the new size before the panel is opened.
    advance(0.3);
    standOn(CROSS_BOSS_COPY_MAP_ID);
    deliver<m_cross_server_enter_toc>();
    ASSERT_TRUE(find("foldBtn"));
    const Node* hud = find("foldBtn")->getParent();
    // The premise of the test: at full scale, screen units and the parent's units would not differ
    // here and the checks below would prove little.
    ASSERT_LT(hud->getScaleX(), 1);
    // World boxes are compared, not positions, because a position is in the parent's units and
    // hides the effect of the scale.
    const Rect unfolded = hud->getWorldBox();
    tap("foldBtn");
    advance(1.05);
    const Rect tab = hud->getChildByName("taskTab")->getWorldBox();
    // The panel slides by its width less the tab's, so the tab at its right end arrives where the
    // panel's left edge was.
    EXPECT_NEAR(tab.x, unfolded.x, 1);
    EXPECT_TRUE(Stage::getInstance().getVisibleRect().contains(tab));
    tap("taskTab");
    advance(1.05);
    EXPECT_NEAR(hud->getWorldBox().x, unfolded.x, 1);
}

}  // namespace

namespace {

using KuafuInWorld = WorldTest;

TEST_F(KuafuInWorld, TheLocalServerTakesTheRoleIntoTheBossCopyWhereItsBossesStandAndBack) {
    // In the window of the cross-server boss, 21:30 to 22:00.
    setClock("21:40");
    openPanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
    tap("enter");
    ASSERT_TRUE(advanceUntilOn(CROSS_BOSS_COPY_MAP_ID));
    settle();
    // The slot, not the panel, is held, because it is asked again after the role has left, when
    // the panel is closed.
    const PanelSlot* hud = PanelRegistry::find("KuafuBossCopyView");
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isOpen());
    EXPECT_TRUE(hud->getNode()->isVisible());
    EXPECT_TRUE(shows("剩余时间：")) << texts().size();
    EXPECT_THAT(panels(), Not(Contains("KuafuBossCopyPanel")));
    std::vector<const MonsterElement*> bosses;
    for (const int64_t boss : {10533008, 10533009, 10533010}) {
        bosses.push_back(standing(boss));
        ASSERT_TRUE(bosses.back()) << boss;
    }
    // Apart by more than a figure's width or height, so that neither the figures nor the names lie over another.
    constexpr int APART_ACROSS = 4, APART_DOWN = 5;
    // Takes each pair once; distance along one axis is enough. The server's offsets (-3,-5) and
    // (5,-4) are 8 apart across but 1 down, while (-3,-5) and (0,6) are 3 across but 11 down.
    for (size_t i = 0; i < bosses.size(); ++i) {
        for (size_t j = i + 1; j < bosses.size(); ++j) {
            const Cell one = bosses[i]->gridPosition(), other = bosses[j]->gridPosition();
            EXPECT_TRUE(std::abs(one.x - other.x) >= APART_ACROSS || std::abs(one.y - other.y) >= APART_DOWN)
                << bosses[i]->mdata.typeid_ << " at " << one.x << "," << one.y << " and " << bosses[j]->mdata.typeid_
                << " at " << other.x << "," << other.y;
        }
    }
    EXPECT_EQ(textOf("counts"), "霜原冰帝：0/1永夜冥皇：0/1裂空雷兽：0/1");
    // From 21:40 to 22:00 is twenty minutes, so after a little more than a second the label has
    // dropped to nineteen and some seconds. The seconds are left open, since entering takes a
    // varying time.
    advance(1.2);
    EXPECT_THAT(textOf("time"), testing::StartsWith("剩余时间：00:19:")) << "the window's end, not half an hour";
    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    // The kill happens on the server's copy, so the new count can reach the panel only through the
    // server's broadcast.
    killOnServer(*copy, 10533008);
    settle();
    EXPECT_EQ(textOf("counts"), "霜原冰帝：1/1永夜冥皇：0/1裂空雷兽：0/1") << "the side panel counts it killed";

    KuafuController::sendQuitMap();
    ASSERT_TRUE(advanceUntilOff(CROSS_BOSS_COPY_MAP_ID));
    settle();
    EXPECT_FALSE(hud->isOpen());
}

// The copy's bosses are placed once a window: a copy that closed behind the last role and opens again within the
// window has those left as they stood, with their ids, cells and hit points, and the one killed stays away.
TEST_F(KuafuInWorld, WithinTheWindowTheCopyOpensAgainWithItsBossesAsTheyStoodAndTheKilledOneAway) {
    constexpr int64_t KILLED = 10533008, WOUNDED = 10533009, UNHURT = 10533010;
    auto& maps = domain<devserver::Maps>();
    const auto enter = [] {
        openPanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
        tap("enter");
        EXPECT_TRUE(advanceUntilOn(CROSS_BOSS_COPY_MAP_ID));
        settle();
    };
    setClock("21:40");
    enter();
    devserver::MapCopy* copy = maps.copyOf(player());
    ASSERT_TRUE(copy);
    killOnServer(*copy, KILLED);
    for (auto& [id, monster] : copy->monsters)
        if (monster.typeid_() == WOUNDED) monster.set_hp(monster.max_hp() / 2);
    // Taken after the kill and the wound. The killed boss is asked for as well, so that its return
    // would show up as a difference later.
    const MonstersByIds before = standingOn(*copy, {KILLED, WOUNDED, UNHURT});
    ASSERT_EQ(before.size(), 2U);

    KuafuController::sendQuitMap();
    ASSERT_TRUE(advanceUntilOff(CROSS_BOSS_COPY_MAP_ID));
    settle();
    // The copy has to close first: entering one that is still open would not test the opening
    // again.
    ASSERT_TRUE(advanceUntil([&] { return isClosed(CROSS_BOSS_COPY_MAP_ID); }, 5));
    // Five minutes on is still inside the window that ends at 22:00, so the bosses must not be
    // placed anew.
    setClock("21:45");
    enter();
    // The earlier pointer belongs to the copy that has closed, so the new one is looked up.
    copy = maps.copyOf(player());
    ASSERT_TRUE(copy);
    // Compares the server's monsters first, then the figures the client shows, against the same
    // snapshot.
    EXPECT_EQ(standingOn(*copy, {KILLED, WOUNDED, UNHURT}), before);
    EXPECT_EQ(shownStanding({KILLED, WOUNDED, UNHURT}), before);
    EXPECT_EQ(textOf("counts"), "霜原冰帝：1/1永夜冥皇：0/1裂空雷兽：0/1") << "the side panel counts it killed";
}

TEST_F(KuafuInWorld, TheCopysStartPromptComesInItsWindowAndLeadsIntoTheCopy) {
    // The prompt asks a role of a guild, from 21:30 to 22:00.
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "guild"), "");
    settle();
    EXPECT_FALSE(shows("跨服BOSS于21:30-22:00开启，进入地图，开启战斗！"));
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "time 21:30"), "");
    // The prompt may come up by itself or wait behind the notice button, so the condition taps
    // that button whenever it is there and the prompt is not.
    ASSERT_TRUE(advanceUntil(
        [] {
            if (!shows("跨服BOSS于21:30-22:00开启，进入地图，开启战斗！") && find("actNoticeBtn")) tap("actNoticeBtn");
            return shows("跨服BOSS于21:30-22:00开启，进入地图，开启战斗！");
        },
        3));
    tap("确 定");
    ASSERT_TRUE(advanceUntil([] { return find("enter") != nullptr; }, 3));
    tap("enter");
    EXPECT_TRUE(advanceUntilOn(CROSS_BOSS_COPY_MAP_ID, 5));
}

// A player who comes at the hours that the entry reads is let in.
TEST_F(KuafuInWorld, TheEntryReadsTheHoursInWhichTheCopyLetsRolesIn) {
    openPanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
    settle();
    const std::string line = textOf("time");
    // The matches point into the line's text, so that string has to outlive them unchanged.
    std::smatch hours;
    ASSERT_TRUE(std::regex_search(line, hours, std::regex("每天(\\d+:\\d+)-(\\d+:\\d+)"))) << line;
    // The first group is the opening time, so 21:30-22:00 would set the clock to 21:30, the very
    // edge of the window.
    setClock(hours[1].str());
    // The panel is closed and opened anew so that it is built under the new clock.
    PanelManager::clearView();
    openPanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
    settle();
    tap("enter");
    EXPECT_TRUE(advanceUntilOn(CROSS_BOSS_COPY_MAP_ID, 5)) << line << ": " << PrintToString(toasts());
}

}  // namespace

}  // namespace kuafuTest
