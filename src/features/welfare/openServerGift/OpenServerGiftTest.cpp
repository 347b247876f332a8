#include "features/mainScreen/MainUIHooks.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/role/RoleModel.h"
#include "proto/welfare.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

using namespace moxproto;

namespace {

using testing::ElementsAre;

OpenServerGiftModel& counters() {
    return OpenServerGiftModel::getInstance();
}

class OpenServerGift : public WorldTest {
    void SetUp() override {
        enterWorld();
        advance(0.5);
    }
};

TEST_F(OpenServerGift, TheMainScreenIconCountsEveryWelfareButTheSevenDayLogin) {
    const auto setOnly = [](int counter, int64_t value) {
        for (int slot = 1; slot <= OpenServerGiftModel::SLOTS; ++slot) counters().setRewardNumByType(slot, 0);
        counters().setRewardNumByType(counter, value);
    };
    struct Case {
        int counter;
        int level;
        bool lit;
    };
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
    heard.clear();
    counters().setRewardNumByType2(OpenServerGiftModel::FIND_BACK_RES, -2);
    counters().setRewardNumByType2(9, 4);
    EXPECT_THAT(heard, ElementsAre(std::pair(OpenServerGiftModel::FIND_BACK_RES, int64_t{3})));
}

TEST_F(OpenServerGift, TheSevenDayRecordReachesTheHeadAndAFetchIsToldToTheNextUpdate) {
    const auto record = callHook(mainUIHooks().get7DayServerData);
    ASSERT_TRUE(record.has_value());
    EXPECT_THAT(record->reward_status, ElementsAre(2, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(counters().getRewardNumByType(OpenServerGiftModel::SEVENDAY_LOGIN), 1);
    EXPECT_TRUE(counters().isHaveSevenDayLoginRward());

    std::vector<bool> fetchFlags;
    listen<EventType::UPDATE_7_DAY_LOGIN_VIEW>(
        this, [&](const SevenDayUpdate& update) { fetchFlags.push_back(update.fetchFlag); });
    deliver<m_welfare_fetch_toc>("err_code: 1 reason: '还不能领取'");
    deliver<m_welfare_query_toc>("welfare_type: 3 reward_status: [2, 1, 1, 0, 0, 0, 0]");
    deliver<m_welfare_query_toc>("welfare_type: 3 reward_status: [2, 2, 2, 0, 0, 0, 0]");
    EXPECT_THAT(fetchFlags, ElementsAre(true, false));
    EXPECT_EQ(counters().getRewardNumByType(OpenServerGiftModel::SEVENDAY_LOGIN), 0);
    EXPECT_FALSE(counters().isHaveSevenDayLoginRward());
}

}  // namespace
