#include <chrono>
#include <map>
#include <optional>

#include "config/InstanceMaps.h"
#include "config/Table.h"
#include "config/messages/MessageCatalog.h"
#include "devserver/domains/Instances.h"
#include "engine/Stage.h"
#include "features/instances/runtime/BossController.h"
#include "features/inventory/maintain/MaintainController.h"
#include "features/welfare/quickUse/QuickUseViews.h"
#include "game/battle/BattleController.h"
#include "game/items/ShopEvents.h"
#include "game/scene/Travel.h"
#include "proto/broadcast.pb.h"
#include "proto/gift_level.pb.h"
#include "proto/item.pb.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/FloatingWindowsFixture.h"
#include "tables/shop2.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelOpener.h"

namespace floatingWindowsTest {

using namespace moxproto;
using namespace floatingWindows;

namespace {

TEST_F(FloatingWindows, NoneCoversAnotherNorAnyButtonNorTheChatBoxAtAnyWidthWithEveryIconOn) {
    const std::set<std::string> pushes = {"push1", "push4", "push6", "push17"};
    for (const int width : WIDTHS) {
        showAt(width);
        offerBlade();
        broadcast();
        NotifyOnScreen::add("道具已放入背包");
        auto seen = expectNoOverlap(width);
        EXPECT_TRUE(std::ranges::includes(seen, pushes)) << width;
        EXPECT_TRUE(seen.contains("quickUse") && seen.contains("toast")) << width;
        EXPECT_TRUE(seen.contains("broadcastStrip") && seen.contains("broadcastBox")) << width;
        EXPECT_GT(fixedParts().size(), 50U) << width;

        // The gift keeps the middle; the pushes make way for it, and the prompt, for which no room is left beside
        // it on the narrowest frames, waits unseen until the gift is claimed. The toasts rise beside them.
        offerGift();
        NotifyOnScreen::add("等级礼包已送达");
        seen = expectNoOverlap(width);
        EXPECT_TRUE(seen.contains("LevelRewardView") && std::ranges::includes(seen, pushes)) << width;
        const bool promptWaits = !seen.contains("quickUse");
        deliver<m_gift_level_toc>("type: 2 sub_type: 2");
        advance(0.3);
        EXPECT_TRUE(expectNoOverlap(width).contains("quickUse")) << width << (promptWaits ? ", after the gift" : "");

        // A quest's talk hides the icons, and the gift makes way for it.
        offerGift();
        GameUtil::openNpcTalk(PLAIN_NPC);
        advance(0.3);
        seen = expectNoOverlap(width);
        EXPECT_TRUE(seen.contains("NpcTalkView")) << width;
        GameUtil::openNpcTalk(PLAIN_NPC);
        deliver<m_gift_level_toc>("type: 2 sub_type: 2");
        advance(2);
        EXPECT_TRUE(expectNoOverlap(width).contains("quickUse")) << width << ": the talk is over";
    }
}

TEST_F(FloatingWindows, AToastWithNoPlaceKeepsItsTimeUntilItIsShown) {
    // Every push, both banners and the gift at 1280 leave no room for a toast whose words need the whole width of its
    // picture, nor for two of them once the box's banner is over. (A shorter one stands narrower, beside them.)
    static constexpr char FIRST[] = "道具已放入背包，请打开背包查看", SECOND[] = "领取成功，奖励已发放到背包中";
    showAt(1280);
    addEveryPush();
    offerGift();
    broadcast();
    NotifyOnScreen::add(FIRST);
    advance(5);
    EXPECT_TRUE(toasts().empty());
    EXPECT_THAT(waitingToasts(), testing::Contains(FIRST)) << "it waits unseen";
    // One after it waits too, and the first rises on to make room for it, as it would on screen.
    NotifyOnScreen::add(SECOND);
    advance(5);
    EXPECT_TRUE(toasts().empty());
    EXPECT_THAT(waitingToasts(), testing::IsSupersetOf({FIRST, SECOND}));
    // The gift is claimed: both are seen in the room it leaves, each for the whole of its time.
    deliver<m_gift_level_toc>("type: 2 sub_type: 2");
    advance(0.1);
    EXPECT_EQ(toasts(), (Texts{FIRST, SECOND}));
    expectNoOverlap(1280);
    advance(1.05);
    EXPECT_EQ(toasts().size(), 2U) << "still within their time";
    expectNoOverlap(1280);
    advance(0.25);
    EXPECT_TRUE(toasts().empty() && waitingToasts().empty()) << "gone after its time";
}

TEST_F(FloatingWindows, OnTheMostCrowdedScreenToastsAreShownOnceTheGiftIsClaimedAndStayInTheirLane) {
    // The auto-fight line and the horn's line on too, which the sweeps above leave off.
    showAt(1280);
    BattleController::getInstance().showWayTip(true);
    deliver<m_broadcast_laba_toc>("content: '收徒' role_info { roleid: 7 rolename: '甲' }");
    addEveryPush();
    offerGift();
    broadcast();
    NotifyOnScreen::add("道具已放入背包", {.holdSeconds = 3});
    advance(0.3);
    EXPECT_THAT(waitingToasts(), testing::Contains("道具已放入背包"));
    // Claimed by its button: the server's refusal closes the gift and says why in a second toast, and the first,
    // which waited, rises the whole lane to the older place. Before, its rise passed the lane's top and covered the
    // pushes above it.
    tap("claim");
    for (int step = 0; step < 20; ++step) {
        advance(0.05);
        const Rect lane = ScreenRoom::getInstance().roomOf(rooms::TOASTS).value();
        LayerManager::alertLayer().forEachNode([&](Node& toast) {
            if (toast.getName() != "toast") return;
            EXPECT_TRUE(toast.isShown()) << step;
            const Rect box = toast.getWorldBox();
            EXPECT_TRUE(box.y >= lane.y && box.top() <= lane.top()) << step << ": " << box.y << " in " << lane.y;
        });
    }
    EXPECT_EQ(toasts(), (Texts{"道具已放入背包", "尚未达成领取条件"}));
    expectNoOverlap(1280);
}

/// An alert asks to be read before it is answered: a toast that rises meanwhile ("命令已执行", after a command in the
/// chat) stands clear of it, its title too, or waits unseen until the alert is answered.
TEST_F(FloatingWindows, AToastStandsClearOfAnAlertOpenedFromTheActivityNotice) {
    for (const int width : WIDTHS) {
        showAt(width);
        BossController::createActivityAlertView(13);
        advance(0.1);
        const Node* alert = LayerManager::alertLayer().getChildByName("alert");
        ASSERT_TRUE(alert) << width;
        NotifyOnScreen::add("命令已执行");
        const bool seen = watchToasts(20, [&](const Rect& toast, int step) {
            EXPECT_FALSE(toast.intersects(alert->getWorldBox())) << width << " " << step;
        });
        // Beside it at every width. At 1280 every icon and push leave no place as wide as the toast's picture, and
        // it stands there as narrow as its words allow; before, it waited until the alert was answered.
        EXPECT_TRUE(seen) << width;
        tap("cancel");
        advance(2);
    }
}

/// Over every state of the screen (its width, the icons on or off, one alert or several of other sizes), a toast stands
/// within the screen and clear of every alert in every frame of its time, and is seen where a place is free beside
/// them.
TEST_F(FloatingWindows, AToastNeverMeetsAnAlertNorLeavesTheScreen) {
    struct Alerts {
        const char* what;
        std::vector<Size> sizes;  ///< empty: the usual alert
        /// Whether the toast is seen: beside the usual alert always; beside the larger ones where the width and the
        /// icons leave a place, which the table does not say; over the whole screen never.
        std::optional<bool> seen;
    };
    const Alerts alertSets[] = {
        {"one", {Size{}}, true},
        {"a tall one", {Size{501, 560}}, std::nullopt},
        {"two side by side", {Size{400, 290}, Size{400, 290}}, std::nullopt},
        // Drawn at the panels' scale, as every alert is: at 960 it is three quarters of this.
        {"one over the whole screen", {Size{2000, 1000}}, false},
    };
    for (const int64_t icons : {int64_t{0}, int64_t{ActIconConstant::CDKEY}}) {
        switchIcons(icons);
        for (const int width : WIDTHS) {
            showAt(width);
            for (const Alerts& alerts : alertSets) {
                SCOPED_TRACE(fmt::format("{} icons at {}, {}", icons, width, alerts.what));
                std::vector<Handle<Node>> shown;
                for (size_t i = 0; i < alerts.sizes.size(); ++i) {
                    auto& alert =
                        ui::createAlertView({.desc = "确定？", .needCheckBox = false, .size = alerts.sizes[i]});
                    // Two stand side by side in the middle.
                    if (alerts.sizes.size() > 1)
                        alert.setPositionX(alert.getPositionX() + (i == 0 ? -1 : 1) * alerts.sizes[i].width / 2);
                    shown.emplace_back(alert);
                }
                NotifyOnScreen::add("命令已执行");
                const bool seen = watchToasts(30, [&](const Rect& toast, int step) {
                    EXPECT_TRUE(Stage::getInstance().getVisibleRect().contains(toast)) << step;
                    for (const auto& alert : shown) EXPECT_FALSE(toast.intersects(alert->getWorldBox())) << step;
                });
                if (alerts.seen) EXPECT_EQ(seen, *alerts.seen);
                for (const auto& alert : shown) alert->removeFromParent();
                advance(2);
            }
        }
    }
}

/// The windows that other code opens onto the alert layer are read as an alert is: the item trace's dialog, whose
/// refusals come as toasts while it stays open, and the developer console unfolded. Before, a toast rose over both.
/// So is the quick-buy dialog, which often opens with a toast that says why it did ("免战牌不足，请通过商城购买"):
/// before, the toast rose over its total and count.
TEST_F(FloatingWindows, AToastStandsClearOfEveryWindowOnTheAlertLayerAndOfTheQuickBuyDialog) {
    struct Case {
        const char* window;
        std::function<const Node*()> open;
        std::function<void()> toast, close;
        /// The width at which the window leaves the toast no room on this screen: it waits, and is seen once the
        /// window is answered.
        int waitsAt = 0;
    };
    const Case cases[] = {
        {"the item trace",
         [] {
             MaintainController::getInstance().openToFindPlayerView(UNSTACKED_ITEM);
             advance(0.1);
             return panel("ToFindPlayerView");
         },
         [] { tap("确 定"); }, [] { tap("取 消"); }},
        {"the console",
         []() -> const Node* {
             dispatchEvent<EventType::ON_ERROR_MSG>("错误");
             advance(0.1);
             tap("button");
             const PanelSlot* console = PanelRegistry::find("ErrorView");
             return console && console->isOpen() ? console->getNode()->findByName("panel") : nullptr;
         },
         [] { NotifyOnScreen::add("命令已执行"); }, [] { tap("button"); }},
        {"the quick-buy dialog",
         [] {
             openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(gameconfig::shop2().at(PILL_GOODS)));
             advance(0.1);
             return panel("GoodsBuyView");
         },
         [] { NotifyOnScreen::add("免战牌不足，请通过商城购买"); }, [] { tap("取 消"); }, 1280},
    };
    for (const Case& each : cases) {
        for (const int width : WIDTHS) {
            SCOPED_TRACE(fmt::format("{} at {}", each.window, width));
            showAt(width);
            const Node* window = each.open();
            ASSERT_TRUE(window && window->isShown());
            each.toast();
            const bool seen = watchToasts(20, [&](const Rect& toast, int step) {
                EXPECT_FALSE(toast.intersects(window->getWorldBox())) << step;
            });
            EXPECT_EQ(seen, width != each.waitsAt);
            each.close();
            if (!seen) EXPECT_TRUE(watchToasts(20, [](const Rect&, int) {}));
            advance(2);
        }
    }
}

/// A reply that opens alerts by the hundred, of as many sizes, while toasts keep coming: every frame still ends soon,
/// no toast is drawn over an alert, and the toasts that waited are seen once the alerts are answered.
TEST_F(FloatingWindows, HundredsOfAlertsAndToastsAtOnceLeaveEveryFrameShortAndNoToastOverAnAlert) {
    showAt(960);
    std::vector<Handle<Node>> alerts;
    for (int i = 0; i < 300; ++i) {
        alerts.emplace_back(ui::createAlertView(
            {.desc = HtmlUtil::escape(std::string(static_cast<size_t>(i % 40), '.') + "确定？"),
             .needCheckBox = false,
             .size = {static_cast<float>(300 + i % 7 * 40), static_cast<float>(150 + i % 5 * 40)}}));
        if (i % 10 == 0) NotifyOnScreen::add(HtmlUtil::escape("命令已执行" + std::to_string(i)));
    }
    for (int step = 0; step < 20; ++step) {
        const auto start = std::chrono::steady_clock::now();
        advance(0.05);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0) << step;
        LayerManager::alertLayer().forEachNode([&](Node& toast) {
            if (toast.getName() != "toast" || !toast.isShown()) return;
            for (const auto& alert : alerts)
                ASSERT_FALSE(alert && toast.getWorldBox().intersects(alert->getWorldBox())) << step;
        });
    }
    for (const auto& alert : alerts)
        if (alert) alert->removeFromParent();
    advance(0.1);
    EXPECT_FALSE(toasts().empty()) << "seen once the alerts are answered";
}

/// A quick-use prompt that comes while a panel is open (合服活动's) is drawn over it: it stands aside from the panel
/// within its reach of its corner, or waits unseen until the panel closes. A panel opened after it lies over it.
TEST_F(FloatingWindows, AQuickUsePromptIsNeverDrawnOverAnOpenPanel) {
    for (const int width : WIDTHS) {
        showAt(width);
        auto panel = Node::make<Node>();
        panel->setContentSize({900, 560});
        Node& opened = PanelManager::pushView(std::move(panel));
        offerBlade();
        const auto prompt = [] {
            const QuickUsePanel* found = nullptr;
            LayerManager::windowLayer().forEachNode([&found](Node& node) {
                if (!found) found = dynamic_cast<const QuickUsePanel*>(&node);
            });
            return found;
        };
        ASSERT_TRUE(prompt()) << width;
        EXPECT_TRUE(prompt()->isDrawnOver(opened)) << width;
        EXPECT_FALSE(prompt()->isShown() && prompt()->getWorldBox().intersects(opened.getWorldBox())) << width;
        PanelManager::popView(&opened);
        advance(0.1);
        EXPECT_TRUE(prompt()->isShown()) << width << ": in its corner again";
        expectNoOverlap(width);

        // One that comes while no panel is open lies under a panel opened after it.
        const_cast<QuickUsePanel*>(prompt())->justClose();
        advance(0.1);
        offerBlade();
        auto later = Node::make<Node>();
        later->setContentSize({900, 560});
        Node& over = PanelManager::pushView(std::move(later));
        advance(0.1);
        EXPECT_TRUE(over.isDrawnOver(*prompt())) << width;
        EXPECT_TRUE(prompt()->isShown()) << width << ": under the panel, where it stood";
        PanelManager::popView(&over);
        const_cast<QuickUsePanel*>(prompt())->justClose();
        advance(0.3);
    }
}

TEST_F(FloatingWindows, AQuickUsePromptThatComesWhileTheMoreWindowIsOpenStandsOverIt) {
    const auto prompt = [] {
        QuickUsePanel* found = nullptr;
        LayerManager::windowLayer().forEachNode([&found](Node& node) {
            if (!found) found = dynamic_cast<QuickUsePanel*>(&node);
        });
        return found;
    };
    const auto openMore = [] {
        Node* more = nullptr;
        screen().forEachNode([&more](Node& node) {
            if (!more && node.getName().starts_with("more") && dynamic_cast<UIButton*>(&node) && node.isShown())
                more = &node;
        });
        if (more) tap(*more);
        advance(0.3);
        return find("floatingPanel");
    };
    for (const int width : WIDTHS) {
        showAt(width);
        const Node* window = openMore();
        ASSERT_TRUE(window) << width;
        offerBlade();
        ASSERT_TRUE(prompt() && prompt()->isShown()) << width;
        EXPECT_TRUE(prompt()->isDrawnOver(*window)) << width << ": the newer, which asks an answer";
        const auto targets = Stage::getInstance().getTouchTargets(prompt()->getWorldBox().center());
        ASSERT_FALSE(targets.empty()) << width;
        EXPECT_TRUE(targets.front()->isWithin(*prompt())) << width << ": a touch on it is its own";
        prompt()->justClose();
        find("floatingPanel")->getParent()->removeFromParent();
        advance(0.3);

        // A window opened after the prompt stands over it in its turn.
        offerBlade();
        const Node* later = openMore();
        ASSERT_TRUE(later && prompt()) << width;
        EXPECT_TRUE(later->isDrawnOver(*prompt())) << width;
        find("floatingPanel")->getParent()->removeFromParent();
        prompt()->justClose();
        advance(0.3);
    }
}

TEST_F(FloatingWindows, OfTwoToastsThatComeToStandAloneTheNewerStays) {
    // At 960 the banners, the gift and a prompt leave no room for the lane, but one toast's room is left.
    showAt(960);
    broadcast();
    NotifyOnScreen::add("道具已放入背包", {.holdSeconds = 5});
    advance(0.3);
    NotifyOnScreen::add("领取成功", {.holdSeconds = 5});
    advance(0.3);
    ASSERT_EQ(toasts(), (Texts{"道具已放入背包", "领取成功"}));
    offerBlade();
    offerGift();
    EXPECT_EQ(toasts(), Texts{"领取成功"});
    expectNoOverlap(960);
}

TEST_F(FloatingWindows, AToastToldAsTheOthersComeToStandAloneIsTheOneThatStays) {
    switchIcons(0);
    showAt(960);
    broadcast();
    offerBlade();
    offerGift();
    NotifyOnScreen::add("道具已放入背包", {.holdSeconds = 5});
    advance(0.3);
    NotifyOnScreen::add("领取成功", {.holdSeconds = 5});
    advance(0.3);
    ASSERT_EQ(toasts(), (Texts{"道具已放入背包", "领取成功"}));
    // In one read every icon appears, which leaves no room for the lane, and an item's use is told: placing that
    // toast arranges the screen before the frame's end, where the newer of the two comes to stand alone and the older
    // goes. Before, the new toast then moved the one that had gone ("use of a handle whose target is gone").
    deliverBytes(MessageCatalog::frame(iconsUpTo(ActIconConstant::CDKEY)) +
                 MessageCatalog::frame(parse<m_item_use_toc>("type_id: 10101")));
    advance(0.3);
    EXPECT_EQ(toasts(), Texts{"使用物品成功"});
    expectNoOverlap(960);
}

TEST_F(FloatingWindows, StandAsideAtOnceForIconsThatAppear) {
    for (const int width : WIDTHS) {
        switchIcons(0);
        showAt(width);
        offerBlade();
        offerGift();
        // The switches come in one message, and no state, fold or size of the screen changes with them.
        switchIcons(ActIconConstant::CDKEY);
        advance(0.05);
        EXPECT_TRUE(expectNoOverlap(width).contains("LevelRewardView")) << width;
        deliver<m_gift_level_toc>("type: 2 sub_type: 2");
        advance(0.3);
        EXPECT_TRUE(expectNoOverlap(width).contains("quickUse")) << width;
    }
}

TEST_F(FloatingWindows, AreArrangedOnceAFrameAndAWindowStandsInPlaceInTheFrameThatFirstShowsIt) {
    switchIcons(0);
    offerBlade();
    std::map<long, int> arrangementsIn;  // by the frame's count
    const Subscription counting = ScreenRoom::getInstance().addTaken(
        [&arrangementsIn](std::vector<Rect>&) { ++arrangementsIn[Stage::getInstance().getFrameCount()]; });
    // In one frame the menu unfolds and folds again, the window turns narrow and every icon appears: the prompt and
    // the pushes stand aside in that very frame.
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_MENU});
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    Stage::getInstance().setPixelSize(960, 720);
    switchIcons(ActIconConstant::CDKEY);
    EXPECT_TRUE(expectNoOverlap(960).contains("quickUse"));
    // Once at the frame's end, and once before it where the prompts ask for their room as the state changes.
    int arranged = 0;
    for (const auto& [frame, arrangements] : arrangementsIn) arranged += arrangements;
    EXPECT_LE(arranged, 2);
    // The gift stands in its place in the frame that first shows it, and the parts that slide come to rest later.
    deliver<m_gift_level_toc>("type: 2 sub_type: 1 level: 50");
    EXPECT_TRUE(expectNoOverlap(960).contains("LevelRewardView"));
    advance(1);
    EXPECT_TRUE(expectNoOverlap(960).contains("LevelRewardView"));
    for (const auto& [frame, arrangements] : arrangementsIn) EXPECT_EQ(arrangements, 1) << "frame " << frame;
}

TEST_F(FloatingWindows, AToastTakesNoPlaceWhereTheFoldArrowIsHeading) {
    for (const int width : WIDTHS) {
        // Every push, both banners and the gift: at 1280 the toast waits unseen.
        showAt(width);
        switchIcons(ActIconConstant::CDKEY);
        addEveryPush();
        offerGift();
        broadcast();
        NotifyOnScreen::add("道具已放入背包", {.holdSeconds = 5});
        advance(0.3);
        // Every icon goes: the room they leave is free at once, and the fold arrow slides right along the row that
        // they left. Before, the toast stood in its way at 1280 until it came to rest.
        const Vec2 arrowWas = screen().findByName("foldArrow")->getWorldBox().origin();
        switchIcons(0);
        for (int step = 0; step < 8; ++step) {
            SCOPED_TRACE(fmt::format("{}, {} s after", width, step * 0.05));
            expectNoOverlap(width);
            advance(0.05);
        }
        EXPECT_NE(screen().findByName("foldArrow")->getWorldBox().origin(), arrowWas) << width;
        EXPECT_EQ(toasts(), Texts{"道具已放入背包"}) << width;
        deliver<m_gift_level_toc>("type: 2 sub_type: 2");
        advance(5);
    }
}

TEST_F(FloatingWindows, TheLeftIconsStepAsideForASidePanelOfItsDesignsWidthAndComeHomeWhenItGoes) {
    // The advance boss's side panel is 300 wide, as its design has it. Before, 时装任务 and 战令 lay under its right
    // edge, so it was cut to 288; now the left icons step aside as far as it reaches, and no farther.
    const auto leftIcons = [] {
        std::vector<Shown> icons;
        screen().findByName("leftButtons")->forEachNode([&icons](Node& node) {
            if (dynamic_cast<UIButton*>(&node) && node.isShown()) icons.push_back({node.getName(), node.getWorldBox()});
        });
        return icons;
    };
    const std::vector<Shown> homes = leftIcons();
    ASSERT_GE(homes.size(), 2U);
    const int64_t city = gameGlobal().map.mapId;
    domain<devserver::Instances>().enter(player(), CONTEST_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(CONTEST_MAP_ID));
    settle();
    for (const int width : WIDTHS) {
        showAt(width);
        const Node* side = panel("JinJieBossFbInfoView");
        ASSERT_TRUE(side && side->isShown()) << width;
        EXPECT_EQ(side->getWidth(), 300) << width;
        const Rect box = side->getWorldBox();
        const auto icons = leftIcons();
        ASSERT_EQ(icons.size(), homes.size()) << width;
        const float nearest = std::ranges::min(icons, {}, [](const Shown& icon) { return icon.box.x; }).box.x;
        EXPECT_LT(nearest - box.right(), 10) << width << ": beside the panel";
        for (const Shown& icon : icons) EXPECT_FALSE(icon.box.intersects(box)) << width << ": " << icon.name;
        expectNoOverlap(width);
    }
    showAt(1280);
    // Folded away by its arrow, the panel leaves the icons their home; as it slides back they stand aside from its
    // first frame, never under it.
    const Node& side = *panel("JinJieBossFbInfoView");
    tap("arrowBtn");
    advance(1);
    EXPECT_FALSE(side.isShown());
    for (size_t i = 0; i < homes.size(); ++i) EXPECT_EQ(leftIcons()[i].box, homes[i].box) << homes[i].name;
    tap("fubenInfoBtn");
    for (int step = 0; step < 20; ++step) {
        frame();
        for (const Shown& icon : leftIcons())
            EXPECT_FALSE(side.isShown() && icon.box.intersects(side.getWorldBox())) << step << ": " << icon.name;
    }
    EXPECT_TRUE(side.isShown());
    domain<devserver::Instances>().leave(player());
    ASSERT_TRUE(advanceUntilOn(city));
    settle();
    const auto back = leftIcons();
    ASSERT_EQ(back.size(), homes.size());
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].box, homes[i].box) << back[i].name;
}

}  // namespace

}  // namespace floatingWindowsTest
