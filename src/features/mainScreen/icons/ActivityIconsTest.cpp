#include "features/mainScreen/icons/ActivityIcons.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "base/Containers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "config/WorldConstants.h"
#include "config/derived/Activities.h"
#include "config/derived/Icons.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconButton.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/mainScreen/icons/MainUIActivityView.h"
#include "features/mainScreen/icons/OutsideThisClient.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "game/widgets/FloatingWindow.h"
#include "platform/Files.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "tables/activity.h"
#include "tables/activityIcons2.h"
#include "ui/basics/RedPoint.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace activityIconsTest {

namespace {

using namespace ActIconConstant;

class Icons : public WorldTest {
protected:
    /// The first node of that name that can be seen.
    static Node* shown(std::string_view name) {
        return LayerManager::createLayers().findNode(
            [name](Node& node) { return node.getName() == name && node.isShown(); });
    }
    static Vec2 centreOf(std::string_view name) { return shown(name) ? shown(name)->getWorldBox().center() : Vec2(); }
    static bool glows(std::string_view key) { return shown(key) && shown(key)->getChildByName("shop_roll"); }
    static bool hasDot(std::string_view key) { return shown(key) && ui::hasRedPoint(*shown(key)); }

    void switchOn(const std::vector<int64_t>& ids) {
        moxproto::m_icon_list_toc list;
        for (const int64_t id : ids) list.add_icon_list(id);
        deliver(list);
    }
    /// The switch of every icon, from the first to the last, the gift-code icon.
    void switchOnAll() {
        std::vector<int64_t> all;
        for (int64_t id = 1; id <= CDKEY; ++id) all.push_back(id);
        switchOn(all);
    }
    std::vector<OpenCloseRequest>& openings(EventType panel) {
        auto& heard = openings_[panel];
        listenPanel(this, panel, [&heard](const OpenCloseRequest& request) { heard.push_back(request); });
        return heard;
    }

    /// The activity icons that can be seen now.
    static std::vector<std::string> iconsShown() {
        std::vector<std::string> names;
        shown("activityArea")->forEachNode([&names](Node& node) {
            if (dynamic_cast<IconButton*>(&node) && node.isShown()) names.push_back(node.getName());
        });
        return names;
    }
    /// The icons of the floating window that an icon has opened.
    static std::vector<std::string> windowIcons() {
        std::vector<std::string> names;
        if (Node* window = shown("floatingPanel")) {
            window->forEachNode([&names](Node& node) {
                if (dynamic_cast<UIButton*>(&node) && node.isShown()) names.push_back(node.getName());
            });
        }
        return names;
    }
    /// The side panels open now.
    static std::vector<PanelSlot*> openSlots() {
        std::vector<PanelSlot*> open;
        std::ranges::copy_if(PanelRegistry::all(), std::back_inserter(open), &PanelSlot::isOpen);
        return open;
    }
    /// Closes every panel, floating window and side panel but those of `kept`, and comes back to the main city.
    void closeEverything(const std::vector<PanelSlot*>& kept) {
        for (int i = 0; i < 10 && PanelManager::hasView(); ++i) Stage::getInstance().pressKey(Key::Back);
        for (PanelSlot* slot : PanelRegistry::all()) {
            if (slot->isOpen() && !contains(kept, slot)) slot->close();
        }
        ui::closeFloatingWindows();
        advance(3);
        if (gameGlobal().map.mapId != MAIN_CITY_MAP_ID) world().goTo(MAIN_CITY_MAP_ID);
    }
    /// Taps the icon and says what is wrong with the answer: that it is covered, that nothing answered, or (when the
    /// switches are the server's) that what answered says its activity has ended or not begun. Then closes what it
    /// opened.
    enum class Switches { Forced, Servers };
    std::optional<std::string> tapAndJudge(const std::string& name, Switches switches) {
        Node* icon = shown(name);
        if (!icon) return std::nullopt;
        const auto floating = [] { return LayerManager::topLayer().getChildren().size(); };
        const size_t windows = floating();
        const std::vector<PanelSlot*> slots = openSlots();
        const int64_t map = gameGlobal().map.mapId;
        const auto targets = Stage::getInstance().getTouchTargets(icon->getWorldBox().center());
        bool onTop = false;
        for (const Node* node = targets.empty() ? nullptr : targets.front(); node && !onTop; node = node->getParent())
            onTop = node == icon;
        if (!onTop) return "covered";
        requests();
        const Texts before = texts();
        tap(*icon);
        advance(1);
        std::optional<std::string> fault;
        windowOpened_ = windowIcons();
        const Texts said = toasts();
        const bool answered = !panels().empty() || !said.empty() || !windowOpened_.empty() || floating() != windows ||
                              openSlots() != slots || gameGlobal().map.mapId != map;
        if (!answered) fault = "nothing answered; it asked " + testing::PrintToString(requests());
        // What the tap brought on the screen, in a toast or in what opened. A feature outside this client says
        // "该功能暂 未开放", which is an answer.
        for (const std::string& line : switches == Switches::Forced ? Texts{} : texts()) {
            if (contains(before, line)) continue;
            for (const char* over : {"已结束", "未开始", "活动未开启", "活动尚未开启"}) {
                if (line.find(over) != std::string::npos) fault = "it says " + line;
            }
        }
        closeEverything(slots);
        return fault;
    }

    /// The icons of the floating window that the last icon judged opened.
    std::vector<std::string> windowOpened_;

private:
    std::map<EventType, std::vector<OpenCloseRequest>> openings_;
};

TEST_F(Icons, FollowTheServersSwitchesOnEveryFloorAndCloseUp) {
    switchOn({MEI_RI_CHONG_ZHI, RANKMART, JINJIERI, ICON_ZHANLING, ICON_GIFTFASHION});
    EXPECT_EQ(centreOf("domiante"), Vec2(1100, 685));
    EXPECT_EQ(centreOf("speboss"), Vec2(1208, 588));
    EXPECT_EQ(centreOf("jinjieri"), Vec2(1214, 459));
    EXPECT_EQ(centreOf("fashion_mission").y - centreOf("zhanling").y, 68);
    // The icons beside the tracker offer their panels to the room ahead too.
    EXPECT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_ZHANLING_PANEL));
    const Vec2 freedPlace = centreOf("dailyrecharge");

    switchOn({RANKMART});
    for (const char* key : {"dailyrecharge", "jinjieri", "zhanling"}) EXPECT_FALSE(shown(key)) << key;
    frame();
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_ZHANLING_PANEL));
    EXPECT_EQ(centreOf("rankmatch"), freedPlace);
}

TEST_F(Icons, OpenWithTheLevel) {
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(90); });
    EXPECT_EQ(centreOf("shop"), Vec2(1245, 620));
    EXPECT_FALSE(shown("domiante"));
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(100); });
    EXPECT_EQ(centreOf("shop"), Vec2(1100, 620));
    EXPECT_TRUE(shown("domiante"));
}

TEST_F(Icons, ATapOpensThePanelWithItsOptionsAndEndsTheGlowForGood) {
    const auto& sales = openings(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW);
    switchOn({ICON_JIERIFASHIONSELL2});
    EXPECT_TRUE(glows("jierifashionsell2"));
    tap("jierifashionsell2");
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].type, 2);
    EXPECT_EQ(sales[0].iconid, ICON_JIERIFASHIONSELL2);
    switchOn({});
    switchOn({ICON_JIERIFASHIONSELL2});
    EXPECT_FALSE(glows("jierifashionsell2"));

    ActivityIcons::add("activity", {.glow = [] { return true; }});
    ActivityIcons::refresh({"activity"});
    tap("activity");
    EXPECT_TRUE(glows("activity"));

    // The room ahead is told the page that a tap opens, from the same value.
    ASSERT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_RECHARGE_VIEW, 2));
    switchOn({TOU_ZI_JI_HUA});
    EXPECT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_RECHARGE_VIEW, 2)) << "the investment fund's tab";
}

TEST_F(Icons, TheSpecialBossTakesATapOnAllOfItselfThoughItReachesIntoTheRowAbove) {
    const auto& openings = this->openings(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
    ASSERT_TRUE(shown("speboss"));
    const Rect box = shown("speboss")->getWorldBox();
    for (const float margin : {10.f, box.height - 10}) {
        Stage::getInstance().tap({box.center().x, box.y + margin});
        frame();
        // The boss hall now covers the icon.
        closePanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
    }
    EXPECT_EQ(std::ranges::count_if(openings, &OpenCloseRequest::opens), 2);
}

TEST_F(Icons, AFeaturesRuleGivesGateDotAndCountDown) {
    switchOn({MERGE_SERVER_ACTIVITY});
    EXPECT_FALSE(shown("hefuhuodong"));

    bool dot = true;
    int64_t end = gameGlobal().serverTime + 3;
    ActivityIcons::add("hefuhuodong",
                       {.gate = [] { return true; }, .redDot = [&] { return dot; }, .endTime = [&] { return end; }});
    ActivityIcons::refresh({"hefuhuodong"});
    EXPECT_TRUE(hasDot("hefuhuodong"));
    EXPECT_EQ(textOf("countDown"), "000003");

    end += 101 * 3600;
    advance(4.5);
    EXPECT_THAT(textOf("countDown"), testing::StartsWith("10059"));
    // A digit more still fits the background, so the count-downs of neighbouring icons do not run together.
    const Rect background = shown("countDown")->getWorldBox();
    for (const Node* digits : shown("countDown")->getChildren())
        EXPECT_TRUE(background.contains(digits->getWorldBox()))
            << digits->getWorldBox().width << " wide in " << background.width;

    dot = false;
    end = gameGlobal().serverTime + 1;
    ActivityIcons::refresh({"hefuhuodong"});
    advance(2.5);
    EXPECT_FALSE(hasDot("hefuhuodong"));
    EXPECT_FALSE(shown("countDown"));
}

TEST_F(Icons, ACountDownStandsClearOfTheIconsOfTheRowBelowWithEverySwitchOn) {
    // Every switch that the local server has, turned on as a developer does, and a count-down under every icon.
    for (const char* name : {
#define ACT_ICON(name, id) #name,
#include "config/ActIcons.inc"
#undef ACT_ICON
         })
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("icon {} on", name)), "") << name;
    const int64_t end = gameGlobal().serverTime + 3600;
    for (const auto& row : gameconfig::activityIcons2()) {
        ActivityIcons::add(row.key(), {.endTime = [end] { return end; }});
        ActivityIcons::refresh({row.key().c_str()});
    }
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        advance(1.1);
        std::vector<const Node*> buttons;
        shown("activityArea")->forEachNode([&buttons](Node& node) {
            if (dynamic_cast<IconButton*>(&node) && node.isShown()) buttons.push_back(&node);
        });
        int countDowns = 0;
        for (const Node* button : buttons) {
            const Node* countDown = button->getChildByName("countDown");
            if (!countDown || !countDown->isShown()) continue;
            ++countDowns;
            for (const Node* other : buttons)
                EXPECT_TRUE(other == button || !countDown->getWorldBox().intersects(other->getWorldBox()))
                    << button->getName() << "'s count-down over " << other->getName() << " at " << width << ": "
                    << countDown->getWorldBox().y << " below " << other->getWorldBox().y + other->getWorldBox().height;
        }
        EXPECT_GE(countDowns, 20) << width;
    }
}

TEST_F(Icons, NoIconCountDownOrDotCoversAnotherAtAnyWindowSize) {
    for (const char* name : {
#define ACT_ICON(name, id) #name,
#include "config/ActIcons.inc"
#undef ACT_ICON
         })
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("icon {} on", name)), "") << name;
    // Long enough that every count-down shows its hours in three digits, the widest it gets.
    const int64_t end = gameGlobal().serverTime + 155 * 3600;
    for (const auto& row : gameconfig::activityIcons2()) {
        ActivityIcons::add(row.key(), {.redDot = [] { return true; }, .endTime = [end] { return end; }});
        ActivityIcons::refresh({row.key().c_str()});
    }
    for (const auto& [width, height] : {std::pair{1280, 720}, {960, 540}, {960, 720}, {1600, 720}}) {
        Stage::getInstance().setPixelSize(width, height);
        advance(1.1);
        struct Part {
            std::string name;
            Rect box;
            const Node* icon;
        };
        std::vector<Part> parts;
        int pictures = 0;
        shown("activityArea")->forEachNode([&parts, &pictures](Node& node) {
            auto* button = dynamic_cast<IconButton*>(&node);
            if (!button || !node.isShown()) return;
            parts.push_back({node.getName(), node.getWorldBox(), &node});
            for (const Node* child : node.getChildren()) {
                if (!child->isShown()) continue;
                if (child->getName() == "countDown") {
                    parts.push_back({node.getName() + "'s count-down", child->getWorldBox(), &node});
                    // No wider than its icon: the count-downs of neighbours stand as far apart as their icons.
                    const Rect own = node.getWorldBox(), below = child->getWorldBox();
                    EXPECT_TRUE(below.x >= own.x - 0.01f && below.x + below.width <= own.x + own.width + 0.01f)
                        << node.getName() << "'s count-down is " << below.width << " wide under " << own.width;
                    // It hangs over the bottom rows of its icon's picture, which hold nothing that it would hide.
                    for (const Node* face : node.getChildren()) {
                        const auto* picture = dynamic_cast<const NineSlice*>(face);
                        if (!picture || face == child || dynamic_cast<const RedPoint*>(face)) continue;
                        const SpriteFrame& frame = picture->getSpriteFrame();
                        if (!frame || frame.rotated) continue;
                        const Image& pixels = frame.texture->pixelsForPage();
                        if (pixels.width == 0) continue;
                        const float perPixel = frame.rect.height / face->getWorldBox().height;
                        const int hidden =
                            static_cast<int>(std::round((below.y + below.height - face->getWorldBox().y) * perPixel));
                        int drawn = 0;
                        for (int y = 0; y < hidden; ++y) {
                            const int row = static_cast<int>(frame.rect.y + frame.rect.height) - 1 - y;
                            for (int x = static_cast<int>(frame.rect.x); x < frame.rect.x + frame.rect.width; ++x)
                                drawn += pixels.at(x, row)[3] > 0;
                        }
                        EXPECT_EQ(drawn, 0) << node.getName() << "'s picture under its count-down";
                        ++pictures;
                    }
                }
                if (dynamic_cast<const RedPoint*>(child))
                    parts.push_back({node.getName() + "'s dot", child->getWorldBox(), &node});
            }
        });
        EXPECT_GE(std::ranges::count_if(parts, [](const Part& part) { return part.name.ends_with("count-down"); }), 20);
        EXPECT_GE(pictures, 20);
        EXPECT_GE(std::ranges::count_if(parts, [](const Part& part) { return part.name.ends_with("dot"); }), 20);
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j) {
                if (parts[i].icon == parts[j].icon) continue;
                const Rect common = parts[i].box.intersection(parts[j].box);
                EXPECT_FALSE(common.width > 0.5f && common.height > 0.5f)
                    << parts[i].name << " over " << parts[j].name << " at " << width << " x " << height << " by "
                    << common.width << " x " << common.height;
            }
    }
}

TEST_F(Icons, TheFirstRequestIsSentOncePerRun) {
    int requests = 0;
    ActivityIcons::add("themeActivity1", {.firstRequest = [&requests] { ++requests; }});
    for (int round = 0; round < 2; ++round) {
        switchOn({THEME_ICON_ZHUSHEN});
        EXPECT_EQ(requests, round);
        advance(2.1);
        switchOn({});
    }
    EXPECT_EQ(requests, 1);
}

TEST_F(Icons, TheRewardHallListsItsOpenChildrenExceptOnAReviewServer) {
    const auto& hall = openings(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    ActivityIcons::add("caishen", {.redDot = [] { return true; }});
    tap("rewardsquare");
    advance(0.3);
    EXPECT_TRUE(hasDot("caishen"));
    EXPECT_FALSE(shown("24guaji") || shown("scanQRCode"));
    tap("rewardsquare2");
    EXPECT_EQ(hall.size(), 1u);
    PanelManager::popView(PanelManager::getViewByViewName("OnlineRewardView"));

    dataGlobal().createRole_type = 1;
    switchOn({});
    EXPECT_FALSE(shown("shop"));
    tap("rewardsquare");
    EXPECT_EQ(hall.size(), 2u);
}

TEST_F(Icons, WithEverySwitchOnAllStayClearOfTheHeadAndCanBeReached) {
    switchOnAll();
    advance(0.3);
    for (const char* name : {"more1", "more3", "more4", "foldArrow"}) EXPECT_GT(centreOf(name).x, 400) << name;

    BroadcastMessage::addMsg("公告");
    advance(0.1);
    const Rect banner = shown("broadcastStrip")->getChildren().front()->getWorldBox();
    shown("activityArea")->forEachNode([&](Node& node) {
        if (!dynamic_cast<IconButton*>(&node) || !node.isShown()) return;
        EXPECT_FALSE(node.getWorldBox().intersects(banner)) << node.getName();
    });

    const auto& events = openings(EventType::OPEN_CLOSE_BX_ACT_VIEW);
    tap("more1");
    advance(0.3);
    tap("bxactivity");
    EXPECT_EQ(events.size(), 1u);
}

// The window of "更多" goes with its icon when the screen hides for a dialog: it stood on, pointing at nothing, and a
// tap on it opened a panel over the dialog.
TEST_F(Icons, TheWindowOfMoreIconsGoesWhenTheScreenHides) {
    switchOnAll();
    advance(0.3);
    tap("more1");
    advance(0.3);
    ASSERT_FALSE(windowIcons().empty());
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_HIDDEN});
    advance(0.3);
    EXPECT_FALSE(shown("more1"));
    EXPECT_THAT(windowIcons(), testing::IsEmpty());
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    advance(0.3);
    EXPECT_THAT(windowIcons(), testing::IsEmpty());
    tap("more1");
    advance(0.3);
    EXPECT_FALSE(windowIcons().empty());
}

// On a narrower screen the main screen is drawn smaller, and the window of "更多" with it: its icons keep their size
// beside the pressed one, and the window opens below it, within the screen.
TEST_F(Icons, TheWindowOfMoreIconsIsDrawnAtTheScreensScaleBelowItsIcon) {
    switchOnAll();
    std::optional<float> sizeAtFullWidth;
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        advance(0.3);
        tap("more1");
        advance(0.3);
        const Rect pressed = shown("more1")->getWorldBox(), screen = Stage::getInstance().getVisibleRect();
        Node* window = shown("floatingPanel");
        ASSERT_TRUE(window) << width;
        const Rect box = window->getWorldBox();
        EXPECT_TRUE(screen.contains(box)) << width;
        EXPECT_LE(box.top(), pressed.y) << width;
        EXPECT_LT(box.x, pressed.center().x) << width;
        EXPECT_GT(box.right(), pressed.center().x) << width;
        const Node* icon =
            window->findNode([](Node& node) { return dynamic_cast<UIButton*>(&node) && node.isShown(); });
        ASSERT_TRUE(icon) << width;
        const float relative = icon->getWorldBox().width / pressed.width;
        if (!sizeAtFullWidth) sizeAtFullWidth = relative;
        EXPECT_NEAR(relative, *sizeAtFullWidth, 0.01f) << width;
        ui::closeFloatingWindows();
        advance(0.3);
    }
}

TEST_F(Icons, TheFoldArrowStandsBesideItsRowWithoutCoveringAnIcon) {
    // The city's square is a safe area, where the arrow stands two columns further left.
    dispatchEvent<EventType::NOTIFY_SAFE_AREA>(false);
    switchOnAll();
    for (const bool folded : {false, true}) {
        if (folded) tap("foldArrow");
        advance(0.3);
        const Rect arrow = shown("foldArrow")->getWorldBox();
        float nearest = 1e9f;
        shown("activityArea")->forEachNode([&](Node& node) {
            if (!dynamic_cast<IconButton*>(&node) || !node.isShown()) return;
            const Rect icon = node.getWorldBox();
            EXPECT_FALSE(icon.intersects(arrow)) << node.getName() << (folded ? " folded" : "");
            if (std::abs(icon.center().y - arrow.center().y) < icon.height / 2 && icon.x >= arrow.x)
                nearest = std::min(nearest, icon.x - (arrow.x + arrow.width));
        });
        // Right beside the leftmost icon of its row, not a cell or more apart over the world's names.
        EXPECT_LT(nearest, 72) << (folded ? "folded" : "unfolded");
    }
}

TEST_F(Icons, EveryIconOpensItsFeatureOrSaysWhyNot) {
    switchOnAll();
    advance(0.5);
    const std::vector<std::string> names = iconsShown();
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        if (const auto fault = tapAndJudge(name, Switches::Forced)) ADD_FAILURE() << name << ": " << *fault;
    }
}

// With every switch on, the icons that say "该功能暂未开放" are exactly those of the features outside this client
// (`FEATURES_OUTSIDE_THIS_CLIENT`). An icon of a feature that is built here but wired to another panel's event would
// join them.
TEST_F(Icons, TheIconsThatSayTheyAreNotOpenAreThoseOfTheFeaturesOutsideThisClient) {
    std::set<std::string> outside;
    for (const OutsideFeature& feature : FEATURES_OUTSIDE_THIS_CLIENT) {
        if (feature.icon.empty()) continue;
        outside.emplace(feature.icon);
        // An icon's feature goes by the label of its row, so that the table and the documents name it as the icons'
        // table does.
        EXPECT_EQ(gameconfig::activityIconsByKey().at(std::string(feature.icon)).name(), feature.name);
    }
    const std::vector<PanelSlot*> atLogin = openSlots();
    switchOnAll();
    advance(0.5);
    std::set<std::string> notOpen;
    std::vector<std::pair<std::string, std::string>> inWindows;  // the icon that opens the window, the icon in it
    const auto judge = [&](const std::string& opener, const std::string& name) {
        closeEverything(atLogin);
        advance(5);  // the last toast has gone
        if (!opener.empty()) tap(opener);
        advance(0.3);
        ASSERT_TRUE(shown(name)) << opener << "/" << name;
        const size_t before = toasts().size();
        tap(*shown(name));
        advance(0.5);
        const Texts said = toasts();
        if (said.size() > before && said.back() == "该功能暂未开放") notOpen.insert(name);
        if (opener.empty()) {
            for (const std::string& inside : windowIcons()) inWindows.emplace_back(name, inside);
        }
    };
    for (const std::string& name : iconsShown()) judge("", name);
    ASSERT_GT(inWindows.size(), 10u);
    for (const auto& [opener, name] : inWindows) judge(opener, name);
    closeEverything(atLogin);
    EXPECT_EQ(notOpen, outside);
}

// The function menu's buttons (the strip and the grid beside the arrow) that say "该功能暂未开放" are those of the
// features outside this client too, each listed by the name on its button. Before, the titles' 称号 said so unlisted.
TEST_F(Icons, TheMenuButtonsThatSayTheyAreNotOpenAreThoseOfTheFeaturesOutsideThisClient) {
    std::set<std::string> outside;
    for (const OutsideFeature& feature : FEATURES_OUTSIDE_THIS_CLIENT) outside.emplace(feature.name);
    std::vector<gameconfig::funcIconsRow> rows = gameconfig::funcTopIcons();
    std::ranges::copy(MainUIModel::getBottomSystemOpenConfig(), std::back_inserter(rows));
    const std::vector<PanelSlot*> atLogin = openSlots();
    std::set<std::string> notOpen;
    for (const gameconfig::funcIconsRow& row : rows) {
        closeEverything(atLogin);
        advance(5);  // the last toast has gone
        if (!shown(row.key())) tap("menuArrow");
        advance(0.5);
        if (!shown(row.key())) continue;  // a button that the review server hides
        const size_t before = toasts().size();
        tap(*shown(row.key()));
        advance(0.5);
        const Texts said = toasts();
        if (said.size() > before && said.back() == "该功能暂未开放") notOpen.insert(row.name());
    }
    closeEverything(atLogin);
    ASSERT_FALSE(notOpen.empty()) << "the role, skill and settings buttons say so";
    for (const std::string& name : notOpen) EXPECT_TRUE(outside.contains(name)) << name << " is not listed";
}

/// What a document of the project says, from the line that begins with `from` to the first line after it that begins
/// with `until`.
std::string documentPart(const char* document, std::string_view from, std::string_view until) {
    const auto project = std::filesystem::canonical(Files::getInstance().installFolder()).parent_path();
    const std::string text = files::read(project / document).value();
    const size_t begin = text.find(from);
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find(until, begin + 1) - begin);
}

// The table in docs/main-screen.md and the names in the README's list of what the client does not do are those of
// `FEATURES_OUTSIDE_THIS_CLIENT`, so that neither can drift from the icons that the test above taps.
TEST_F(Icons, TheDocumentsNameTheFeaturesOutsideThisClientAsTheCodeDoes) {
    std::set<std::pair<std::string, std::string>> listed;
    for (const OutsideFeature& feature : FEATURES_OUTSIDE_THIS_CLIENT) listed.emplace(feature.name, feature.icon);
    EXPECT_EQ(listed.size(), std::size(FEATURES_OUTSIDE_THIS_CLIENT)) << "a feature listed twice";

    std::set<std::pair<std::string, std::string>> documented;
    const std::string table = documentPart("docs/main-screen.md", "| feature | icon | what it is |", "\n\n");
    for (const std::string& line : text::split(table, "\n")) {
        const std::vector<std::string> cells = text::split(line, " | ");
        if (cells.size() != 3 || cells[0] == "| feature" || line.starts_with("| ---")) continue;
        std::string icon = cells[1];
        if (icon.size() >= 2 && icon.front() == '`' && icon.back() == '`') icon = icon.substr(1, icon.size() - 2);
        documented.emplace(cells[0].substr(2), icon);
    }
    EXPECT_EQ(documented.size(), listed.size());
    for (const auto& [name, icon] : documented) {
        EXPECT_TRUE(listed.contains({name, icon})) << name << " | " << icon << ": in docs/main-screen.md only";
    }
    for (const auto& [name, icon] : listed) {
        EXPECT_TRUE(documented.contains({name, icon})) << name << " | " << icon << ": not in docs/main-screen.md";
    }

    // Every name in parentheses that is not plain ASCII.
    const std::string readme = documentPart("README.md", "- The role, skill, settings", "\n- ");
    std::set<std::string> inReadme;
    for (size_t open = readme.find('('); open != std::string::npos; open = readme.find('(', open + 1)) {
        const std::string name = readme.substr(open + 1, readme.find(')', open) - open - 1);
        if (std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            inReadme.insert(name);
    }
    EXPECT_GE(inReadme.size(), 10U);
    for (const std::string& name : inReadme) {
        EXPECT_TRUE(std::ranges::any_of(FEATURES_OUTSIDE_THIS_CLIENT,
                                        [&name](const OutsideFeature& feature) { return feature.name == name; }))
            << name << " is named in the README but not listed in FEATURES_OUTSIDE_THIS_CLIENT";
    }
}

// A panel that a tap opens is one that the room ahead had planned: its slot opens on an event that something on the
// screen offered before the tap, so its atlas was decoded ahead. A slot defined without its event, opened by a
// listener of its own, is planned by no offer (the New Year panel was one), and so is a panel offered by no opener.
TEST_F(Icons, EachPanelThatAnIconOpensIsOneThatItsOfferPlanned) {
    const std::vector<PanelSlot*> atLogin = openSlots();
    switchOnAll();
    advance(0.5);
    std::string findings;
    int opened = 0;
    // Says what is wrong with the panels that the icon opens; gives the icons of the floating window that it opens.
    const auto judge = [&](const std::string& opener, const std::string& name) {
        closeEverything(atLogin);
        if (!opener.empty()) tap(opener);
        advance(0.3);
        if (!shown(name)) return std::vector<std::string>{};
        std::set<const PanelSlot*> offered;
        for (const PanelSlot* slot : PanelRegistry::all()) {
            if (slot->getEvent() && PanelsAhead::offers(*slot->getEvent())) offered.insert(slot);
        }
        const std::vector<PanelSlot*> before = openSlots();
        tap(*shown(name));
        advance(1);  // past a half second that a panel's design waits
        const std::string where = opener.empty() ? name : opener + "/" + name;
        for (const PanelSlot* slot : openSlots()) {
            if (contains(before, slot)) continue;
            ++opened;
            if (!slot->getEvent())
                findings += fmt::format("{}: {} opens on no event\n", where, slot->getName());
            else if (!offered.contains(slot))
                findings += fmt::format("{}: {} was offered by nothing\n", where, slot->getName());
        }
        return windowIcons();
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> windows;
    for (const std::string& name : iconsShown()) {
        if (auto inside = judge("", name); !inside.empty()) windows.emplace_back(name, std::move(inside));
    }
    for (const auto& [opener, inside] : windows) {
        for (const std::string& name : inside) judge(opener, name);
    }
    closeEverything(atLogin);
    EXPECT_EQ(findings, "");
    EXPECT_GT(opened, 40) << "panels opened";
}

// The switches as the local server sets them, day by day of a new and of a merged server: an icon that shows must lead
// somewhere, and not to a panel that says its activity has ended or not begun.
TEST_F(Icons, OnEveryDayOfTheFirstTwelveEachIconThatShowsOpensItsFeature) {
    auto& commands = domain<devserver::GameMaster>();
    const std::vector<PanelSlot*> atLogin = openSlots();
    std::string findings;
    int inWindows = 0;
    for (const bool merged : {false, true}) {
        // Merged on the opening day, whose days the client counts, as the server's merge events do.
        ASSERT_EQ(commands.run(player(), "day 1"), "");
        ASSERT_EQ(commands.run(player(), merged ? "merge on" : "merge off"), "");
        for (int day = 1; day <= 12; ++day) {
            ASSERT_EQ(commands.run(player(), fmt::format("day {}", day)), "");
            advance(1);
            closeEverything(atLogin);
            const auto judge = [&](const std::string& name, const std::string& where) {
                if (const auto fault = tapAndJudge(name, Switches::Servers))
                    findings += fmt::format("{} day {:>2} | {:<20} | {}\n", merged ? "merged" : "new   ", day,
                                            where + name, *fault);
            };
            // The icons of the screen, then those of the windows that some of them open, each from its window.
            std::vector<std::pair<std::string, std::vector<std::string>>> windows;
            for (const std::string& name : iconsShown()) {
                judge(name, "");
                if (!windowOpened_.empty()) windows.emplace_back(name, windowOpened_);
            }
            for (const auto& [opener, inside] : windows) {
                for (const std::string& name : inside) {
                    tap(opener);
                    advance(0.3);
                    judge(name, opener + "/");
                    ++inWindows;
                }
            }
        }
    }
    EXPECT_EQ(findings, "");
    EXPECT_GT(inWindows, 24) << "tapped in the floating windows";
}

TEST_F(Icons, InASafeAreaTheFoldArrowStandsTwoColumnsFurtherLeft) {
    const auto placedAt = [](bool safe) {
        dispatchEvent<EventType::NOTIFY_SAFE_AREA>(safe);
        for (int fold = 0; fold < 2; ++fold) {
            tap("foldArrow");
            advance(0.3);
        }
        return centreOf("foldArrow");
    };
    const Vec2 outside = placedAt(false), inside = placedAt(true);
    EXPECT_FLOAT_EQ(inside.x, outside.x - 148);
    EXPECT_FLOAT_EQ(inside.y, outside.y);
    EXPECT_FLOAT_EQ(placedAt(false).x, outside.x);
}

TEST_F(Icons, FoldingKeepsOnlyTheMarkedOnesAndRefusesAGuide) {
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "domiante", .isNeedBg = true});
    tap("foldArrow");
    advance(0.3);
    EXPECT_FALSE(shown("domiante") || shown("blackBg"));
    EXPECT_EQ(centreOf("quanminkuafu"), Vec2(1100, 685));
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "domiante"});
    EXPECT_FALSE(shows("点击打开界面"));

    tap("foldArrow");
    advance(0.3);
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "domiante", .isNeedBg = true});
    EXPECT_TRUE(shows("点击打开界面") && shown("blackBg"));
    tap("domiante");
    EXPECT_FALSE(shows("点击打开界面") || shown("blackBg"));
}

TEST_F(Icons, TheMonthCardReminderComesInItsLastThreeDays) {
    dataGlobal().month_vip = true;
    int64_t secondsLeft = 3 * 86400;
    iconHooks().getYueKaTime = [&] { return gameGlobal().serverTime + secondsLeft; };
    ActivityIcons::refresh({"yueka"});
    EXPECT_FALSE(shows("月卡即将到期"));
    --secondsLeft;
    ActivityIcons::refresh({"yueka"});
    EXPECT_TRUE(shows("月卡即将到期"));

    // The next touch both removes it and does what it would have done.
    const auto& maps = openings(EventType::OPEN_CLOSE_MAP_PANEL);
    const Vec2 onTheMap = centreOf("smallMapBtn");
    Stage::getInstance().touchDown(onTheMap);
    Stage::getInstance().touchUp(onTheMap);
    EXPECT_FALSE(shows("月卡即将到期"));
    EXPECT_EQ(maps.size(), 1u);
}

TEST_F(Icons, TheMiniMapOpensTheMapExceptInAStory) {
    const auto& maps = openings(EventType::OPEN_CLOSE_MAP_PANEL);
    world().goTo(100004);
    tap("smallMapBtn");
    EXPECT_TRUE(shows("当前为剧情副本，不可打开地图！"));
    EXPECT_TRUE(maps.empty());

    world().goTo(MAIN_CITY_MAP_ID);
    EXPECT_EQ(textOf("mapname"), "霜原城");
    tap("smallMapBtn");
    EXPECT_FALSE(maps.empty());
}

TEST_F(Icons, AGuideIsTakenAwayWithItsBackgroundAndTheMapIsPointedAtOnce) {
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "domiante", .isNeedBg = true});
    ASSERT_TRUE(shows("点击打开界面") && shown("blackBg"));
    dispatchEvent<EventType::REMOVE_MAINUI_ACTIVITY_GUIDE>();
    EXPECT_FALSE(shows("点击打开界面") || shown("blackBg"));

    auto* area = dynamic_cast<MainUIActivityView*>(shown("activityArea"));
    ASSERT_TRUE(area);
    area->createMapGuideTip();
    area->createMapGuideTip();
    int pointers = 0;
    area->forEachNode([&pointers](Node& node) { pointers += node.getName() == "mapGuide" && node.isVisible(); });
    EXPECT_EQ(pointers, 1);
    area->removeGuideTipAni();
    EXPECT_FALSE(shows("点击打开小地图"));
}

TEST_F(Icons, PushesCloseUpAndTheWarPetRefusesHastyTaps) {
    auto& model = MainUIModel::getInstance();
    int summons = 0;
    model.addPush({PUSH_TYPE_MAIL, [&model] { model.removePush(PUSH_TYPE_MAIL); }});
    model.removePush(PUSH_TYPE_GOD_OF_WAR);
    model.addPush({PUSH_TYPE_GOD_OF_WAR, [&summons] { ++summons; }});
    model.addPush({PUSH_TYPE_BAG_FULL, [] {}});
    // The strip's slots may change size with the count, so a place is the number of pushes before it.
    const auto placeOf = [](std::string_view push) {
        int before = 0;
        for (int type = 1; type <= 20; ++type) {
            const std::string other = "push" + std::to_string(type);
            if (other != push && shown(other) && centreOf(other).x < centreOf(push).x) ++before;
        }
        return before;
    };
    const int mailPlace = placeOf("push1");
    tap("push1");
    EXPECT_EQ(placeOf("push4"), mailPlace);

    tap("push17");
    tap("push17");
    EXPECT_EQ(summons, 1);
    EXPECT_THAT(toasts(), testing::Contains("操作太频繁了，请稍候!"));

    world().goTo(400023);
    EXPECT_FALSE(shown("push4"));
    model.addPush({PUSH_TYPE_GODWAR_FIELD, [] {}});
    world().goTo(MAIN_CITY_MAP_ID);
    EXPECT_TRUE(shown("push4"));
    EXPECT_FALSE(shown("push2"));  // still flying in
    advance(3);
    EXPECT_TRUE(shown("push2"));
}

TEST_F(Icons, TheNoticeShowsTheMostImportantActivityAndEachBubbleOnce) {
    config::substitute(gameconfig::activity,
                       "id,actName,level,icon,priority,guide,dieAway,guideWords\n"
                       "13,世界BOSS,1,2013,1,1,0,首领现身\n"
                       "81,勇登神塔,1,9003,2,1,5,神塔已开\n");
    const auto& hub = openings(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    const auto list = [](int64_t id, bool running) {
        auto& model = BossModel::getInstance();
        running ? model.addActNoticeShowId(id) : void(model.deleteActNoticeShowId(id));
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
    };
    EXPECT_FALSE(shown("actNoticeBtn"));
    ASSERT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, 6));
    list(13, true);
    list(81, true);
    // The notice offers the hub's page that it opens to the room ahead.
    EXPECT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, 6));
    tap("actNoticeBtn");
    ASSERT_EQ(hub.size(), 1u);
    EXPECT_EQ(hub[0].index, 6);
    closePanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    advance(5.5);
    EXPECT_TRUE(shows("神塔已开"));
    advance(1);
    EXPECT_FALSE(shows("神塔已开"));

    list(81, false);
    EXPECT_TRUE(shows("首领现身"));
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, 6))
        << "the world boss's asks the server";
    tap("actNoticeBtn");
    EXPECT_THAT(requests(), testing::Contains(testing::StartsWith("m_activity_check_tos")));
    world().goTo(640001);
    EXPECT_FALSE(shown("actNoticeBtn"));
    world().goTo(MAIN_CITY_MAP_ID);
    EXPECT_TRUE(shown("actNoticeBtn"));
    EXPECT_FALSE(shows("首领现身"));
}

/// The notice shows an activity of the sample table by its own picture, or not at all: the faction boss, whose code no
/// notice picture has, once came with the celebration boss's.
TEST_F(Icons, TheNoticeShowsNoActivityByAnotherActivitysPicture) {
    const struct {
        int64_t actId;
        bool shown;
    } cases[] = {{34, true}, {79, false}, {13, true}};
    auto& model = BossModel::getInstance();
    for (const auto& [actId, expected] : cases) {
        SCOPED_TRACE(actId);
        model.addActNoticeShowId(actId);
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
        EXPECT_EQ(shown("actNoticeBtn") != nullptr, expected);
        model.deleteActNoticeShowId(actId);
    }
    const auto celebration = gameconfig::activityById().at(34), faction = gameconfig::activityById().at(79);
    EXPECT_NE(celebration.icon(), faction.icon());
}

/// The caption that the stand-in art writes on a picture of the main screen's icons, from its recipe: that of the
/// icons' own atlas, else of the shared one.
std::string standInCaption(std::string picture) {
    if (picture.starts_with('#')) picture.erase(0, 1);
    std::string recipes = documentPart("src/features/mainScreen/icons/art.json", '"' + picture + '"', "\n");
    if (recipes.empty()) recipes = documentPart("data/art/common.json", '"' + picture + '"', "\n");
    // "file": "emblem WxH CAPTION options…"
    const std::vector<std::string> words = text::split(recipes, " ");
    return words.size() > 3 ? words[3] : "";
}

/// Whether the characters of `caption` stand in `name` in their order, a "首领" of the caption standing for "BOSS".
bool isDrawnFrom(std::string_view caption, std::string_view name) {
    const std::u32string wanted = utf8::decode(text::replaceAll(caption, "首领", "BOSS")), in = utf8::decode(name);
    size_t at = 0;
    for (const char32_t character : wanted) {
        at = in.find(character, at);
        if (at == std::u32string::npos) return false;
        ++at;
    }
    return !wanted.empty();
}

// Each notice picture's caption is drawn from the name of an activity that it announces, whose prompt or panel a tap
// brings up: the cross-server bosses' once read "进阶首领", an activity that no table holds.
TEST_F(Icons, EachNoticePictureIsCaptionedFromAnActivityThatItAnnounces) {
    auto& model = BossModel::getInstance();
    std::map<std::string, std::set<std::string>> announced;
    for (const auto activity : gameconfig::activity()) {
        model.addActNoticeShowId(activity.id());
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
        if (Node* button = shown("actNoticeBtn")) {
            std::string picture;
            button->forEachNode([&picture](Node& node) {
                if (const auto* sprite = dynamic_cast<Sprite*>(&node); sprite && picture.empty())
                    picture = sprite->getPicture();
            });
            announced[picture].insert(activity.actName());
        }
        model.deleteActNoticeShowId(activity.id());
    }
    ASSERT_GE(announced.size(), 15u);
    for (const auto& [picture, names] : announced) {
        const std::string caption = standInCaption(picture);
        EXPECT_TRUE(std::ranges::any_of(names, [&](const std::string& name) { return isDrawnFrom(caption, name); }))
            << picture << " reads " << caption << ", announcing " << text::join({names.begin(), names.end()}, ", ");
    }
}

// A debug build shows the command line's icon among the others, captioned with its name and as large as they are; it
// once came as a bare gear, larger than its row.
TEST_F(Icons, TheCommandLinesIconOfADebugBuildIsNamedAndOpensTheCommandPanel) {
    switchOn({});
    EXPECT_FALSE(shown("gm"));
    gameGlobal().isDebug = true;
    switchOn({});
    Node* icon = shown("gm");
    ASSERT_TRUE(icon);
    std::string picture;
    icon->forEachNode([&picture](Node& node) {
        if (const auto* sprite = dynamic_cast<Sprite*>(&node); sprite && picture.empty())
            picture = sprite->getPicture();
    });
    EXPECT_EQ(standInCaption(picture), "命令行");
    const Rect box = icon->getWorldBox(), other = shown("shop")->getWorldBox();
    EXPECT_LE(box.width, other.width);
    EXPECT_LE(box.height, other.height);
    tap(*icon);
    settle();
    EXPECT_THAT(panels(), testing::Contains("CmdView"));
}

// Those of the table that no panel of their own answers bring up their own travel prompt.
TEST_F(Icons, ATapOnTheCrossServerBossesNoticeBringsUpThatBosssPrompt) {
    const struct {
        int64_t actId;
        const char* prompt;
    } cases[] = {{40, "跨服神殿BOSS于20:30-21:00开启，进入地图，开启战斗！"},
                 {35, "跨服BOSS于21:30-22:00开启，进入地图，开启战斗！"}};
    auto& model = BossModel::getInstance();
    for (const auto& [actId, prompt] : cases) {
        SCOPED_TRACE(actId);
        model.addActNoticeShowId(actId);
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
        tap("actNoticeBtn");
        settle();
        EXPECT_TRUE(shows(prompt));
        tap("取 消");
        model.deleteActNoticeShowId(actId);
    }
}

}  // namespace

}  // namespace activityIconsTest
