/*
 * Feeds the lottery tower's panel with server messages and checks its labels, light, badges and
 * outgoing requests. The LotteryTower fixture first switches the event's icon on; its panel tests
 * then open the view, set the keys held where the price matters, and deliver a state. The last
 * test plays against the development server instead, and climbs from the first floor to the second
 * with claimed keys.
 */
#include "config/ActIconConstant.h"
#include "devserver/domains/Bag.h"
#include "features/events/lotteryTower/LotteryTowerModel.h"
#include "features/events/lotteryTower/LotteryTowerView.h"
#include "proto/linglongtower.pb.h"
#include "proto/main_ui.pb.h"
#include "support/BagFixture.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelOpener.h"

namespace lotteryTowerTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int64_t KEY = 1222103;
using Slot = std::pair<int64_t, int64_t>;
/// Cycle 1, floor 2: slots 1 and 2 of six drawn, one key held short of the three that an exploration costs.
constexpr const char* SECOND_FLOOR =
    "cur_lun: 1 cur_ceng: 2 has_fetch_num: 4 end_time: 1715918400 "
    "log_list { lun: 1 ceng: 1 index: 1 } log_list { lun: 1 ceng: 2 index: 1 } log_list { lun: 1 ceng: 2 index: 2 }";

class LotteryTower : public BagFixture {
protected:
    // The icon has to be on before a panel opens, because the view closes itself at an icon list
    // update that finds it off.
    void SetUp() override {
        BagFixture::SetUp();
        deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", int64_t{ActIconConstant::LOTTERY_TOWER}));
    }
    static LotteryTowerModel& model() { return LotteryTowerModel::getInstance(); }
    // Null while no panel is open, which the closing tests rely on.
    static LotteryTowerView* panel() {
        auto* slot = PanelRegistry::find("LotteryTowerView");
        return slot ? static_cast<LotteryTowerView*>(slot->getNode()) : nullptr;
    }
    // The last call drops the state request that build() sends, so that a test sees just the
    // requests it causes itself.
    void open() {
        openPanel(EventType::OPEN_CLOSE_LOTTERY_TOWER_VIEW);
        frame();
        requests();
    }
    static UIButton& button(const char* name) { return dynamic_cast<UIButton&>(*find(name)); }
};

// Without a state getInfo() is null, so fetch() and explore() return before they reach their tips,
// and no toast about keys appears.
TEST_F(LotteryTower, BeforeItsFirstStateThePanelShowsNoSlotsAndItsButtonsDoNothing) {
    open();
    EXPECT_FALSE(shows("已领取"));
    tap("getBtn");
    tap("findBtn");
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_THAT(toasts(), Not(Contains(testing::HasSubstr("秘钥"))));
    EXPECT_FALSE(model().isNotice());
}

TEST_F(LotteryTower, KeysAreClaimedOnlyWhileSomeWait) {
    open();
    // The empty log_list record has cycle, floor and place 0, which match no slot, so nothing on
    // the floor counts as drawn.
    deliver<m_linglongtower_info_toc>("cur_lun: 1 cur_ceng: 1 has_fetch_num: 0 log_list {}");
    EXPECT_FALSE(button("getBtn").isEnabled());
    tap(*find("getBtn"));
    EXPECT_THAT(requests(), IsEmpty()) << "greyed";
    deliver<m_linglongtower_info_toc>("cur_lun: 1 cur_ceng: 1 has_fetch_num: 5");
    EXPECT_EQ(textOf("canRewardLab"), "当前可领取秘钥：5");
    EXPECT_TRUE(model().isNotice());
    tap("getBtn");
    EXPECT_THAT(requests(), ElementsAre("m_linglongtower_fetch_tos"));
    deliver<m_linglongtower_fetch_toc>();
    EXPECT_THAT(toasts(), Contains("领取成功"));
}

TEST_F(LotteryTower, TheFloorShownPricesTheExplorationAndBadgesTheFloorsBelow) {
    open();
    hold(1, KEY, 2);
    deliver<m_linglongtower_info_toc>(SECOND_FLOOR);
    EXPECT_EQ(textOf("costTipLab"), "本次探索需要3钥匙（拥有：2）");
    EXPECT_FALSE(button("findBtn").isEnabled());
    EXPECT_EQ(panel()->lightAt(), Slot(2, 3)) << "the first undrawn slot of the floor";
    tap(*find("findBtn"));
    EXPECT_THAT(requests(), IsEmpty()) << "greyed";
    // Seven drawn badges on the first floor, two on the second.
    int badges = 0;
    for (int n = 1; find("drawn", n); ++n) ++badges;
    // The role stands on floor 2, so the seven slots of floor 1 show as drawn although the log
    // names just one of them. Floor 2 adds its two logged slots: 7 + 2 = 9.
    EXPECT_EQ(badges, 9);

    hold(1, KEY, 3);
    EXPECT_TRUE(model().isNotice()) << "keys held equal to the price are enough";
    deliver<m_linglongtower_info_toc>(SECOND_FLOOR);
    EXPECT_TRUE(button("findBtn").isEnabled());
}

TEST_F(LotteryTower, AnExplorationRunsTheLightForASecondBeforeItAsksForTheDraw) {
    open();
    hold(1, KEY, 10);
    deliver<m_linglongtower_info_toc>(SECOND_FLOOR);
    tap("findBtn");
    tap("findBtn");
    // The light ticks every 0.15 seconds. Six ticks make 0.9, still short of a second; the
    // seventh, at 1.05, sends the request, which the next 0.3 seconds cover. The second tap falls
    // into the running animation and is dropped.
    advance(0.9);
    EXPECT_THAT(requests(), IsEmpty());
    advance(0.3);
    EXPECT_THAT(requests(), ElementsAre("m_linglongtower_do_tos delaye_ms: 3")) << "one animation at a time";
    // Places 1 and 2 are in the log, so the light picks among 3 to 6.
    EXPECT_GE(panel()->lightAt().second, 3);
    deliver<m_linglongtower_do_toc>("ceng: 2 index: 5");
    EXPECT_EQ(panel()->lightAt(), Slot(2, 5));
    deliver<m_linglongtower_do_toc>("ceng: 7 index: 3");
    EXPECT_EQ(panel()->lightAt(), Slot(2, 5)) << "no such slot on the apex";

    // The apex's only slot is drawn at once.
    hold(1, KEY, 50);
    // The apex has one place, so a single undrawn slot is left and the request goes out without
    // the light and without advancing the clock.
    deliver<m_linglongtower_info_toc>("cur_lun: 1 cur_ceng: 7 log_list {}");
    tap("findBtn");
    EXPECT_THAT(requests(), ElementsAre("m_linglongtower_do_tos delaye_ms: 3"));
}

TEST_F(LotteryTower, ClosingDuringTheAnimationSendsNoDraw) {
    open();
    hold(1, KEY, 10);
    deliver<m_linglongtower_info_toc>(SECOND_FLOOR);
    tap("findBtn");
    tap("closeBtn");
    // Two seconds go well past the 1.05 at which the request would have been sent had the panel
    // stayed open.
    advance(2);
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(LotteryTower, AFinishedTowerShowsItsLastCycleAllDrawnAndOnlyKeysLightTheDot) {
    open();
    hold(1, KEY, 5000);
    // Cycle 5 lies past the table's last one, so the panel falls back to that last cycle and marks
    // its 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 slots as drawn. The 5000 keys do not light the dot, since
    // cycle 5 has no price.
    deliver<m_linglongtower_info_toc>("cur_lun: 5 cur_ceng: 1 has_fetch_num: 0 log_list {}");
    EXPECT_TRUE(shows("已探索完"));
    EXPECT_FALSE(button("findBtn").isEnabled());
    EXPECT_FALSE(shows("本次探索需要"));
    int badges = 0;
    for (int n = 1; find("drawn", n); ++n) ++badges;
    EXPECT_EQ(badges, 28);
    EXPECT_FALSE(model().isNotice());
    deliver<m_linglongtower_info_toc>("cur_lun: 5 cur_ceng: 1 has_fetch_num: 1");
    EXPECT_TRUE(model().isNotice());
}

TEST_F(LotteryTower, TheTimeLeftShowsMinutesAboveAMinuteAndSecondsBelow) {
    // Exactly 60 still takes the form with seconds, because the form with minutes needs more than
    // 60.
    for (const auto& [seconds, shown] : std::vector<std::pair<int64_t, std::string>>{
             {61, "0天0时01分"}, {60, "00:01:00"}, {1, "00:00:01"}, {0, "已结束"}, {-5, "已结束"}})
        EXPECT_EQ(linglong::timeLeftText(seconds), shown) << seconds;

    open();
    deliver<m_linglongtower_info_toc>("cur_lun: 1 cur_ceng: 1 has_fetch_num: 0 end_time: 1715918400 log_list {}");
    auto& label = dynamic_cast<MultiLabel&>(*find("endTimeLabel"));
    EXPECT_EQ(label.getPart(1).getStyle().color, ui::color::green) << "剩余时间：";
    EXPECT_EQ(label.getPart(2).getStyle().color, ui::color::red) << "the time";
}

TEST_F(LotteryTower, ThePanelClosesWhenTheEventEnds) {
    open();
    // A repeated switch-on must leave the panel open; the switch-off below is what closes it.
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", int64_t{ActIconConstant::LOTTERY_TOWER}));
    EXPECT_NE(panel(), nullptr);
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 2", int64_t{ActIconConstant::LOTTERY_TOWER}));
    frame();
    EXPECT_EQ(panel(), nullptr);
}

using LotteryTowerInWorld = WorldTest;

TEST_F(LotteryTowerInWorld, KeysClaimedClimbTheTower) {
    openPanel(EventType::OPEN_CLOSE_LOTTERY_TOWER_VIEW);
    settle();
    tap("getBtn");
    ASSERT_TRUE(advanceUntil([] { return LotteryTowerModel::getInstance().getInfo()->has_fetch_num() == 0; }));
    const int64_t keys = devserver::Bag::count(player(), KEY);
    // The seven slots of the first floor bound the loop: the grand prize may lift the role
    // earlier, and the last slot does so at the latest.
    EXPECT_GE(keys, 1);
    // The first floor costs a key; its grand prize, or its last slot, lifts the role a floor.
    for (int draws = 0; draws < 7 && LotteryTowerModel::getInstance().getInfo()->cur_ceng() == 1; ++draws) {
        // The log grows with each successful draw, so its length tells when the new state has
        // arrived. It is captured by value to keep the length from before the tap.
        const int logged = LotteryTowerModel::getInstance().getInfo()->log_list_size();
        tap("findBtn");
        ASSERT_TRUE(
            advanceUntil([logged] { return LotteryTowerModel::getInstance().getInfo()->log_list_size() > logged; }, 5));
    }
    EXPECT_EQ(LotteryTowerModel::getInstance().getInfo()->cur_ceng(), 2);
    EXPECT_LT(devserver::Bag::count(player(), KEY), keys);
}

}  // namespace

}  // namespace lotteryTowerTest
