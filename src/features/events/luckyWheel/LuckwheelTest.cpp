/*
 * Checks the wheel at two levels: the client alone, fed with hand-written replies, and the client
 * with a development server, where recharges earn the spins. The first group watches requests, the
 * pointer's angle and `isPlaying`; the second reads the counts that the server's own rules
 * produce. `toasts()` and `requests()` empty their lists as they return them, so a bare call drops
 * what came earlier.
 */
#include <fmt/format.h>

#include "config/derived/Festivals.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "features/events/luckyWheel/LuckwheelModel.h"
#include "game/settings/SettingEvents.h"
#include "game/util/Numbers.h"
#include "proto/lucky_corona.pb.h"
#include "support/ClientTest.h"
#include "support/FullBag.h"
#include "support/Links.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace luckwheelTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Luckwheel : public ClientTest {
protected:
    static LuckwheelModel& model() { return LuckwheelModel::getInstance(); }
    static Node* panel() {
        auto* slot = PanelRegistry::find("LuckwheelView");
        return slot ? slot->getNode() : nullptr;
    }
    // Leaves 8 spins by default (9 - 1). The last call drops the panel's own info request, so that
    // a test sees only the requests it causes.
    void open(const std::string& info = "total_num: 9 use_num: 1") {
        openPanel(EventType::OPEN_CLOSE_LUCKY_WHEEL_VIEW);
        frame();
        deliver<m_lucky_corona_info_toc>(info);
        requests();
    }
    static float pointer() { return find("pointer")->getRotation(); }
};

TEST_F(Luckwheel, APressAsksForTheSpinsThatAreLeft) {
    openPanel(EventType::OPEN_CLOSE_LUCKY_WHEEL_VIEW);
    frame();
    EXPECT_EQ(textOf("reMainNumTxt"), "剩余次数：0次");
    tap("startBtn");
    EXPECT_THAT(toasts(), Contains("抽奖次数不足！"));

    // 7 spins (8 - 1) are too few for the box's 8, so the press sends nothing; with `use_num` 0
    // all 8 are there and go out in one request.
    deliver<m_lucky_corona_info_toc>("total_num: 8 use_num: 1");
    requests();
    tap("checkButton");
    tap("startBtn");
    EXPECT_THAT(requests(), IsEmpty()) << "seven left";
    deliver<m_lucky_corona_info_toc>("total_num: 8 use_num: 0");
    tap("startBtn");
    EXPECT_THAT(requests(), ElementsAre("m_lucky_corona_fetch_tos num: 8 delaye_ms: 3200"));
    tap("startBtn");
    EXPECT_THAT(requests(), IsEmpty()) << "a spin is on its way";
}

TEST_F(Luckwheel, ASpinOntoTheSlotUnderThePointerTakesFourTurnsAndTheSlotBeforeItTheLongest) {
    // Slot 1 is already under the pointer, so it costs the bare turns; slot 8 lies seven places
    // further on. At 0.02 s a tick, 55 ticks are 1.1 s and 105 are 2.1 s, when the wheel must
    // still be turning.
    for (const auto& [target, ticks] : std::vector<std::pair<int, int>>{{1, 56}, {8, 106}}) {
        open();
        tap("startBtn");
        deliver<m_lucky_corona_fetch_toc>(fmt::format("lucky_index_list: [{}, 3]", target));
        // The timer's ticks come no faster than the frames; the least a spin takes is its ticks of 0.02 s.
        advance(0.02 * (ticks - 1));
        EXPECT_TRUE(model().isPlaying) << target;
        advance(4);
        EXPECT_FALSE(model().isPlaying) << target;
        // Eight slots stand 45 degrees apart: slot 1 at 0, slot 8 at 7 * 45 = 315.
        EXPECT_FLOAT_EQ(pointer(), 45.f * static_cast<float>(target - 1));
        tap("closeBtn");
        frame();
    }
}

TEST_F(Luckwheel, AStateThatComesDuringASpinShowsWhenItEnds) {
    open();
    tap("startBtn");
    deliver<m_lucky_corona_fetch_toc>("lucky_index_list: [5]");
    // The model takes the record at once, but the panel's listener holds back while `isPlaying` is
    // set: 9 - 1 = 8 stays on show until the spin's end redraws it as 9 - 2 = 7.
    deliver<m_lucky_corona_info_toc>("total_num: 9 use_num: 2 log_list { time: 1715745600 role_name: '乙' }");
    EXPECT_EQ(textOf("reMainNumTxt"), "剩余次数：8次");
    advance(3);
    EXPECT_EQ(textOf("reMainNumTxt"), "剩余次数：7次");
}

TEST_F(Luckwheel, TheSkipBoxAsItStandsAtTheReplyDecidesAndIsSaved) {
    std::vector<ConfigExt> saved;
    listen<EventType::REQUEST_SYSTEM_CONFIG_EXT_CHANGE>(this,
                                                        [&saved](const std::vector<ConfigExt>& list) { saved = list; });
    open();
    tap("startBtn");
    EXPECT_THAT(requests(), ElementsAre("m_lucky_corona_fetch_tos num: 1 delaye_ms: 3200"));
    // Ticked after the request went out with 3200 ms: the reply looks at the box, not at what was
    // asked, so the pointer stays at 0.
    tap("offEff");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].key, "luckwheel_skipAnimation");
    EXPECT_TRUE(saved[0].val3);
    deliver<m_lucky_corona_fetch_toc>("lucky_index_list: [4]");
    EXPECT_FALSE(model().isPlaying) << "shown at once";
    EXPECT_FLOAT_EQ(pointer(), 0);

    tap("startBtn");
    // A skipping request has a delay of 0, which its text leaves out.
    EXPECT_THAT(requests(), Contains("m_lucky_corona_fetch_tos num: 1"));
    tap("offEff");
    deliver<m_lucky_corona_fetch_toc>("lucky_index_list: [4]");
    EXPECT_TRUE(model().isPlaying) << "spins although the request skipped";
}

TEST_F(Luckwheel, ARefusedOrEmptyOrStraySpinFreesTheWheel) {
    open();
    // The first two replies carry no slot; 0 and 9 lie outside slots 1 to 8. Each must clear
    // `isPlaying`, or the next round's press would be ignored. No new record comes, so the count
    // on show allows all four presses.
    for (const char* reply : {"err_code: 17", "", "lucky_index_list: [0]", "lucky_index_list: [9]"}) {
        tap("startBtn");
        ASSERT_TRUE(model().isPlaying);
        deliver<m_lucky_corona_fetch_toc>(reply);
        EXPECT_FALSE(model().isPlaying) << reply;
        EXPECT_FLOAT_EQ(pointer(), 0) << reply;
    }
}

TEST_F(Luckwheel, ClosingDuringASpinStopsItAndAWheelOpensOnce) {
    open();
    openPanel(EventType::OPEN_CLOSE_LUCKY_WHEEL_VIEW);
    frame();
    EXPECT_EQ(std::ranges::count(panels(), "LuckwheelView"), 1);
    tap("startBtn");
    deliver<m_lucky_corona_fetch_toc>("lucky_index_list: [6]");
    // 0.3 s is well short of the shortest spin, so the panel closes with the pointer moving. The
    // flag lives in the model, which outlasts the panel; left set, it would block the next wheel's
    // button.
    advance(0.3);
    tap("closeBtn");
    frame();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(model().isPlaying);
    open();
    EXPECT_FLOAT_EQ(pointer(), 0) << "a new wheel starts on slot 1";
}

TEST_F(Luckwheel, EachSlotsCountStandsBelowAndRightOfItsIconClearOfItsFrame) {
    open();
    // A slot's icon is drawn at four fifths of its 64-point place, about the place's middle.
    constexpr float ICON_HALF = 64 * 0.8f / 2;
    for (int slot = 1; slot <= 8; ++slot) {
        const Rect place = find("item" + std::to_string(slot))->getWorldBox();
        const float middleX = place.x + place.width / 2, middleY = place.y + place.height / 2;
        const Rect count = find("count" + std::to_string(slot))->getWorldBox();
        // World y grows upwards, so the count's top edge must lie at or under the icon's lower
        // edge, 64 * 0.8 / 2 = 25.6 below the middle. Sideways, one point of overlap is allowed.
        EXPECT_LE(count.y + count.height, middleY - ICON_HALF) << "slot " << slot << ": below the icon";
        EXPECT_GE(count.x, middleX + ICON_HALF - 1) << "slot " << slot << ": to its right";
    }
}

TEST_F(Luckwheel, TheLogShowsOtherPlayersNamesAsTheyTypedThem) {
    open("total_num: 1 log_list { time: 1715745600 role_name: '<b>丙</b>' item { key: '22700108' val: 2 } }");
    EXPECT_TRUE(shows("<b>丙</b>"));
    EXPECT_TRUE(shows("2024-5-15"));
    // The tip's text must be absent first, or finding it after the tap would prove nothing.
    EXPECT_FALSE(shows("冒险途中用得上的"));
    tapLink("x2");
    EXPECT_TRUE(shows("冒险途中用得上的")) << "the prize's tip";
}

TEST_F(Luckwheel, TheDotFollowsTheSpinsLeft) {
    // Without a record `has_total_num()` is false, so there is no dot; then 2 - 2 = 0 keeps it off
    // and 3 - 2 = 1 lights it.
    EXPECT_FALSE(model().isNotice());
    deliver<m_lucky_corona_info_toc>("total_num: 2 use_num: 2");
    EXPECT_FALSE(model().isNotice());
    deliver<m_lucky_corona_info_toc>("total_num: 3 use_num: 2");
    EXPECT_TRUE(model().isNotice());
}

/// A new role, which has recharged nothing today until `recharge` pays for a share of today's spins.
class LuckwheelInWorld : public WorldTest {
protected:
    /// Yuan that pay for one spin today.
    int64_t yuanPerSpin() {
        // The row's `pay` is in diamonds, and the pay ratio turns it into yuan. A weekday without
        // a row gives 0, which the first test rejects.
        const auto* today = gameconfig::cfg_lucky_coronaByDay().find(server().calendar().weekday());
        return today ? today->pay() / GameUtil::getPayRatio() : 0;
    }
    void recharge(int64_t yuan) {
        domain<devserver::Payments>().recharge(player(), yuan);
        settle();
    }
};

TEST_F(LuckwheelInWorld, OnlyTodaysRechargesEarnSpins) {
    ASSERT_GT(yuanPerSpin(), 0);
    openPanel(EventType::OPEN_CLOSE_LUCKY_WHEEL_VIEW);
    settle();
    auto& model = LuckwheelModel::getInstance();
    EXPECT_EQ(textOf("reMainNumTxt"), "剩余次数：0次");
    EXPECT_FALSE(model.isNotice());
    toasts();
    tap("startBtn");
    settle();
    EXPECT_THAT(toasts(), Contains("抽奖次数不足！"));
    EXPECT_TRUE(model.getInfo().log_list().empty());

    // At 10 yuan a spin, 9 yuan earn none, and 11 more make 20, hence 2 spins: what is left over
    // from one recharge counts towards the next spin.
    recharge(yuanPerSpin() - 1);
    EXPECT_EQ(textOf("reMainNumTxt"), "剩余次数：0次") << "a spin is earned by a whole share";
    recharge(yuanPerSpin() + 1);
    EXPECT_EQ(textOf("reMainNumTxt"), "剩余次数：2次");
    EXPECT_TRUE(model.isNotice());
}

TEST_F(LuckwheelInWorld, EightSpinsAtOnceWithAndWithoutTheAnimation) {
    recharge(16 * yuanPerSpin());
    openPanel(EventType::OPEN_CLOSE_LUCKY_WHEEL_VIEW);
    settle();
    auto& model = LuckwheelModel::getInstance();
    const int64_t before = model.spinsLeft();
    ASSERT_EQ(before, 16);
    tap("checkButton");
    tap("offEff");  // skipped
    tap("startBtn");
    // The server answers the spin before it sends the new count, so once the count has dropped the
    // panel has already finished.
    ASSERT_TRUE(advanceUntil([&model, before] { return model.spinsLeft() == before - 8; }));
    EXPECT_FALSE(model.isPlaying);
    EXPECT_EQ(model.getInfo().log_list_size(), 8);

    tap("offEff");  // played
    tap("startBtn");
    ASSERT_TRUE(advanceUntil([&model] { return model.isPlaying; }));
    ASSERT_TRUE(advanceUntil([&model] { return !model.isPlaying; }, 10));
    EXPECT_EQ(model.spinsLeft(), before - 16);
    EXPECT_EQ(model.getInfo().log_list_size(), 16);
}

TEST_F(LuckwheelInWorld, ASpinIntoAFullBagSaysWhyAndKeepsTheSpin) {
    std::vector<int64_t> prizes;
    const auto* today = gameconfig::cfg_lucky_coronaByDay().find(server().calendar().weekday());
    ASSERT_NE(today, nullptr);
    // The slot is drawn at random, so the bag must have no room for any of the eight prizes.
    for (int slot = 1; slot <= 8; ++slot) prizes.push_back(today->reward(slot).typeid_);
    ASSERT_NO_FATAL_FAILURE(fillBag(domain<devserver::Bag>(), player(), prizes));
    recharge(yuanPerSpin());
    openPanel(EventType::OPEN_CLOSE_LUCKY_WHEEL_VIEW);
    settle();
    auto& model = LuckwheelModel::getInstance();
    const int64_t before = model.spinsLeft();
    toasts();
    tap("offEff");  // skipped
    tap("startBtn");
    settle();
    EXPECT_THAT(toasts(), testing::Contains("背包空间不足，请整理背包或新开背包格子"));
    EXPECT_FALSE(model.isPlaying);
    EXPECT_EQ(model.spinsLeft(), before);
    EXPECT_EQ(before, 1);
}

}  // namespace

}  // namespace luckwheelTest
