/*
 * Tests the faction war from both ends. The first group runs the client alone: messages are
 * delivered by hand, and the recorded requests, the shown texts and the open panels are checked.
 * The second plays a whole war against the development server, from the closed battlefield to the
 * paid rewards, once with room in the bag and once without. Time is moved by the tests themselves,
 * through advance and frames in the first group and through game master commands in the second.
 */
#include <fmt/format.h>

#include <algorithm>

#include "config/InstanceMaps.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/crossServer/factionWar/FactionWarEvents.h"
#include "features/mail/server/Letters.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "game/items/GoodsModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/cross_faction.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/CrossServerFixture.h"
#include "support/SocketPeer.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/basics/Colors.h"
#include "ui/windows/PanelOpener.h"

namespace factionWarTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t WAR_MAP = CROSS_FACTION_WAR_MAP_ID;

using FactionWar = CrossServerTest;

// The times come from the config tables: days 2 and 5 become "二、五", and the start and end are
// written out from their seconds of the day.
TEST_F(FactionWar, ThePageTellsTheWeeklyTimesAndEntersTheBattle) {
    openPanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
    tap("阵营战");
    EXPECT_TRUE(shows("活动时间：每周 二、五，20:00:00-20:30:00"));
    tap("进入战场");
    // The tap is judged by the request it sends; no server answers here, so the map does not
    // change.
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 300011"});
    tap("奖励预览");
    EXPECT_THAT(panels(), Contains("CsFactionWarRewardShowView"));
}

TEST_F(FactionWar, TheTopBarCountsDownAndAsksForTheRankingEveryNinthSecond) {
    standOn(WAR_MAP);
    EXPECT_TRUE(isOpen("CsFactionWarFbTopView"));
    // The role stands in the middle of the screen with its name and title above it: the bar keeps to the top edge.
    constexpr float ROLE_TITLE_ABOVE_MIDDLE = 160;
    // Measured in world coordinates, so that the bar's anchor, offset and scale all count.
    const Rect bar = PanelRegistry::find("CsFactionWarFbTopView")->getNode()->getWorldBox();
    const Rect screen = Stage::getInstance().getVisibleRect();
    EXPECT_GT(bar.y, screen.y + screen.height / 2 + ROLE_TITLE_ABOVE_MIDDLE) << "over the role's name";
    EXPECT_LE(bar.top(), screen.top());
    EXPECT_TRUE(isOpen("CsFactionWarFbInfoView"));
    // The placeholder from build: no report has come yet, and the empty model must not overwrite
    // it.
    EXPECT_TRUE(shows("100 vs 100"));
    // Reading the requests also empties the record; this drops what entering the map has sent, so
    // that the later checks see only the timer's own requests.
    requests();
    // The refresh time already lies five seconds back, so the bar has to hold it at zero while the
    // end still counts down.
    deliver<m_cross_faction_info_toc>(
        fmt::format("end_time: {} refresh_time: {} info1 {{ total_score: 120 boss_num: 2 }} info2 {{ total_score: 80 "
                    "role_num: 7 }}",
                    now() + 20, now() - 5));
    EXPECT_TRUE(shows("80 vs 120"));
    // The total names the gods' side first, and so do the columns below it, read from the left.
    ASSERT_TRUE(find("emblem1") && find("emblem2"));
    EXPECT_LT(find("emblem2")->getWorldBox().x, find("emblem1")->getWorldBox().x);
    EXPECT_TRUE(shows("00:00:20"));
    EXPECT_THAT(texts(), IsSupersetOf({"BOSS：", "2", "击杀敌人：", "7"}));

    // Eight ticks have passed and the counter stands at 9, one short of a request.
    advance(8.5);
    EXPECT_EQ(requests(), Texts{});
    // At 9.5 seconds the ninth tick has sent the first request, and the counter is back at 1.
    advance(1);
    EXPECT_EQ(requests(), Texts{"m_cross_faction_rank_tos"});
    // Now at 21.5 seconds: the second request went out at 18, and the timer stopped at 20 as the
    // war's time ran out.
    advance(12);
    EXPECT_EQ(requests(), Texts{"m_cross_faction_rank_tos"});
    EXPECT_TRUE(shows("00:00:00"));
    // A timer still running would have asked again at 27 and 36 seconds.
    advance(20);
    EXPECT_EQ(requests(), Texts{});
}

TEST_F(FactionWar, TheRankingShowsTheOwnLineInGreenAndTheBarsGoWithTheMap) {
    // The own role id must be known before the ranking arrives, since a row takes its colour as it
    // is filled.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_role_id(42); });
    // Both reports reach the model away from the war's map, yet neither may open its panel.
    deliver<m_cross_faction_rank_toc>("my_score: 10");
    deliver<m_cross_faction_info_toc>("end_time: 1");
    EXPECT_FALSE(isOpen("CsFactionWarFbInfoView"));
    EXPECT_FALSE(isOpen("CsFactionWarFbTopView"));

    standOn(WAR_MAP);
    // The first name holds something like a markup tag, which has to appear as typed instead of
    // being read as formatting.
    deliver<m_cross_faction_rank_toc>(R"(my_score: 350
        rank_list { rank: 1 role_id: 7 faction_id: 2 role_name: "<i>甲" score: 900 }
        rank_list { rank: 2 role_id: 42 faction_id: 1 role_name: "乙" score: 350 })");
    EXPECT_TRUE(isOpen("CsFactionWarFbInfoView"));
    EXPECT_THAT(texts(), IsSupersetOf({"350", "[神]<i>甲", "[魔]乙"}));
    // The row's text is looked up as a label to get at its style: role 42 is the player's own, so
    // the name is green.
    const auto* own = dynamic_cast<Label*>(find("[魔]乙"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getStyle().color, ui::color::green);

    // Only the own score is in this reply; the rows of the one before must stay.
    deliver<m_cross_faction_rank_toc>("my_score: 400");
    EXPECT_TRUE(shows("400"));
    EXPECT_TRUE(shows("[神]<i>甲"));

    // The rules window need not be open for this: the test listens for the closing request that
    // the ranking sends as it closes.
    bool ruleClosed = false;
    listen<EventType::OPEN_CLOSE_RULE_DESC_VIEW>(
        this, [&](const OpenCloseRequest& request) { ruleClosed = request.closes(); });
    standOn(100002);
    EXPECT_FALSE(isOpen("CsFactionWarFbInfoView"));
    EXPECT_FALSE(isOpen("CsFactionWarFbTopView"));
    EXPECT_TRUE(ruleClosed);
}

TEST_F(FactionWar, AtNineHundredAndSixtyTheTopBarIsDrawnWithTheScreensPartsAndClearOfTheRanking) {
    // Drawn at full size there, the bar reached over the ranking's scores.
    Stage::getInstance().setPixelSize(960, 720);
    // The pixel size is set before the map is entered, so the panels are built for the small
    // screen.
    standOn(WAR_MAP);
    deliver<m_cross_faction_rank_toc>("my_score: 350 rank_list { rank: 1 role_id: 7 faction_id: 2 score: 900 }");
    deliver<m_cross_faction_info_toc>("end_time: 1900000000 info1 { total_score: 1 } info2 { total_score: 2 }");
    // One frame lets the layout take effect before the boxes are measured.
    frame();
    const Node* bar = PanelRegistry::find("CsFactionWarFbTopView")->getNode();
    const Node* ranking = PanelRegistry::find("CsFactionWarFbInfoView")->getNode();
    ASSERT_TRUE(bar && ranking);
    // The ranking serves as the measure: equal scales mean that the bar shrinks with the other
    // parts of the screen, and the check below that they did shrink.
    EXPECT_FLOAT_EQ(bar->getScaleX(), ranking->getScaleX());
    EXPECT_LT(bar->getScaleX(), 1);
    EXPECT_FALSE(bar->getWorldBox().intersects(ranking->getWorldBox()));
    // Scaling must not push the bar off the middle; one unit is allowed for rounding.
    EXPECT_NEAR(bar->getWorldBox().center().x, Stage::getInstance().getVisibleRect().center().x, 1);
}

TEST_F(FactionWar, TheResultShowsTheTotalsAndTheRewardsOnce) {
    // Eleven entries of the same item give the result more than a single reward to lay out.
    std::string rewards;
    for (int item = 0; item < 11; ++item) rewards += " rewards { key: 22700101 val: 2 val2: 1 }";
    deliver<m_cross_faction_finish_toc>("total_score1: 1500 total_score2: 900 my_rank: 4 my_score: 320" + rewards);
    // A second finish message carries no totals. The figures of the first must still be there
    // afterwards, and a single tap on the button must leave no result open.
    deliver<m_cross_faction_finish_toc>("is_win: true");
    EXPECT_TRUE(isOpen("CsFactionWarResultView"));
    EXPECT_THAT(texts(),
                IsSupersetOf({"魔族积分：", "1500", "神族积分：", "900", "个人排名：", "4", "个人积分：", "320"}));
    tap("确定");
    EXPECT_FALSE(isOpen("CsFactionWarResultView"));
}

// With decoding in the background, a panel whose pictures are not ready would have to wait for
// them. The test first shows that the result's picture is not prepared elsewhere, then that it is
// ready once the top bar is up, so that the result opens without waiting.
TEST_F(FactionWar, TheResultIsDecodedAheadUnderTheTopBarAndShownAtOnceWhenTheWarEnds) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    const std::string backdrops = SpriteFrameCache::texturePathOf("allPlist/csFactionFinish.plist");
    const auto decoded = [&] { return TextureCache::getInstance().isReadyAhead(backdrops); };
    // A condition that is never met simply lets 40 frames pass, time enough for a decoding begun
    // too early to show.
    framesUntil([] { return false; }, 40);
    EXPECT_FALSE(decoded()) << "away from the war's map";

    standOn(WAR_MAP);
    ASSERT_TRUE(isOpen("CsFactionWarFbTopView"));
    // Waits for the picture before the war ends; otherwise the last check would depend on how fast
    // the decoding ran.
    EXPECT_TRUE(framesUntil(decoded)) << "while the top bar is shown";
    deliver<m_cross_faction_finish_toc>("is_win: true my_rank: 4");
    const PanelSlot* result = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_FACTIONWAR_RESULT_VIEW);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isOpen());
    EXPECT_FALSE(result->isWaitingForPictures()) << "shown by the message's own frame";
}

// Checks the drawing order by its pixels: if the picture stays the same with the reward icons
// hidden, nothing of them is drawn over the prompt.
TEST_F(FactionWar, TheTemplePromptOpenedAsTheWarEndsCoversTheResultsRewardIcons) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    standOn(WAR_MAP);
    // The result is decoded under the top bar and shown by the war's end, then the temple evening's prompt comes.
    const std::string backdrops = SpriteFrameCache::texturePathOf("allPlist/csFactionFinish.plist");
    ASSERT_TRUE(framesUntil([&] { return TextureCache::getInstance().isReadyAhead(backdrops); }));
    deliver<m_cross_faction_finish_toc>(
        "is_win: true my_rank: 4 rewards { key: 22700101 val: 2 val2: 1 } rewards { key: 23500606 val: 3 val2: 1 }"
        " rewards { key: 40500001 val: 1 val2: 1 }");
    // A few frames for the result to appear with its icons before they are gathered.
    framesUntil([] { return false; }, 3);
    std::vector<GoodsItem*> icons;
    LayerManager::windowLayer().forEachNode([&icons](Node& node) {
        if (auto* icon = dynamic_cast<GoodsItem*>(&node)) icons.push_back(icon);
    });
    // Three rewards of different items give three icons; an empty list here would make the
    // comparisons below meaningless.
    ASSERT_EQ(icons.size(), 3u);
    // Takes one picture with the icons and one without, then shows them again, so that it can be
    // called repeatedly. Equal bytes mean that the icons add nothing to the screen.
    const auto hidingTheIconsChangesNothing = [&stage, &icons] {
        const Image seen = stage.screenshot();
        for (GoodsItem* icon : icons) icon->setVisible(false);
        const Image without = stage.screenshot();
        for (GoodsItem* icon : icons) icon->setVisible(true);
        return seen.bytes == without.bytes;
    };
    // The counter-check: with no prompt above them, hiding the icons has to change the picture.
    // Without it the loop below could pass although the icons were never visible.
    ASSERT_FALSE(hidingTheIconsChangesNothing()) << "the result alone shows them";

    dispatchEvent<EventType::MAINUI_CREATE_ACTNOTICE>({.id = 40});
    ASSERT_TRUE(shows("跨服神殿BOSS于20:30-21:00开启，进入地图，开启战斗！"));
    // The prompt's first frame and those of its first second: nothing of the icons shows over it.
    for (int frame = 0; frame <= 60; frame += 20) {
        // Checked at frames 0, 20, 40 and 60, because an icon might show through only while the
        // prompt is still appearing.
        EXPECT_TRUE(hidingTheIconsChangesNothing()) << "an icon drawn over the prompt at frame " << frame;
        framesUntil([] { return false; }, 20);
    }
}

TEST_F(FactionWar, TheRewardPreviewListsTheThreeTables) {
    openPanel(EventType::OPEN_CLOSE_FACTIONWAR_REWARDSHOW_VIEW);
    // No tab is tapped before this, so the score bands are the page that opens first.
    EXPECT_TRUE(shows("积分：100-9999"));
    tap("排名奖励");
    EXPECT_TRUE(shows("第1名"));
    // At least one row must cover a range of places, written with both its ends, beside the single
    // first place.
    EXPECT_THAT(texts(), Contains(MatchesRegex("第[0-9]+-[0-9]+名")));
    tap("胜负奖励");
    EXPECT_TRUE(shows("胜方奖励"));
    EXPECT_TRUE(shows("败方奖励"));
    // The ranking's rows must be gone, which shows that the tabs replace each other's page.
    EXPECT_FALSE(shows("第1名"));
}

TEST_F(FactionWar, AHandInIsSentWithItsNpc) {
    // The event stands in for the NPC on the map; its number has to arrive in the request
    // unchanged.
    dispatchEvent<EventType::FACTION_WAR_SUBMIT>({7});
    EXPECT_EQ(requests(), Texts{"m_cross_faction_submit_tos npc_id: 7"});
    deliver<m_cross_faction_submit_toc>();
    EXPECT_EQ(lastToast(), "提交成功");
}

}  // namespace

namespace {

/// With the bag full (true) as the war ends, the rewards come by mail.
class FactionWarInWorld : public WorldTest, public testing::WithParamInterface<bool> {};

// Every test of this suite runs twice, with GetParam false for a bag with room and true for a full
// one.
INSTANTIATE_TEST_SUITE_P(BagWithRoomOrFull, FactionWarInWorld, testing::Bool());

// One continuous story, in which each step relies on the score, time and map left by the one
// before. The player must be a demon, and the demons' total is the second number of the bar.
TEST_P(FactionWarInWorld, TheWarRunsByItsWindowAndEndsInAResultWithItsRewards) {
    constexpr int64_t PATROL_SOLDIER = 6400101, RANK_REWARD = 40500001;
    // Runs a game master command for the player and returns its answer; the checks below take an
    // empty one as success.
    const auto command = [this](const std::string& line) {
        return domain<devserver::GameMaster>().run(player(), line);
    };
    // Wednesday morning: the battlefield is closed.
    openPanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
    tap("阵营战");
    tap("进入战场");
    settle();
    // The refusal has to reach the player as a message, and the role has to stay where it was.
    EXPECT_TRUE(shows("活动尚未开启"));
    EXPECT_NE(gameGlobal().map.mapId, WAR_MAP);

    // Friday at eight the war starts.
    EXPECT_EQ(command("day 12"), "");
    EXPECT_EQ(command("time 20:00"), "");
    settle();
    // The new day's recharge gifts open over the hub.
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    while (find("取 消")) tap("取 消");
    // The hub is still open under the windows just closed, so the button can be tapped again
    // without choosing the page anew.
    tap("进入战场");
    ASSERT_TRUE(advanceUntilOn(WAR_MAP));
    settle();
    EXPECT_TRUE(shows("0 vs 0"));
    // The window runs from 20:00 to 20:30; a second may pass on the way in, so both readings are
    // accepted.
    EXPECT_TRUE(shows("00:30:00") || shows("00:29:59")) << "to the window's end";

    // Two patrol soldiers killed score for the role, a demon, and for its side.
    devserver::MapCopy& copy = *domain<devserver::Maps>().copyOf(player());
    // Each soldier is worth 10 points, so the two bring the demons to 20 while the gods stay at 0.
    killOnServer(copy, PATROL_SOLDIER);
    killOnServer(copy, PATROL_SOLDIER);
    settle();
    EXPECT_TRUE(shows("0 vs 20"));
    EXPECT_THAT(texts(), Contains("巡逻士兵："));

    // A god-faction role on the battlefield killed by the role scores 50 more, and an enemy killed on the demons' side.
    SocketPeer peer(server().port());
    // The enemy is a real account joined through its own connection, because the kill counts only
    // if a role of the other faction dies.
    devserver::Player& god = domain<devserver::Accounts>().create("enemy", {"神族战士"});
    devserver::Roles::of(god).mutable_base()->set_faction_id(2);
    joinWorld(peer, god);
    // Into the very copy of the map where the player stands, so that both are in the same battle.
    domain<devserver::Maps>().moveTo(god, copy);
    // The death is announced directly with the player as the killer, which spares the test a
    // fight.
    domain<devserver::Combat>().roleDied.emit(god, {.name = "霜原老将", .player = &player()});
    settle();
    // 20 points from the soldiers and 50 for the kill make 70.
    EXPECT_TRUE(shows("0 vs 70"));
    EXPECT_THAT(texts(), IsSupersetOf({"击杀敌人：", "1"}));

    // At half past eight the war ends in the demons' win, and the role is paid by its score, rank and side.
    constexpr int64_t ARMOUR = 1021003;
    const bool fullBag = GetParam();
    // Adds pieces of armour until no cell is free, so that the rewards cannot go into the bag.
    while (fullBag && devserver::Bag::container(player()).freeCells() > 0)
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), ARMOUR));
    // Counted just before the end, so that the checks below measure only what the war pays.
    const int64_t held = devserver::Bag::count(player(), RANK_REWARD);
    EXPECT_EQ(command("time 20:30"), "");
    // The result comes with the server's next steps after the clock is set, hence a short wait
    // with a limit.
    ASSERT_TRUE(advanceUntil([] { return isOpen("CsFactionWarResultView"); }, 3));
    EXPECT_THAT(texts(), IsSupersetOf({"魔族积分：", "70", "神族积分：", "0", "个人排名：", "1", "个人积分："}));
    EXPECT_TRUE(shows("70"));
    if (fullBag) {
        // A full bag must gain nothing directly; the same 20 pieces have to be in the newest
        // letter instead.
        EXPECT_EQ(devserver::Bag::count(player(), RANK_REWARD), held);
        const auto& letters = devserver::Letters::inbox(player()).letters();
        ASSERT_FALSE(letters.empty());
        EXPECT_EQ(letters[0].title(), "阵营战奖励");
        EXPECT_TRUE(std::ranges::any_of(letters[0].goods(), [](const auto& goods) {
            return goods.key() == RANK_REWARD && goods.val() == 20;
        })) << "the first place's reward, in the letter";
    } else {
        // With room, the 20 pieces go straight into the bag on top of those held before.
        EXPECT_EQ(devserver::Bag::count(player(), RANK_REWARD), held + 20) << "the first place's reward";
    }

    // The band of 70 points and the winning side both give 23500606 (25 and 10) and 22700101 (1 and 10): one icon each.
    std::map<int64_t, std::vector<int64_t>> shown;
    // Gathers the amounts of the icons by item. An item drawn twice would get two entries in its
    // list and fail the comparison with a single sum.
    LayerManager::windowLayer().forEachNode([&shown](Node& node) {
        if (const auto* icon = dynamic_cast<GoodsItem*>(&node))
            shown[icon->getModel()->typeId()].push_back(icon->getModel()->num());
    });
    // 25 from the score band and 10 from the winning side are added up in one icon.
    EXPECT_EQ(shown[23500606], std::vector<int64_t>{35});
    // Likewise 1 and 10 make 11.
    EXPECT_EQ(shown[22700101], std::vector<int64_t>{11});
    EXPECT_EQ(shown.size(), 8u) << "the ten entries of the three rows are eight items";
}

}  // namespace

}  // namespace factionWarTest
