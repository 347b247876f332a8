/*
 * Exercises the widgets and helpers that many screens share: side panels, floating windows, menus,
 * result panels, event halls, money bars and reward readers. Most cases show a widget, drive it
 * with taps and advanced time, and compare what its callbacks wrote down through report(). Reading
 * reports() also starts a new list, so each comparison covers what happened since the one before.
 * Config tables are substituted, and global state set, before the code that reads them runs.
 */
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/Angles.h"
#include "game/util/Decorations.h"
#include "game/util/Rewards.h"
#include "game/widgets/FloatingWindow.h"
#include "game/widgets/PlayerMenu.h"
#include "game/widgets/ResultPanel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/hall/EventHall.h"
#include "game/widgets/money/MoneyLabel.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "game/widgets/sidePanel/KillConditions.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/checkinVO.h"
#include "tables/itemVO.h"
#include "tables/onlineReward.h"
#include "tables/sign_in.h"
#include "tables/welfare.h"
#include "ui/WidgetTest.h"
#include "ui/basics/RedPoint.h"
#include "ui/text/Labels.h"

using testing::IsEmpty;
using SharedWidgets = WidgetTest;

namespace {

// Makes startClosingCount callable from the tests and keeps the base constructors.
struct SidePanel : FbBaseView {
    using FbBaseView::FbBaseView;
    using FbBaseView::startClosingCount;
};

TEST_F(SharedWidgets, ASidePanelHandsTheEdgeBackAndForth) {
    using enum FubenInfor::State;
    auto& panel = show(Node::make<SidePanel>());
    const float home = panel.getPositionX();
    // Listening starts after the panel is shown, so the lists below hold news from the taps and
    // removals onward.
    listen<EventType::MAINUI_FUBEN_INFOR>(
        this, [&](const FubenInfor& news) { report(news.state == Open ? "open" : "close")(); });
    tap("arrowBtn");
    advance(0.1);
    // This tap lands 0.1 s into the slide and must not turn it round: the panel still ends 293 to
    // the left and hidden.
    tap("arrowBtn");
    advance(0.4);
    EXPECT_NEAR(panel.getPositionX(), home - 293, 0.01);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(reports(), (Texts{"open", "open"}));

    // A passing panel marked isLastDaBao leaves the first one hidden when it goes; the unmarked
    // one below brings it back to where it started.
    show(Node::make<SidePanel>(SidePanelOptions{.isLastDaBao = true})).removeFromParent();
    advance(0.4);
    EXPECT_FALSE(panel.isVisible());

    show(Node::make<SidePanel>()).removeFromParent();
    advance(0.4);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_NEAR(panel.getPositionX(), home, 0.01);
    // The list was last read before both passing panels, so the two closes span both of their
    // removals.
    EXPECT_EQ(reports(), (Texts{"close", "close"}));
}

TEST_F(SharedWidgets, TheClosingCountLeavesOnceAndEndsWithThePanel) {
    auto& panel = show(Node::make<SidePanel>());
    const ClosingCount count{.seconds = 3, .announce = report("left"), .leave = report("leave")};
    panel.startClosingCount(count);
    advance(1.5);
    // Restarts the count at 1.5 s, after "left 3" and "left 2". The new count says 3, 2 and 1 and
    // leaves 3 s later; had the old one gone on, there would be extra lines or a second "leave".
    panel.startClosingCount(count);
    advance(6);
    // Each start says the time left at once, the second too.
    EXPECT_EQ(reports(), (Texts{"left 3", "left 2", "left 3", "left 2", "left 1", "leave"}));

    // Without seconds or an announcer the count starts at 30 and tells the time left in toasts,
    // two of them within 1.2 s.
    panel.startClosingCount({.leave = report("leave")});
    advance(1.2);
    EXPECT_EQ(toasts(), (Texts{"副本退出倒计时：30秒", "副本退出倒计时：29秒"}));
    panel.removeFromParent();
    // Longer than the 28.8 s that remained, so a count that outlived its panel would have reported
    // "leave" by now.
    advance(35);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(SharedWidgets, AKillCountsForTheFirstConditionThatFits) {
    // Each entry is a monster type and the number needed, and type 0 takes any monster. The kill
    // of 7 fits both but goes to the first alone; 8 then makes the second 1/2, and 9 completes it.
    std::vector<MonsterProgress> conditions{{7, 1}, {0, 2}};
    countKill(conditions, 7);
    countKill(conditions, 8);
    EXPECT_FALSE(areAllMet(conditions));
    EXPECT_EQ(HtmlUtil::plainText(killLines(conditions)), "击杀：BOSS名称（1/1）\n击杀：BOSS名称（1/2）");
    countKill(conditions, 9);
    EXPECT_TRUE(areAllMet(conditions));
}

TEST_F(SharedWidgets, AFloatingWindowStaysOnTheScreenAndClosesOnAPick) {
    std::vector<FloatingIcon> icons;
    for (const char* key : {"a", "b", "c", "d", "e"}) icons.push_back({key, {"#common/addBtn.png"}, report(key)});
    // The wanted place at x 1250 is too far right for the panel, which is moved until its left
    // edge is at 1080.
    const Handle window = ui::createFloatingWindow(icons, 50, {.parentPos = {1250, 100}, .tItemSize = {43.75, 44}});
    advance(0.3);
    EXPECT_NEAR(window->getPanel().getWorldBox().x, 1080, 0.01);
    // The fifth icon stands in the first one's column but lower, so the icons have wrapped into
    // rows.
    EXPECT_EQ(find("e")->getPositionX(), find("a")->getPositionX());
    EXPECT_LT(find("e")->getPositionY(), find("a")->getPositionY());
    tap("e");
    EXPECT_EQ(reports(), Texts{"e"});
    // The handle turns false once the window is gone, which shows that the pick closed it.
    EXPECT_FALSE(window);
}

TEST_F(SharedWidgets, ALockedFunctionIconHasNoDotButStillJumps) {
    // The first icon is held back by its opening day (99), the second by its level (999), so the
    // two kinds of lock can be told apart when one is lifted.
    config::substitute(gameconfig::funcIcons,
                       "autoid,key,icon,openlv,opendays,opera\n"
                       "1,late,mainui_jt_bg,0,99,65|2|9\n2,high,mainui_jt_bg,999,0,70\n");
    const auto open = [] {
        // Every icon claims to have news, so a missing "N" can be due to the lock alone.
        FunctionIcons icons{.hasRedNotice = [](const std::string&) { return true; }};
        for (const auto& row : gameconfig::funcIcons()) icons.rows.push_back(row);
        ui::createFloatingWindow3(icons, 50, {.parentPos = {1200, 60}, .tItemSize = {65, 70}});
        advance(0.3);
    };
    std::vector<ConfigEventArgs> jumps;
    listen<EventType::DO_CONFIG_EVENT>(this, [&](const ConfigEventArgs& command) { jumps.push_back(command); });

    open();
    // Asks for the second lock, which exists only if both icons are locked.
    EXPECT_TRUE(find("lock", 2));
    EXPECT_FALSE(find("N"));
    tap("late");
    // A locked icon still sends its command: 65 and 2 come from the opera cell "65|2|9".
    EXPECT_EQ(jumps, (std::vector<ConfigEventArgs>{{65, 2}}));

    // On a merged server the opening day no longer holds "late" back, while "high" still lacks the
    // level. The dot then shows.
    gameGlobal().isMerge = true;
    open();
    EXPECT_FALSE(find("late")->isGrey());
    EXPECT_TRUE(find("high")->isGrey());
    EXPECT_TRUE(find("N"));
}

TEST_F(SharedWidgets, TheMoneyBarFollowsTheRoleAndEndsEachPressOnce) {
    RoleModel::getInstance().setRoleDetail(parse<moxproto::p_role_detail>("base { role_id: 1 } attr { gold: 5 }"));
    auto& bar = show(ui::newMoneyBar({.showGold = true, .showSilver = true, .gap = 230}));
    // The change is made after the bar is shown, so the bar must follow the model. Gold adds the
    // bound part, 5 + 10 = 15, and the silver is all bound.
    RoleModel::getInstance().setModel([](auto& role) {
        role.mutable_attr()->set_gold_bind(10);
        role.mutable_attr()->set_silver_bind(7);
    });
    EXPECT_EQ(texts(bar), (Texts{"15", "7"}));

    bar.setGoldCallBack(report("up"), report("down"));
    // The finger leaves the label before it lifts, yet the press must still end with exactly one
    // "up", just as the tap after it does.
    drag(bar.get("goldLabel"), {0, 200});
    tap(bar.get("goldLabel"));
    EXPECT_EQ(reports(), (Texts{"down", "up", "down", "up"}));
}

TEST_F(SharedWidgets, AButtonCarriesOneGlow) {
    Node& button = show(ui::newNode({100, 40}));
    GameUtil::addEffToBtn(button);
    // The second call must not stack another glow, or the single removal below would leave one
    // behind.
    GameUtil::addEffToBtn(button);
    EXPECT_EQ(button.getChildrenCount(), 1);
    GameUtil::removeEffFormBtn(button);
    EXPECT_EQ(button.getChildrenCount(), 0);
}

TEST_F(SharedWidgets, SidePanelsMoveAsFarAsTheScreenIsNarrowerAndASuperVipBadgeKeepsItsRoom) {
    // The offset is half the missing width: (1280 - 1136) / 2 = 72. At 1280 nothing is missing.
    for (const auto& [width, offset] : {std::pair{1280, 0.f}, {1136, 72.f}}) {
        stage().setPixelSize(width, 720);
        EXPECT_NEAR(GameUtil::getOffsetByScale().x, offset, 0.001) << width;
        EXPECT_EQ(GameUtil::getOffsetByScale().y, 0);
    }
    // The badge keeps its 80 by 20 size even with nothing in it, so a row of names does not shift.
    // Levels of zero or less leave it empty, and 99 still draws something.
    for (const int64_t level : {0, -1, 3, 99}) {
        const auto badge = GameUtil::getSVipNode(level);
        EXPECT_EQ(badge->getContentSize(), Size(80, 20));
        EXPECT_EQ(badge->getChildrenCount() > 0, level > 0) << level;
    }
}

TEST(Angles, RunClockwise) {
    // Zero degrees points up and y grows upwards, so right is 90, down is 180 and up-left is 315.
    // Two equal points give 0.
    const std::pair<Vec2, float> cases[] = {{{0, 0}, 0}, {{10, 0}, 90}, {{0, -10}, 180}, {{-10, 10}, 315}};
    for (const auto& [to, degrees] : cases) EXPECT_NEAR(GameUtil::calculateRotateAngle({}, to), degrees, 0.001);
    EXPECT_NEAR(GameUtil::getCirclePosTbl(50)[0].x, 90, 0.001);
    EXPECT_NEAR(GameUtil::getCirclePosTbl(100)[90].y, -100, 0.001);
}

// The listeners stand in for the chat, the mail and the look-up, and write down what each menu
// action passes on about the player.
TEST_F(SharedWidgets, APlayerMenuRunsWhatIsPickedOnThatPlayer) {
    listenPanel(this, EventType::OPEN_CLOSE_CHAT_VIEW, [this](const OpenCloseRequest& request) {
        const auto partner = optionsOf<EventType::OPEN_CLOSE_CHAT_VIEW>(request);
        report("chat")(request.index.value_or(0), partner.role_id, partner.role_name);
    });
    listenPanel(this, EventType::OPEN_CLOSE_MAIL_VIEW, [this](const OpenCloseRequest& request) {
        const auto to = optionsOf<EventType::OPEN_CLOSE_MAIL_VIEW>(request);
        report("mail")(to.defaultchannel, to.name);
    });
    listen<EventType::REQUEST_LOOKUP_PLAYER>(this, [this](const OtherRole& role) { report("look")(role.role_id); });
    const auto pick = [](const OtherRole& role, std::string_view caption) {
        // The ASSERT needs a lambda that returns nothing, and on failure it leaves just this pick.
        ASSERT_TRUE(ui::showPlayerMenu({300, 500}, role,
                                       {PlayerActions::talk(),
                                        PlayerActions::look(),
                                        PlayerActions::mail("写信"),
                                        {"移除战队", [](const OtherRole&) {}}}));
        frame();
        tap(caption);
        frame();
    };

    pick({.role_id = 7, .role_name = "寒江雪"}, "私聊");
    pick({.role_id = 7, .role_name = "寒江雪"}, "写信");
    pick({.role_id = 7, .role_name = "寒江雪"}, "查看");
    EXPECT_EQ(reports(), (Texts{"chat 5 7 寒江雪", "mail 2 寒江雪", "look 7"}));

    // Each of these lacks the one field its action depends on: the look-up has no id, and chat and
    // mail have no name. The menu still opens, but the pick sends nothing.
    pick({.role_name = "北风行"}, "查看");
    pick({.role_id = 8}, "私聊");
    pick({.role_id = 8}, "写信");
    EXPECT_EQ(reports(), Texts{}) << "a look-up needs the id, the others the name";
    // With no actions there is nothing to show, and the call says so by returning false.
    EXPECT_FALSE(ui::showPlayerMenu({300, 500}, {.role_id = 7}, {}));
}

TEST_F(SharedWidgets, AResultPanelShowsTheOutcomeAndLeavesOnceItsTimeIsUp) {
    // Any item will do, so the first row of the table is taken rather than an id that the table
    // might not hold.
    const int64_t item = (*gameconfig::itemVO().begin()).typeid_();
    auto& won = show(Node::make<ResultPanel>(
        ResultPanelOptions{.lines = {{"个人排名：", "3"}, {"个人积分：", "1200"}}, .rewards = {{item, 5}, {item, 1}}}));
    frame();
    EXPECT_THAT(texts(won), testing::IsSupersetOf({"个人排名：", "3", "个人积分：", "1200", "确定"}));
    // The same item given twice stays two icons; the amounts 5 and 1 are not merged.
    EXPECT_EQ(won.get<RewardStrip>("rewards").icons().size(), 2u);
    tap("确定");
    frame();
    EXPECT_FALSE(shows("个人积分："));

    int left = 0;
    // The caption counts down from 2. After 2.1 s onLeave has run once, and a second later it runs
    // again, because the panel does not remove itself: whoever handles onLeave must stand being
    // called repeatedly.
    show(Node::make<ResultPanel>(
        ResultPanelOptions{.isWin = false, .leaveCaption = "退出", .leaveIn = 2, .onLeave = [&] { ++left; }}));
    frame();
    EXPECT_TRUE(shows("退出(2)"));
    advance(1.1);
    EXPECT_TRUE(shows("退出(1)"));
    advance(1);
    EXPECT_EQ(left, 1);
    advance(1);
    EXPECT_EQ(left, 2) << "it asks again while it stands";
}

TEST_F(SharedWidgets, AnEventHallBuildsEachPageAfreshAndFollowsItsMenuAndIcon) {
    int built = 0;
    bool iconOn = true;
    // Makes a builder that counts its calls. The caption is copied because the builder outlives
    // this call, while the counter is shared by reference and must outlive the hall's use of it.
    const auto page = [&built](const std::string& caption) {
        return [&built, caption] {
            ++built;
            return ui::newLabel(caption);
        };
    };
    auto& hall = PanelManager::pushView(std::make_unique<EventHall>(
        EventHallOptions{.title = "活动",
                         .tabs = {{"甲", page("甲页")}, {"乙", page("乙页"), [] { return true; }}},
                         .hasHeader = true,
                         .rulesId = 45,
                         .isOn = [&iconOn] { return iconOn; }}));
    frame();
    // Only the first page is built on opening; the second waits until its tab is tapped, though
    // its dot is already shown.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(shows("甲页"));
    EXPECT_TRUE(ui::hasRedPoint(hall.getTabs().getButtonAtIndex(2)));
    tap("甲");
    EXPECT_EQ(built, 1) << "the shown tab does nothing";
    tap("乙");
    tap("甲");
    // One build on opening, one for 乙 and one more for 甲, since a page that was left is not kept.
    EXPECT_EQ(built, 3);
    EXPECT_FALSE(shows("乙页"));

    const int64_t now = gameGlobal().serverTime;
    hall.setPeriod({now - 100, now + 3725});
    EXPECT_EQ(textOf("period"), ui::eventPeriodText({now - 100, now + 3725}));
    EXPECT_TRUE(shows("活动时间："));
    EXPECT_FALSE(shows("剩余时间")) << "its dates alone: a week's count-down had read 147:06:20";

    // The same menu again leaves the page; a new one keeps the shown tab where it still is.
    hall.setMenu({{"甲", page("甲页")}, {"乙", page("乙页")}});
    // The builders are new objects and the second tab has lost its dot function, yet nothing is
    // rebuilt, so neither counts as a change of menu.
    EXPECT_EQ(built, 3);
    hall.setMenu({{"丙", page("丙页")}, {"甲", page("甲页")}});
    // 甲 has moved from first to second place and the selection moved with it, so the tab is
    // matched by caption and not by position.
    EXPECT_EQ(hall.getSelectedIndex(), 2);
    EXPECT_TRUE(shows("甲页"));

    // Watches the hall without keeping it alive. The reference must not be used once the hall has
    // closed itself.
    const Handle<Node> open(hall);
    iconOn = false;
    advance(1.1);
    EXPECT_FALSE(open) << "closed once its icon went off";
}

TEST_F(SharedWidgets, EveryNumberedRewardShapeIsReadByOneReader) {
    // Here one cell holds id, amount and an optional flag: "7|2|1" gives {7, 2, true}. The 0 in
    // reward3 ends the reading, so the 9 in reward4 is never reached.
    config::substitute(gameconfig::sign_in,
                       "id,show,reward1,reward2,reward3,reward4,reward5,reward6\n"
                       "1,7,7|2|1,8|3,0,9|1,0,0\n");
    // Here id and amount have columns of their own. The empty third pair again hides the filled
    // fourth.
    config::substitute(gameconfig::checkinVO,
                       "id,check_in_gold,reward1,num1,reward2,num2,reward3,num3,reward4,num4,"
                       "reward5,num5,reward6,num6\n2,0,7,100,8,2,0,0,9,9,0,0,0,0\n");
    // One cell may list an id for each class, all sharing the amount in num1.
    config::substitute(gameconfig::welfare,
                       "serial,welfareType,rewardID,rewardCondition,reward1,num1,reward2,num2\n"
                       "1,3,1,10,11|12|13,5,7,2\n");
    config::substitute(gameconfig::onlineReward,
                       "rewardID,onlineType,onlineMinute,rewardGold,rewardExp,rewardSilver,rewardItem1,rewardItem2\n"
                       "1,2,10,0,0,0,7|2000,0\n");
    using Items = std::vector<config::Item>;
    EXPECT_EQ(GameUtil::rewardColumns(gameconfig::sign_in().at(1)), (Items{{7, 2, true}, {8, 3}}))
        << "up to the first empty cell";
    EXPECT_EQ(GameUtil::rewardColumns(gameconfig::checkinVO().at(2)), (Items{{7, 100}, {8, 2}}));
    // Must be set before the row is read: class 2 takes the second id of "11|12|13", which is 12,
    // with the amount 5.
    dataGlobal().myCategory = 2;
    EXPECT_EQ(GameUtil::rewardColumns(gameconfig::welfare().atRowNumber(1)), (Items{{12, 5}, {7, 2}}))
        << "an id for each class";
    EXPECT_EQ(GameUtil::rewardColumns(gameconfig::onlineReward().at(1)), (Items{{7, 2000}}));
}

}  // namespace
