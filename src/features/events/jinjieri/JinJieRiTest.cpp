/*
 * Plays the server for the event panel: a case delivers replies as protobuf text, then checks the
 * requests sent, the texts shown and the model's badges. A call of requests() also empties the
 * list, so some cases call it just to drop what came before. The fixture's open() walks through
 * the first exchange, the list request and its reply, and leaves what the first page asked in
 * firstAsked.
 */
#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "engine/Stage.h"
#include "features/events/jinjieri/JinJieRiModel.h"
#include "proto/jinjieri.pb.h"
#include "proto/main_ui.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

namespace jinJieRiTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

// Type 4 stands before type 1, so the recharge tab comes first only if the model sorts the list.
constexpr const char* ACTS = "list { type: 4 } list { type: 1 }";

class JinJieRi : public ClientTest {
protected:
    static JinJieRiModel& model() { return JinJieRiModel::getInstance(); }
    void switchIcon(bool on) {
        deliver<m_icon_switch_toc>(
            fmt::format("icon_id: {} op_type: {}", int64_t{ActIconConstant::JINJIERI}, on ? 1 : 2));
    }
    // The tabs are built from the list reply, so the frame after it is the one in which the first
    // page can ask for its rows.
    void open(const OpenCloseRequest& request = {}, const char* acts = ACTS) {
        openPanel(EventType::OPEN_CLOSE_OPEN_JINJIERI_VIEW, request);
        frame();
        EXPECT_EQ(requests(), Texts{"m_jinjieri_info_tos"});
        deliver<m_jinjieri_info_toc>(acts);
        frame();
        firstAsked = requests();
    }
    Texts firstAsked;
    // The rows come with id 2 ahead of id 1, so an order by id on screen is the tab's work. The
    // states are fixed and do not follow payGold: row 1 is claimable even at 0.
    std::string recharge(int64_t payGold) {
        return fmt::format(
            "pay_gold: {} list {{ id: 2 condition: 300 state: 0 libao: '大礼包' show_name: '充300' end_time: {} }} "
            "list {{ id: 1 condition: 60 state: 1 libao: '小礼包' show_name: '充60' }}",
            payGold, gameGlobal().serverTime + 5);
    }
};

TEST_F(JinJieRi, TheStatesAreAskedForFiveSecondsAfterEnteringWhileTheIconIsOn) {
    switchIcon(true);
    enterGame();
    requests();
    advance(5.5);
    EXPECT_THAT(requests(), Contains("m_jinjieri_info_tos"));
    // Type 6 is listed to show that it brings no request, while types 1 and 3 bring one each.
    deliver<m_jinjieri_info_toc>("list { type: 1 } list { type: 3 } list { type: 6 }");
    EXPECT_THAT(requests(), UnorderedElementsAre("m_jinjieri_meiri_info_tos", "m_jinjieri_jinjie_info_tos"));
    deliver<m_jinjieri_meiri_info_toc>(recharge(0));
    EXPECT_TRUE(model().isNotice());
}

TEST_F(JinJieRi, WithTheIconOffNothingIsAsked) {
    switchIcon(false);
    enterGame();
    requests();
    // Six seconds pass the five-second mark, so a missing request is not just a late one.
    advance(6);
    EXPECT_THAT(requests(), Not(Contains("m_jinjieri_info_tos")));
}

TEST_F(JinJieRi, TabsFollowTheirTypeAndAnUnlistedTypeShowsTheFirst) {
    // ACTS has no type 3, so the panel falls back to its first tab, which after sorting is type 1.
    open({.type = 3});
    const Texts shown = texts();
    const auto at = [&](const char* label) { return std::ranges::find(shown, label) - shown.begin(); };
    EXPECT_LT(at("累充奖励"), at("转生比拼"));
    EXPECT_EQ(firstAsked, Texts{"m_jinjieri_meiri_info_tos"});
}

TEST_F(JinJieRi, TheRechargeAimsAtTheNextRowAndClaimsFirst) {
    open();
    deliver<m_jinjieri_meiri_info_toc>(recharge(0));
    EXPECT_EQ(textOf("gift"), "小礼包");
    EXPECT_TRUE(shows("0/60"));
    const Texts shown = texts();
    EXPECT_LT(std::ranges::find(shown, "充60") - shown.begin(), std::ranges::find(shown, "充300") - shown.begin());
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_jinjieri_meiri_fetch_tos id: 1"});
    deliver<m_jinjieri_meiri_fetch_toc>("id: 1");
    EXPECT_THAT(toasts(), Contains("领取成功！"));
    // Row 1 is now claimed and row 2 still has state 0, so no claimable row is left.
    EXPECT_FALSE(model().getNoticeByType(JinJieRiModel::JJR_TYPE_MEIRI));

    deliver<m_jinjieri_meiri_info_toc>(recharge(500));
    // 500 exceeds both conditions, 60 and 300, so the last row stays the target.
    EXPECT_TRUE(shows("500/300"));
    EXPECT_EQ(textOf("gift"), "大礼包");
    advance(6);
    EXPECT_EQ(textOf("timeLeft"), "0天0时0分0秒");
}

TEST_F(JinJieRi, AShownTabAgainShowsTheModelsCopy) {
    open();
    deliver<m_jinjieri_meiri_info_toc>(recharge(0));
    tap("转生比拼");
    EXPECT_EQ(requests(), Texts{"m_jinjieri_level_info_tos"});
    tap("累充奖励");
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_TRUE(shows("充60"));
    closePanel(EventType::OPEN_CLOSE_OPEN_JINJIERI_VIEW);
    frame();
    // The model still holds the rows, but a new panel starts with an empty set of asked types and
    // so asks again.
    open();
    EXPECT_THAT(firstAsked, Contains("m_jinjieri_meiri_info_tos"));
}

TEST_F(JinJieRi, AnAdvancementRowShowsItsLineAndStageAboveItsRewardNotUnderIt) {
    open({}, "list { type: 3 }");
    deliver<m_jinjieri_jinjie_info_toc>(
        "list { id: 1 state: 0 condition_type: 124 condition_value: 3 show_name: '坐骑进阶到3阶' "
        "goods_list { type_id: 22700101 num: 5 } }");
    frame();
    EXPECT_TRUE(shows("坐骑进阶到3阶"));
    const Rect reward = find("rewards")->getWorldBox();
    ASSERT_FALSE(reward.empty());
    // Condition type 124 belongs to the growth line with picture 2, hence advance_2.png.
    for (const char* picture : {"#openServerAct/advance_2.png", "#openServerAct/advance_jie.png"}) {
        const Rect box = pictureBox(Stage::getInstance().getRoot(), picture);
        // An empty box could not overlap anything, so the check below would pass without the
        // picture being drawn.
        ASSERT_FALSE(box.empty()) << picture;
        EXPECT_FALSE(box.intersects(reward)) << picture;
    }
}

TEST_F(JinJieRi, TheRebirthButtonLeadsOnOrClaims) {
    open({.type = 4});
    requests();
    deliver<m_jinjieri_level_info_toc>("list { id: 1 state: 0 condition: 3 goods_list { type_id: 22700102 num: 3 } }");
    EXPECT_TRUE(shows("前往转生"));
    deliver<m_jinjieri_level_info_toc>("list { id: 1 state: 1 condition: 3 }");
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_jinjieri_level_fetch_tos id: 1"});
    deliver<m_jinjieri_level_fetch_toc>("id: 1");
    // The button keeps its text after the claim, but the tap reads the claimed state from the
    // model and sends nothing.
    tap("领取奖励");
    EXPECT_THAT(requests(), IsEmpty());
}

}  // namespace

}  // namespace jinJieRiTest
