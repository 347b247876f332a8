/*
 * Runs the idle reward feature in a simulated world and checks it through its panels, toasts and
 * outgoing requests. The usual fixture enters at level 500 after a long absence, so the reward
 * panel is already open when a test begins. Tests about that automatic opening use a second
 * fixture that leaves entering to them. Reading the requests also empties their log, so a bare
 * call before an action discards the earlier ones.
 */
#include <fmt/format.h>

#include "features/welfare/idleReward/IdleRewardController.h"
#include "features/welfare/idleReward/IdleRewardModel.h"
#include "proto/offline.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "ui/controls/EditBox.h"

namespace idleRewardTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class IdleReward : public WorldTest {
protected:
    void SetUp() override { enterAt(500); }

    /// After six hours away.
    void enterAt(int level) {
        enterWorld({.level = level, .prepare = gallery::playing("idleLongAway")});
        advance(0.5);
        settle();
    }

    // Setting the string alone sends nothing. Ending the edit runs the box's callback, which
    // checks the value and sends the request.
    static void typeInto(const std::string& name, const std::string& typed) {
        tap(name);
        auto& box = dynamic_cast<EditBox&>(*find(name));
        box.setString(typed);
        box.endEditing();
    }
};

// The empty SetUp lets each test choose the level and absence of its first record, which alone
// decides about the automatic opening.
class IdleRewardAway : public IdleReward {
    void SetUp() override {}
};

TEST_F(IdleRewardAway, TheRewardPanelOpensByItselfOnceARunAfterALongAbsence) {
    enterAt(500);
    EXPECT_THAT(panels(), Contains("OffLineRewardView").Times(1));
    closePanel(EventType::OPEN_CLOSE_OFFLINE_REWARD_VIEW);
    // This absence is far longer than the first, so only the spent chance keeps the panel closed.
    deliver<m_offline_hang_info_toc>("offline_time: 99999 offline_exp: 10");
    EXPECT_THAT(panels(), Not(Contains("OffLineRewardView")));
}

TEST_F(IdleRewardAway, AShortAbsenceOpensNothing) {
    enterWorld({.level = 500});
    advance(0.5);
    // The default world reports 30 seconds away, which is below the tier's `panel_time`.
    EXPECT_EQ(IdleRewardModel::getInstance().offLineInfor->offline_time(), 30);
    EXPECT_THAT(panels(), Not(Contains("OffLineRewardView")));
}

TEST_F(IdleRewardAway, BelowLevel79TheFirstRecordSpendsTheChance) {
    enterAt(78);
    EXPECT_THAT(panels(), Not(Contains("OffLineRewardView")));
    // Reaching the level afterwards does not help, because the refusal at 78 has already set the
    // controller's flag.
    setRole(79);
    deliver<m_offline_hang_info_toc>("offline_time: 60");
    EXPECT_THAT(panels(), Not(Contains("OffLineRewardView")));
}

TEST_F(IdleReward, TheRewardPanelShowsTheLimitAndTakesTheDepotTenAtATime) {
    // Six hours are 21600 seconds, exactly IDLE_TIME_LIMIT, so the notice of the limit shows as
    // well.
    EXPECT_TRUE(shows("6小时00分00秒"));
    EXPECT_TRUE(shows("累计时间已达上限，领取后才可继续挂机！"));
    EXPECT_EQ(textOf("capacity"), "12/30");
    EXPECT_THAT(texts(), Contains(testing::HasSubstr("获得了")));

    requests();
    tap("提取十件");
    settle();
    EXPECT_THAT(requests(),
                Contains("m_offline_depot_fetch_tos goodsid: [900, 901, 902, 903, 904, 905, 906, 907, 908, 909]"));
    EXPECT_THAT(toasts(), Contains("取出物品成功!"));
    // The idle record's count must follow the depot: 12 goods less the ten taken.
    EXPECT_EQ(IdleRewardModel::getInstance().offLineInfor->get_equip_num(), 2);
    EXPECT_EQ(textOf("capacity"), "2/30");
    tap("提取十件");
    settle();
    EXPECT_THAT(requests(), Contains("m_offline_depot_fetch_tos goodsid: [910, 911]"));
    // With the depot empty the button only shows a toast and sends no request with an empty list.
    tap("提取十件");
    EXPECT_THAT(toasts(), Contains("已全部提取完毕！"));
    EXPECT_THAT(requests(), Not(Contains(testing::StartsWith("m_offline_depot_fetch_tos"))));

    // One second below the limit is enough to take the notice away.
    deliver<m_offline_hang_info_toc>("offline_time: 21599 offline_exp: 5");
    EXPECT_FALSE(shows("累计时间已达上限，领取后才可继续挂机！"));
}

TEST_F(IdleReward, TheLimitsBubbleIsDrawnOverTheDepotsCellsThatItReaches) {
    const Node* words = find("累计时间已达上限，领取后才可继续挂机！");
    ASSERT_TRUE(words);
    const Rect reach = words->getParent()->getWorldBox();
    std::vector<const Node*> drawn;
    // Lists the nodes parent first and then child by child, so a larger index stands for a node
    // drawn later and therefore on top. It is a std::function because the lambda has to call
    // itself.
    const std::function<void(Node&)> walk = [&](Node& node) {
        drawn.push_back(&node);
        for (Node* child : node.getChildren()) walk(*child);
    };
    walk(*find("grid")->getParent());
    const auto order = [&](const Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    int reached = 0;
    find("grid")->forEachNode([&](Node& cell) {
        // The grid itself, hidden cells and cells outside the bubble's box say nothing about the
        // overlap, so they are not compared.
        if (&cell == find("grid") || !cell.isShown() || !reach.intersects(cell.getWorldBox())) return;
        ++reached;
        EXPECT_LT(order(&cell), order(words)) << cell.getName();
    });
    // Without this check the test would pass even if the bubble touched no cell at all.
    EXPECT_GT(reached, 0) << "the bubble reaches up to the cells";
}

TEST_F(IdleReward, TheClaimDialogPricesTheTripleAndClosesOnTheNextRecord) {
    tap(*find("挂机日志"));
    EXPECT_FALSE(shows("累计时间已达上限，领取后才可继续挂机！")) << "a touch takes the bubble away";
    tap("领取经验");
    settle();
    // Opens the dialog a second time while it is already open; there must still be just one.
    IdleRewardController::openClaimDialog();
    settle();
    // The expected price multiplies before it divides. Dividing first would cut 21600 / 10000 to 2
    // and give 748 instead of 807.
    EXPECT_THAT(panels(), Contains("IdleClaimDialog").Times(1));
    // The tier's price of 10000 seconds, for 21600 seconds, cut to whole diamonds: 807 for 374.
    EXPECT_TRUE(shows(fmt::format("消耗{}钻石", IdleRewardModel::tier()->gold() * 21600 / 10000)));
    requests();
    tap("三倍领取");
    settle();
    EXPECT_THAT(requests(), Contains("m_offline_hang_fetch_tos type: 3"));
    EXPECT_THAT(panels(), Not(Contains("IdleClaimDialog")));
    EXPECT_EQ(IdleRewardModel::getInstance().offLineInfor->offline_exp(), 0);

    // The record after the collection holds no experience, so this button now answers with a toast
    // and the dialog stays closed.
    tap("领取经验");
    EXPECT_THAT(toasts(), Contains("当前没有经验可提取"));
    EXPECT_THAT(panels(), Not(Contains("IdleClaimDialog")));
}

TEST_F(IdleReward, TheClaimDialogOpenedAloneClosesOnTheNextRecordAndRefusesToCollectNothing) {
    // With the reward panel gone, closing the dialog is up to the controller, which does it for
    // every idle record.
    closePanel(EventType::OPEN_CLOSE_OFFLINE_REWARD_VIEW);
    settle();
    IdleRewardController::openClaimDialog();
    settle();
    tap("免费领取");
    settle();
    EXPECT_THAT(panels(), Not(Contains("IdleClaimDialog"))) << "the record after the collection ends its offer";

    // Opened directly, the dialog skips the panel's own check, so it must itself refuse when there
    // is no experience.
    IdleRewardController::openClaimDialog();
    settle();
    requests();
    tap("三倍领取");
    settle();
    EXPECT_THAT(toasts(), Contains("当前没有经验可提取"));
    EXPECT_THAT(requests(), Not(Contains(testing::HasSubstr("m_offline_hang_fetch_tos"))));
}

TEST_F(IdleReward, ThePickUpSettingsAreCheckedAndClamped) {
    openPanel(EventType::OPEN_GUAJI_24_VIEW);
    settle();
    EXPECT_EQ(dynamic_cast<EditBox&>(*find("number1")).getString(), "60");
    // The first tier accepts levels up to 80.
    const std::pair<std::string, std::string> typed[] = {
        {"0", "m_offline_hang_pick_setting_tos setting { key: 2 val: 1 }"},
        {"-3", "m_offline_hang_pick_setting_tos setting { key: 2 val: 1 }"},
        {"500", "m_offline_hang_pick_setting_tos setting { key: 2 val: 80 }"},
        {"65", "m_offline_hang_pick_setting_tos setting { key: 2 val: 65 }"},
    };
    // Values are clamped to 1 through 80: 0 and -3 become 1, 500 becomes 80, and 65 stays. Key 2
    // is the level threshold.
    for (const auto& [text, request] : typed) {
        requests();
        typeInto("number1", text);
        EXPECT_THAT(requests(), ElementsAre(request)) << text;
    }
    EXPECT_EQ(dynamic_cast<EditBox&>(*find("number1")).getString(), "65");
    // Input that is not a whole number empties the box and sends nothing, so no threshold is
    // guessed from it.
    for (const char* refused : {"12.5", "abc", ""}) {
        requests();
        typeInto("number2", refused);
        EXPECT_THAT(requests(), Not(Contains(testing::StartsWith("m_offline_hang_pick_setting_tos")))) << refused;
        EXPECT_EQ(dynamic_cast<EditBox&>(*find("number2")).getString(), "");
    }
    EXPECT_THAT(toasts(), Contains("请输入整数"));

    requests();
    tap("check1");
    tap("check1");
    // The box starts checked, so the first tap switches it off. Its value of 0 does not appear in
    // the printed message, which therefore shows only the key.
    EXPECT_THAT(requests(), ElementsAre("m_offline_hang_pick_setting_tos setting { key: 1 }",
                                        "m_offline_hang_pick_setting_tos setting { key: 1 val: 1 }"));
}

TEST_F(IdleReward, BelowLevel79TheIdleEarnsNothingAndLeadsNowhere) {
    closePanel(EventType::OPEN_CLOSE_OFFLINE_REWARD_VIEW);
    setRole(78);
    openPanel(EventType::OPEN_GUAJI_24_VIEW);
    settle();
    EXPECT_EQ(textOf("rate"), "每秒获得经验0");
    tap("领取收益");
    EXPECT_THAT(toasts(), Contains("79级才可以领取收益!"));
    EXPECT_THAT(panels(), Not(Contains("OffLineRewardView")));
    closePanel(EventType::OPEN_GUAJI_24_VIEW);

    // The view reads the level when it is built, so the panel is closed and opened again for the
    // new level to show.
    setRole(79);
    openPanel(EventType::OPEN_GUAJI_24_VIEW);
    settle();
    EXPECT_EQ(textOf("rate"), fmt::format("每秒获得经验{}", IdleRewardModel::tier()->exp()));
    tap("领取收益");
    settle();
    EXPECT_THAT(panels(), Contains("OffLineRewardView"));
}

}  // namespace

}  // namespace idleRewardTest
