/*
 * Tests the wheel at three levels. The rules are called directly with entries made by hand; the
 * panel is driven by taps and by server replies written as protobuf text, with INFO as the common
 * wheel; and the last tests run panel and local server together, so that real draws and day
 * changes reach the client. Many tests watch isrunning, because a flag left set would block
 * further draws.
 */
#include <google/protobuf/text_format.h>

#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "features/recharge/crossWheel/CrossWheelController.h"
#include "features/recharge/crossWheel/CrossWheelRules.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/cross_wheel.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/EnteredClientTest.h"
#include "support/FullBag.h"
#include "support/WorldTest.h"
#include "ui/windows/AlertView.h"

namespace crossWheelTest {

using namespace moxproto;

namespace {

using testing::Contains;

/// Slot 2 is a pool share of 10 %, slot 5 one of 50 %; the rest are items.
constexpr const char* INFO =
    "end_time: 1716350399 cost1: 100 cost10: 900 score: 10 "
    "rewards { key: 22700101 val: 2 val2: 1 } rewards { key: 0 val: 10 } rewards { key: 310010 val: 5 } "
    "rewards { key: 22700102 val: 1 } rewards { key: 0 val: 50 } rewards { key: 22700107 val: 1 } "
    "rewards { key: 22700108 val: 3 } rewards { key: 0 val: 5 }";

// A pool win is made with item 0, its percentage as num and the diamonds as gold.
crossWheel::Entry entry(int64_t item, int64_t num, int64_t gold = 0) {
    crossWheel::Entry made;
    made.set_item_id(item);
    made.set_item_num(num);
    made.set_gold(gold);
    return made;
}

class CrossWheel : public EnteredClientTest {
protected:
    static CrossWheelController& controller() { return CrossWheelController::getInstance(); }
    // Leaves the panel filled from INFO. The last call takes the opening requests away, so that a
    // test compares just those it causes itself.
    void open() {
        openPanel(EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW);
        frame();
        deliver<m_cross_wheel_info_toc>(INFO);
        requests();
    }
    // Asks for the first, second, third icon of that name and so on until one is missing.
    static int wonIcons() {
        int count = 0;
        while (find("wonGoods", count + 1)) ++count;
        return count;
    }
    // Delivers a successful result; the entries are self_log fields in protobuf text.
    void drawn(const std::string& entries) { deliver<m_cross_wheel_lottery_toc>("is_success: true " + entries); }
};

TEST_F(CrossWheel, OpeningAsksForTheWheelAndShowsItsPricesAndSlots) {
    openPanel(EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW);
    frame();
    EXPECT_TRUE(shows("10"));
    EXPECT_EQ(requests(), (Texts{"m_cross_wheel_info_tos", "m_cross_wheel_log_tos", "m_cross_wheel_open_tos",
                                 "m_role_score_query_tos type: 31"}));
    deliver<m_cross_wheel_info_toc>(INFO);
    deliver<m_cross_wheel_pool_toc>("money: 123456");
    EXPECT_EQ(textOf("price0"), "100");
    EXPECT_EQ(textOf("price1"), "900");
    // The message has no price for a hundred draws: 9000 is ten times its cost10 of 900.
    EXPECT_EQ(textOf("price2"), "9000");
    EXPECT_EQ(textOf("score"), "每次抽奖可获得10积分");
    // Slot 2 has key 0, so its val of 10 is shown as a percentage.
    EXPECT_EQ(textOf("slot2"), "10%");
    EXPECT_EQ(textOf("pool"), "123456");
    EXPECT_TRUE(shows("活动剩余时间："));
    EXPECT_TRUE(controller().isExistView());
    tap("closeBtn");
    EXPECT_FALSE(controller().isExistView());
    EXPECT_THAT(requests(), Contains("m_cross_wheel_close_tos"));
}

TEST_F(CrossWheel, EachSlotsCaptionStandsInsideTheWheelsRingClearOfItsIcon) {
    open();
    const Rect wheel = find("wheelBg")->getWorldBox();
    const Vec2 centre{wheel.x + wheel.width / 2, wheel.y + wheel.height / 2};
    // The ring's gold rim is a few pixels wide; what stands beside it stays clear of it.
    const float inside = wheel.width / 2 - 10;
    // The check runs on world boxes, so it holds however the slots are nested or scaled.
    for (int slot = 1; slot <= 8; ++slot) {
        const std::string name = fmt::format("slot{}", slot);
        int captions = 0;
        // Found in a pass of its own, since a caption may come before the icon among the children.
        const Node* icon = nullptr;
        for (const Node* child : find(name)->getChildren())
            if (dynamic_cast<const GoodsItem*>(child)) icon = child;
        // Stops the test here, as the icon is dereferenced below.
        ASSERT_NE(icon, nullptr) << name;
        for (const Node* child : find(name)->getChildren()) {
            if (!dynamic_cast<const Label*>(child)) continue;
            ++captions;
            const Rect box = child->getWorldBox();
            EXPECT_FALSE(box.intersects(icon->getWorldBox())) << name;
            // A circle is convex, so a box whose four corners lie inside it lies inside as a
            // whole.
            for (const Vec2 corner :
                 {Vec2{box.x, box.y}, Vec2{box.right(), box.y}, Vec2{box.x, box.top()}, Vec2{box.right(), box.top()}})
                EXPECT_LT(std::hypot(corner.x - centre.x, corner.y - centre.y), inside) << name << " " << textOf(name);
        }
        // Without a caption the checks above would pass by never running.
        EXPECT_GT(captions, 0) << name;
    }
}

TEST_F(CrossWheel, ADrawIsSentOnceUntilItsResultOrFailureComes) {
    open();
    // The first tap sends the draw and sets the flag; the two after it must send nothing, so a
    // single request of type 1, ten draws, is left.
    tap("抽十次");
    tap("抽 奖");
    tap("抽一百次");
    EXPECT_EQ(requests(), Texts{"m_cross_wheel_lottery_tos type: 1"});
    EXPECT_TRUE(controller().isrunning);
    deliver<m_cross_wheel_lottery_toc>("is_success: false");
    EXPECT_FALSE(controller().isrunning);
    // Sends again, which shows that the failure really freed the wheel and did not merely clear
    // the flag.
    tap("抽一百次");
    EXPECT_EQ(requests(), Texts{"m_cross_wheel_lottery_tos type: 2"});
    // A success that names no win of the player's is no win either.
    deliver<m_cross_wheel_lottery_toc>("is_success: true");
    EXPECT_FALSE(controller().isrunning);
}

TEST_F(CrossWheel, TheShowcaseAndItsSlotFollowTheRules) {
    moxproto::m_cross_wheel_info_toc info;
    // The same wheel that the panel tests use, so the slot numbers below can be read off INFO.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(INFO, &info));
    struct Case {
        crossWheel::Entries drawn;
        int slot;
    };
    // Slot 1 is expected for two reasons: in the first case the prize stands there, in the last
    // two it is the fallback for a prize that no slot holds.
    const Case cases[] = {
        {{entry(22700101, 2)}, 1},
        {{entry(22700101, 2), entry(0, 10, 30)}, 2},  // a pool win beats an item
        {{entry(0, 5, 30), entry(22700108, 9)}, 7},   // a larger count beats a pool win
        {{entry(0, 50, 500), entry(0, 10, 20)}, 5},   // the first of pool wins whose count is larger
        {{entry(99999999, 1)}, 1},                    // no slot holds it
        {{entry(0, 7, 10)}, 1},                       // no pool slot of that share
    };
    for (const auto& [drawn, slot] : cases)
        EXPECT_EQ(crossWheel::targetSlot(info, crossWheel::showcase(drawn)), slot) << drawn.size();
}

TEST_F(CrossWheel, ThePersonalLogKeepsTheNewest51OnceItPasses50) {
    crossWheel::Entries log(48, entry(22700101, 1));
    // 48 and 10 make 58, which is over 50, so the 7 oldest go: 41 old entries stay, followed by
    // the 10 new ones.
    crossWheel::appendSelfLog(log, crossWheel::Entries(10, entry(310010, 1)));
    ASSERT_EQ(log.size(), 51U);
    EXPECT_EQ(log.front().item_id(), 22700101);
    // Index 40 is the last old entry and index 41 the first new one, so nothing of the draw was
    // cut.
    EXPECT_EQ(log[log.size() - 11].item_id(), 22700101);
    EXPECT_EQ(log[log.size() - 10].item_id(), 310010);
    // 3 and 1 make 4, well under the limit, so nothing is cut.
    crossWheel::Entries small(3, entry(1, 1));
    crossWheel::appendSelfLog(small, {entry(2, 1)});
    EXPECT_EQ(small.size(), 4U);
}

TEST_F(CrossWheel, TheWinningsFlyOneIconAnItemAndSumThePoolInOneTip) {
    open();
    tap("抽十次");
    drawn(
        "self_log { item_id: 22700101 item_num: 2 } self_log { item_id: 22700101 item_num: 2 } "
        "self_log { item_id: 22700101 item_num: 2 } self_log { item_id: 310010 item_num: 5 } "
        "self_log { item_id: 0 item_num: 10 gold: 50 } self_log { item_id: 0 item_num: 5 gold: 30 }");
    // A newly opened panel skips the animation, so the result is handled at once, without
    // advancing the clock.
    EXPECT_FALSE(controller().isrunning);
    // Four item entries of two kinds make two icons, as winningsOf keeps the first of each kind.
    EXPECT_EQ(wonIcons(), 2);
    // The two pool wins, 50 and 30, come as one sum.
    EXPECT_THAT(toasts(), Contains("恭喜你获得80钻石"));
    tap("个人记录");
    // The log, unlike the tip, keeps the pool wins apart.
    EXPECT_TRUE(shows("你抽中了50钻石"));
    // Long enough for the flight to end and its icons to be removed.
    advance(3);
    EXPECT_EQ(wonIcons(), 0);
}

TEST_F(CrossWheel, AWonItemFliesUnderAnAlertThatStandsOpen) {
    open();
    tap("抽 奖");
    // Opened before the result comes, so the icon is the newer node and must still be drawn
    // beneath it.
    const Node& alert = ui::createAlertView({.desc = "确定要离开吗？", .btns = {{"确定"}}});
    drawn("self_log { item_id: 22700101 item_num: 2 }");
    // Partway through the flight, while the icon still exists.
    advance(0.6);
    const Node* flight = find("wonGoods");
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(alert.isDrawnOver(*flight));
}

TEST_F(CrossWheel, WithTheAnimationTheSpinMakesWholeTurnsToTheSlotWhereItStood) {
    open();
    // Skipping is on at first, so this tap turns the animation on.
    tap("跳过动画");
    tap("抽 奖");
    // The prize stands in slot 1, and 24 steps around 8 slots are three whole turns.
    drawn("self_log { item_id: 22700101 item_num: 2 }");
    EXPECT_TRUE(controller().isrunning);
    advance(2.3);  // 24 steps of a tenth of a second, after the first tick that shows the pointer where it stands
    EXPECT_TRUE(controller().isrunning);
    // Now 2.6 seconds in, past the first tick and the 2.4 seconds of steps, so the result has been
    // shown.
    advance(0.3);
    EXPECT_FALSE(controller().isrunning);
    EXPECT_EQ(wonIcons(), 1);
}

TEST_F(CrossWheel, ClosingDuringASpinStillHandsOverTheWinnings) {
    open();
    tap("跳过动画");
    tap("抽 奖");
    drawn("self_log { item_id: 22700101 item_num: 2 } self_log { item_id: 0 item_num: 10 gold: 40 }");
    // Well before the spin ends, so nothing has been handed over yet.
    advance(0.5);
    tap("closeBtn");
    EXPECT_FALSE(controller().isrunning);
    // The icon flies although the panel is gone: closing ends the spin early but does not lose the
    // prize.
    EXPECT_EQ(wonIcons(), 1);
    EXPECT_THAT(toasts(), Contains("恭喜你获得40钻石"));
    EXPECT_THAT(requests(), Contains("m_cross_wheel_close_tos"));
    // A result that comes after closing is dropped by the controller, so the count of icons stays
    // at 1.
    deliver<m_cross_wheel_lottery_toc>("is_success: true self_log { item_id: 22700101 item_num: 2 }");
    EXPECT_EQ(wonIcons(), 1);
}

TEST_F(CrossWheel, OtherPlayersNamesInTheLogShowAsTyped) {
    open();
    // The name holds markup on purpose: it must appear letter by letter and not turn into bold
    // text.
    deliver<m_cross_wheel_log_toc>(
        "all_log { server_name: 'S1' role_name: '<b>Bob</b>' item_id: 0 item_num: 10 gold: 7 }");
    tap("全服记录");
    EXPECT_TRUE(shows("[S1]<b>Bob</b>抽中了7钻石"));
}

// Runs the panel against the local server, whose replies come through settle and not from texts in
// the test.
class CrossWheelWorld : public WorldTest {
protected:
    // Sets the day with the game master's command; an empty answer means that the command was
    // accepted.
    void day(int number) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(number)), "");
        settle();
    }
    /// The hours of the time left that the panel shows: its seconds run on while a panel opens.
    static std::string hoursLeft() {
        const std::string shown = textOf("time");
        // Keeps what stands before the first colon, so "23:59:58" gives "23".
        return shown.substr(0, shown.find(':'));
    }
    // Gives the value to compare with, as a new panel asks the server afresh. It leaves that panel
    // open for the next change of day.
    static std::string hoursLeftOfANewPanel() {
        closePanel(EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW);
        openPanel(EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW);
        settle();
        return hoursLeft();
    }
};

// The wheel's week runs from the opening day; an open panel hears of the next week's end when the day turns to it,
// and a day within the week leaves its end where it was.
TEST_F(CrossWheelWorld, AnOpenPanelCountsDownToTheEndOfTheWeekThatTheDayTurnsTo) {
    // Day 7 is the last of the first week and day 8 the first of the next, so the end moves
    // between them.
    day(7);
    const std::string lastDay = hoursLeftOfANewPanel();
    day(8);
    const std::string shown = hoursLeft();
    EXPECT_NE(shown, lastDay);
    // The left side was read before the panel was reopened, so it proves that the open panel was
    // told of the new end.
    EXPECT_EQ(shown, hoursLeftOfANewPanel());
    day(9);
    EXPECT_EQ(hoursLeft(), hoursLeftOfANewPanel());
}

TEST_F(CrossWheelWorld, ADrawIntoAFullBagSaysWhyAndFreesTheWheelWithTheDiamondsKept) {
    // Ends the test if the bag could not be filled, since the draw would then succeed.
    ASSERT_NO_FATAL_FAILURE(
        fillBag(domain<devserver::Bag>(), player(), {22700101, 310010, 22700102, 22700107, 22700108}));
    openPanel(EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW);
    settle();
    const int64_t diamonds = devserver::Roles::money(player(), MONEY_TYPE_GOLD);
    // Takes away earlier tips, so that the one found below comes from the draw.
    toasts();
    tap("抽十次");
    settle();
    EXPECT_THAT(toasts(), Contains("背包空间不足，请整理背包或新开背包格子"));
    EXPECT_FALSE(CrossWheelController::getInstance().isrunning);
    // The refusal must come before the payment, or be undone with it.
    EXPECT_EQ(devserver::Roles::money(player(), MONEY_TYPE_GOLD), diamonds);
}

/// A draw that the role's diamonds did not cover was refused in silence: the tap seemed to do nothing.
TEST_F(CrossWheelWorld, ADrawThatTheDiamondsDoNotCoverSaysWhyAndFreesTheWheel) {
    // Adds the difference, which may be negative, to reach exactly 50: a role with 1000 gets -950.
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_GOLD,
                                        50 - devserver::Roles::money(player(), MONEY_TYPE_GOLD));
    openPanel(EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW);
    settle();
    toasts();
    tap("抽 奖");
    settle();
    // Compares the beginning alone, leaving the rest of the tip open.
    EXPECT_THAT(toasts(), Contains(testing::StartsWith("钻石不足")));
    EXPECT_FALSE(CrossWheelController::getInstance().isrunning);
    // The refused draw must not take the diamonds that are there.
    EXPECT_EQ(devserver::Roles::money(player(), MONEY_TYPE_GOLD), 50);
}

}  // namespace

}  // namespace crossWheelTest
