/*
 * Checks the head area of the main screen by what a player sees and what is sent: texts, dots,
 * toasts, panels and requests. The tests change the role through editRole() or deliver server
 * messages, tap parts by name or caption, and advance the time where a timer or a movement has to
 * finish. Data owned by other features comes from hooks that a test replaces with its own
 * functions.
 */
#include "config/Table.h"
#include "engine/ProgressTimer.h"
#include "features/mainScreen/chat/ChatEvents.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/widgets/sidePanel/SidePanelEvents.h"
#include "proto/pk.pb.h"
#include "proto/role.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/DeviceZone.h"
#include "support/MainScreenFixture.h"
#include "support/Sandbox.h"
#include "tables/truce.h"
#include "ui/basics/RedPoint.h"

namespace headTest {

using testing::Contains;

namespace {

class Head : public MainScreenFixture {
protected:
    /// Each as "buff_id: 1001".
    static void setBuffs(const Texts& buffs) {
        editRole([&](auto& role) {
            // Clearing first makes each call state the whole set, so setBuffs({}) ends every buff.
            role.clear_buffs();
            for (const auto& buff : buffs) *role.add_buffs() = parse<moxproto::p_actor_buf>(buff);
        });
    }
};

TEST_F(Head, TheWarningShowsFromThirtyPercentUntilDeath) {
    // Of a maximum of 1000, 300 is exactly thirty percent and still warns, 301 does not, and 0
    // means death, which ends the warning.
    for (const auto& [hp, warns] : {std::pair{301, false}, {300, true}, {0, false}}) {
        editRole([hp = hp](auto& role) {
            role.mutable_fight()->set_max_hp(1000);
            role.mutable_fight()->set_hp(hp);
        });
        EXPECT_EQ(find("HpWarningView") != nullptr, warns) << hp;
    }
    // A maximum of 0 allows no percentage, yet the text must still appear.
    editRole([](auto& role) { role.mutable_fight()->set_max_hp(0); });
    EXPECT_EQ(textOf("hpText"), "0/0");
}

TEST_F(Head, TheLifeBarFollowsTheMaximumThatTheServerRaisesAndTheLifeThatItReports) {
    editRole([](auto& role) {
        role.mutable_fight()->set_max_hp(1000);
        role.mutable_fight()->set_hp(1000);
    });
    const auto& bar = static_cast<const ProgressTimer&>(*find("hp"));
    // The cases build on one another: 1000 of 1250 is 80 percent, 1125 of the same 1250 is 90, and
    // the last message raises both to 1500. A message that names one field must leave the other as
    // it was.
    const struct {
        const char* change;
        const char* shown;
        float percent;
    } cases[] = {{"fight { max_hp: 1250 }", "1000/1250", 80},  // a growth line's raise: the life stays
                 {"fight { hp: 1125 }", "1125/1250", 90},
                 {"fight { hp: 1500 max_hp: 1500 }", "1500/1500", 100}};
    for (const auto& [change, shown, percent] : cases) {
        deliver<moxproto::m_role_attr_change_toc>(change);
        // Gives the bar time to reach its new length before it is measured.
        advance(0.6);
        EXPECT_EQ(textOf("hpText"), shown) << change;
        EXPECT_FLOAT_EQ(bar.getPercentage(), percent) << change;
        // The figure in the scene holds its own copy of the life values, so it is compared with
        // the role separately.
        EXPECT_EQ(ElementsManager::getMyPlayer().mdata.max_hp, myRole().fight().max_hp()) << "over the role's head";
        EXPECT_EQ(ElementsManager::getMyPlayer().mdata.hp, myRole().fight().hp()) << change;
    }
}

TEST_F(Head, ThePkModeChangesOnlyWhenTheServerAgrees) {
    tap("pkModeBtn");
    advance(0.4);
    tap("和平：不能攻击其他玩家");
    EXPECT_EQ(lastToast(), "当前已是和平模式");
    tap("全体：对所有目标进行攻击会造成伤害");
    // The single entry also shows that tapping the current mode, just before, sent nothing.
    EXPECT_EQ(requests(), Texts{"m_role2_pkmodemodify_tos pk_mode: 1"});
    advance(0.4);
    EXPECT_FALSE(find("PkModeChooser"));

    // The refusal carries pk_mode 1 as well, so the mode must follow succ and not the number
    // alone.
    deliver<moxproto::m_role2_pkmodemodify_toc>("reason: '本地图不能切换' pk_mode: 1");
    EXPECT_EQ(lastToast(), "本地图不能切换");
    EXPECT_EQ(myRole().pk_mode(), 0);
    deliver<moxproto::m_role2_pkmodemodify_toc>("succ: true pk_mode: 1");
    EXPECT_EQ(myRole().pk_mode(), 1);
}

TEST_F(Head, ClearingThePkValueAsksFirst) {
    tap("pkModeBtn");
    advance(0.4);
    tap("清除PK值");
    advance(0.4);
    tap("clear");
    // At zero the tap ends in a toast; the question comes only once there are points to clear.
    EXPECT_EQ(lastToast(), "当前PK值为零");
    editRole([](auto& role) { role.mutable_base()->set_pk_points(150); });
    tap("clear");
    EXPECT_TRUE(shows("您是否花费150钻石清空PK值？"));
    tap("confirm");
    // Just one request: neither the tap at zero nor the question itself sends one.
    EXPECT_EQ(requests(), Texts{"m_role2_pkpoint_clean_tos"});
}

TEST_F(Head, TheBuffListCountsDownAndShowsTheLastChangeOfASecond) {
    // 3725 seconds are 3600 + 2 * 60 + 5, hence the 1 hour, 2 minutes and 5 seconds expected
    // below. Of the two buffs only 1001 is counted on the button.
    setBuffs({fmt::format("buff_id: 1001 end_time: {}", gameGlobal().serverTime + 3725), "buff_id: 424242"});
    EXPECT_EQ(textOf("buffBtn"), "1");
    tap("buffBtn");
    EXPECT_TRUE(shows("剩余时间：1小时2分5秒"));
    advance(3.1);
    EXPECT_FALSE(shows("剩余时间：1小时2分5秒"));

    // Two changes within one second: the first starts the wait, and the second replaces what will
    // be shown.
    setBuffs({"buff_id: 1002"});
    setBuffs({"buff_id: 1004 buff_value: 3"});
    // The old row is still there, since the refresh is not due yet.
    EXPECT_TRUE(shows("双倍经验"));
    advance(1.1);
    EXPECT_TRUE(shows("还可使用3次"));
    EXPECT_TRUE(shows("剩余使用次数：3 次"));
    // Buff 1004 was given no end time, so its row has uses but no time.
    EXPECT_FALSE(shows("剩余时间"));
}

TEST_F(Head, TheWorldLevelStaysAmongTheBuffsWhileItIsActive) {
    // The active world level counts as one buff beside 1001, which makes 2.
    deliver<moxproto::m_role2_world_lv_info_toc>("is_actived: true exp_add: 50");
    setBuffs({"buff_id: 1001"});
    EXPECT_EQ(textOf("buffBtn"), "2");
    // An empty message leaves is_actived false, and the count falls back to 1.
    deliver<moxproto::m_role2_world_lv_info_toc>();
    EXPECT_EQ(textOf("buffBtn"), "1");
}

TEST_F(Head, TheEndOfAProtectionIsAnnouncedAndATruceOffersRenewalOnItsMaps) {
    // Buff 142000 has no end time, so its end counts as reached and only the map decides whether
    // renewal is offered.
    setBuffs({"buff_id: 7 buff_type: 293", "buff_id: 142000"});
    setBuffs({});
    EXPECT_EQ(toasts(), Texts{"护体效果结束"});
    EXPECT_FALSE(shows("免战时间已到期"));

    // Puts the current map into the truce table, so that the same removal now raises the question.
    config::substitute(gameconfig::truce, fmt::format("id,maps\n1,{}\n", gameGlobal().map.mapId));
    setBuffs({"buff_id: 142000"});
    setBuffs({});
    tap("confirm");
    // There is no token in the bag, so confirming opens the purchase panel.
    EXPECT_EQ(panels().size(), 1u);
    // The quick-buy dialog stands in front of the toasts: where it leaves the refusal no room, the refusal is seen
    // once the dialog is answered.
    tap("取 消");
    advance(0.5);
    EXPECT_THAT(toasts(), Contains("免战牌不足，请通过商城购买"));
}

TEST_F(Head, TheSevenDayButtonFollowsLevelAndRecord) {
    const auto statusFor = [](int level, const std::vector<int>& days) {
        setLevel(level);
        mainUIHooks().get7DayServerData = [days] { return SevenDayRecord{days}; };
        dispatchEvent<EventType::FLESH_SYSTEM_NOTICE>();
        return texts(part("sevenDayLoginBtn"));
    };
    // Level 49 shows nothing, while level 50 already shows the caption naming level 79.
    EXPECT_EQ(statusFor(49, {1}), Texts{});
    EXPECT_EQ(statusFor(50, {1}), Texts{"79级可领取"});
    // From here the level stays at 79 and the record decides: a 1 brings the red dot, a 0 beside a
    // 2 the countdown, and 2 alone leaves the part empty.
    statusFor(79, {2, 1});
    EXPECT_TRUE(ui::hasRedPoint(*part("sevenDayLoginBtn").findByName("button")));
    EXPECT_THAT(statusFor(79, {2, 0}), Contains(testing::MatchesRegex("..:..:..")));
    statusFor(79, {2, 2});
    EXPECT_EQ(part("sevenDayLoginBtn").getChildrenCount(), 0);
}

TEST_F(Head, TheActivityNoticesBubblesStandClearOfTheSevenDayButtonsCaption) {
    // Both bubbles reach right over the seven-day button beside the notice: lying over its lower part, they hid the
    // caption that says when its gift may be claimed.
    static constexpr int64_t INVASION_ACTIVITY = 54;
    // Level 50 with this record produces the caption whose place the bubbles must leave free.
    setLevel(50);
    mainUIHooks().get7DayServerData = [] { return SevenDayRecord{{1}}; };
    dispatchEvent<EventType::FLESH_SYSTEM_NOTICE>();
    iconHooks().getActNoticeShowId = [] { return std::optional<int64_t>{INVASION_ACTIVITY}; };
    iconHooks().isActGuideDue = [](int64_t) { return true; };
    // Measured anew for each bubble, so a caption that has moved or been rebuilt is still found.
    const auto captionBox = [] { return find("79级可领取")->getWorldBox(); };
    const std::pair<const char*, std::function<void()>> bubbles[] = {
        {"活动已开启", [] { dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>(); }},
        {"新一波异界BOSS入侵了，快来击杀！", [] { dispatchEvent<EventType::YIJIERUQING_FLESH_GUIDE>(); }},
    };
    for (const auto& [words, raise] : bubbles) {
        raise();
        frame();
        ASSERT_TRUE(find(words)) << words;
        const Rect bubble = find("speech")->getWorldBox();
        EXPECT_FALSE(bubble.intersects(captionBox())) << words;
        // Makes sure that the bubble measured is the one around these words; otherwise the check
        // before it could pass on another.
        EXPECT_TRUE(find(words)->getWorldBox().intersects(bubble)) << words;
    }
}

TEST_F(Head, TheSevenDayCountDownRunsToTheServersMidnight) {
    // The server is eight hours ahead of the device here, so a countdown to the device's midnight
    // would read 20:00:00 instead of 12:00:00.
    const DeviceZone zone("UTC0");  // the server's noon is the device's 04:00
    setLevel(79);
    mainUIHooks().get7DayServerData = [] { return SevenDayRecord{{2, 0}}; };
    // The second time is midnight itself, where a full day is expected and not zero.
    for (const auto& [at, left] : {std::pair{TEST_START_TIME, "12:00:00"}, {TEST_START_TIME + 12 * 3600, "24:00:00"}}) {
        gameGlobal().serverTime = at;
        dispatchEvent<EventType::FLESH_SYSTEM_NOTICE>();
        EXPECT_THAT(texts(part("sevenDayLoginBtn")), Contains(left));
    }
}

TEST_F(Head, ThePackStopsGlowingOnceTappedAndNothingIsSoldInAStory) {
    mainUIHooks().dueRechargePack = [] { return RechargePack::First; };
    mainUIHooks().rechargeChanged.emit();
    EXPECT_TRUE(part("rechargePackBtn").getChildByName("shop_roll"));
    tap("rechargePackBtn");
    // Forces a rebuild after the tap: the glow must stay away from the new button too.
    mainUIHooks().rechargeChanged.emit();
    EXPECT_FALSE(part("rechargePackBtn").getChildByName("shop_roll"));

    // Entering the story map must hide all four buttons, including the pack that was due a moment
    // ago.
    standOn(100004);
    for (const char* name : {"vipBtn", "rechargeBtn", "rechargePackBtn", "redbagBtn"}) EXPECT_FALSE(find(name)) << name;
}

TEST_F(Head, TheInstanceButtonBringsTheSidePanelBackButNotAtOnce) {
    dispatchEvent<EventType::MAINUI_FUBEN_INFOR>({FubenInfor::State::Open});
    // Comes right after the button appeared, so the tap is ignored and the button stays.
    tap("fubenInfoBtn");
    ASSERT_TRUE(find("fubenInfoBtn"));
    // One second is enough for the clock to pass the limit, and the next tap closes it.
    advance(1);
    tap("fubenInfoBtn");
    EXPECT_FALSE(find("fubenInfoBtn"));
}

}  // namespace

}  // namespace headTest
