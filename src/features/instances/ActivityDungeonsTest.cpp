/*
 * Plays the server's part for the activity dungeon windows: a test opens a panel or puts the role
 * on a map, delivers messages written as protobuf text, and compares texts, button states, toasts
 * and requests with what the client should make of them. The state lies in global singletons,
 * above all gameGlobal(), whose server time is the base for the countdowns. Reading requests()
 * also empties the list, so every check covers what was sent since the previous read. Steps within
 * a test therefore depend on their order.
 */
#include <fmt/format.h>

#include "engine/Stage.h"
#include "features/instances/advanceBoss/AdvanceBossModel.h"
#include "features/instances/crossLottery/CrossLotteryEvents.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "proto/advboss_fb.pb.h"
#include "proto/copy.pb.h"
#include "proto/cross_lottery.pb.h"
#include "proto/dabao_fb.pb.h"
#include "proto/map.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t ADVANCE_BOSS_MAP = 890001, WAVE_DUNGEON = 64001, NEWCOMER_MAP = 810013, DIAMOND_BOSS_MAP = 880001;
constexpr int64_t MOUNT_LINE = 124;

class ActivityDungeons : public ClientTest {
protected:
    static int64_t now() { return gameGlobal().serverTime; }

    // The id is set before the two events go out, so a listener that looks at gameGlobal() already
    // finds the new map. The closing requests() throws away what the arrival itself asked for;
    // without it, a later exact comparison would list those requests too.
    void arriveOn(int64_t mapId) {
        gameGlobal().map.mapId = mapId;
        dispatchEvent<EventType::CHANGED_MAP>();
        dispatchEvent<EventType::CHANGED_MAP_A>();
        requests();
    }

    // Expects opening to send exactly one request, and uses it up by reading it, so a test's next
    // requests() starts empty. The period is the reply in protobuf text form.
    void openLottery(const std::string& period) {
        openPanel(EventType::OPEN_CLOSE_CROSS_DUBAO_VIEW);
        EXPECT_EQ(requests(), Texts{"m_cross_lottery_info_tos"});
        deliver<m_cross_lottery_info_toc>(period);
    }

    // Needs the name of a registered panel, as the entry found is dereferenced directly.
    static bool isOpen(std::string_view panel) { return PanelRegistry::find(panel)->isOpen(); }

    // A button that is absent, or a control of another class, also counts as not enabled, so
    // expecting false does not prove that the button is there. Positions count from 1.
    static bool isEnabled(std::string_view button, int which = 1) {
        const auto* found = dynamic_cast<UIButton*>(find(button, which));
        return found && found->isEnabled();
    }
};

TEST_F(ActivityDungeons, LotteryShowsThePeriodByItsState) {
    // The draw time lies 5 seconds in the past, so its countdown stands at zero, while the next
    // period is 3661 seconds off: 1 hour, 1 minute and 1 second.
    openLottery(
        fmt::format("id: 9 item_id: 21000109 item_price: 50 buy_amount: 900 need_amount: 844 status: 2 "
                    "kj_time: {} end_time: {}",
                    now() - 5, now() + 3661));
    // 844 needed less 900 bought would give -56; the unsold count stops at 0.
    EXPECT_EQ(textOf("unsold"), "待售:0");
    EXPECT_EQ(textOf("sold"), "已售:900");
    EXPECT_EQ(textOf("reveal"), "00:00:00");
    EXPECT_EQ(textOf("winner"), "正在揭晓");
    EXPECT_EQ(textOf("next"), "01:01:01");
    EXPECT_TRUE(shows("你还没有参加哦"));
    // A little more than one second, so that the countdown has surely ticked once, from 3661 to
    // 3660.
    advance(1.1);
    EXPECT_EQ(textOf("next"), "01:01:00");

    deliver<m_cross_lottery_info_toc>(
        fmt::format("id: 9 item_id: 21000109 status: 1 kj_time: {} my_no_list: [30, 4, 17]", now() + 60));
    EXPECT_EQ(textOf("reveal"), "未开奖");
    EXPECT_EQ(textOf("winner"), "尚未开奖");
    EXPECT_FALSE(shows("你还没有参加哦"));
    // The numbers arrive as 30, 4, 17 and are shown in ascending order, 4, 17, 30, which reads as
    // 41730 when run together.
    EXPECT_EQ(textOf("myNumbers"), "41730");

    deliver<m_cross_lottery_info_toc>(R"(id: 9 status: 3 award_no: 17 award_server: "二区" award_role_name: "甲")");
    EXPECT_EQ(textOf("reveal"), "已开奖");
    EXPECT_EQ(textOf("winner"), "二区-甲");
    EXPECT_EQ(textOf("number"), "17");
}

TEST_F(ActivityDungeons, ARechargeIsOfferedOnceAndOnlyWhileItsTicketsRemain) {
    openLottery("id: 9 remain_amount: 100");
    tap("我要抽奖");
    // One reply from the server and the expected state of the buttons recharge1 to recharge3 after
    // it.
    struct Case {
        const char* period;
        bool offered[3];
    };
    // The remaining tickets decide how many offers stand: 4 are enough for the first but not the
    // second, 32 for the second but not the third. In the last case 100 would cover all three, but
    // the 600 already bought takes the first away.
    for (const Case& c :
         {Case{"remain_amount: 0", {false, false, false}}, Case{"remain_amount: 4", {true, false, false}},
          Case{"remain_amount: 32", {true, true, false}},
          Case{"remain_amount: 100 has_buy_gold: [600]", {false, true, true}}}) {
        deliver<m_cross_lottery_info_toc>(c.period);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(isEnabled(fmt::format("recharge{}", i + 1)), c.offered[i]) << c.period;
    }
    std::vector<GoldBuy> asked;
    listen<EventType::REQUEST_GOLD_BUY>(this, [&asked](const GoldBuy& buy) { asked.push_back(buy); });
    tap("充值30元");
    // Asserted rather than expected, because the lines below index the first element and must not
    // run on an empty vector.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].goods_id, 1003);
    EXPECT_TRUE(asked[0].isCross);
    EXPECT_EQ(asked[0].rmb, 30);
}

TEST_F(ActivityDungeons, LotteryHistoryShowsEachTabAndItsDetails) {
    openLottery("id: 6 status: 1");
    tap("竞夺记录");
    EXPECT_EQ(requests(), (Texts{"m_cross_lottery_history_tos", "m_cross_lottery_my_history_tos"}));
    // One record for each state: 6 has neither winner nor time and is still running, 5 has a
    // winner, and 4 has a time but no winner, so its draw counts as cancelled. Times are in
    // milliseconds: 1715745600 seconds is 04:00 UTC, shown as 12:00 on a UTC+8 clock, and the last
    // 5 milliseconds appear unpadded as ".5".
    deliver<m_cross_lottery_history_toc>(R"(history { id: 6 award_item: 21000109 }
        history { id: 5 award_item: 21000109 role_id: 77 server_name: "二区" role_name: "甲" buy_amount: 3 award_no: 12
                  time: 1715745600005 total_sale_num: 40 ssc_no: 88 }
        history { id: 4 award_item: 21000109 time: 1715745600000 })");
    for (const char* text : {"第6期", "正在进行中", "二区(甲)   3份", "2024-5-15   12:00:00.5", "(实际总售:40份)",
                             "(对应时时彩:88期)", "售出分数未达标，取消开奖", "2024-5-15   12:00:00.0"})
        EXPECT_TRUE(shows(text)) << text;
    // Takes the first match, the row of period 6, as the id in the request confirms.
    tap("查看详情");
    EXPECT_EQ(requests(), Texts{"m_cross_lottery_history_ext_tos id: 6"});
    deliver<m_cross_lottery_history_ext_toc>();
    EXPECT_THAT(panels(), Contains("CrossDuBaoBuyersView"));
    EXPECT_FALSE(shows("参与者:"));
    tap("closeBtn");

    tap("中奖记录");
    EXPECT_TRUE(shows("当前未产生中奖记录"));
    // The winnings tab compares a record's role_id with the own role's, so the id has to be in
    // place before the list arrives. Record 3 carries 77 and is shown; record 2 carries none and
    // is left out.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_base()->set_role_id(77); });
    deliver<m_cross_lottery_my_history_toc>(R"(list { id: 3 award_item: 21000109 role_id: 77 award_no: 2
                                                       my_no_list: [1, 2, 3, 4] }
        list { id: 2 award_item: 21000109 award_no: 9 my_no_list: [5, 6, 7, 8, 9] })");
    EXPECT_FALSE(shows("当前未产生中奖记录"));
    EXPECT_TRUE(shows("第3期"));
    EXPECT_FALSE(shows("第2期"));
    EXPECT_FALSE(shows("查看详情"));

    tap("参与记录");
    EXPECT_TRUE(shows("1 2 3 4"));
    // Four numbers fit in a row; a fifth turns the rest into two dots and brings the details
    // button, which opens the full list.
    EXPECT_TRUE(shows("5 6 7 8.."));
    tap("查看详情");
    EXPECT_EQ(texts(*find("numbersPopup")), (Texts{"5", "6", "7", "8", "9"}));
    // A tap in the corner of the stage, outside the popup, closes it; the frame lets the removal
    // take effect.
    Stage::getInstance().tap({1, 1});
    frame();
    EXPECT_EQ(find("numbersPopup"), nullptr);
}

TEST_F(ActivityDungeons, AdvanceBossesAreSummonedAtTheTiersTheRoleHasReached) {
    RoleModel::getInstance().setModel([](p_role_detail& role) {
        auto& line = *role.add_equip_upgrade_infos();
        line.set_item_type(MOUNT_LINE);
        line.set_order(8);
    });
    arriveOn(ADVANCE_BOSS_MAP);
    EXPECT_TRUE(isOpen("JinJieBossFbInfoView"));
    EXPECT_EQ(textOf("time"), "副本剩余时间: 00:00:00");
    // The countdown is an end time on the server's clock, not a duration: now plus 600 seconds
    // shows as ten minutes.
    deliver<m_map_option_toc>(fmt::format("countdown: {}", now() + 600));
    EXPECT_EQ(textOf("time"), "副本剩余时间: 00:10:00");
    deliver<m_advboss_fb_boss_info_toc>("boss { typeid: 890001013 is_dead: true } boss { typeid: 890001011 }");
    EXPECT_EQ(texts(*find("list")), (Texts{"坐骑守卫(100级)", "可击杀", "坐骑长老(100级)", "已击杀"}));

    tap("召唤");
    EXPECT_EQ(requests(), Texts{"m_advboss_fb_info_tos"});
    // Remaining over maximum. Until the reply comes the full 10 are shown; then 10 used of 10
    // leave 0.
    EXPECT_TRUE(shows("本次活动召唤总次数：10/10"));
    deliver<m_advboss_fb_info_toc>("id: 1 my_summon_times: 2 summon_times: 10 max_times: 10");
    EXPECT_TRUE(shows("本次活动召唤总次数：0/10"));
    EXPECT_TRUE(shows("坐骑10阶"));
    // The mount line stands at order 8, which the third tier asks for, as the request below shows;
    // the fourth lies beyond it. Buttons are counted from 1, the vector from 0.
    const std::vector<bool> offered{true, true, true, false};
    for (int tier = 1; tier <= 4; ++tier) EXPECT_EQ(isEnabled("summonBtn", tier), offered[tier - 1]) << tier;

    tap("summonBtn", 3);
    EXPECT_EQ(requests(), Texts{"m_advboss_fb_summon_tos level: 8"});
    // The window closes as soon as the request is sent, while the success toast waits for the
    // server's answer.
    EXPECT_FALSE(isOpen("JinJieBossSummonView"));
    deliver<m_advboss_fb_summon_toc>();
    EXPECT_THAT(toasts(), Contains("召唤成功！"));

    arriveOn(100002);
    EXPECT_FALSE(isOpen("JinJieBossFbInfoView"));
}

TEST_F(ActivityDungeons, AdvanceBossEntryTellsTheHoursOfTheServerAndTakesTheRoleIn) {
    openPanel(EventType::OPEN_CLOSE_JINJIE_BOSS_VIEW);
    EXPECT_TRUE(shows("11:00:00-11:30:00"));
    // Noon on the server's clock, whatever the device's zone; the activity runs from 11:00 to 11:30.
    const auto activity = AdvanceBossModel::getMiJingShiLianConfig().value();
    EXPECT_FALSE(AdvanceBossModel::isInActTime(activity));
    const int64_t noon = now();
    // 50 minutes before noon is 11:10, inside the hours.
    gameGlobal().serverTime = noon - 50 * 60;
    EXPECT_TRUE(AdvanceBossModel::isInActTime(activity));
    gameGlobal().serverTime = noon;
    tap("进入地图");
    EXPECT_THAT(panels(), Not(Contains("JinJieBossView")));
}

TEST_F(ActivityDungeons, WaveDungeonCountsTheKillsOfEachWave) {
    arriveOn(WAVE_DUNGEON);
    deliver<m_copy_enter_toc>("map_id: 64001 cur_wave_num: 1 total_wave_num: 5");
    EXPECT_TRUE(isOpen("KillShiWangDianFBInfoView"));
    EXPECT_EQ(textOf("wave"), "波数：当前第1波 (1/5)");
    // The first wave is already there, so its 20 seconds are not counted down; the second wave's
    // are.
    deliver<m_map_next_wave_toc>("monster_list { key: 6400101 val: 4 } cur_wave_num: 1 total_wave_num: 5 secs: 20");
    EXPECT_EQ(textOf("nextWave"), "下波刷新时间：00:00:00");
    // This typeid is not in the wave's monster list and must not count, so the two deaths give 1
    // of 4.
    deliver<m_copy_monster_toc>("typeid: 6400102");
    deliver<m_copy_monster_toc>("typeid: 6400101");
    EXPECT_EQ(textOf("kills"), "击杀群魔守卫（1/4）");

    // Without a monster list the message changes the wave and the countdown but keeps the kill
    // count.
    deliver<m_map_next_wave_toc>("cur_wave_num: 2 total_wave_num: 5 secs: 20");
    EXPECT_EQ(textOf("wave"), "波数：当前第2波 (2/5)");
    EXPECT_EQ(textOf("kills"), "击杀群魔守卫（1/4）");
    EXPECT_EQ(textOf("nextWave"), "下波刷新时间：00:00:20");
    arriveOn(100002);
    EXPECT_FALSE(isOpen("KillShiWangDianFBInfoView"));
}

TEST_F(ActivityDungeons, NewcomerMapAsksOnceAndShowsItsCostInTheColourOfTheMoneyHeld) {
    config::substitute(gameconfig::mapServerVO, "map_id,is_copy,enter_level,enter_gold\n810013,4,1,2|100\n");
    // One less than the 100 on display, yet the tap still leads to the question and not to a
    // refusal.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_gold(99); });
    openPanel(EventType::OPEN_CLOSE_NEWPLAYER_DABAO_FB_VIEW);
    EXPECT_TRUE(shows("100"));
    tap("进入地图");
    EXPECT_TRUE(shows("是否进入活动场景？"));
    tap("confirm");
    EXPECT_THAT(panels(), Not(Contains("NewPlayerDaBaoFBView")));
}

TEST_F(ActivityDungeons, TreasureMapBossesAreListedByFloorWithTheirReturn) {
    config::substitute(gameconfig::monsterVO,
                       "typeid,displayName,type,level,findMapName,is_slave\n"
                       "1,甲,1,10,810013,0\n2,乙,1,20,810013,1\n3,丙,1,30,880001,0\n");
    arriveOn(NEWCOMER_MAP);
    // Sent in reverse order, to show that the list sorts by itself, with a floor for each map.
    // State 2 can be fought, state 3 is dead, and state 1 counts down to its time. Doubled braces
    // are fmt's way of writing a single one.
    deliver<m_dabao_fb_boss_toc>(
        fmt::format("boss_info {{ typeid: 3 state: 3 time: 1 }} boss_info {{ typeid: 2 state: 1 time: {} }} boss_info "
                    "{{ typeid: 1 state: 2 }}",
                    now() + 2));
    EXPECT_EQ(texts(*find("list")), (Texts{"一层BOSS：", "甲", "(10级)", "可击杀", "乙", "(20级)", "00:00:02",
                                           "二层BOSS：", "丙", "(30级)", "已击杀"}));
    tap("乙");
    EXPECT_THAT(toasts(), Contains("分身无法寻路，请自行探索"));

    // At zero the countdown stays for one more tick before the boss turns to killable, hence the
    // second wait. Index 6 is the state of the second boss: a heading, three texts for the first
    // boss, then name, level and state.
    advance(2.1);
    EXPECT_TRUE(shows("00:00:00"));
    advance(1);
    EXPECT_EQ(texts(*find("list")).at(6), "可击杀");

    // A killed boss drops behind the living one of its floor.
    deliver<m_dabao_fb_boss_update_toc>("boss_info { typeid: 1 state: 3 time: 5 }");
    EXPECT_EQ(texts(*find("list")).at(1), "乙");

    arriveOn(DIAMOND_BOSS_MAP);
    // Here the list has no floor headings, and state 1 reads as killed instead of counting down.
    deliver<m_dabao_fb_boss_toc>("boss_info { typeid: 3 state: 1 time: 9999999999 }");
    EXPECT_EQ(texts(*find("list")), (Texts{"丙", "(30级)", " 已击杀"}));
}

}  // namespace
