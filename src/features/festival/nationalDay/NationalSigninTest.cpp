#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "features/festival/nationalDay/NationalSigninModel.h"
#include "game/util/CelebrationRecords.h"
#include "proto/festival.send.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/BaseLayer.h"

namespace nationalSigninTest {

namespace {

using namespace testing;

class NationalSignin : public ClientTest {
protected:
    UIButton& button(std::string_view name) { return dynamic_cast<UIButton&>(*find(name)); }
};

std::string record(int day, const std::string& checked, bool today, const std::string& claimable) {
    return fmt::format("festival_type: 26 day: {} check_date: [{}] is_today_checked: {} reward_list: [{}]", day,
                       checked, today ? "true" : "false", claimable);
}

TEST_F(NationalSignin, ChecksInOnThreeFestivalDaysAndClaimsEachTargetReached) {
    enterGame();
    openPanel(EventType::OPEN_CLOSE_NATIONALSIGNIN_VIEW);
    EXPECT_THAT(requests(), Contains("m_festival_checkin_info_tos festival_type: 26"));

    const struct {
        int day;
        std::string before, after, claimable;
        int64_t target;
    } days[] = {{1, "", "1", "1", 1}, {2, "1", "1, 2", "2", 2}, {3, "1, 2", "1, 2, 3", "3", 3}};
    for (const auto& day : days) {
        deliver<moxproto::m_festival_checkin_info_toc>(record(day.day, day.before, false, ""));
        EXPECT_EQ(button("checkIn").getString(), "签到");
        tap("checkIn");
        EXPECT_EQ(requests(), Texts{"m_festival_checkin_do_tos festival_type: 26"});
        // The button follows the server's next state, not the tap.
        EXPECT_TRUE(button("checkIn").isEnabled());
        deliver<moxproto::m_festival_checkin_do_toc>("");
        deliver<moxproto::m_festival_checkin_info_toc>(record(day.day, day.after, true, day.claimable));
        EXPECT_EQ(button("checkIn").getString(), "已签到");
        EXPECT_FALSE(button("checkIn").isEnabled());
        // The claimable target comes to the front.
        tap("claim");
        EXPECT_EQ(requests(), Texts{fmt::format("m_festival_checkin_fetch_tos festival_type: 26 id: {}", day.target)});
    }
    EXPECT_TRUE(dynamic_cast<BaseLayer&>(*find("day3")).get<Node>("tick").isVisible());
    EXPECT_TRUE(dynamic_cast<BaseLayer&>(*find("day3")).get<Node>("today").isVisible());
    EXPECT_FALSE(dynamic_cast<BaseLayer&>(*find("day2")).get<Node>("today").isVisible());
}

TEST_F(NationalSignin, WithNothingToClaimShowsTheNextTargetGreyed) {
    enterGame();
    openPanel(EventType::OPEN_CLOSE_NATIONALSIGNIN_VIEW);
    deliver<moxproto::m_festival_checkin_info_toc>(record(3, "1, 2, 3", true, "3"));
    EXPECT_TRUE(shows("签到3次"));
    EXPECT_TRUE(button("claim").isEnabled());
    // Target 3 claimed: the tab moves to target 5, the first above three check-ins.
    deliver<moxproto::m_festival_checkin_info_toc>(record(3, "1, 2, 3", true, ""));
    requests();
    EXPECT_FALSE(button("claim").isEnabled());
    tap("claim");
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(NationalSignin, AStoredRecordReachesTheCelebrationsListenersAsACheckIn) {
    enterGame();
    std::vector<int> days;
    listen<EventType::INIT_CELEBRATION_DATA>(this, [&](const std::vector<CelebrationRecord>& records) {
        for (const auto& each : records)
            if (const auto* checkin = std::get_if<const moxproto::m_festival_checkin_info_toc*>(&each))
                days.push_back((*checkin)->day());
    });
    deliver<moxproto::m_festival_checkin_info_toc>(record(4, "1", false, ""));
    EXPECT_THAT(days, ElementsAre(4));
    EXPECT_EQ(NationalSigninModel::getInstance().getDataByType(26)->day(), 4);
    EXPECT_EQ(NationalSigninModel::getInstance().getDataByType(19), nullptr);
}

/// Against the local server: the world opens on the third day of a holiday week, and the veteran checked in on the
/// two days before.
class NationalSigninWorld : public WorldTest {
protected:
    static Node& mark(int day, const char* which) {
        return dynamic_cast<BaseLayer&>(*find("day" + std::to_string(day))).get<Node>(which);
    }
};

TEST_F(NationalSigninWorld, ACheckInCountsTodayAndEachTargetReachedIsClaimedOnceForItsRow) {
    // Before, the server said day 3 whatever the day, offered targets 1 and 2 for good and paid the same five items
    // for every claim, as often as asked.
    constexpr int64_t FIRST_REWARD_OF_TARGET_3 = 20000401, FIRST_REWARD_OF_TARGET_1 = 20505002;
    openPanel(EventType::OPEN_CLOSE_NATIONALSIGNIN_VIEW);
    settle();
    ASSERT_TRUE(mark(3, "today").isVisible());
    EXPECT_FALSE(mark(3, "tick").isVisible());
    EXPECT_TRUE(mark(2, "tick").isVisible());

    tap("签到");
    settle();
    EXPECT_TRUE(find("已签到"));
    EXPECT_TRUE(mark(3, "tick").isVisible());

    // Three check-ins: targets 1 to 3 wait, and each claim gives its own row's rewards once.
    const int64_t before = devserver::Bag::count(player(), FIRST_REWARD_OF_TARGET_1);
    for (int claims = 0; claims < 3; ++claims) {
        tap("领取奖励");
        settle();
    }
    EXPECT_EQ(devserver::Bag::count(player(), FIRST_REWARD_OF_TARGET_1), before + 5 + 10);
    EXPECT_GE(devserver::Bag::count(player(), FIRST_REWARD_OF_TARGET_3), 7);
    EXPECT_TRUE(shows("签到5次")) << "the next target to reach";

    // A claim asked again is refused and pays nothing; a second check-in the same day too.
    send::m_festival_checkin_fetch_tos(26, 1);
    send::m_festival_checkin_do_tos(26);
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), FIRST_REWARD_OF_TARGET_1), before + 15);

    // The next day is another day of the holiday, to check in on again.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day 11"), "");
    settle();
    EXPECT_TRUE(mark(4, "today").isVisible());
    EXPECT_FALSE(find("已签到"));
}

}  // namespace

}  // namespace nationalSigninTest
