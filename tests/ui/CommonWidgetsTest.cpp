/*
 * Puts notices, dialogs, menus, labels and effects on a test screen, drives them with touches and
 * passing time, and checks what is shown and what the callbacks were told. Callbacks made by
 * report write their name and argument into one shared list. Reading that list with reports also
 * empties it, so a check sees what came since the one before, and the order of the checks matters.
 * A Handle turns false once its node is gone, which is how removal is checked.
 */
#include "engine/Label.h"
#include "engine/Stage.h"
#include "runtime/state/DataGlobal.h"
#include "tables/errorCode.h"
#include "ui/WidgetTest.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/lists/LabelContentUtil.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/notices/CodeReason.h"
#include "ui/notices/GameEffects.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/Labels.h"
#include "ui/text/StrikeThrough.h"
#include "ui/windows/Dialogs.h"
#include "ui/windows/DropDownMenu.h"

using testing::IsEmpty;
using CommonWidgets = WidgetTest;

TEST_F(CommonWidgets, BroadcastsWaitForTheWorldAndThenTakeTurns) {
    BroadcastMessage::addMsg("第一条", 5, report("first"));
    BroadcastMessage::addMsg("第二条", 1, report("second"));
    advance(1);
    EXPECT_THAT(reports(), IsEmpty());

    BroadcastMessage::notifyOn();
    // Counted from notifyOn, the checks fall at 4.8, 5.2 and 6.4 seconds. The first text has its 5
    // seconds, the second follows for 1, and then the strip goes. The second is reported by 5.2,
    // before its own second is up, so a report marks the start of a text.
    advance(4.8);
    EXPECT_EQ(reports(), Texts{"first"});
    advance(0.4);
    EXPECT_EQ(reports(), Texts{"second"});
    EXPECT_FALSE(find("第一条"));
    advance(1.2);
    EXPECT_FALSE(find("broadcastStrip"));

    NotifyOnScreen::showBroadcast("第三条");
    advance(2);
    EXPECT_TRUE(shows("第三条"));
}

TEST_F(CommonWidgets, ABackdropCoversTheScreenWhereverItsPanelMoves) {
    Stage& stage = Stage::getInstance();
    auto& holder = stage.getRoot().add<Node>(Size(600, 400));
    auto& panel = holder.add<Node>(Size(300, 200));
    // The backdrop is a child of the panel, so it inherits the shifts and scales of the panel and
    // its parent and has to undo them. Under a holder at scale 0.5, it must be twice the screen's
    // size in its own units.
    ui::dimScreenBehind(panel);
    Node& backdrop = *panel.getChildByName("backdrop");
    // The moves add up, as nothing is put back between them: the screen is widened while the panel
    // is still shifted and its parent still scaled.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"standing", [] {}},
        {"the panel moved", [&] { panel.setPosition(120, 80); }},
        {"its parent scaled and moved",
         [&] {
             holder.setScale(0.5f);
             holder.setPosition(40, 30);
         }},
        {"the screen widened", [&] { stage.setPixelSize(1680, 720); }},
    };
    for (const auto& [name, move] : moves) {
        move();
        frame();
        const Rect box = backdrop.getWorldBox(), screen = stage.getVisibleRect();
        EXPECT_NEAR(box.x, screen.x, 0.01f) << name;
        EXPECT_NEAR(box.y, screen.y, 0.01f) << name;
        EXPECT_NEAR(box.width, screen.width, 0.01f) << name;
        EXPECT_NEAR(box.height, screen.height, 0.01f) << name;
    }
}

TEST_F(CommonWidgets, AReviewServerHasOnlyTheRisingBanner) {
    enterGame();
    dataGlobal().createRole_type = 1;
    BroadcastMessage::addMsg("横幅");
    BroadcastMessageVer::addMsg("喜报");
    advance(1);
    EXPECT_FALSE(find("broadcastStrip"));
    EXPECT_TRUE(shows("喜报"));
    advance(1.4);
    EXPECT_FALSE(find("broadcastBox"));
}

TEST_F(CommonWidgets, AMenuReportsThePickAndClosesOnAnyOtherTouch) {
    // With no tags, a pick is reported by its place counted from 1, so the second name gives 2.
    // With tags, the tag at that place is reported, here 1235.
    const auto open = [&](std::vector<int64_t> tags) -> Node& {
        return ui::showDropDownMenu({1270, 20}, {.names = {"查看", "私聊"}, .tags = tags, .listener = report("pick")});
    };
    open({1234, 1235});
    tap("私聊");
    open({});
    tap("私聊");
    EXPECT_EQ(reports(), (Texts{"pick 1235", "pick 2"}));

    // The touch that closes the menu must go no further: the button it lands on reports nothing,
    // and neither does the menu.
    const Vec2 below = show(ui::newBlueButton("下面", report("below"))).getWorldBox().center();
    const Handle<Node> menu = open({});
    stage().touchDown(below);
    stage().touchUp(below);
    EXPECT_FALSE(menu);
    EXPECT_THAT(reports(), IsEmpty());

    EXPECT_EQ(Node::make<DropDownMenu>(DropDownMenuOptions{.names = Texts(9, "甲")})->getContentSize(), Size(178, 440));
}

TEST_F(CommonWidgets, ALogGrowsToItsMaximumThenDropsTheOldest) {
    auto& log = show(Node::make<LabelContentUtil>());
    log.setSize({200, 50});
    log.setMaxHeight(96);
    std::vector<Handle<Node>> lines;
    // A line takes its height and 4 more, so 24 here. Four lines make 96, the maximum, and the
    // fifth pushes out the oldest. The newest sits at 0 and the others above it at 24, 48 and 72.
    for (int line = 0; line < 5; ++line) lines.emplace_back(log.addNode(ui::newNode({200, 20})));
    EXPECT_EQ(log.getHeight(), 96);
    EXPECT_FALSE(lines[0]);
    EXPECT_EQ(lines[1]->getPositionY(), 72);
    EXPECT_EQ(lines[4]->getPositionY(), 0);

    // At its maximum, a line taller than the stack does not fit and goes with the rest.
    const Handle<Node> tall = log.addNode(ui::newNode({200, 300}));
    EXPECT_FALSE(tall);
    EXPECT_EQ(log.getHeight(), 96);
    EXPECT_EQ(log.getChildrenCount(), 0);

    // Below its maximum, the stack grows to show a long text whole.
    auto& rules = show(Node::make<LabelContentUtil>());
    rules.setSize({425, 260});
    rules.setMaxHeight(780);
    // The stack stands at 260, short of its 780, so it may still grow, even past the maximum: to
    // 904, the text's 900 and the 4 added to a line.
    const Handle<Node> text = rules.addNode(ui::newNode({389, 900}));
    ASSERT_TRUE(text);
    EXPECT_EQ(rules.getHeight(), 904);
    EXPECT_EQ(text->getPositionY(), 0);
}

TEST_F(CommonWidgets, ALogMakesOnlyTheLinesOfAFrameThatItKeeps) {
    auto& log = show(Node::make<LabelContentUtil>());
    log.setSize({200, 50});
    log.setMaxHeight(96);
    int made = 0, added = 0;
    log.setOnAdded([&] { ++added; });
    for (int line = 0; line < 1000; ++line) {
        // The maker runs in a later frame, after the loop is over, so it holds its own copy of the
        // line number.
        log.addLater([&made, line] {
            ++made;
            return ui::newNode({200, line == 999 ? 30.f : 20.f});
        });
    }
    EXPECT_EQ(made, 0);
    frame();
    // From the newest back, the lines take 34 and then 24 each: three come to 82, still under 96,
    // and the fourth brings them to 106. So four are made, and the other 996 makers do not run.
    // The added callback runs once for the frame, not once a line.
    EXPECT_EQ(made, 4);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(log.getChildrenCount(), 4);
}

TEST_F(CommonWidgets, ATimeDialogConfirmsItselfOnceUnlessItIsAnswered) {
    const auto open = [&](int seconds) {
        return ui::createTimeDialog(
            {.time = seconds, .msg = "传送", .cancel = {"", report("no")}, .confirm = {"", report("yes")}});
    };
    // With no seconds to wait, the confirm callback runs inside the call and the result is null,
    // which a caller has to expect.
    EXPECT_EQ(open(0), nullptr);
    EXPECT_EQ(reports(), Texts{"yes"});

    open(5);
    advance(4.5);
    EXPECT_EQ(textOf("text2"), "1");
    advance(3);
    EXPECT_EQ(reports(), Texts{"yes"});

    // Cancelling reports no, and closing reports nothing. The 6 seconds outlast both countdowns,
    // so a timer that outlived its dialog would add a yes.
    open(5);
    tap("取消");
    open(5);
    tap("closeBtn");
    advance(6);
    EXPECT_EQ(reports(), Texts{"no"});
}

TEST_F(CommonWidgets, AWayToAnItemRunsAndClosesThePopup) {
    openPanel<EventType::OPEN_CLOSE_GUIDE_GET_ITEM_VIEW>({{"商城", "购买"}, {"副本", "前往", report("go")}});
    tap("前往");
    EXPECT_EQ(reports(), Texts{"go"});
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(CommonWidgets, ThePointerCountsDownOnlyWhileItLives) {
    const GuideTipOptions counting{.cdInfo = {{.cdTime = 3, .cdText = "秒后自动挂机", .cbFunc = report("due")}}};
    show(ui::newGuideTip(counting));
    advance(1.2);
    EXPECT_TRUE(shows("2秒后自动挂机"));
    advance(4);
    EXPECT_EQ(reports(), Texts{"due"});
    EXPECT_FALSE(find("guideTip"));

    // A tip can end early by being taken off the screen or by being dropped before it is shown.
    // The 4 seconds outlast the countdown of 3, so a timer left behind would report.
    show(ui::newGuideTip(counting)).removeFromParent();
    ui::newGuideTip(counting).reset();
    advance(4);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(CommonWidgets, ATouchRemovesThePointerAndStillPressesTheButton) {
    auto& button = show(ui::newBlueButton("领取", report("pressed")));
    ui::addCentered(button, ui::newGuideTip({.say = "点击这里", .isTouchEnable = true}));
    tap(button);
    EXPECT_EQ(reports(), Texts{"pressed"});
    EXPECT_FALSE(find("guideTip"));
}

TEST_F(CommonWidgets, ALongBubbleTextWrapsWithinTheBubbleAndStaysReadable) {
    for (const int dir : {2, 3, 5}) {
        auto& tip = show(ui::newGuideTip({.dir = dir, .say = "累计时间已达上限，领取后才可继续挂机！"}));
        const Node* words = tip.findNode([](Node& node) { return dynamic_cast<Label*>(&node) != nullptr; });
        ASSERT_TRUE(words) << dir;
        const Rect box = words->getWorldBox(), bubble = words->getParent()->getWorldBox();
        // The text must stay above 0.7 of its size, so a long one has to wrap instead of shrinking
        // further. A height over 30 stands for more than one line; the short text below, which
        // must stay under 30, confirms that measure.
        EXPECT_GT(words->getScale(), 0.7f) << dir;
        EXPECT_GT(box.height, 30) << dir << ": one line";
        EXPECT_TRUE(bubble.contains(box)) << dir;
        tip.removeFromParent();
    }
    auto& shortTip = show(ui::newGuideTip({.say = "点击这里"}));
    const Node* words = shortTip.findNode([](Node& node) { return dynamic_cast<Label*>(&node) != nullptr; });
    ASSERT_TRUE(words);
    EXPECT_LT(words->getWorldBox().height, 30);
}

TEST_F(CommonWidgets, ABubbleBesideTheHandNeedsNoTrailAndOneApartIsLedBackToTheSpot) {
    for (const int dir : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(dir);
        auto& beside = show(ui::newGuideTip({.dir = dir, .say = "点击这里", .keepsClear = true}));
        EXPECT_FALSE(beside.findByName("guideLead"));
        beside.removeFromParent();

        const Vec2 away{dir <= 3 ? 160 : -160, dir == 1 || dir == 4 ? -120 : 120};
        auto& apart = show(ui::newGuideTip({.dir = dir, .bubbleOffset = away, .say = "点击这里", .keepsClear = true}));
        const Node* lead = apart.findByName("guideLead");
        ASSERT_TRUE(lead);
        auto& placed = show(ui::newGuideTip({.dir = dir, .bubbleOffset = away, .say = "点击"}));
        EXPECT_FALSE(placed.findByName("guideLead")) << "a bubble its caller moves points where it is meant to";
        placed.removeFromParent();
        const char* picture = dir == 2 || dir == 5 ? "#common/guidetalkleft.png" : "#common/guidetalkdown.png";
        const Rect trail = lead->getWorldBox(), bubble = pictureBox(apart, picture);
        const Vec2 spot = apart.getWorldBox().center();
        // Clamping the spot to the trail's box gives the point of the box nearest to it, whichever
        // side the trail comes from.
        const Vec2 nearest{std::clamp(spot.x, trail.x, trail.right()), std::clamp(spot.y, trail.y, trail.top())};
        EXPECT_LT(nearest.distanceTo(spot), 40);
        EXPECT_TRUE(trail.grown(2).intersects(bubble)) << "the trail leaves from the bubble";
        apart.removeFromParent();
    }
}

TEST_F(CommonWidgets, APointerOnAnEmblemLeavesItsCaptionReadable) {
    auto& emblem = show(ui::newCustomButton("#common/push_beibaobuzu.png"));
    ui::pointAtEmblem(emblem);
    const Rect box = emblem.getWorldBox();
    const Rect caption{box.x + box.width / 4, box.y, box.width / 2, box.height / 3};
    const Rect hand = pictureBox(emblem, "#common/guidegesture.png");
    ASSERT_FALSE(hand.empty());
    EXPECT_TRUE(box.intersects(hand));
    EXPECT_GT(hand.center().x, caption.right());
}

TEST_F(CommonWidgets, AnUnderlinedLinkAnswersUntilItIsHidden) {
    auto& link = show(Node::make<LblBtnLineView>(LblBtnLineOptions{.text = "寻路", .onClick = report("go")}));
    tap("寻路");
    link.setVisible2(false);
    stage().touchDown(link.getWorldBox().center());
    stage().touchUp(link.getWorldBox().center());
    EXPECT_EQ(reports(), Texts{"go"});
}

TEST_F(CommonWidgets, RewardEffectsClearThemselvesAway) {
    Node& panel = show(ui::newNode({600, 400}));
    GameEffects::showGoldEffect();
    GameEffects::showSliverEffect();
    GameEffects::showDropSilverEffect(panel);
    GameEffects::showDropSnowEffect(panel);
    EXPECT_EQ(GameEffects::showDropSnowEffect({}), nullptr);
    advance(1.275);
    EXPECT_LT(find("coin", 2)->getPosition().distanceTo({120, 45}), 25);
    advance(20);
    EXPECT_FALSE(find("coin"));
    EXPECT_EQ(panel.getChildrenCount(), 0);
}

TEST_F(CommonWidgets, ACodesTextIsShownAsTheDesignWritesItAndAnUnknownOneNotAtAll) {
    // Code 6 has a row without text, while 987654 and 0 have no row: all three must return false
    // and show nothing. Code 4 carries markup, whose tags must not appear in the toast.
    config::substitute(gameconfig::errorCode,
                       "codeId,codeReason\n4,钻石不足。<font color='#00ea11'><u>快速充值</u></font>\n5,背包已满\n6,\n");
    struct Case {
        int64_t code;
        bool shown;
        Texts toasts;
    };
    skip(10);  // the tips of the start
    for (const Case& test : {Case{5, true, {"背包已满"}}, Case{4, true, {"钻石不足。快速充值"}}, Case{6, false, {}},
                             Case{987654, false, {}}, Case{0, false, {}}}) {
        EXPECT_EQ(ui::showCodeReason(test.code), test.shown) << test.code;
        EXPECT_EQ(toasts(), test.toasts) << test.code;
        skip(10);
    }
}

TEST_F(CommonWidgets, AStruckPriceIsCrossedAtItsMiddleEndToEndAndOnceAgainWhenItChanges) {
    const std::pair<const char*, ui::StrikeStyle> styles[] = {
        {"a line", {.thickness = 3}},
        {"a picture stretched", {.picture = "#common/gold.png"}},
    };
    for (const auto& [name, style] : styles) {
        SCOPED_TRACE(name);
        auto& price = show(ui::newLabel("原价：88"));
        price.setAnchorPoint(anchor::LEFT);
        for (const char* figures : {"原价：88", "原价：1288000"}) {
            price.setString(figures);
            // The second pass strikes a label that already has a line. The line must take the new
            // width and still be one: a second child, or a line left at the old width, fails the
            // checks below.
            ui::strikeThrough(price, style);
            frame();
            std::vector<Node*> lines;
            for (Node* child : price.getChildren())
                if (child->getName() == "strikeThrough") lines.push_back(child);
            ASSERT_EQ(lines.size(), 1u) << figures;
            const Rect text = price.getWorldBox(), line = lines.front()->getWorldBox();
            EXPECT_NEAR(line.x, text.x, 0.5f) << figures;
            EXPECT_NEAR(line.right(), text.right(), 0.5f) << figures;
            EXPECT_NEAR(line.center().y, text.center().y, 0.5f) << figures;
        }
        price.removeFromParent();
    }
}
