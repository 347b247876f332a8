/*
 * Checks the festival hub at two depths. The first tests enter the game without opening the hub
 * and feed server replies as text through `deliver`, then read the activity list, its red points,
 * the toasts and the sent requests. The hub tests share a setup that enters the world and opens
 * the panel against the local server, then tap tabs and buttons and look at texts, pictures and
 * requests. Reading the requests also empties their record, so a bare `requests()` before a step
 * leaves just what that step sends.
 */
#include <string>

#include "devserver/domains/GameMaster.h"
#include "engine/Label.h"
#include "features/festival/FestivalEvents.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "game/scene/SceneEvents.h"
#include "proto/jieri_lianchonghaoli.pb.h"
#include "proto/jieri_xunbao.pb.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/AtlasBytes.h"
#include "support/ClientTest.h"
#include "support/HolidayHubTest.h"
#include "ui/basics/RedPoint.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelOpener.h"

namespace miscActivityTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

MiscActivityModel& model() {
    return MiscActivityModel::getInstance();
}

// Leaves the start time and the description unset, as the model tests don't look at them.
MiscActivityModel::Activity activity(int id, int64_t endTime, bool reward, int sort = 0) {
    MiscActivityModel::Activity record;
    record.set_id(id);
    record.set_name("活动" + std::to_string(id));
    record.set_sort(sort);
    record.set_end_time(endTime);
    record.set_is_reward(reward);
    return record;
}

using MiscActivity = ClientTest;

TEST_F(MiscActivity, AnActivityStaysOpenForADayAfterItsEndAndThenLosesItsClaim) {
    enterGame();
    const int64_t now = gameGlobal().serverTime;
    struct Case {
        int64_t endTime;
        bool open;
    };
    // The border is one second wide: an end exactly GRACE_SECONDS ago is closed, and an end one
    // second later is still open. An activity is thus open while now < end + GRACE_SECONDS.
    const Case cases[] = {{now - MiscActivityModel::GRACE_SECONDS, false},
                          {now - MiscActivityModel::GRACE_SECONDS + 1, true},
                          {now - 3600, true},
                          {now + 86400, true}};
    for (const Case& c : cases) {
        // The claim flag goes in as true in all four cases, so a false one read back was cleared
        // by the model because the activity had closed.
        model().setOpenActList({activity(101, c.endTime, true)});
        EXPECT_EQ(model().isActOpened(101), c.open) << c.endTime - now;
        EXPECT_EQ(model().getOpenActInfo().front().is_reward(), c.open) << c.endTime - now;
    }
    // An id outside the list gives no answer rather than false, which is why the pages that need a
    // plain bool write value_or(false).
    EXPECT_EQ(model().isActOpened(999), std::nullopt);
}

TEST_F(MiscActivity, TheListIsSortedAndTheFlowerDotsFollowTheExchangeItemNotTheServer) {
    enterGame();
    const int64_t later = gameGlobal().serverTime + 86400;
    // Given in the order 3, 2, 1 of their sort values, so a list passed through unchanged would
    // fail the checks below.
    model().setOpenActList(
        {activity(116, later, true, 3), activity(103, later, true, 2), activity(107, later, false, 1)});
    const auto& list = model().getOpenActInfo();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id(), 107);
    EXPECT_EQ(list[1].id(), 103);
    // Nobody holds the exchange ticket: the server's claim flags of 103 and 116 give way.
    EXPECT_FALSE(list[1].is_reward());
    EXPECT_FALSE(list[2].is_reward());
    // The notice follows the flags after the model's correction: 107 came without a claim and the
    // other two lost theirs, so nothing is left to announce.
    EXPECT_FALSE(model().isNotice());
}

TEST_F(MiscActivity, RedPointsChangeOnlyWhenTheyDifferAndOnlyOpenActivitiesShowThem) {
    enterGame();
    int lists = 0;
    // Counts how often the model announces a change of the list, the signal on which the hub
    // redraws its tabs.
    model().miscActivity.connect(*this, [&lists] { ++lists; });

    // Before any list, the dot is kept but no tab changes.
    deliver<m_jieri_denglu_info_toc>("days: 2 list { days: 1 state: 1 }");
    EXPECT_EQ(model().isRedPoint(107), true);
    EXPECT_EQ(lists, 0);
    EXPECT_TRUE(model().isNotice());

    const int64_t later = gameGlobal().serverTime + 86400;
    model().setOpenActList({activity(107, later, false), activity(109, later, false)});
    EXPECT_EQ(lists, 1);
    // 109 is off already, so setting it off again must not announce anything and the count stays
    // at 1.
    model().updateRedPointData(109, false, true);
    EXPECT_EQ(lists, 1);

    // Of the two achievements, 4 with state 1 is the one that lights the dot: once it is claimed
    // below, 5 with state 2 doesn't keep it on.
    deliver<m_jieri_jidc_info_toc>("chengjiu_state_list { id: 4 state: 1 } chengjiu_state_list { id: 5 state: 2 }");
    EXPECT_EQ(lists, 2);
    EXPECT_TRUE(model().getOpenActInfo()[1].is_reward());
    EXPECT_TRUE(model().isNotice());

    // The claimed achievement was the only one: the dot goes off.
    deliver<m_jieri_jidc_chengjiu_fetch_toc>("id: 4");
    EXPECT_EQ(model().isRedPoint(109), false);
    // The dot that 107 got before the list is gone too, since the list arrived with its flag off;
    // otherwise the notice would still be on here.
    EXPECT_FALSE(model().isNotice());
    // A failed claim changes nothing.
    deliver<m_jieri_jidc_info_toc>("chengjiu_state_list { id: 4 state: 1 }");
    // The reply names achievement 4 just as the successful one did, so the error code alone must
    // keep the model from marking it as claimed.
    deliver<m_jieri_jidc_chengjiu_fetch_toc>("err_code: 19 id: 4");
    EXPECT_EQ(model().isRedPoint(109), true);
}

TEST_F(MiscActivity, APrayerKeepsItsRewardsAndTheLevelsOfTheConsecutiveRechargeAreSorted) {
    enterGame();
    deliver<m_jieri_qifu_info_toc>("time: 3 target: 10 reward_list: [7, 8] gold1: 20 gold2: 180");
    // This reply carries just the counters, so the rewards and gold2 checked below must come from
    // the earlier one; a plain overwrite would lose them. With time at 10 of target 10, the dot of
    // 102 is on.
    deliver<m_jieri_qifu_toc>("time: 10 target: 10");
    EXPECT_EQ(model().getQueQiaoHuiInfo().reward_list_size(), 2);
    EXPECT_EQ(model().getQueQiaoHuiInfo().gold2(), 180);
    EXPECT_EQ(model().isRedPoint(102), true);

    deliver<m_jieri_lianchonghaoli_info_toc>(
        "list { pay: 2000 day: 1 tag: 'B' } list { pay: 500 day: 2 } list { pay: 500 day: 1 tag: 'A' state: 1 }"
        " list { pay: 500 day: 1 tag: 'A2' }");
    // The levels arrive as 2000, 500, 500, 500 and come out once each in ascending order.
    EXPECT_THAT(model().getLianChongTabBarInfo(), ElementsAre(500, 2000));
    EXPECT_EQ(model().getLianChongInfo().at(500).at(1).tag(), "A2");
    // One entry with state 1, here day 1 of level 500, is enough to light the dot.
    EXPECT_EQ(model().isRedPoint(114), true);
}

TEST_F(MiscActivity, AConsecutiveRechargeRefusalSpeaksOnlyWithATextOfItsTable) {
    enterGame();
    // Compared with a snapshot instead of an empty list, so toasts left from entering the game
    // don't matter.
    const Texts before = toasts();
    deliver<m_jieri_lianchonghaoli_fetch_toc>("err_code: 99999");
    deliver<m_jieri_lianchonghaoli_fetch_toc>("err_code: -3");
    EXPECT_EQ(toasts(), before);
    deliver<m_jieri_lianchonghaoli_fetch_toc>("err_code: 19");
    EXPECT_THAT(toasts(), Contains("奖励已经领取过了"));
}

TEST_F(MiscActivity, TheNianBeastsBombsReachTheSkillBar) {
    enterGame();
    // The key of the item becomes the bomb's type id, and its val the goods id.
    deliver<m_jieri_nianshou_info_toc>("item_list { key: 20503007 val: 31 three: 'bomb' }");
    const auto bombs = callHook(skillBarHooks().getBombItems);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0].typeId, 20503007);
    EXPECT_EQ(bombs[0].goodsId, 31);
    requests();
    callHook(skillBarHooks().m_jieri_nianshou_bomb_tos, 20503007, 66);
    EXPECT_THAT(requests(), ElementsAre("m_jieri_nianshou_bomb_tos type_id: 20503007 monster_id: 66"));
}

TEST_F(MiscActivity, TheRandomMonsterBoxEntersByTheNpcAndReplacesAnEarlierOne) {
    enterGame();
    dispatchEvent<EventType::ALERT_ENTER_RANDOM_FB_VIEW>({.id = 5});
    dispatchEvent<EventType::ALERT_ENTER_RANDOM_FB_VIEW>({.id = 6});
    frame();
    requests();
    tap("确 定");
    EXPECT_THAT(requests(), ElementsAre("m_jieri_bhxq_enter_tos npc_id: 6"));
    // One tap has to clear the box: had the event for NPC 5 left a box underneath, its question
    // would still be found.
    EXPECT_FALSE(find("是否立即进入副本？"));
}

/// The hub in the world, with the local server's holiday.
class MiscActivityHub : public HolidayHubTest {
protected:
    // The world has to be entered before the hub can be opened in it; the tests below start with
    // the hub open on its first tab.
    void SetUp() override {
        enterWorld();
        openHub();
    }
    // Needs the hub open with its list received, because the view places the bar on the first
    // non-empty list. Tab positions in the bar count from 1.
    static TabBar& tabs() { return *dynamic_cast<TabBar*>(find("tabs")); }
    /// The hub's own: the festival skin sale's icon asks for its sales by itself, two seconds after entering.
    Texts holidayRequests() {
        // Takes and empties the record as `requests` does, so a second call returns just what was
        // sent in between.
        Texts hub = requestsOf("m_jieri");
        std::erase_if(hub, [](const std::string& request) { return request.starts_with("m_jieri_skin_sale_"); });
        return hub;
    }
};

TEST_F(MiscActivityHub, OpensOnTheFirstActivityWithItsTimeAndRulesAndClaimsARebate) {
    EXPECT_TRUE(shows("节日活动"));
    EXPECT_TRUE(shows("充值返利"));
    EXPECT_TRUE(shows("活动时间："));
    const auto holiday = server().calendar().cycle(10);
    EXPECT_TRUE(shows(DateUtil::getTimeRange(holiday.start, holiday.end)))
        << "to the holiday's tenth day, not the next one's first";
    EXPECT_TRUE(shows("活动规则："));
    EXPECT_TRUE(shows("累计充值"));
    // 1500 diamonds recharged against the lowest threshold of 100.
    EXPECT_TRUE(shows(" ( 1500 / 100 ) "));
    EXPECT_TRUE(ui::hasRedPoint(tabs().getButtonAtIndex(1)));
    // The rebate's red dot takes its tab's top left corner and its badge the right, each whole on the tab (the list
    // clips whatever leaves the first tab's top) and clear of the other.
    Node& rebate = tabs().getButtonAtIndex(1);
    const Rect tab = rebate.getWorldBox(), badge = pictureBox(rebate, "#miscActivity/bonusTip.png");
    const Rect dot = rebate.getChildByName("redPoint")->getWorldBox();
    EXPECT_TRUE(tab.contains(badge));
    EXPECT_GT(badge.center().x, tab.center().x);
    EXPECT_LT(dot.center().x, tab.x + 30);
    EXPECT_FALSE(dot.intersects(badge));

    // 100 and 1000 of the 1500 diamonds are reached.
    EXPECT_TRUE(find("领取奖励", 2));
    requests();
    tap("领取奖励");
    settle();
    EXPECT_THAT(requests(), Contains("m_jieri_recharge_fetch_tos type: 1"));
    EXPECT_TRUE(find("领取奖励"));
    EXPECT_FALSE(find("领取奖励", 2));
}

// The hub asks for its list as it opens; a holiday that ends while it stays open hands it to the next one's dates.
TEST_F(MiscActivityHub, AHolidayBegunWhileTheHubIsOpenShowsItsOwnDates) {
    const auto& calendar = server().calendar();
    // Finds the server day on which the current cycle reaches day 10: on server day 23 and day 3
    // of the holiday this gives 23 + 10 - 3 = 30.
    const int64_t lastDay = calendar.serverDay() + 10 - calendar.cycle(10).day;
    // A command that succeeds returns an empty string, so a refusal would show its text in the
    // failure.
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(lastDay)), "");
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "time 23:59"), "");
    settle();
    // Kept as a copy, since the calendar answers for the new holiday once midnight has passed.
    const auto ending = calendar.cycle(10);
    EXPECT_EQ(ending.day, 10);

    // Passes midnight from 23:59, so the cycle's number rises by one while the hub stays open.
    advance(90);
    const auto holiday = calendar.cycle(10);
    ASSERT_EQ(holiday.number, ending.number + 1);
    EXPECT_TRUE(shows(DateUtil::getTimeRange(holiday.start, holiday.end)));
    EXPECT_FALSE(shows(DateUtil::getTimeRange(ending.start, ending.end)));
    EXPECT_TRUE(shows(" ( 0 / 100 ) ")) << "the rebate counts the new holiday's diamonds";
    // With 0 diamonds in the new holiday no threshold is reached, so a claim button left from the
    // old one would be stale.
    EXPECT_FALSE(find("领取奖励"));
}

TEST_F(MiscActivityHub, TheHolidayMonsterOfTheOpenMapOffersItsInstanceAndCountsForToday) {
    constexpr int64_t HOLIDAY_MONSTER = 10000260;
    // The hub is open already, so the id turns it to that tab.
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = holiday::RANDOM_MONSTERS});
    settle();
    EXPECT_TRUE(shows("0 / 20"));
    // The talk of this monster leads straight to the box, through the function that the hunts'
    // controller adds to the NPC talks.
    openPanel<EventType::OPEN_NPC_TALK_VIEW>({}, {.npcid = HOLIDAY_MONSTER});
    EXPECT_TRUE(shows("是否立即进入副本？"));
    tap("确 定");
    settle();
    EXPECT_TRUE(shows("1 / 20")) << "the page follows the count";
}

TEST_F(MiscActivityHub, TheTreasureHuntShowsTheServersGoalInLargeDigitsAndItsNewsAsPlainNames) {
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 115});
    settle();
    // The large number is an atlas label, so its digits are read from the node itself.
    EXPECT_EQ(dynamic_cast<DigitLabel&>(*find("total")).getString(), "5000");
    EXPECT_TRUE(shows("3260/5000"));
    EXPECT_TRUE(shows("[北风]抽中极品"));
    // A name is another player's words, never markup.
    deliver<m_jieri_xunbao_info_toc>(
        R"(total_num: 5000 cur_num: 3260 list { time: 1 role_name: "<b>北风</b>" type_id: 22700102 num: 2 })");
    // The tags show as typed: had the name been joined as markup, the brackets would hold the bare
    // name.
    EXPECT_TRUE(shows("[<b>北风</b>]抽中极品"));
}

TEST_F(MiscActivityHub, AnotherTabIsBuiltAfreshEachTimeAndTheShownOneSendsNothing) {
    // Drops what opening the hub sent for its first tab.
    requests();
    tap("节日登录");
    settle();
    EXPECT_THAT(holidayRequests(), ElementsAre("m_jieri_denglu_info_tos"));
    EXPECT_TRUE(shows("当前已经累计登录3天"));
    EXPECT_TRUE(shows("登录1天"));
    // A tap on the shown tab stops at the view's check of the current id, so there is no new page
    // and no request.
    tap("节日登录");
    settle();
    EXPECT_THAT(holidayRequests(), IsEmpty());
    // Away and back without settling in between: both turns build their page and ask for its data,
    // in the order of the taps.
    tap("充值返利");
    tap("节日登录");
    settle();
    EXPECT_THAT(holidayRequests(), ElementsAre("m_jieri_recharge_tos", "m_jieri_denglu_info_tos"));

    // Opened again with an activity, the hub turns to it; an activity without a tab changes nothing.
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 114});
    settle();
    EXPECT_EQ(tabs().getSelectedIndex(), 3);
    EXPECT_TRUE(shows("每日充值500"));
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 999});
    EXPECT_EQ(tabs().getSelectedIndex(), 3);

    // An activity names only the tab of an open hub: a closed one opens on its first.
    closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 114});
    settle();
    EXPECT_EQ(tabs().getSelectedIndex(), 1);
}

TEST_F(MiscActivityHub, ItsAtlasHoldsNoPagesBackdropSoThatItFitsAmongThePicturesDecodedAhead) {
    // Every tab waits for the hub's atlas, decoded ahead while its icon is on screen; a backdrop that only one page
    // shows is a picture of its own.
    const PanelSlot* slot = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
    ASSERT_TRUE(slot && slot->getNode());
    EXPECT_LE(atlasBytesOf(*slot), ATLASES_AHEAD_MOST_BYTES);
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = holiday::RANDOM_MONSTERS});
    settle();
    // The backdrop's path lacks the leading '#' of atlas pictures such as
    // '#miscActivity/bonusTip.png'. A box that isn't empty shows that the picture is on the page.
    EXPECT_FALSE(pictureBox(*slot->getNode(), "moduleImgs/miscActivity/bg_hunt.png").empty());
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 115});
    settle();
    EXPECT_FALSE(pictureBox(*slot->getNode(), "moduleImgs/miscActivity/xunbao_bg.png").empty()) << "the treasure hunt";
}

TEST_F(MiscActivityHub, TheMainScreenIconOpensTheHub) {
    // The setup left the hub open, so without closing it first the last check would pass even if
    // the icon did nothing.
    closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
    settle();
    EXPECT_TRUE(ui::hasRedPoint(*find("miscActivity"))) << "the veteran's rebate and login wait";
    tap("miscActivity");
    settle();
    EXPECT_THAT(panels(), Contains("MiscActivityView"));
}

TEST_F(MiscActivityHub, TheConsecutiveRechargeShowsEachLevelsDaysAndClaimsOne) {
    tap("连充豪礼");
    settle();
    EXPECT_TRUE(shows("每日充值2000"));
    requests();
    tap("领取奖励");
    settle();
    // The lowest level, 500, is the one shown first, and its first day is claimed.
    EXPECT_THAT(requests(), Contains("m_jieri_lianchonghaoli_fetch_tos day: 1 pay: 500"));
    tap("每日充值2000");
    settle();
    // Claiming on level 500 leaves the reward of level 2000 waiting, so that level still has its
    // button.
    EXPECT_TRUE(find("领取奖励"));
}

}  // namespace

}  // namespace miscActivityTest
