#include "ui/WindowsTest.h"

#include <map>

#include "engine/TextureCache.h"
#include "gallery/WidgetsView.h"
#include "runtime/Helper.h"
#include "runtime/Prompts.h"
#include "runtime/screen/LayerManager.h"
#include "support/Waiting.h"
#include "tables/gameDesc.h"
#include "ui/basics/Nodes.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/FullWindows.h"
#include "ui/windows/NoThroughLayer.h"
#include "ui/windows/PanelsAhead.h"
#include "ui/windows/WaitingView.h"

namespace windowsTest {
namespace {

/// A full-window panel with a side tab that reaches out of its frame, as the guild panel's do; it counts the tab's
/// taps.
class TabbedView : public BasePanel {
public:
    int taps = 0;

private:
    void build() override {
        setTitleTxt("主");
        ui::addChild(*this, ui::newGreen3Button("页签", [this] { ++taps; }), {-40, 400});
    }
};

/// A page of the window's size, or a dialog, that leaves the touches beside it to what lies below.
template <int STYLE>
class PageView : public BasePanel {
public:
    PageView() : BasePanel({.style = STYLE, .modal = false}) {}

private:
    void build() override { setTitleTxt(STYLE == 1 ? "页" : "框"); }
};

TEST_F(Windows, OpenerHoldsOnePanelAndItsAtlasHoweverItLeaves) {
    opener.opensOn(EVENT, {.atlases = {ATLAS}, .onClosed = report("closed")});
    const std::function<void()> ways[] = {[] { tap("closeBtn"); }, [] { closePanel(EVENT); }, PanelManager::clearView};
    for (const auto& leave : ways) {
        openPanel(EVENT, {.index = 1});
        openPanel(EVENT, {.index = 2});
        EXPECT_EQ(panels(), Texts{"SampleView"});
        EXPECT_TRUE(shows("第1") && atlasLoaded());
        leave();
        closePanel(EVENT);
        EXPECT_FALSE(opener.isOpen());
        // Held until the view is freed, at the end of the frame: what it runs as it closes may still draw.
        frame();
        EXPECT_FALSE(atlasLoaded());
        EXPECT_EQ(reports(), Texts{"closed"});
    }
    openPanel(EVENT, {.index = -1});
    frame();
    EXPECT_FALSE(PanelManager::hasView() || atlasLoaded());
    EXPECT_EQ(PanelRegistry::find("SampleView"), &opener);
}

TEST_F(Windows, SecondOpenRequestFollowsTheRule) {
    const std::pair<WhenOpen, Texts> cases[] = {{WhenOpen::Keep, {"第1", "other"}},
                                                {WhenOpen::BringToFront, {"other", "第1"}},
                                                {WhenOpen::Rebuild, {"other", "第2"}},
                                                {WhenOpen::Close, {"other"}}};
    for (const auto& [rule, shown] : cases) {
        PanelOpener<SampleView> own;
        own.opensOn(EVENT, {.whenOpen = rule});
        openPanel(EVENT, {.index = 1});
        PanelManager::pushView(ui::newLabel("other"));
        openPanel(EVENT, {.index = 2});
        EXPECT_EQ(texts(), shown);
        PanelManager::clearView();
    }
}

/// A full-window page that follows the role onto another map, as the map panel and the chat do.
class FollowingView : public BasePanel {
public:
    bool staysOverMapChange() const override { return true; }

private:
    void build() override { setTitleTxt("随"); }
};

// What comes to the front by itself closes the full windows, but not one that follows the role (the chat with its line
// being typed) nor a dialog.
TEST_F(Windows, ClosingTheFullWindowsLeavesTheDialogsAndWhatFollowsTheRole) {
    PanelOpener<TabbedView> panel;
    PanelOpener<PageView<1>> page;
    PanelOpener<PageView<2>> dialog;
    PanelOpener<FollowingView> following;
    panel.define();
    page.define();
    dialog.define();
    following.define();
    panel.open();
    following.open();
    page.open();
    dialog.open();
    ui::closeFullWindows();
    frame();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(page.isOpen());
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_TRUE(following.isOpen());
    EXPECT_EQ(PanelManager::views().size(), 2u);
}

/// A full-window page over a full-window panel hides it while it stands there: the panel's side tab, beside the page,
/// looked live and took no tap. A dialog over it, or a page closed or sent below it, leaves it as it was.
TEST_F(Windows, AFullWindowPanelCoveredByAnotherDrawsNothingAndTakesNoTapUntilItIsUncovered) {
    PanelOpener<TabbedView> panel;
    PanelOpener<PageView<1>> page, secondPage;
    PanelOpener<PageView<2>> dialog;
    panel.define({.whenOpen = WhenOpen::BringToFront});
    page.define();
    secondPage.define();
    dialog.define();
    panel.open();
    const Node& tab = *find("页签");
    const Vec2 tabAt = tab.getWorldBox().center();
    const auto tapTab = [&] {
        stage().tap(tabAt);
        return std::exchange(panel.get()->taps, 0);
    };
    ASSERT_EQ(tapTab(), 1);

    struct Case {
        const char* what;
        std::function<void()> cover, uncover;
        bool hides;
    };
    const Case cases[] = {
        {"a page", [&] { page.open(); }, [&] { page.close(); }, true},
        {"a dialog", [&] { dialog.open(); }, [&] { dialog.close(); }, false},
        {"two pages, the top one closed first",
         [&] {
             page.open();
             secondPage.open();
             secondPage.close();
         },
         [&] { page.close(); }, true},
        {"a page removed behind the stack's back", [&] { page.open(); }, [&] { page.get()->removeFromParent(); }, true},
        {"a page that the panel is brought in front of", [&] { page.open(); }, [&] { panel.open(); }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.cover();
        advance(0.1);
        EXPECT_EQ(panel.get()->isShown(), !each.hides);
        EXPECT_EQ(tapTab(), each.hides ? 0 : 1);
        each.uncover();
        advance(0.1);
        EXPECT_TRUE(panel.get()->isShown());
        EXPECT_EQ(tapTab(), 1);
        page.close();
        advance(0.1);
    }
    // A panel that hides itself stays hidden when the page over it goes.
    panel.get()->setVisible(false);
    page.open();
    page.close();
    EXPECT_FALSE(panel.get()->isVisible());
}

TEST_F(Windows, RefusedRequestWaitsUntilItIsAnsweredOrClosed) {
    opener.opensOn(EVENT, {.gate = [](const auto&) { return false; },
                           .layer = LayerManager::uiLayer,
                           .screenAnchor = anchor::TOP_LEFT,
                           .offset = {0, -20}});
    openPanel(EVENT);
    closePanel(EVENT);
    opener.openPending();
    EXPECT_FALSE(opener.isOpen());

    openPanel(EVENT, {.index = 4});
    opener.openPending();
    EXPECT_TRUE(shows("第4"));
    EXPECT_EQ(opener.get()->getWorldBox(), Rect(0, 100, 960, 600));
    EXPECT_EQ(panels(), Texts{});
}

TEST_F(Windows, TheBackKeyClosesAModalWindowOffTheStackInTheOrderTheyAreDrawn) {
    // As the game's own handler does: the top panel of the stack, else the question whether to leave.
    int backsBelow = 0;
    stage().addKeyListener(*this, [&backsBelow](const KeyEvent& event) {
        if (event.key != Key::Back) return false;
        if (!PanelManager::closeTopByBackKey()) ++backsBelow;
        return true;
    });
    PanelOpener<ModalView> above, below;
    above.opensOn(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.layer = LayerManager::topLayer});
    below.opensOn(EventType::OPEN_CLOSE_ACTCODE_VIEW, {.layer = LayerManager::uiLayer});
    opener.opensOn(EVENT);

    openPanel(EVENT, {.index = 1});
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW);
    stage().pressKey(Key::Back);
    EXPECT_FALSE(above.isOpen());
    EXPECT_EQ(panels(), Texts{"SampleView"});

    openPanel(EventType::OPEN_CLOSE_ACTCODE_VIEW);
    stage().pressKey(Key::Back);
    EXPECT_TRUE(below.isOpen());
    EXPECT_EQ(panels(), Texts{});
    stage().pressKey(Key::Back);
    EXPECT_FALSE(below.isOpen());
    EXPECT_EQ(backsBelow, 0);

    // Of two on one layer, the one drawn in front, though it opened first.
    PanelOpener<ModalView> front, back;
    front.opensOn(EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW, {.layer = LayerManager::topLayer, .zOrder = 5});
    back.opensOn(EventType::OPEN_CLOSE_ACTIVITY_BOX, {.layer = LayerManager::topLayer, .zOrder = 1});
    openPanel(EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW);
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    stage().pressKey(Key::Back);
    EXPECT_FALSE(front.isOpen());
    EXPECT_TRUE(back.isOpen());
    stage().pressKey(Key::Back);
    EXPECT_FALSE(back.isOpen());
    EXPECT_EQ(backsBelow, 0);

    // A screen of the login is no window: the back key asks whether to leave.
    PanelOpener<ModalView> screen;
    screen.opensOn(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, {.layer = LayerManager::fullLayer});
    openPanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW);
    stage().pressKey(Key::Back);
    EXPECT_TRUE(screen.isOpen());
    EXPECT_EQ(backsBelow, 1);
}

TEST_F(Windows, MissingAtlasOpensNothingAndKeepsNoOther) {
    ExpectedFailures failures;
    opener.opensOn(EVENT, {.atlases = {ATLAS, "nowhere"}});
    openPanel(EVENT);
    EXPECT_FALSE(opener.isOpen() || atlasLoaded());
}

TEST_F(Windows, OnlyATapIsToldThatAPanelIsMissing) {
    openPanel(EVENT);
    EXPECT_EQ(toasts(), Texts{});
    const std::function<void()> ways[] = {[] { openPanel(EVENT); }, [] { dispatchEvent<EVENT>({}); },
                                          [] { openPanelByName("OPEN_CLOSE_NO_SUCH_VIEW"); }};
    for (const auto& open : ways) {
        tap(show(ui::newGreen1Button("去", open)));
        EXPECT_EQ(toasts(), Texts{"该功能暂未开放"});
        advance(3);  // the tip has gone
    }
}

TEST_F(Windows, HelpButtonShowsItsRow) {
    config::substitute(gameconfig::gameDesc, "id,name,desc\n7,规则,<b>每日</b>一次\n");
    tap(show(ui::newHelpButton(8)));
    EXPECT_EQ(panels(), Texts{});
    tap(show(ui::newHelpButton(7)));
    EXPECT_THAT(texts(), testing::UnorderedElementsAre("规则", "每日一次"));
}

/// The topmost node below the layer that holds `node`.
const Node& onLayer(const Node& node) {
    const Node* shown = &node;
    while (shown->getParent() && shown->getParent()->getParent() != &LayerManager::createLayers())
        shown = shown->getParent();
    return *shown;
}

// On a window narrower than the design the panels shrink about the screen's centre. What they open over themselves
// shrinks with them: a panel's rules and a toast were drawn at full size beside the shrunk panel, the rules reaching
// out of the panel's frame. What covers the screen, the veil behind an alert, still covers all of it.
TEST_F(Windows, WhatOpensOverThePanelsIsDrawnAtTheirScaleAndTheVeilOfAnAlertCoversTheScreen) {
    config::substitute(gameconfig::gameDesc, "id,name,desc\n7,规则,每日一次\n");
    opener.opensOn(EVENT);
    struct Seen {
        Rect panel, rules, toast, lane;
    };
    std::map<int, Seen> seen;
    for (const int width : {1280, 960}) {
        SCOPED_TRACE(width);
        stage().setPixelSize(width, 720);
        frame();
        const Rect screen = stage().getVisibleRect();
        openPanel(EVENT, {.index = 1});
        Node& panel = *opener.get();
        tap(ui::addCentered(panel, ui::newHelpButton(7)));
        const Node* rules = find("每日一次");
        ASSERT_TRUE(rules);
        seen[width].panel = panel.getWorldBox();
        seen[width].rules = onLayer(*rules).getWorldBox();
        EXPECT_TRUE(screen.contains(seen[width].rules));
        stage().pressKey(Key::Back);
        closePanel(EVENT);

        NotifyOnScreen::add("领取成功");
        advance(0.6);
        ASSERT_TRUE(find("toast"));
        seen[width].toast = find("toast")->getWorldBox();
        seen[width].lane = NotifyOnScreen::laneWish();
        EXPECT_NEAR(seen[width].toast.center().x, screen.center().x, 0.5f) << "centred";
        EXPECT_TRUE(screen.contains(seen[width].toast));

        ui::confirm("确定？", [] {});
        const Node* veil = find("alert")->getChildByName(ui::BACKDROP);
        ASSERT_TRUE(veil);
        EXPECT_TRUE(veil->getWorldBox().contains(screen));
        tap("cancel");
        advance(3);
    }
    // At the panels' scale, the toast coming in where its design puts it, above the middle of the screen's bottom.
    const float scale = seen[960].panel.width / seen[1280].panel.width;
    EXPECT_NEAR(scale, 0.75f, 0.01f);
    for (const auto part : {&Seen::rules, &Seen::toast}) {
        EXPECT_NEAR(((seen[960]).*part).width, ((seen[1280]).*part).width * scale, 0.5f);
        EXPECT_NEAR(((seen[960]).*part).height, ((seen[1280]).*part).height * scale, 0.5f);
    }
    const auto comesIn = [&seen](int width) { return seen[width].lane.y + seen[width].toast.height / 2; };
    EXPECT_NEAR(comesIn(960), comesIn(1280), 0.5f);
    const auto risen = [&seen](int width) { return seen[width].toast.y - seen[width].lane.y; };
    EXPECT_NEAR(risen(960), risen(1280) * scale, 0.5f);
}

TEST_F(Windows, AlertIsModalAndEndsWithItsButtons) {
    auto& behind = show(ui::newGreen1Button("后面", report("behind")));
    behind.setPosition(100, 100);
    auto& alert =
        ui::createAlertView({.desc = HtmlUtil::escape("a<b>"), .btns = {{"", report("no")}, {"", report("yes")}}});
    alert.setCloseCallback(*this, report("gone"));
    EXPECT_TRUE(shows("a<b>"));
    tap(behind);
    tap("confirm");
    ui::confirm("再问", report("yes")).setCloseBtnCallback(report("dismissed"));
    tap("closeBtn");
    ui::confirm("三问", report("yes"));
    stage().pressKey({.key = Key::Character, .character = 'c'});
    EXPECT_EQ(reports(), (Texts{"yes", "gone", "dismissed"}));
    EXPECT_EQ(find("alert"), nullptr);
}

TEST_F(Windows, AnAlertsButtonWearsTheFaceItAsksForAndTheOthersTheBoxsOwn) {
    const auto face = [](std::string_view name) {
        for (const char* picture : {"#common/btn_yellow1_1.png", "#common/btn_green1_1.png", "#common/btn_blue1_1.png"})
            if (!pictureBox(*find(name), picture).empty()) return std::string(picture);
        return std::string("none");
    };
    ui::createAlertView({.desc = "三个", .btns = {{"甲"}, {"乙"}, {.label = "丙", .face = ui::newBlueButton}}});
    EXPECT_EQ(face("cancel"), "#common/btn_yellow1_1.png");
    EXPECT_EQ(face("middle"), "#common/btn_green1_1.png");
    EXPECT_EQ(face("confirm"), "#common/btn_blue1_1.png");
    tap("丙");
    ui::createAlertView(
        {.desc = "一个", .btns = {{.label = "去", .action = report("went"), .face = ui::newBlueButton}}});
    EXPECT_EQ(face("confirm"), "#common/btn_blue1_1.png");
    tap("去");
    EXPECT_EQ(reports(), Texts{"went"}) << "a button of its own face acts and ends the box as any other";
    EXPECT_EQ(find("alert"), nullptr);
}

TEST_F(Windows, TheBackKeyEndsTheTopAlertAsItsCloseButtonWouldAndNoMore) {
    int backsBelow = 0;
    stage().addKeyListener(*this,
                           [&backsBelow](const KeyEvent& event) { return event.key == Key::Back && ++backsBelow; });
    ui::confirm("一问", report("first")).setCloseBtnCallback(report("first dismissed"));
    ui::confirm("再问", report("second")).setCloseBtnCallback(report("second dismissed"));
    stage().pressKey(Key::Back);
    EXPECT_TRUE(shows("一问"));
    EXPECT_FALSE(shows("再问"));
    stage().pressKey(Key::Back);
    EXPECT_FALSE(shows("一问"));
    EXPECT_EQ(reports(), (Texts{"second dismissed", "first dismissed"}));
    EXPECT_EQ(backsBelow, 0);

    Prompts::getInstance().showAlert({.text = "断开", .confirmLabel = "重连", .onConfirm = report("again")});
    stage().pressKey(Key::Back);
    EXPECT_TRUE(shows("断开"));
    EXPECT_EQ(backsBelow, 0);
    tap("重连");
    stage().pressKey(Key::Back);
    EXPECT_EQ(backsBelow, 1);
}

TEST_F(Windows, TheBackKeyGoesToTheWindowDrawnInFrontWhicheverOpenedFirst) {
    constexpr int OVER_THE_ALERTS = 9999;
    int backsBelow = 0;
    stage().addKeyListener(*this,
                           [&backsBelow](const KeyEvent& event) { return event.key == Key::Back && ++backsBelow; });
    const auto layerClosedByATouchOutside = [this](Node& parent, int zOrder) -> Node& {
        return parent.addChild(
            ui::newNoThroughLayer({.size = {50, 50}, .outclose = true, .closeCallBack = report("layer closed")}),
            zOrder);
    };
    // Opened first, but drawn over the question that comes after it: it hears the key first, and the question, which
    // only a button ends, keeps the next one.
    Node& over = layerClosedByATouchOutside(LayerManager::alertLayer(), OVER_THE_ALERTS);
    Prompts::getInstance().showAlert({.text = "断开", .confirmLabel = "重连", .onConfirm = report("again")});
    EXPECT_EQ(ui::backKeyWindow(), &over);
    stage().pressKey(Key::Back);
    frame();
    EXPECT_EQ(reports(), Texts{"layer closed"});
    stage().pressKey(Key::Back);
    EXPECT_TRUE(shows("断开"));
    tap("重连");
    EXPECT_EQ(reports(), Texts{"again"});

    // The other order: a question over a layer opened after it on a layer below.
    ui::confirm("再问", report("yes")).setCloseBtnCallback(report("question dismissed"));
    Node& under = layerClosedByATouchOutside(LayerManager::topLayer(), 0);
    EXPECT_NE(ui::backKeyWindow(), &under);
    stage().pressKey(Key::Back);
    frame();
    EXPECT_EQ(reports(), Texts{"question dismissed"});
    stage().pressKey(Key::Back);
    EXPECT_EQ(reports(), Texts{"layer closed"});
    EXPECT_EQ(backsBelow, 0);
    frame();
    EXPECT_EQ(ui::backKeyWindow(), nullptr);
    stage().pressKey(Key::Back);
    EXPECT_EQ(backsBelow, 1);
}

TEST_F(Windows, AShortQuestionStandsMidwayAndALongOneBelowTheTitle) {
    const auto messageOf = [this](const std::string& text) {
        const Rect message = ui::confirm(HtmlUtil::escape(text), report("yes")).getDesLabel().getWorldBox();
        const float titleBottom = find("提 示")->getWorldBox().y, buttonsTop = find("confirm")->getWorldBox().top();
        EXPECT_LT(message.top(), titleBottom) << text;
        EXPECT_GT(message.y, buttonsTop) << text;
        tap("cancel");
        return message.y + message.height / 2 - (titleBottom + buttonsTop) / 2;
    };
    EXPECT_NEAR(messageOf("你确定要退出游戏吗？"), 0, 10);
    std::string story;
    for (int line = 0; line < 12; ++line) story += "北风卷地白草折，胡天八月即飞雪。";
    EXPECT_NEAR(messageOf(story), 0, 40);
}

TEST_F(Windows, SilencedAlertActsAtOnceUntilTomorrow) {
    ui::confirm("卖？", report("sell"), "sellGoods");
    tap("今日不再提示");
    tap("cancel");
    ui::confirm("卖？", report("sell"), "sellGoods");
    EXPECT_EQ(reports(), Texts{"sell"});
    EXPECT_FALSE(shows("卖？"));

    ui::createAlertView({.desc = "总是问", .btns = {{}}, .alertTag = "sellGoods", .needCheckBox = false});
    tap("confirm");
    skip(24 * 3600);
    ui::confirm("卖？", report("sell"), "sellGoods");
    EXPECT_TRUE(shows("卖？"));
    EXPECT_EQ(reports(), Texts{});
}

TEST_F(Windows, ReconnectPromptYieldsOnlyToItsButton) {
    Prompts::getInstance().showAlert({.text = "断开", .confirmLabel = "重连", .onConfirm = report("again")});
    EXPECT_FALSE(pictureBox(*find("confirm"), "#common/btn_blue1_1.png").empty()) << "its one button is blue";
    stage().pressKey({.key = Key::Character, .character = 'c'});
    EXPECT_EQ(find("closeBtn"), nullptr);
    tap("重连");
    EXPECT_EQ(reports(), Texts{"again"});
}

TEST_F(Windows, ARefusalReadsTheItemThatItsReplyDoesNotNameAsTheMaterials) {
    Helper::errorHandler(8, "");
    EXPECT_TRUE(shows("材料数量不足"));
    EXPECT_FALSE(shows("|item|"));
}

TEST_F(Windows, AtMostTwoToastsShowAndEachLeavesInTime) {
    for (const char* text : {"一", "二", "三"}) {
        NotifyOnScreen::add(HtmlUtil::escape(text));
        advance(0.1);
    }
    EXPECT_EQ(toasts(), (Texts{"二", "三"}));
    EXPECT_EQ(toastHeight(1), 320);
    advance(0.8);
    EXPECT_EQ(toasts(), Texts{"三"});
    EXPECT_NEAR(toastHeight(1), 260, 0.1);

    NotifyOnScreen::add("四");
    advance(0.25);
    EXPECT_NEAR(toastHeight(1), 320, 0.1);
    advance(0.25);
    EXPECT_EQ(toasts(), Texts{"四"});
}

// The first toast since the game began, such as the answer to a panel's button, stood without its backdrop for 10 to 20
// frames while a thread decoded it.
TEST_F(Windows, OnceInTheWorldTheToastsBackdropIsDecodedAheadAndTheFirstToastIsDrawnWhole) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    enterGame();
    EXPECT_TRUE(framesUntil([] { return TextureCache::getInstance().isReadyHeldAhead("other/tishitiaoBJ.png"); }));
    NotifyOnScreen::add("报名成功");
    stage.tick(0);
    stage.draw();
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
}

// The main screen's room asks for the toasts' lane, which is as large as their backdrop: asked for by a sprite, the
// backdrop held ahead was taken by that sprite and its pixels let go with it, and every toast stood without it while a
// thread decoded it again, the frames that showed it drawn whole.
TEST_F(Windows, TheToastsLaneIsFoundWithoutTakingTheirBackdropHeldAhead) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    enterGame();
    EXPECT_TRUE(framesUntil([] { return TextureCache::getInstance().isReadyHeldAhead("other/tishitiaoBJ.png"); }));
    const Rect lane = NotifyOnScreen::laneWish();
    EXPECT_FLOAT_EQ(lane.size().width,
                    TextureCache::pictureSize("other/tishitiaoBJ.png").width * LayerManager::alertLayer().getScale());
    EXPECT_TRUE(TextureCache::getInstance().isReadyHeldAhead("other/tishitiaoBJ.png"));
    NotifyOnScreen::add("献祭成功");
    stage.tick(0);
    stage.draw();
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
}

TEST_F(Windows, ATipStandsLongEnoughToBeReadWhereANoticeHasItsShortHold) {
    ui::showTip("战队人数已满");
    NotifyOnScreen::add("领取成功");
    advance(1.35);
    EXPECT_EQ(toasts(), Texts{"战队人数已满"}) << "a notice holds 1.3 s, its rise included";
    advance(1.05);
    EXPECT_EQ(toasts(), Texts{"战队人数已满"});
    advance(0.15);
    EXPECT_TRUE(toasts().empty());

    // A third still removes the oldest, however long it would have stood.
    for (const char* text : {"一", "二", "三"}) ui::showTip(HtmlUtil::escape(text));
    EXPECT_EQ(toasts(), (Texts{"二", "三"}));
}

TEST_F(Windows, TwoToastsThatComeCloseTogetherNeverOverlap) {
    // In one frame, and as far apart as the older one is still rising, or has just begun to stand.
    for (const double apart : {0.0, 0.05, 0.1, 0.3, 0.7}) {
        ui::showTip("一");
        advance(apart);
        ui::showTip("二");
        double together = 0;  // the last time that both were seen
        constexpr double STEP = 0.025;
        for (double passed = STEP; passed < 1.3; passed += STEP) {
            advance(STEP);
            const Node *older = find("toast", 1), *newer = find("toast", 2);
            if (!older || !newer) continue;
            together = passed;
            EXPECT_FALSE(older->getWorldBox().intersects(newer->getWorldBox()))
                << apart << " apart, after " << passed << ": " << toastHeight(1) << " and " << toastHeight(2);
        }
        EXPECT_GT(together, 0) << apart;
        // Making room cost the older one none of its time: it gets back the rise that it did not finish.
        if (apart == 0) EXPECT_GT(together, 1.2);
        advance(2);
        EXPECT_TRUE(toasts().empty()) << apart;
    }
}

TEST_F(Windows, ToastFollowsItsLinkAndMayLoseItsParent) {
    listenPanel(this, EventType::OPEN_CLOSE_RECHARGE_VIEW, [this](const auto&) { report("recharge")(); });
    Node& parent = LayerManager::topLayer().add();
    NotifyOnScreen::add(HtmlUtil::link("快速充值", "83,0"), {.parent = &parent});
    // While it shows, the room ahead has the panel that its link opens, and only that.
    EXPECT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_RECHARGE_VIEW, 1));
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_CAISHEN_VIEW));
    tap("快速充值");
    EXPECT_EQ(reports(), Texts{"recharge"});

    parent.removeFromParent();
    frame();
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_RECHARGE_VIEW));
    ui::showTip("后来");
    NotifyOnScreen::add("独占", {.clearOthers = true});
    EXPECT_EQ(toasts(), Texts{"独占"});
}

TEST_F(Windows, FiveInformationLinesStandAtMost) {
    for (const char* line : {"1", "", "undefined", "2", "3", "4", "5", "<b>6</b>"})
        NotifyOnScreen::showInfo(HtmlUtil::fromDesign(line));
    EXPECT_EQ(texts(), (Texts{"2", "3", "4", "5", "6"}));
    advance(3);
    EXPECT_EQ(texts(), Texts{});
}

TEST_F(Windows, BlockingLayersKeepTouchesFromWhatLiesBelow) {
    auto& behind = show(ui::newGreen1Button("后面", report("behind")));
    auto& waiting = WaitingView::show();
    tap(behind);
    waiting.removeFromParent();
    LayerManager::topLayer().addChild(
        ui::newNoThroughLayer({.size = {50, 50}, .outclose = true, .closeCallBack = report("closed")}));
    tap(behind);
    EXPECT_EQ(reports(), Texts{"closed"});
    tap(behind);
    EXPECT_EQ(reports(), Texts{"behind"});

    // The back key closes what a touch outside would.
    int backsBelow = 0;
    stage().addKeyListener(*this,
                           [&backsBelow](const KeyEvent& event) { return event.key == Key::Back && ++backsBelow; });
    LayerManager::topLayer().addChild(
        ui::newNoThroughLayer({.size = {50, 50}, .outclose = true, .closeCallBack = report("closed")}));
    stage().pressKey(Key::Back);
    tap(behind);
    EXPECT_EQ(reports(), (Texts{"closed", "behind"}));
    EXPECT_EQ(backsBelow, 0);
}

TEST_F(Windows, EveryTabOfTheWidgetPageBuildsAndLeavesNothingRunning) {
    const int active = stage().getActiveNodeCount();
    auto& view = PanelManager::pushView(Node::make<WidgetsView>());
    TabBar& tabs = *TabBar::findAll(view).at(0);
    for (int tab = 1; tab <= tabs.getTabCount(); ++tab) tap(tabs.getButtonAtIndex(tab));
    EXPECT_TRUE(shows("开始抽奖") && !shows("富文本"));
    tap("closeBtn");
    EXPECT_EQ(stage().getActiveNodeCount(), active);
    EXPECT_FALSE(atlasLoaded());
}

}  // namespace
}  // namespace windowsTest
