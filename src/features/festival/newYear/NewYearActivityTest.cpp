#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "engine/Stage.h"
#include "features/festival/newYear/MonsterDamageRankingView.h"
#include "features/festival/newYear/NewYearActivityModel.h"
#include "features/festival/newYear/NewYearEvents.h"
#include "proto/yuan_dan.pb.h"
#include "proto/yuan_dan.send.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/FullBag.h"
#include "support/WorldTest.h"
#include "tables/monsterVO.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/PanelOpener.h"

namespace newYearActivityTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

class NewYearActivity : public ClientTest {
protected:
    static NewYearActivityModel& model() { return NewYearActivityModel::getInstance(); }
    static std::string window(int type, int64_t from, int64_t to) {
        const int64_t now = gameGlobal().serverTime;
        return fmt::format("list {{ type: {} start_time: {} end_time: {} }} ", type, now + from, now + to);
    }
};

TEST_F(NewYearActivity, TheOpenFlagFollowsTheLastListAndRecordsAreKeptByType) {
    EXPECT_FALSE(model().isNewYearActivityOpened());
    deliver<m_yuan_dan_open_time_toc>(window(5, -10, 100) + window(1, 10, 100));
    EXPECT_TRUE(model().isNewYearActivityOpened());
    EXPECT_TRUE(model().isNewYearRecharWelfareOpened());
    deliver<m_yuan_dan_open_time_toc>(window(1, -100, -10));
    EXPECT_FALSE(model().isNewYearActivityOpened());
    ASSERT_NE(model().getNewYearActivityTimeByType(5), nullptr);  // left as it was
    advance(101);
    EXPECT_FALSE(model().isNewYearRecharWelfareOpened());
}

TEST_F(NewYearActivity, ThePanelComesHalfASecondAfterItsRequestAndClosesTheFestivalPanels) {
    int closes = 0;
    listen<EventType::OPEN_CLOSE_JIERI_VIEW>(this,
                                             [&](const OpenCloseRequest& request) { closes += request.closes(); });
    listen<EventType::OPEN_CLOSE_BAIFU_VIEW>(this,
                                             [&](const OpenCloseRequest& request) { closes += request.closes(); });
    deliver<m_yuan_dan_open_time_toc>(window(1, -10, 3725));
    openPanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW, {.index = 2});
    openPanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW, {.index = 2});
    EXPECT_EQ(closes, 4);
    EXPECT_THAT(panels(), Not(Contains("NewYearActivityView")));
    advance(0.6);
    EXPECT_THAT(panels(), Contains("NewYearActivityView").Times(1));
    EXPECT_THAT(requests(), Contains("m_yuan_dan_xu_yuan_info_tos"));
    EXPECT_TRUE(shows("今日许愿：0/20"));

    // Before the wish information the allowance is nothing, whatever the bag holds.
    tap("许 愿");
    EXPECT_THAT(toasts(), Contains("您没有许愿币，无法进行许愿！"));
    deliver<m_yuan_dan_xu_yuan_info_toc>("num: 20 total_num: 200");
    EXPECT_TRUE(shows("今日许愿：20/20"));
    deliver<m_yuan_dan_xu_yuan_toc>("err_code: 0");
    EXPECT_THAT(requests(), Contains("m_yuan_dan_xu_yuan_info_tos"));
}

TEST_F(NewYearActivity, ThePageShowsItsTimeLeftAtOnceAndCountsItDown) {
    constexpr int LOGIN_GIFTS = NewYearActivityModel::LOGIN;  // the first page
    deliver<m_yuan_dan_open_time_toc>(window(LOGIN_GIFTS, -10, 3725));
    openPanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW);
    advance(0.6);
    ASSERT_THAT(panels(), Contains("NewYearActivityView"));
    EXPECT_THAT(textOf("timeLeft"), testing::StartsWith("0天01时02分")) << "not a count of nothing for a second";
    const std::string shown = textOf("timeLeft");
    advance(1);
    EXPECT_NE(textOf("timeLeft"), shown);
}

TEST_F(NewYearActivity, TheBeastBadgeCountsMinutesBeyondAnHour) {
    EXPECT_EQ(MonsterDamageRankingView::minutes(425), "07:05");
    EXPECT_EQ(MonsterDamageRankingView::minutes(4500), "75:00");
    EXPECT_EQ(MonsterDamageRankingView::minutes(-3), "00:00");
}

TEST_F(NewYearActivity, TheDamageViewSlidesAwayAndLeavesWithTheBeastMap) {
    const int64_t now = gameGlobal().serverTime;
    deliver<m_yuan_dan_fb_info_toc>(
        fmt::format("start_time: {} end_time: {} shop_list {{ key: 100001 val: 50 }}", now - 10, now + 425));
    frame();
    EXPECT_TRUE(shows("凶兽副本"));
    EXPECT_TRUE(shows("07:05"));
    deliver<m_yuan_dan_fb_rank_toc>(
        "list { index: 2 role_name: 'b' damage: 5 } list { index: 1 role_name: '<i>a</i>' damage: 9 }");
    EXPECT_TRUE(shows("<i>a</i>"));
    dispatchEvent<EventType::NEWYEAR_MONSTER_INFO_VISIBLE>(false);
    advance(0.6);
    EXPECT_TRUE(find("sideButton"));
    tap("sideButton");
    advance(0.6);
    EXPECT_FALSE(find("sideButton"));

    dispatchEvent<EventType::CHANGED_MAP>();
    frame();
    EXPECT_FALSE(shows("凶兽副本"));
    EXPECT_FALSE(shows("07:0"));
}

TEST_F(NewYearActivity, AtNineHundredAndSixtyTheDamageViewIsDrawnAtTheTrackersScale) {
    Stage::getInstance().setPixelSize(960, 720);
    frame();
    const int64_t now = gameGlobal().serverTime;
    deliver<m_yuan_dan_fb_info_toc>(fmt::format("start_time: {} end_time: {}", now - 10, now + 425));
    frame();
    const Node* view = PanelRegistry::find("MonsterDamageRankingView")->getNode();
    ASSERT_TRUE(view);
    EXPECT_FLOAT_EQ(view->getScaleX(), VisibleRect::hudScale());
    EXPECT_LT(view->getScaleX(), 1);
}

/// The wishing well against the local server.
using NewYearWishes = WorldTest;

TEST_F(NewYearWishes, AWishThrowsInTheCoinsChosenAndEachCountsTowardsTheDaysAllowance) {
    // Before, the server took one coin and counted one wish whatever the dialog asked for.
    constexpr int64_t WISH_COIN = 2000690;
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), WISH_COIN, 25));
    settle();
    openPanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW, {.index = 2});
    advance(0.6);
    settle();
    ASSERT_TRUE(shows("今日许愿：0/20"));
    const auto filled = [] { return dynamic_cast<ProgressBar&>(*find("bar")).getPercentage(); };
    const float before = filled();

    tap("许 愿");
    ASSERT_TRUE(shows("是否投入20许愿币？")) << "the day's allowance, less than the bag holds";
    for (int i = 0; i < 17; ++i) tap("minus");
    ASSERT_TRUE(shows("是否投入3许愿币？"));
    tap("使 用");
    settle();
    EXPECT_TRUE(shows("今日许愿：3/20"));
    EXPECT_EQ(devserver::Bag::count(player(), WISH_COIN), 22);
    EXPECT_GT(filled(), before) << "the server's count of the day grows by them";

    tap("许 愿");
    ASSERT_TRUE(shows("是否投入17许愿币？"));
    tap("使 用");
    settle();
    EXPECT_TRUE(shows("今日许愿：20/20"));
    EXPECT_EQ(devserver::Bag::count(player(), WISH_COIN), 5);

    // The allowance spent, the server refuses what a stale client asks for, and spends nothing.
    send::m_yuan_dan_xu_yuan_tos(1);
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), WISH_COIN), 5);
}

TEST_F(NewYearWishes, TheLoginGiftGivesOnceEveryRewardThatItShows) {
    // Before, the claim gave the first two of the five rewards on show.
    const std::vector<config::Item> shown = {{404003, 1}, {404010, 2}, {1261318, 2}, {210005, 1}, {609024, 1}};
    std::vector<int64_t> before;
    for (const auto& item : shown) before.push_back(devserver::Bag::count(player(), item.typeid_));
    openPanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW);
    advance(0.6);
    settle();
    tap("领 取");
    settle();
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(devserver::Bag::count(player(), shown[i].typeid_), before[i] + shown[i].num) << shown[i].typeid_;
    send::m_yuan_dan_denglu_fetch_tos();
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), shown[0].typeid_), before[0] + 1) << "once a day";
}

/// In the field, where the quest tracker stands.
using NewYearBeast = WorldTest;

TEST_F(NewYearBeast, TheQuestTrackerMakesWayForTheDamageViewUntilTheFightEnds) {
    // The view stands at the left edge, where the tracker does: before, it was drawn over the tracker's lines.
    settle();
    ASSERT_TRUE(find("questTracker"));
    const int64_t now = gameGlobal().serverTime;
    deliver<m_yuan_dan_fb_info_toc>(fmt::format("start_time: {} end_time: {}", now - 10, now + 425));
    frame();
    EXPECT_TRUE(shows("凶兽副本"));
    EXPECT_FALSE(find("questTracker"));

    deliver<m_yuan_dan_fb_event_toc>("state: 2");
    frame();
    EXPECT_FALSE(shows("凶兽副本"));
    EXPECT_TRUE(find("questTracker"));
}

TEST_F(NewYearBeast, ThePagesWayToTheBeastBringsItsFightsSidePanel) {
    // Before, nothing told the fight to a role that came onto the beast's map, so its side panel never showed.
    openPanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW, {.index = 4});
    advance(0.6);
    settle();
    tap("前 往");
    ASSERT_TRUE(advanceUntilOn(NEW_YEAR_BEAST_MAP_ID));
    settle();
    EXPECT_TRUE(shows("凶兽副本"));
    EXPECT_THAT(panels(), Not(Contains("NewYearActivityView")));
    // The screen's left icons stand aside from the view: before, 时装任务 and 战令 lay over its damage column.
    const PanelSlot* slot = PanelRegistry::find("MonsterDamageRankingView");
    ASSERT_TRUE(slot && slot->isOpen());
    const Node* view = slot->getNode();
    find("leftButtons")->forEachNode([view](Node& icon) {
        if (dynamic_cast<UIButton*>(&icon) && icon.isShown())
            EXPECT_FALSE(icon.getWorldBox().intersects(view->getWorldBox())) << icon.getName();
    });
    // The fight's count-down stands clear of the main screen's icons: before, it lay over 商城 and its caption.
    Node* badge = find("newYearBadge");
    ASSERT_TRUE(badge);
    for (const Rect& kept : ScreenRoom::getInstance().keptClear())
        EXPECT_FALSE(badge->getWorldBox().intersects(kept)) << kept.x << "," << kept.y;

    // The panel opens over the fight's view and takes its taps: before, the view lay over the panel's menu.
    openPanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW);
    advance(0.6);
    settle();
    tap("menuList");  // its third entry, 寻宝促销, which lies under the view's side
    settle();
    EXPECT_TRUE(shows("商城热卖"));
    openPanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW, {.tag = OpenCloseRequest::Tag::Close});
    settle();

    domain<devserver::Maps>().moveTo(player(), MAIN_CITY_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID));
    settle();
    EXPECT_FALSE(shows("凶兽副本"));
}

/// The damage ranking is the week's damage that roles deal the beast on its map, told to those on it as they strike.
/// As the week (seven days from the opening) ends, each place receives its tier's reward by mail, once, and a role on
/// the map hears that the event has ended; a role that dealt none is not ranked and gets nothing.
TEST_F(NewYearBeast, TheWeeksDamageRanksTheRolesAndItsEndMailsEachPlaceItsRewardOnce) {
    constexpr int64_t BEAST = 10001001;
    devserver::Maps& maps = domain<devserver::Maps>();
    maps.moveTo(player(), NEW_YEAR_BEAST_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(NEW_YEAR_BEAST_MAP_ID));
    // Beside the veteran, a role that strikes less and one that only looks on.
    devserver::Accounts& accounts = domain<devserver::Accounts>();
    devserver::Player& second = accounts.create("beastsecond", {"破军"});
    devserver::Player& onlooker = accounts.create("beastlooker", {"看客"});
    devserver::LocalPeer secondPeer(server()), onlookerPeer(server());
    secondPeer.play(second);
    onlookerPeer.play(onlooker);
    maps.moveTo(second, NEW_YEAR_BEAST_MAP_ID);
    maps.moveTo(onlooker, NEW_YEAR_BEAST_MAP_ID);
    settle();
    devserver::MapCopy& map = *maps.copyOf(player());
    const auto beast =
        std::ranges::find_if(map.monsters, [](const auto& each) { return each.second.typeid_() == BEAST; });
    ASSERT_NE(beast, map.monsters.end());
    const p_actor target = devserver::actorOf(beast->second);
    devserver::Combat& combat = domain<devserver::Combat>();
    combat.hurt(map, target, 5000, devserver::actorOf(player()));
    combat.hurt(map, target, 3000, devserver::actorOf(second));
    advance(1.1);
    settle();
    EXPECT_EQ(textOf("myRank"), "1");
    EXPECT_EQ(textOf("myDamage"), "5000");
    EXPECT_TRUE(shows("3000")) << "破军's";
    const auto told = onlookerPeer.take<m_yuan_dan_fb_rank_toc>();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().list_size(), 2);
    EXPECT_EQ(told.back().my_info().index(), 0) << "not ranked";

    const auto beastLetters = [](devserver::Player& role) {
        std::vector<std::string> letters = mailed(role);
        std::erase_if(letters, [](const std::string& letter) { return !letter.starts_with("元旦凶兽奖励"); });
        return letters;
    };
    devserver::GameMaster& commands = domain<devserver::GameMaster>();
    ASSERT_EQ(commands.run(player(), "day 15"), "");
    settle();
    EXPECT_THAT(beastLetters(player()), testing::ElementsAre("元旦凶兽奖励 22010001×10 22010004×3"));
    EXPECT_THAT(devserver::Letters::inbox(player()).letters(),
                Contains(testing::Property(&p_letter::text,
                                           "元旦凶兽活动已结束，你在凶兽副本中的伤害排名第1，奖励请查收附件。")));
    EXPECT_THAT(beastLetters(second), testing::ElementsAre("元旦凶兽奖励 22010001×6 22010004×2"));
    EXPECT_THAT(beastLetters(onlooker), testing::IsEmpty());
    EXPECT_TRUE(shows("元旦凶兽活动已结束，奖励通过邮件发放！"));
    EXPECT_FALSE(shows("凶兽副本"));
    tap("确 定");

    // The day turning, the clock moved back and on, the next week's end (nobody struck the beast in it) and the
    // second role coming in again send nothing more.
    for (const char* day : {"day 16", "day 14", "day 15", "day 22"}) ASSERT_EQ(commands.run(player(), day), "");
    devserver::LocalPeer again(server());
    again.play(second);
    settle();
    EXPECT_EQ(beastLetters(player()).size(), 1u);
    EXPECT_EQ(beastLetters(second).size(), 1u);
    EXPECT_THAT(beastLetters(onlooker), testing::IsEmpty());
}

/// The beast, slain, comes again after its absence, and the roles away from its map hear it, as the prompt to go to
/// it; a role on its map, which sees it, does not. Before, its return was told to nobody.
TEST_F(NewYearBeast, TheBeastsReturnIsToldToTheRolesAwayFromItsMap) {
    constexpr int64_t BEAST = 10001001;
    constexpr const char* PROMPT = "元旦凶兽已刷新，是否马上传送过去？？？";
    devserver::Maps& maps = domain<devserver::Maps>();
    maps.moveTo(player(), NEW_YEAR_BEAST_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(NEW_YEAR_BEAST_MAP_ID));
    devserver::Player& beside = domain<devserver::Accounts>().create("beastnear", {"近客"});
    devserver::LocalPeer besidePeer(server());
    besidePeer.play(beside);
    maps.moveTo(beside, NEW_YEAR_BEAST_MAP_ID);
    settle();
    devserver::MapCopy& map = *maps.copyOf(player());
    const auto beastOf = [&map] {
        return std::ranges::find_if(map.monsters, [](const auto& each) { return each.second.typeid_() == BEAST; });
    };
    ASSERT_NE(beastOf(), map.monsters.end());
    domain<devserver::Combat>().hurt(map, devserver::actorOf(beastOf()->second), 1'000'000,
                                     devserver::actorOf(player()));
    maps.moveTo(player(), MAIN_CITY_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID));
    // The server catches up on at most ten seconds a frame.
    const auto wait = [](int64_t seconds) {
        for (int64_t waited = 0; waited < seconds; waited += 10) skip(10);
        settle();
    };
    const int64_t absence = gameconfig::monsterVO().at(BEAST).rebirthTime();
    wait(absence - 40);
    ASSERT_EQ(beastOf(), map.monsters.end()) << "slain";
    EXPECT_FALSE(shows(PROMPT)) << "not while it is away";

    wait(50);
    ASSERT_NE(beastOf(), map.monsters.end()) << "back";
    EXPECT_TRUE(shows(PROMPT));
    EXPECT_TRUE(besidePeer.take<m_yuan_dan_fb_event_toc>().empty());
}

}  // namespace

}  // namespace newYearActivityTest
