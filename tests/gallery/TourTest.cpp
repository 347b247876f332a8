#include "gallery/Tour.h"

#include <gmock/gmock.h>

#include "app/Client.h"
#include "devserver/domains/Peers.h"
#include "engine/Stage.h"
#include "gallery/Holdings.h"
#include "gallery/Screen.h"
#include "game/animation/Effects.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "support/Sandbox.h"
#include "ui/Toolkit.h"
#include "ui/controls/ButtonKind.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/NoThroughLayer.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/TopWindows.h"

namespace {

using testing::ContainsRegex;
using testing::UnorderedElementsAre;

/// A panel whose first page is sound and whose second is not, and which leaves things behind with `outliver`.
class FaultyView : public BasePanel {
public:
    explicit FaultyView(Owner& outliver) : BasePanel({.style = 2, .size = {600, 400}}) {
        ::listenAny(&outliver, {EventType::GAME_ENTER}, [] {});
        ::every(&outliver, 1, [] {});
        LayerManager::topLayer().add().setName("glitter");

        ui::addChild(*this, ui::newLabel("宽框", {.width = 500}), {30, 200}, anchor::LEFT);
        ui::addChild(*this, ui::newGreen1Button("领取"), {300, 200});
        auto& faults = add();
        ui::addChild(faults, ui::newLabel("压住按钮"), {370, 200});
        ui::addChild(faults, ui::newLabel("出界的文字"), {590, 100});
        const auto turn = [&faults](int tab) { faults.setVisible(tab == 2); };
        ui::addChild(*this, ui::newTabBar({.labels = {"一", "二"}, .onSelect = turn}), {30, 330}, anchor::TOP_LEFT);
    }
};

TEST(Tour, FindsFaultsOnEveryTabAndWhatIsLeftBehind) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld& world) { PanelManager::pushView(std::make_unique<FaultyView>(world)); };
    EXPECT_THAT(gallery::Tour({.name = "FaultyView", .beforeLogin = true, .open = open}).run(),
                UnorderedElementsAre(ContainsRegex("FaultyView-2: .*压住按钮.* lies over button .*领取"),
                                     ContainsRegex("FaultyView-2: .*出界的文字.* lies outside"),
                                     ContainsRegex("glitter is left"), ContainsRegex("a timer is left"),
                                     ContainsRegex("a listener is left"), ContainsRegex("a node is left")));
}

/// A panel each of whose openings leaves a node on the screen some seconds later, by a timeout or by a delayed call:
/// after a closing the tour waits for what is still to come, so the second and third openings' nodes count too.
class LateLitterView : public BasePanel {
public:
    LateLitterView(Owner& outliver, bool byTimeout) : BasePanel({.style = 2, .size = {600, 400}}) {
        constexpr float LATER = 4;
        const auto litter = [] { LayerManager::topLayer().add().setName("ember"); };
        if (byTimeout) {
            ::after(&outliver, LATER, litter);
        } else {
            LayerManager::topLayer().runAfter(LATER, litter);
        }
    }
};

class LateLitter : public testing::TestWithParam<bool> {};

TEST_P(LateLitter, IsFoundAfterEachClosing) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld& world) {
        PanelManager::pushView(std::make_unique<LateLitterView>(world, GetParam()));
    };
    EXPECT_THAT(gallery::Tour({.name = "LateLitterView", .beforeLogin = true, .open = open}).run(),
                UnorderedElementsAre(ContainsRegex("ember is left"), ContainsRegex("a node is left by each opening")));
}

INSTANTIATE_TEST_SUITE_P(Tour, LateLitter, testing::Values(true, false),
                         [](const auto& each) { return each.param ? "ByATimeout" : "ByADelayedCall"; });

/// An effect over the map that rains longer than the tour waits after a closing; a leaky one leaves its ticks with
/// `outliver` when it is closed.
class RainView : public BaseLayer {
public:
    static inline Owner* outliver = nullptr;

    RainView() : BaseLayer({.size = {100, 100}}) {}

protected:
    void build() override {
        constexpr double RAIN_SECONDS = 30, TICK = 0.1;
        ::every(outliver ? outliver : this, TICK, [] {});
        ::after(this, RAIN_SECONDS, [] { PanelRegistry::find("RainView")->close(); });
    }
};

/// A panel whose opening starts the rain.
class RainingView : public BasePanel {
public:
    explicit RainingView(PanelSlot& rain) : BasePanel({.style = 2, .size = {600, 400}}) { rain.open(); }
};

TEST(Tour, ClosesAnEffectOverTheMapThatAnOpeningStartedAndFindsWhatItsClosingLeaves) {
    Client::getInstance().boot();
    PanelOpener<RainView> rain;
    rain.define({.layer = LayerManager::sceneLayer, .screenAnchor = anchor::BOTTOM_LEFT});
    const auto open = [&rain](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<RainingView>(rain)); };
    const gallery::Sample raining{.name = "RainingView", .beforeLogin = true, .open = open};
    EXPECT_THAT(gallery::Tour(raining).run(), testing::IsEmpty());
    EXPECT_FALSE(rain.isOpen());

    Owner outliver;
    RainView::outliver = &outliver;
    EXPECT_THAT(gallery::Tour(raining).run(), testing::ElementsAre(ContainsRegex("a timer is left")));
    RainView::outliver = nullptr;
}

/// A hall, and a view that a step after the hall's opening brings over it.
class HallView : public BasePanel {
public:
    HallView() : BasePanel({.style = 2, .size = {600, 400}}) {}
};
class InnerView : public BasePanel {
public:
    InnerView() : BasePanel({.style = 2, .size = {300, 200}}) {}
};

TEST(Tour, SaysSoWhenAnOpeningAgainDoesNotBringTheViewBack) {
    Client::getInstance().boot();
    const auto hall = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<HallView>()); };
    const auto inner = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<InnerView>()); };
    // The step that brings it runs after the first opening only, so the closings after the others would compare what
    // nothing opened.
    EXPECT_THAT(gallery::Tour({.name = "InnerView", .beforeLogin = true, .open = hall, .then = inner}).run(),
                testing::ElementsAre(ContainsRegex("no InnerView comes back when it is opened again")));
    const auto hallThenInner = [&](gallery::LocalWorld& world) {
        hall(world);
        inner(world);
    };
    EXPECT_THAT(gallery::Tour({.name = "InnerView", .beforeLogin = true, .open = hallThenInner}).run(),
                testing::IsEmpty());
}

/// A panel whose second tab refuses to open, as a tab that is not open yet does, and says so in a toast.
class GatedView : public BasePanel {
public:
    GatedView() : BasePanel({.style = 2, .size = {600, 400}}) {
        const auto gate = [](int tab) {
            if (tab == 2) ui::showTip(HtmlUtil::format("{}天后开启", 3));
            return tab != 2;
        };
        ui::addChild(*this, ui::newTabBar({.labels = {"一", "二", "三"}, .gate = gate}), {30, 330}, anchor::TOP_LEFT);
    }
};

/// A panel whose way on its first tab redraws a text of it and says in a toast that what it leads to is not open yet,
/// as a way to a panel that this client lacks does while an answer of the server lands.
class NotOpenWayView : public BasePanel {
public:
    NotOpenWayView() : BasePanel({.style = 2, .size = {600, 400}}) {
        auto& score = ui::addChild(*this, ui::newLabel("积分：0"), {80, 200});
        auto& way = ui::addChild(*this,
                                 ui::newGreen3Button("兑换",
                                                     [&score] {
                                                         score.setString("积分：8800");
                                                         ui::showNotOpenTip();
                                                     }),
                                 {300, 200});
        way.leadsToAView();
        ui::addChild(
            *this,
            ui::newTabBar({.labels = {"一", "二", "三"}, .onSelect = [&way](int tab) { way.setVisible(tab == 1); }}),
            {30, 330}, anchor::TOP_LEFT);
    }
};

/// A panel whose second tab opens and says in a toast what it still lacks, as the private chat's tab does while no one
/// to talk to is chosen.
class TellingTabView : public BasePanel {
public:
    TellingTabView() : BasePanel({.style = 2, .size = {600, 400}}) {
        const auto tell = [](int tab) {
            if (tab == 2) ui::showTip("您尚未选择私聊对象");
        };
        ui::addChild(*this, ui::newTabBar({.labels = {"一", "二", "三"}, .onSelect = tell}), {30, 330},
                     anchor::TOP_LEFT);
    }
};

/// The pages of a sound tour of the view, each of which but `toasted` is pictured without a toast; `then` are the
/// sample's steps after the opening.
template <class View>
std::vector<std::string> pagesWithoutToasts(const std::string& name, const std::string& toasted = "",
                                            std::function<void(gallery::LocalWorld&)> then = {}) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<View>()); };
    gallery::Tour tour({.name = name, .beforeLogin = true, .open = open, .then = std::move(then)});
    std::vector<std::string> pages;
    tour.onPage = [&](const std::string& page, const Image&) {
        pages.push_back(page);
        if (page != toasted) EXPECT_THAT(screen::findAll("toast"), testing::IsEmpty()) << page;
    };
    EXPECT_THAT(tour.run(), testing::IsEmpty());
    return pages;
}

TEST(Tour, TheToastOfARefusedTabOrOfAWayIsGoneFromThePicturesAfterIt) {
    EXPECT_THAT(pagesWithoutToasts<GatedView>("GatedView"), testing::ElementsAre("GatedView", "GatedView-3"));
    EXPECT_THAT(pagesWithoutToasts<NotOpenWayView>("NotOpenWayView", "NotOpenWayView~1"),
                testing::ElementsAre("NotOpenWayView", "NotOpenWayView~1", "NotOpenWayView-2", "NotOpenWayView-3"));
}

TEST(Tour, TheToastOfATabThatOpensShowsOnItsPageAndIsGoneFromThePagesAfterIt) {
    EXPECT_THAT(pagesWithoutToasts<TellingTabView>("TellingTabView", "TellingTabView-2"),
                testing::ElementsAre("TellingTabView", "TellingTabView-2", "TellingTabView-3"));
}

TEST(Tour, TheToastOfASamplesStepIsGoneFromItsFirstPicture) {
    // As a claim confirmed in the sample's steps says that it succeeded.
    const auto claim = [](gallery::LocalWorld&) { ui::showTip("契约招领成功"); };
    EXPECT_THAT(pagesWithoutToasts<GatedView>("GatedView", "", claim),
                testing::ElementsAre("GatedView", "GatedView-3"));
}

TEST(Tour, ASampleOfAToastPicturesTheToastThatItsStepRaises) {
    // The main screen's samples of toasts were pictured without one: the tour waited out every step's toast.
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<GatedView>()); };
    const auto tell = [](gallery::LocalWorld&) { ui::showTip("道具已放入背包"); };
    gallery::Tour tour({.name = "GatedView", .beforeLogin = true, .open = open, .then = tell, .picturesToasts = true});
    std::vector<std::string> shown;
    tour.onPage = [&](const std::string& page, const Image&) {
        for (const Node* toast : screen::findAll("toast")) {
            if (toast->isShown()) shown.push_back(page);
        }
    };
    EXPECT_THAT(tour.run(), testing::IsEmpty());
    EXPECT_THAT(shown, testing::Contains("GatedView"));
}

/// A panel whose second tab refuses without a word, whose third lies under a part of the panel that takes its touches,
/// and whose fourth closes the panel.
class TabFaultsView : public BasePanel {
public:
    TabFaultsView() : BasePanel({.style = 2, .size = {600, 400}}) {
        auto& bar = ui::addChild(*this,
                                 ui::newTabBar({.labels = {"一", "二", "三", "四"},
                                                .onSelect =
                                                    [this](int tab) {
                                                        if (tab == 4) close();
                                                    },
                                                .gate = [](int tab) { return tab != 2; }}),
                                 {30, 330}, anchor::TOP_LEFT);
        const Rect third = bar.getButtonAtIndex(3).getWorldBox();
        auto cover = std::make_unique<BaseLayer>(LayerOptions{.size = third.size(), .touches = Touches::Inside});
        cover->setName("cover");
        ui::addChild(*this, std::move(cover), convertToNodeSpace(third.origin()), anchor::BOTTOM_LEFT, 5);
    }
};

TEST(Tour, FindsATabThatRefusesWithoutAWordOneThatIsCoveredAndOneThatClosesTheView) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<TabFaultsView>()); };
    EXPECT_THAT(gallery::Tour({.name = "TabFaultsView", .beforeLogin = true, .open = open}).run(),
                UnorderedElementsAre(ContainsRegex("TabFaultsView-2: tab \"二\" is refused without a word"),
                                     ContainsRegex("TabFaultsView-3: tab \"三\" cannot be tapped: .*cover"),
                                     ContainsRegex("TabFaultsView-4: the view is gone once tab \"四\" is chosen")));
}

/// A panel that builds its bar anew whenever a tab is chosen, as a hall does with a menu from the server.
class RebuiltTabsView : public BasePanel {
public:
    RebuiltTabsView() : BasePanel({.style = 2, .size = {600, 400}}) { placeTabs(1); }

private:
    void placeTabs(int selected) {
        ui::removeSelf(bar_);
        bar_ = ui::addChild(*this,
                            ui::newTabBar({.labels = {"一", "二", "三"},
                                           .defaultSelected = selected,
                                           .onSelect =
                                               [this, selected](int tab) {
                                                   if (tab != selected) placeTabs(tab);
                                               }}),
                            {30, 330}, anchor::TOP_LEFT);
    }

    Handle<TabBar> bar_;
};

TEST(Tour, FollowsABarThatAChoiceBuildsAnew) {
    Client::getInstance().boot();
    const auto rebuilt = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<RebuiltTabsView>()); };
    gallery::Tour tour({.name = "RebuiltTabsView", .beforeLogin = true, .open = rebuilt});
    std::vector<std::string> pages;
    tour.onPage = [&pages](const std::string& page, const Image&) { pages.push_back(page); };
    EXPECT_THAT(tour.run(), testing::IsEmpty());
    EXPECT_THAT(pages, testing::ElementsAre("RebuiltTabsView", "RebuiltTabsView-2", "RebuiltTabsView-3"));
}

TEST(Tour, LeavesADialogOverTheTabsInPlaceButAMenuClosesAtTheTapOnTheNextTab) {
    Client::getInstance().boot();
    struct Case {
        bool outclose;
        std::vector<std::string> pagesShowingIt;
    };
    // A dialog that the sample opened stays on every page, the tabs chosen by hand under it; a drop-down list closes
    // at a player's tap beside it, which the next tab takes.
    for (const Case& each : {Case{false, {"GatedView", "GatedView-3"}}, Case{true, {"GatedView"}}}) {
        const auto gated = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<GatedView>()); };
        const auto cover = [&each](gallery::LocalWorld&) {
            auto& layer = LayerManager::topLayer().addChild(ui::newNoThroughLayer({.outclose = each.outclose}));
            layer.setName("cover");
            // A dialog closes on the back key as a menu does.
            if (!each.outclose) ui::closeOnBackKey(layer, [&layer] { ui::dismiss(layer); });
        };
        gallery::Tour tour(
            {.name = "GatedView", .view = "GatedView", .beforeLogin = true, .open = gated, .then = cover});
        std::vector<std::string> pages;
        tour.onPage = [&pages](const std::string& page, const Image&) {
            if (!screen::findAll("cover").empty()) pages.push_back(page);
        };
        EXPECT_THAT(tour.run(), testing::IsEmpty()) << each.outclose;
        EXPECT_EQ(pages, each.pagesShowingIt) << each.outclose;
    }
}

/// A sub-panel with a caption that runs out of it.
class SpillingView : public BasePanel {
public:
    SpillingView() : BasePanel({.style = 2, .size = {300, 200}}) {
        ui::addChild(*this, ui::newLabel("出界的说明"), {295, 100});
    }
};

/// A panel whose buttons lead elsewhere: to a sub-panel, to another view of it with tabs of its own, to nothing, from
/// under a part of it that takes their touches, and out of it; and a claim, which the tour leaves alone.
class WaysView : public BasePanel {
public:
    explicit WaysView(bool leaves) : BasePanel({.style = 2, .size = {600, 400}}) {
        const auto way = [this](const char* caption, Vec2 at, std::function<void()> onClick) -> UIButton& {
            return ui::addChild(*this, ui::newGreen3Button(caption, std::move(onClick)), at).leadsToAView();
        };
        // A pointer of the guide over it lets the touch on.
        auto& rules = way("说明", {80, 200}, [] { PanelManager::pushView(std::make_unique<SpillingView>()); });
        ui::pointAtRightEnd(rules, {.isTouchEnable = true});
        way("排行", {180, 60}, [this] {
            ui::addChild(*this, ui::newTabBar({.labels = {"全区", "本区"}}), {30, 300}, anchor::TOP_LEFT);
        });
        way("无用", {280, 60}, [] {});
        const Rect covered = way("压住", {380, 60}, [] {}).getWorldBox();
        auto cover = std::make_unique<BaseLayer>(LayerOptions{.size = covered.size(), .touches = Touches::Inside});
        cover->setName("cover");
        ui::addChild(*this, std::move(cover), convertToNodeSpace(covered.origin()), anchor::BOTTOM_LEFT, 5);
        ui::addChild(*this, ui::newGreen3Button("领取", [] { claimed = true; }), {300, 150});
        if (!leaves) return;
        // Another panel in its place, as two that are never shown together take each other's.
        way("换成", {480, 60}, [this] {
            close();
            PanelManager::pushView(std::make_unique<InnerView>());
        });
        way("离开", {480, 120}, [this] { close(); });
    }

    inline static bool claimed = false;
};

TEST(Tour, FollowsTheButtonsThatLeadToAViewAndFindsTheirFaults) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<WaysView>(false)); };
    gallery::Tour tour({.name = "WaysView", .beforeLogin = true, .open = open});
    std::vector<std::string> pages;
    tour.onPage = [&pages](const std::string& page, const Image&) { pages.push_back(page); };
    EXPECT_THAT(tour.run(), UnorderedElementsAre(ContainsRegex("WaysView~1: .*出界的说明.* lies outside"),
                                                 ContainsRegex("WaysView: button \"无用\" does nothing to be seen"),
                                                 ContainsRegex("WaysView: button \"压住\" cannot be tapped: .*cover")));
    // The tabs that the second way brings are turned.
    EXPECT_THAT(pages, testing::ElementsAre("WaysView", "WaysView~2", "WaysView-2"));
    EXPECT_FALSE(WaysView::claimed);

    const auto leaving = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<WaysView>(true)); };
    const auto findings = gallery::Tour({.name = "WaysView", .beforeLogin = true, .open = leaving}).run();
    EXPECT_THAT(findings,
                testing::Contains(ContainsRegex("WaysView: the view is gone once button \"离开\" is tapped")));
    EXPECT_THAT(findings, testing::Not(testing::Contains(testing::HasSubstr("换成"))));
}

/// A panel of claims, purchases and a change, some of which answer as a player expects and some not.
class DeedsView : public BasePanel {
public:
    DeedsView() : BasePanel({.style = 2, .size = {700, 400}}) {
        RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_gold(100); });
        const auto deed = [this](const char* caption, Vec2 at, ButtonKind kind, std::function<void()> onClick) {
            return &ui::addChild(*this, ui::newGreen3Button(caption, std::move(onClick)), at).kind(kind);
        };
        const auto pay = [](int64_t gold, int64_t silver) {
            RoleModel::getInstance().setModel([=](auto& role) {
                role.mutable_attr()->set_gold(role.attr().gold() - gold);
                role.mutable_attr()->set_silver(role.attr().silver() + silver);
            });
        };
        UIButton* claim = deed("领奖", {80, 60}, ButtonKind::Claims, [] {});
        claim->onClick([claim, pay] {
            pay(-10, 0);
            claim->setVisible(false);
        });
        deed("空领", {200, 60}, ButtonKind::Claims, [] {});
        deed("留着", {320, 60}, ButtonKind::Claims, [pay] { pay(-10, 0); });
        ui::addChild(*this, ui::newLabel("售价 30"), {80, 150});
        deed("买下", {80, 200}, ButtonKind::Buys, [pay] { pay(30, 1); });
        deed("贵买", {200, 200}, ButtonKind::Buys, [pay] { pay(45, 1); });
        deed("白买", {320, 200}, ButtonKind::Buys, [pay] { pay(30, 0); });
        deed("没钱", {440, 200}, ButtonKind::Buys, [] { ui::showTip("元宝不足"); });
        deed("改名", {80, 300}, ButtonKind::Changes, [] {});
    }
};

TEST(Tour, TapsClaimsPurchasesAndChangesAndFindsThoseThatDoNotAnswer) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<DeedsView>()); };
    EXPECT_THAT(gallery::Tour({.name = "DeedsView", .beforeLogin = true, .open = open}).run(),
                UnorderedElementsAre(ContainsRegex("claim \"空领\" brings nothing and says nothing"),
                                     ContainsRegex("claim \"留着\" brings its reward, but its button stays"),
                                     ContainsRegex("purchase \"贵买\" costs 45, which the panel does not show"),
                                     ContainsRegex("purchase \"白买\" costs, but nothing arrives"),
                                     ContainsRegex("button \"改名\" changes nothing to be seen")));
}

/// A panel of buttons that leave it, closing it or moving the role, some of which answer as a player expects and some
/// not.
class LeavingView : public BasePanel {
public:
    LeavingView() : BasePanel({.style = 2, .size = {700, 400}}) {
        const auto button = [this](const char* caption, Vec2 at, ButtonKind kind, std::function<void()> onClick) {
            ui::addChild(*this, ui::newGreen3Button(caption, std::move(onClick)), at).kind(kind);
        };
        button("关闭", {80, 60}, ButtonKind::Closes, [this] { close(); });
        button("不关", {200, 60}, ButtonKind::Closes, [] {});
        button("前往", {80, 200}, ButtonKind::MovesRole, [] {
            MyPlayer& me = *ElementsManager::justGetMyPlayer();
            const Cell at = me.gridPosition();
            me.runToPoint({at.x + 6, at.y});
        });
        button("原地", {200, 200}, ButtonKind::MovesRole, [] {});
        button("满员", {320, 200}, ButtonKind::MovesRole, [] { ui::showTip("队伍已满"); });
    }
};

TEST(Tour, TapsButtonsThatCloseOrMoveAndFindsThoseThatDoNotAnswer) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<LeavingView>()); };
    EXPECT_THAT(gallery::Tour({.name = "LeavingView", .open = open}).run(),
                UnorderedElementsAre(ContainsRegex("button \"不关\" does not close its panel"),
                                     ContainsRegex("button \"原地\" takes the role nowhere and says nothing")));
}

/// A panel with a button whose deed concerns another player.
class InvitationView : public BasePanel {
public:
    InvitationView() : BasePanel({.style = 2, .size = {400, 300}}) {
        auto& invite = ui::addChild(*this, ui::newGreen3Button("邀请", [] { ui::showTip("已发出邀请"); }), {200, 150});
        invite.concernsAnotherPlayer().kind(ButtonKind::Changes);
    }
};

TEST(Tour, TapsAButtonForAnotherPlayerOnlyWithOneOnTheLocalServer) {
    Client::getInstance().boot();
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<InvitationView>()); };
    EXPECT_THAT(
        gallery::Tour({.name = "InvitationView", .beforeLogin = true, .open = open}).run(),
        testing::ElementsAre(ContainsRegex("button \"邀请\" needs another player, and the local server has none")));
    // With a team mate there, the invitation is tapped, and its tip answers.
    const auto aTeamMate = [](gallery::LocalWorld& world) {
        world.domain<devserver::Peers>().peer(world.player(), devserver::Peers::Part::TeamMate);
    };
    EXPECT_THAT(gallery::Tour({.name = "InvitationView", .prepare = aTeamMate, .open = open}).run(),
                testing::IsEmpty());
}

/// A panel of the stack, and a popup over the screen that it brings beside the stack.
class BehindView : public BasePanel {
public:
    BehindView() : BasePanel({.style = 2, .size = {600, 400}}) {}
};
class PopupView : public BasePanel {
public:
    PopupView() : BasePanel({.style = 2, .size = {300, 200}}) {}
};

/// A panel with a button that brings the popup, by hand or on top.
class WayToPopupView : public BasePanel {
public:
    explicit WayToPopupView(bool onTop) : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this,
                     ui::newGreen3Button("详情",
                                         [onTop] {
                                             if (onTop) {
                                                 ui::openOnTop(std::make_unique<PopupView>());
                                             } else {
                                                 ui::addCentered(LayerManager::topLayer(),
                                                                 std::make_unique<PopupView>());
                                             }
                                         }),
                     {300, 200})
            .leadsToAView();
    }
};

// A popup beside the panel stack that covers the screen and ignores the back key leaves a player stuck behind it once
// the key has closed the panel; one that answers it goes first, and then the panel. So with a popup that a button of
// the panel brings.
TEST(Tour, FindsAWindowOverTheScreenThatTheBackKeyLeavesAndNoneThatItCloses) {
    Client::getInstance().boot();
    const auto opening = [](bool answersTheKey) {
        return [answersTheKey](gallery::LocalWorld&) {
            PanelManager::pushView(std::make_unique<BehindView>());
            if (answersTheKey) {
                ui::openOnTop(std::make_unique<PopupView>());
            } else {
                ui::addCentered(LayerManager::topLayer(), std::make_unique<PopupView>());
            }
        };
    };
    EXPECT_THAT(gallery::Tour({.name = "BehindView", .beforeLogin = true, .open = opening(true)}).run(),
                testing::IsEmpty());
    EXPECT_THAT(gallery::Tour({.name = "BehindView", .beforeLogin = true, .open = opening(false)}).run(),
                testing::ElementsAre(ContainsRegex("the back key leaves PopupView")));
    for (const bool onTop : {true, false}) {
        const auto open = [onTop](gallery::LocalWorld&) {
            PanelManager::pushView(std::make_unique<WayToPopupView>(onTop));
        };
        const auto findings = gallery::Tour({.name = "WayToPopupView", .beforeLogin = true, .open = open}).run();
        if (onTop) {
            EXPECT_THAT(findings, testing::IsEmpty());
        } else {
            EXPECT_THAT(findings,
                        testing::ElementsAre(ContainsRegex("WayToPopupView~1: the back key leaves PopupView")));
        }
    }
}

TEST(Tour, ReadsThePricesThatTextsShow) {
    EXPECT_THAT(gallery::numbersIn({"售价:100元宝", "x3", "1,000", "无", "2万", "1.5万", "3亿"}),
                testing::ElementsAre(100, 3, 1000, 20000, 15000, 300000000));
    gallery::Holdings before, after;
    before.numbers = {{"gold_bind", 20}, {"gold", 100}, {"exp", 5}};
    after.numbers = {{"gold_bind", 0}, {"gold", 70}, {"exp", 5}};
    after.goods = {{1001, 1}};
    const gallery::HoldingsChange change = gallery::compare(before, after);
    EXPECT_TRUE(change.arrived);
    // Bound and unbound gold are spent together for a price of 50.
    EXPECT_THAT(change.spent, testing::UnorderedElementsAre(20, 30, 50));
}

/// A panel that asks for animations: a figure riding a mount that the item table lacks, an effect that no descriptor
/// names, and a skill effect whose sheet is still to be downloaded, which its stand-in replaces.
class AnimatedView : public BasePanel {
public:
    static constexpr int64_t UNKNOWN_MOUNT = 987654321;
    static constexpr char NOT_DOWNLOADED[] = "1002";

    AnimatedView() : BasePanel({.style = 2, .size = {600, 400}}) {
        ui::addChild(*this, ui::createPlayer(1, 1, {.mounts = UNKNOWN_MOUNT}, 2), {150, 100});
        AnimationManager::showEffect("plantedGlow", *this, {.position = {300, 200}});
        AnimationManager::showEffect(NOT_DOWNLOADED, *this, {.position = {450, 200}});
    }
};

TEST(Tour, AMissingAnimationIsAFindingAndAStandInForOneNotDownloadedIsNot) {
    Client::getInstance().boot();
    dataGlobal().segCache.insert(
        AnimationManager::sheetFiles(AnimationManager::TYPE_EFFECT, AnimatedView::NOT_DOWNLOADED, 0).texture);
    const ExpectedFailures failures;
    const auto open = [](gallery::LocalWorld&) { PanelManager::pushView(std::make_unique<AnimatedView>()); };
    gallery::Tour({.name = "AnimatedView", .beforeLogin = true, .open = open}).run();
    std::vector<std::string> missing;
    for (const Failure& failure : failures.collected) {
        EXPECT_EQ(failure.kind, Failure::Kind::MissingAnimation) << failure.text;
        missing.push_back(failure.text);
    }
    EXPECT_THAT(missing, testing::IsSupersetOf({ContainsRegex("no picture for the mount 987654321"),
                                                ContainsRegex("missing animation effect/plantedGlow")}));
    EXPECT_THAT(missing, testing::Each(testing::Not(testing::HasSubstr("effect/1002"))));
}

/// The closings' waits run several twentieths as one frame in the city, where nothing can fight the role; the
/// client's frame-rate watch still counts them as twentieths, so it does not hide the scene as on a slow device.
TEST(Tour, AWaitInTheCityTakesFewerFramesThatStillCountAsSmooth) {
    Client::getInstance().boot();
    gallery::LocalWorld world;
    world.enter();
    bool hidden = false;
    ::listenAny(&world, {EventType::HIDE_SCENE_ALL}, [&hidden] { hidden = true; });
    const long before = Stage::getInstance().getFrameCount();
    world.pass(6);
    EXPECT_LT(Stage::getInstance().getFrameCount() - before, 60);
    EXPECT_FALSE(hidden);
}

}  // namespace
