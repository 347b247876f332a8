/*
 * Runs the welfare model and its controller together in a test world: the cases deliver server
 * replies written as protobuf text, or write the model directly, and then check counters, events
 * and toasts. The fixture enters the world and waits for the entry queries, so the model already
 * holds a seven-day record and an offline-experience reply when a test body starts. The model is a
 * singleton, so a case sets the counters, flags and tables that its expectations depend on.
 * Listeners are attached after that entry phase and hear only what the case itself causes.
 */
#include <fmt/format.h>

#include "features/mainScreen/MainUIHooks.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/role/RoleModel.h"
#include "proto/merge_shop.pb.h"
#include "proto/offline.pb.h"
#include "proto/shop_hook.pb.h"
#include "proto/welfare.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "tables/mergeServerGiftVO.h"
#include "tables/openServerGiftVO.h"

namespace openServerGiftTest {

using namespace moxproto;

namespace {

using testing::ElementsAre;

OpenServerGiftModel& counters() {
    return OpenServerGiftModel::getInstance();
}

class OpenServerGift : public WorldTest {
    void SetUp() override {
        enterWorld();
        // Longer than the controller's query delay of 0.3, so that the welfare queries have been
        // sent and answered before the test body runs.
        advance(0.5);
    }

protected:
    /// The fetch flag of each seven-day update heard from now on.
    const std::vector<bool>& hearFetchFlags() {
        // The returned reference is to the live list, which grows with later deliveries. Bind it
        // by reference: a copy taken at the call would stay empty.
        listen<EventType::UPDATE_7_DAY_LOGIN_VIEW>(
            this, [this](const SevenDayUpdate& update) { fetchFlags_.push_back(update.fetchFlag); });
        return fetchFlags_;
    }

private:
    std::vector<bool> fetchFlags_;
};

TEST_F(OpenServerGift, TheMainScreenIconCountsEveryWelfareButTheSevenDayLogin) {
    const auto setOnly = [](int counter, int64_t value) {
        // Every slot is zeroed first, since one leftover count in another slot would light the
        // icon and hide the result of the case.
        for (int slot = 1; slot <= OpenServerGiftModel::SLOTS; ++slot) counters().setRewardNumByType(slot, 0);
        counters().setRewardNumByType(counter, value);
    };
    struct Case {
        int counter;
        int level;
        bool lit;
    };
    // Level 500 shows that the seven-day login is left out whatever the level; 79 and 80 stand on
    // either side of the all-people limit. Slot 7 has no name in the enum but still counts.
    const Case cases[] = {{OpenServerGiftModel::SEVENDAY_LOGIN, 500, false},
                          {OpenServerGiftModel::FIND_BACK_RES, 10, true},
                          {7, 10, true},
                          {OpenServerGiftModel::ALL_PEOPLE_WELFARE, 79, false},
                          {OpenServerGiftModel::ALL_PEOPLE_WELFARE, 80, true}};
    for (const Case& test : cases) {
        RoleModel::getInstance().setModel([&](auto& role) { role.mutable_attr()->set_level(test.level); });
        setOnly(test.counter, 2);
        EXPECT_EQ(counters().isHaveReardNumInRewardHall(), test.lit) << test.counter << " at level " << test.level;
    }

    std::vector<std::pair<int, int64_t>> heard;
    listen<EventType::REWARD_NUM_ATTR_CHANGE>(
        this, [&](const RewardCount& count) { heard.emplace_back(count.index, count.num); });
    setOnly(OpenServerGiftModel::FIND_BACK_RES, 5);
    // Drops the announcements that setOnly caused by zeroing the slots and writing the 5.
    heard.clear();
    counters().setRewardNumByType2(OpenServerGiftModel::FIND_BACK_RES, -2);
    // Slot 9 does not exist, so the model emits counter 0 and the controller raises no event. Only
    // the change from 5 to 3 is heard.
    counters().setRewardNumByType2(9, 4);
    EXPECT_THAT(heard, ElementsAre(std::pair(OpenServerGiftModel::FIND_BACK_RES, int64_t{3})));
}

TEST_F(OpenServerGift, TheSevenDayRecordReachesTheHeadAndAFetchIsToldToTheNextUpdate) {
    const auto record = callHook(mainUIHooks().get7DayServerData);
    ASSERT_TRUE(record.has_value());
    // The single 1 in this record is the one day that waits, hence the counter of 1 below.
    EXPECT_THAT(record->reward_status, ElementsAre(2, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(counters().getRewardNumByType(OpenServerGiftModel::SEVENDAY_LOGIN), 1);
    EXPECT_TRUE(counters().isHaveSevenDayLoginRward());

    const std::vector<bool>& fetchFlags = hearFetchFlags();
    // The refused fetch sets the flag, the first query reply reports it and clears it, and the
    // second finds it cleared: true, then false.
    deliver<m_welfare_fetch_toc>("err_code: 1 reason: '还不能领取'");
    deliver<m_welfare_query_toc>("welfare_type: 3 reward_status: [2, 1, 1, 0, 0, 0, 0]");
    // No status is 1 any more, so the counter falls to 0 although three days are marked 2.
    deliver<m_welfare_query_toc>("welfare_type: 3 reward_status: [2, 2, 2, 0, 0, 0, 0]");
    EXPECT_THAT(fetchFlags, ElementsAre(true, false));
    EXPECT_EQ(counters().getRewardNumByType(OpenServerGiftModel::SEVENDAY_LOGIN), 0);
    EXPECT_FALSE(counters().isHaveSevenDayLoginRward());
}

TEST_F(OpenServerGift, ACumulativeLoginFetchIsHandedOnAndIsNoSevenDayFetch) {
    std::vector<int64_t> handedOn;
    listen<EventType::TOTAL_LOGIN_REWARD_RETURN>(
        this, [&](const m_welfare_fetch_toc& reply) { handedOn.push_back(reply.reward_id()); });
    const std::vector<bool>& fetchFlags = hearFetchFlags();
    // Type 9 leaves the handler before the flag is set, so the update that follows carries false;
    // the type 3 fetch further down makes the next one true.
    deliver<m_welfare_fetch_toc>("welfare_type: 9 reward_id: 4");
    deliver<m_welfare_query_toc>("welfare_type: 3 reward_status: [2, 1, 0, 0, 0, 0, 0]");
    deliver<m_welfare_fetch_toc>("welfare_type: 3 reward_id: 2");
    deliver<m_welfare_query_toc>("welfare_type: 3 reward_status: [2, 2, 0, 0, 0, 0, 0]");
    EXPECT_THAT(handedOn, ElementsAre(4));
    EXPECT_THAT(fetchFlags, ElementsAre(false, true));
    // Exactly one toast: the cumulative-login answer is handed on without any notice from this
    // controller.
    EXPECT_EQ(toasts(), Texts{"成功领取奖励"});
}

TEST_F(OpenServerGift, TheOfflineExperienceReplyIsKeptWholeAndAnnouncedEachTime) {
    ASSERT_TRUE(counters().offlineExp->has_value()) << "the entry asks for it";
    EXPECT_EQ((*counters().offlineExp)->time(), 21600);

    int heard = 0;
    listen<EventType::UPDATE_OFFLINEEXP_VIEW>(this, [&] { ++heard; });
    deliver<m_offline_exp_op_toc>("time: 600 exp: 9000");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ((*counters().offlineExp)->exp(), 9000);
    // The handler takes refusals and does not test for them, so this reply replaces the record,
    // raises the event again and shows no toast.
    deliver<m_offline_exp_op_toc>("err_code: 3 reason: '离线经验不足' time: 5");
    EXPECT_EQ(heard, 2) << "the reply has no error test";
    EXPECT_EQ((*counters().offlineExp)->time(), 5);
    EXPECT_THAT(toasts(), testing::Not(testing::Contains("离线经验不足")));
}

TEST_F(OpenServerGift, OnlyAKingCityGiftSpendsTheOwnersDailyReward) {
    // Gift 71 is of another activity type, 72 is a king-city gift, and 99 is deliberately absent
    // to cover an unknown id.
    config::substitute(gameconfig::mergeServerGiftVO, "giftId,activityType\n71,5\n72,13\n");
    int bought = 0;
    listen<EventType::HEFU_SUSS_BUY_ITEM>(this, [&] { ++bought; });
    for (int64_t gift : {71, 99}) deliver<m_merge_shop_buy_toc>(fmt::format("gift_id: {}", gift));
    EXPECT_TRUE(counters().canFetchKingReward);
    deliver<m_merge_shop_buy_toc>("gift_id: 72");
    EXPECT_FALSE(counters().canFetchKingReward);
    deliver<m_merge_shop_buy_toc>("err_code: 1 reason: '已售罄'");
    // Gifts 71, 99 and 72 each raise the event. The refusal never reaches the handler, so it adds
    // a toast but no fourth purchase.
    EXPECT_EQ(bought, 3);
    EXPECT_THAT(toasts(), testing::IsSupersetOf({"领取奖励成功！", "已售罄"}));
}

TEST_F(OpenServerGift, TheShopAnswerBuildsTheListOnceAChoiceWaitsAndTheRowsAfterAPurchase) {
    std::vector<std::string> heard;
    listen<EventType::UPDATE_SERVER_GIFT_VIEW>(this, [&] { heard.push_back("list"); });
    listen<EventType::UPDATA_GET_REWARD_BTN_STATE>(this, [&] { heard.push_back("rows"); });
    counters().checkBoxFlag = true;
    // Uses up checkBoxFlag, so none of the later replies can build the list again.
    deliver<m_shop_hook_shop_toc>("group: 2 buy_num_array: [1, 0]");
    counters().buyFlag = true;
    deliver<m_shop_hook_shop_toc>("err_code: 1 reason: '钻石不足'");
    // An accepted reply after the refusal raises neither event: the purchase flag was already
    // cleared, and no tab selection waits.
    deliver<m_shop_hook_shop_toc>("group: 2 buy_num_array: [0, 0]");
    EXPECT_THAT(heard, ElementsAre("list")) << "a refusal clears the purchase all the same";
    counters().buyFlag = true;
    deliver<m_shop_hook_shop_toc>("group: 2 buy_num_array: [0, 0]");
    EXPECT_THAT(heard, ElementsAre("list", "rows"));

    // Read against the last reply of group 2, whose two stocks are both 0: position 1 is taken, 3
    // lies past the end, 0 lies before the start, and group 3 never had a reply.
    const std::tuple<int, int, bool> taken[] = {{2, 1, true}, {2, 3, false}, {2, 0, false}, {3, 1, false}};
    for (const auto& [group, position, flag] : taken)
        EXPECT_EQ(counters().getIsGetFlag(group, position), flag) << group << " at " << position;
}

TEST_F(OpenServerGift, DurationsAndGiftTextsReadAsTheGiftPanelsShowThem) {
    // 93784 is 86400 + 7200 + 180 + 4, one of each unit. The other values check that zero days and
    // hours are dropped while zero minutes and seconds stay.
    const std::pair<int64_t, const char*> durations[] = {{93784, "1天2时3分4秒"}, {3600, "1时0分0秒"},
                                                         {65, "1分5秒"},          {0, "0分0秒"},
                                                         {59, "0分59秒"},         {86400, "1天0分0秒"}};
    for (const auto& [seconds, text] : durations) EXPECT_EQ(OpenServerGiftModel::secondFormatTime(seconds), text);

    // Three spans, two of them with digits: the first is cut to its number, and 9折 stays whole
    // because the cutting stops after one text.
    const auto desc = OpenServerGiftModel::parseGiftDesc(
        "<font color='#ff0000'>限购3件</font><font color='#00ff00'>价值</font><font color='#0000ff'>9折</font>");
    EXPECT_THAT(desc.texts, ElementsAre("3", "价值", "9折"));
    EXPECT_THAT(desc.colors, ElementsAre(Color::rgb(0xff0000), Color::rgb(0x00ff00), Color::rgb(0x0000ff)));

    // Substituted before this test's first gift query, because the model keeps its parsed list
    // from then on. Types 1, 3 and 4 make the count of 3; type 5 is outside that count, and type 9
    // is no gift type at all.
    config::substitute(gameconfig::openServerGiftVO, "serial,giftType\n1,1\n2,3\n3,4\n4,5\n5,9\n");
    EXPECT_EQ(counters().getDefaultIndex(), 3);
    EXPECT_FALSE(counters().getHaveType(2));
    EXPECT_TRUE(counters().getGiftByType(9).empty());
}

}  // namespace

}  // namespace openServerGiftTest
