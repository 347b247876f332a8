/*
 * Drives the main screen and its model with messages, events, taps and passing time, then checks
 * what the player would see: texts, places, grey icons, red dots and toasts. The MainScreenModel
 * tests look at the model alone, while the MainScreen tests work on the screen their fixture
 * provides. Hooks, tables and global state are set first, and `rebuildScreen` follows where a part
 * is chosen while the screen is built. Time is advanced before a moving part is measured. Many
 * tests change level, map or state midway, so their steps build on each other and can't be
 * reordered.
 */
#include "base/Text.h"
#include "config/Table.h"
#include "config/WorldConstants.h"
#include "config/messages/MessageCatalog.h"
#include "engine/GreyParts.h"
#include "engine/ProgressTimer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/mainScreen/frame/MainUIFuncView.h"
#include "game/jump/ConfigEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/settings/SettingModel.h"
#include "game/util/Numbers.h"
#include "platform/Audio.h"
#include "proto/goods.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/util/Dates.h"
#include "support/DeviceZone.h"
#include "support/MainScreenFixture.h"
#include "support/Waiting.h"
#include "tables/activityIcons2.h"
#include "tables/levelVO.h"
#include "tables/voicePanel.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/RedPoint.h"
#include "ui/windows/PanelOpener.h"

namespace mainScreenTest {

using testing::Contains;
using testing::ElementsAre;

namespace {

using MainScreen = MainScreenFixture;
using MainScreenModel = ClientTest;

constexpr int64_t PLOT_INSTANCE = 100004, CROSS_ESCORT = 12006, CROSS_SAFE_HOUSE = 400020;

// A tracker with nothing but a size. It ignores being told to show or hide, so the tests read the
// visibility from the part on the screen and from the model.
class FakeTracker : public QuestTrackerPart {
public:
    FakeTracker() : QuestTrackerPart({.size = {250, 200}}) {}
    void setIsVisable(bool) override {}
    void showMissionFlyShape(bool) override {}
};

Texts keysOf(const IconList& icons) {
    Texts keys;
    for (const auto* icon : icons) keys.push_back(icon->key);
    return keys;
}

TEST_F(MainScreenModel, AListOfIconsReplacesTheSwitchesAndClosesThePanelsOfThoseThatAreOff) {
    const auto& model = MainUIModel::getInstance();
    std::vector<int64_t> closedSlots;
    listenPanel(this, EventType::OPEN_CLOSE_ZHIGOU_VIEW, [&](const auto& asked) { closedSlots.push_back(*asked.id); });

    deliver<moxproto::m_icon_switch_toc>("icon_id: 777 op_type: 1");
    EXPECT_TRUE(model.isIconOn(777));
    // Closings reported up to here belong to the single switch; only those the list causes are to
    // be counted.
    closedSlots.clear();
    // The list holds just the icons that are on. 777 is missing from it and goes off, while the
    // second slot is named, so only slots 1 and 3 are closed.
    deliver<moxproto::m_icon_list_toc>(fmt::format("icon_list: [888, {}]", int64_t{ActIconConstant::ICON_ZHIGOU2}));
    EXPECT_FALSE(model.isIconOn(777));
    EXPECT_THAT(closedSlots, ElementsAre(1, 3));

    // Here `op_type` decides for each icon: 1 switches on, 2 switches off. 888 was on through the
    // list before.
    deliver<moxproto::m_icon_switch_list_toc>("list { icon_id: 888 op_type: 2 } list { icon_id: 999 op_type: 1 }");
    EXPECT_FALSE(model.isIconOn(888));
    EXPECT_TRUE(model.isIconOn(999));
}

TEST_F(MainScreenModel, IconsAreJoinedWithTheirRowsAndGatedByLevelAndChannel) {
    // IconFloors reads table and entries in its constructor, so both are set up before a floor is
    // asked for. `lost` gets a row but no entry, `rowless` an entry but no row, and neither may
    // turn up on a floor.
    config::substitute(gameconfig::activityIcons2,
                       "id,key,floor,weight,openlv,up_icon,down_icon,proxy,show_floor\n"
                       "1,heavy,1,9,5,1,small|lost|big,,2\n2,light,1,2,5,1,,,0\n3,late,1,3,50,1,,,0\n"
                       "4,foreign,1,4,5,1,,elsewhere,0\n5,small,1,1,5,2,,,0\n6,big,1,7,5,2,,,0\n7,lost,1,8,5,1,,,0\n");
    for (const char* key : {"heavy", "light", "late", "foreign", "small", "big", "rowless"})
        MainUIConfig::getInstance().rightTop[key];
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(10); });
    const auto& model = MainUIModel::getInstance();

    // By weight: light 2, late 3, foreign 4, heavy 9. small and big have an `up_icon` of 2 and so
    // are children, not icons of the floor.
    EXPECT_EQ(keysOf(model.getRightTopConfigByFloor(1)), (Texts{"light", "late", "foreign", "heavy"}));
    // At level 10 late is out, as it needs 50, and foreign is out because its `proxy` is another
    // channel.
    EXPECT_EQ(keysOf(model.getRightTopConfigByFloor2(1)), (Texts{"light", "heavy"}));
    // heavy has a `show_floor` of 2, which is floor 4 + 2 = 6.
    EXPECT_EQ(keysOf(model.getRightTopConfigByFloor(6)), Texts{"heavy"});
    // Children go by falling weight, big 7 before small 1, not in the order of `down_icon`.
    EXPECT_EQ(keysOf(model.getSystemRightTopConfigByKey("heavy")->childrenConfig), (Texts{"big", "small"}));
}

TEST_F(MainScreenModel, PushesAreOrderedAndListedOnceButNotOnAReviewServer) {
    auto& model = MainUIModel::getInstance();
    // Type 4 is added twice and must be listed once. The list has an order of its own, 17 before 1
    // and 4, whatever the order of adding.
    for (const int type : {1, 4, 17, 4}) model.addPush({type, [] {}});
    model.removePushDict({2, 3});
    // From here on the server counts as one under review, so type 6 must not get into the list.
    dataGlobal().createRole_type = 1;
    model.addPush({6, [] {}});

    std::vector<int> types;
    for (const auto& push : model.getPushList()) types.push_back(push.type);
    EXPECT_THAT(types, ElementsAre(17, 1, 4));
}

TEST_F(MainScreen, ASecondEntryAsksAgainButKeepsTheFrame) {
    const MainUIFrame* first = &screen();
    enterGame();
    EXPECT_EQ(&screen(), first);
    EXPECT_THAT(requests(), Contains("m_role2_popups_tos"));
}

TEST_F(MainScreen, TheMenuTakesTheSkillBarsPlaceAndTheHiddenStateOutlastsARebuild) {
    mainUIParts().skillBar = [] { return Node::create({338, 276}); };
    rebuildScreen();
    // The bar sits at the right edge: 1280 - 338 = 942.
    EXPECT_FLOAT_EQ(part("skillBar").getWorldBox().x, 942);
    // While the menu is folded, a function inside it is stood for by the arrow; once unfolded, the
    // same key gives the function's own button.
    EXPECT_EQ(screen().getFuncViewBtnByKey("forge").button, find("menuArrow"));

    tap("menuArrow");
    advance(0.3);
    EXPECT_GT(part("skillBar").getWorldBox().x, 1280);
    EXPECT_EQ(screen().getFuncViewBtnByKey("forge").button, find("forge"));

    setState(MAINUI_STATE_HIDDEN);
    // The state must be applied to the new parts as well, not only to those that stood when it was
    // set. The experience bar is a part that stays in the hidden state.
    rebuildScreen();
    EXPECT_FALSE(part("head").isShown());
    EXPECT_TRUE(part("expBar").isShown());
    setState(MAINUI_STATE_NORMAL);
    EXPECT_TRUE(part("head").isShown());
    EXPECT_FLOAT_EQ(part("skillBar").getWorldBox().x, 942);

    // On this map the hidden state is refused, and the screen is still in the normal one
    // afterwards.
    standOn(CROSS_SAFE_HOUSE);
    setState(MAINUI_STATE_HIDDEN);
    EXPECT_EQ(screen().getUIState(), MAINUI_STATE_NORMAL);
}

TEST_F(MainScreen, ThePartsStickToTheirEdgesWhenTheWindowChanges) {
    for (const int width : {1600, 960}) {
        // The height stays 720, so the width alone moves the parts: the head keeps to the top edge
        // and the skill bar to the right one.
        Stage::getInstance().setPixelSize(width, 720);
        advance(0.3);
        const Rect head = part("head").getWorldBox(), skills = part("skillBar").getWorldBox();
        EXPECT_NEAR(head.y + head.height, 720, 0.5) << width;
        EXPECT_NEAR(skills.x + skills.width, width, 0.5) << width;
        EXPECT_GT(part("expBar").getWorldBox().width, width * 0.85) << width;
    }
}

TEST_F(MainScreen, TheTrackerLeavesForInstancesAndEscortsAndComesBackInTheField) {
    // The part is made while the screen is built, so the hook has to be set before
    // `rebuildScreen`.
    mainUIParts().questTracker = Node::make<FakeTracker>;
    rebuildScreen();
    const int64_t city = gameGlobal().map.mapId;
    standOn(CROSS_SAFE_HOUSE);
    EXPECT_FALSE(part("questTracker").isShown());

    gameGlobal().map.mapId = city;
    // Writing the map id tells nobody; the tracker comes back on the event.
    dispatchEvent<EventType::CHANGED_MAP>();
    EXPECT_TRUE(part("questTracker").isShown());
    EXPECT_TRUE(model().isMissonViewVisible());

    mainUIHooks().isEscorting = [] { return true; };
    // Replacing the hook announces nothing either. Setting the state, even to the one already in
    // force, makes the screen work out the tracker's visibility again.
    setState(MAINUI_STATE_NORMAL);
    EXPECT_FALSE(model().isMissonViewVisible());
}

TEST_F(MainScreen, TheMenuStaysShutOnSomeMaps) {
    dataGlobal().is_cross_server = true;
    const std::pair<int64_t, std::string> bans[] = {{PLOT_INSTANCE, "当前为剧情副本，不能切换主界面模式"},
                                                    {CROSS_ESCORT, "跨服押镖期间不能切换主界面模式"},
                                                    {CROSS_SAFE_HOUSE, "跨服战期间不能切换主界面模式"}};
    for (const auto& [map, tip] : bans) {
        // No CHANGED_MAP is sent, so the ban has to be looked up at the tap. Each map has a tip of
        // its own, and the state must not change even for a moment that outlasts the tap.
        gameGlobal().map.mapId = map;
        tap("menuArrow");
        EXPECT_EQ(lastToast(), tip);
        EXPECT_EQ(screen().getUIState(), MAINUI_STATE_NORMAL);
    }
}

TEST_F(MainScreen, ALockedFunctionIsGreyAndSaysWhatItNeeds) {
    std::vector<int64_t> jumps;
    listen<EventType::DO_CONFIG_EVENT>(this, [&](const ConfigEventArgs& jump) { jumps.push_back(*jump.code); });
    setState(MAINUI_STATE_MENU);
    setLevel(150);
    // The server opens right now, which makes this its first day, so a function that opens on day
    // 2 is still locked.
    gameGlobal().openedTime = gameGlobal().serverTime;

    EXPECT_TRUE(find("douli")->isGrey());
    tap("douli");
    EXPECT_EQ(lastToast(), "斗笠200级开放！");
    // The conditions are named one at a time: first the grade, and once that is 8, the day.
    tap("marriage");
    EXPECT_EQ(lastToast(), "婚姻达到8转开放！");
    editRole([](auto& role) { role.mutable_attr()->set_grade(8); });
    tap("marriage");
    EXPECT_EQ(lastToast(), "婚姻开服后第2天开放！");
    // None of the taps on a locked function may have sent a jump.
    EXPECT_TRUE(jumps.empty());

    // On a merged server the day no longer counts. Grade 8 is reached already, so the tap goes
    // through.
    gameGlobal().isMerge = true;
    tap("marriage");
    EXPECT_THAT(jumps, ElementsAre(292));
}

// The menu and the side windows show a locked function's icon grey, a picture of the main screen's own atlas, which
// is in use: its whole grey copy (1292 x 660) was decoded after the tap, and the window stood without it for 3 to 34
// frames.
TEST_F(MainScreen, ALockedFunctionsIconIsGreyedAheadAndItsMenuIsDrawnWholeInTheFrameThatUnfoldsIt) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    // With decoding in the background a picture that isn't ready is left out of the frame instead
    // of holding it up, which is what this test has to be able to see.
    stage.setDecodingInBackground(true);
    setLevel(150);
    const TexturePtr atlas = TextureCache::getInstance().getTextureForKey(ui::atlasTexture("mainui"));
    ASSERT_TRUE(atlas);
    const PixelRect douli =
        SpriteFrameCache::regionOf(SpriteFrameCache::getInstance().findFrame("mainui/mainui_douli.png"));
    // The grey copy of this one region must exist before the menu is unfolded. Unfolding earlier
    // would test the wait, not the work done ahead.
    ASSERT_TRUE(framesUntil([&] { return atlas->getGreyParts() && atlas->getGreyParts()->find(douli).has_value(); }));
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_MENU});
    // One tick of no time and one draw: nothing can be finished in later frames, so what is
    // missing now would be missing on the screen.
    stage.tick(0);
    stage.draw();
    ASSERT_TRUE(find("douli")->isGrey());
    for (const Texture* picture : stage.findUndecoded(stage.getRoot()))
        EXPECT_NE(picture, atlas.get()) << "the main screen's atlas, drawn grey, left out";
    EXPECT_EQ(atlas->getGreyByteCount(), 0u) << "no whole grey copy made";
}

TEST_F(MainScreen, TheUnfoldedMenuTakesTheTapsBetweenItsIcons) {
    int walks = 0;
    // The signal stands for the ground having taken a touch.
    sceneHooks().manualControl.connect(*this, [&walks] { ++walks; });
    const auto touch = [](Vec2 point) {
        Stage::getInstance().touchDown(point);
        Stage::getInstance().touchUp(point);
    };
    setState(MAINUI_STATE_MENU);
    const Node& shade = *find("gridShade");
    const auto onAnIcon = [&shade](Vec2 point) {
        // The shade itself is skipped, since it contains each point tried and would make them all
        // count as icons.
        return std::ranges::any_of(shade.getParent()->getChildren(), [&](const Node* other) {
            return other != &shade && other->isVisible() && other->getWorldBox().contains(point);
        });
    };
    const Rect box = shade.getWorldBox();
    std::optional<Vec2> between;
    // Tries points 4 apart, starting 2 inside the edge, until one lies on the shade but on none of
    // its visible siblings. This holds for whatever layout the icons have.
    for (float x = box.x + 2; x < box.right() && !between; x += 4)
        for (float y = box.y + 2; y < box.top() && !between; y += 4)
            if (!onAnIcon({x, y})) between = Vec2(x, y);
    ASSERT_TRUE(between);
    touch(*between);
    EXPECT_EQ(walks, 0);
    touch(VisibleRect::center() + Vec2(-200, 150));
    EXPECT_EQ(walks, 1) << "beside the menu the ground takes the tap";
}

TEST_F(MainScreen, EscClosesAPanelOverTheUnfoldedMenuThenFoldsItThenAsksWhetherToLeave) {
    // The pause lets a closing panel or a folding menu finish, so that the next key press meets
    // the settled state.
    const auto esc = [] {
        Stage::getInstance().pressKey(Key::Back);
        advance(0.3);
    };
    tap("menuArrow");
    advance(0.3);
    ASSERT_EQ(screen().getUIState(), MAINUI_STATE_MENU);
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    frame();
    ASSERT_TRUE(PanelManager::hasView());

    esc();
    EXPECT_FALSE(PanelManager::hasView());
    // One press undoes one layer only; if it reached the menu too, the state would be normal here.
    EXPECT_EQ(screen().getUIState(), MAINUI_STATE_MENU) << "the panel stood over the menu";
    esc();
    EXPECT_EQ(screen().getUIState(), MAINUI_STATE_NORMAL);
    EXPECT_LT(part("skillBar").getWorldBox().right(), 1281) << "the skill bar is back in the menu's place";
    EXPECT_FALSE(shows("你确定要退出游戏吗"));
    esc();
    EXPECT_TRUE(shows("你确定要退出游戏吗"));
}

TEST_F(MainScreen, AFeaturesDotShowsOnItsButtonAndOnTheFoldedArrow) {
    editRole([](auto& role) { role.mutable_base()->set_family_id(7); });
    FuncNotices::refresh({"family"});
    EXPECT_FALSE(ui::hasRedPoint(part("suit")));
    // The veteran has something to strengthen and compose at the forge, whose button is folded too.
    EXPECT_EQ(ui::hasRedPoint(part("menuArrow")), FuncNotices::get("forge").shown);

    // Adding a rule sends nothing, so the dot appears only with the `refresh` after it. The rule
    // joins those the key already has and does not replace them.
    FuncNotices::add("suit", [] { return 2; });
    FuncNotices::refresh({"suit"});
    EXPECT_TRUE(ui::hasRedPoint(part("suit")));
    EXPECT_TRUE(ui::hasRedPoint(part("menuArrow")));
    EXPECT_TRUE(MainUIModel::getFuncRedNotice("stronger").shown);
    setState(MAINUI_STATE_MENU);
    // With the menu unfolded the buttons show their own dots, and the arrow has none to stand for.
    EXPECT_FALSE(ui::hasRedPoint(part("menuArrow")));
}

TEST_F(MainScreen, TheMessagesOfOneReadWorkOutEachDotOnceAndShowItInTheirFrame) {
    int forgeAsked = 0, roleAsked = 0;
    // The rules count how often they are asked, which shows how often a dot is worked out.
    FuncNotices::add("forge", [&] {
        ++forgeAsked;
        return 0;
    });
    FuncNotices::add("role", [&] {
        ++roleAsked;
        return 1;
    });
    // Three framed messages are joined into one string, so they arrive as a single read. Delivered
    // one by one they would be three batches.
    std::string read;
    for (int id : {1, 2, 3})
        read += MessageCatalog::frame(parse<moxproto::m_goods_update_toc>(
            fmt::format("goods {{ id: {0} typeid: 20000633 num: 1 position: {0} bagid: 1 }}", id)));
    deliverBytes(read);
    EXPECT_EQ(forgeAsked, 1) << "each message changed the bag";
    EXPECT_EQ(roleAsked, 1);
    EXPECT_TRUE(ui::hasRedPoint(part("role")));

    deliver<moxproto::m_goods_update_toc>("goods { id: 4 typeid: 20000633 num: 1 position: 4 bagid: 1 }");
    EXPECT_EQ(forgeAsked, 2) << "a message of its own is a batch of its own";
}

TEST_F(MainScreen, ANewDotIsSpokenOfButNotOnEntryNorTwiceInTenSeconds) {
    config::substitute(gameconfig::voicePanel, "voice_id,open_voice\n13,stronger\n");
    int hints = 0;
    Audio::getInstance().effectPlayed.connect(
        *this, [&](const std::string& path) { hints += text::contains(path, "stronger"); });
    int64_t waiting = 0;
    FuncNotices::add("skill", [&] { return waiting; });
    // Each step lets time pass, sets the count and compares the sum of hints so far. The first
    // rise, at 0 s, is the entry and stays silent. At 9 s the count goes from 1 to 2 and is spoken
    // of. At 14 s it rises again, but only 5 s after that hint. At 21 s it falls to 0 without a
    // word, and its rise to 1 is spoken of, 12 s after the last hint.
    const struct {
        double after;
        int64_t waiting;
        int hints;
    } steps[] = {{0, 1, 0}, {9, 1, 0}, {0, 2, 1}, {5, 3, 1}, {7, 0, 1}, {0, 1, 2}};
    for (const auto& step : steps) {
        skip(step.after);
        waiting = step.waiting;
        FuncNotices::refresh({"skill"});
        EXPECT_EQ(hints, step.hints) << "step " << &step - steps;
    }
}

TEST_F(MainScreen, ManyLevelsAtOnceRunThroughTheBarAtMostThreeTimes) {
    config::substitute(gameconfig::levelVO, "level,exp\n10,100\n40,200\n");
    const auto& bar = dynamic_cast<ProgressTimer&>(part("expProgress"));
    setLevel(10);
    editRole([](auto& role) {
        // Level 40 needs 200, so 50 is a quarter. The text says so at once, while the bar still
        // has its way to go.
        role.mutable_attr()->set_level(40);
        role.mutable_attr()->set_exp(50);
    });
    EXPECT_EQ(textOf("expBar"), "(50/200)25%");
    // Thirty levels are gained, yet after 4.9 s the bar must have come to rest at 25.
    advance(4.9);
    EXPECT_FLOAT_EQ(bar.getPercentage(), 25);

    // Level 41 has no row in the table. What it needs then reads as 0, and the bar is shown full
    // instead of dividing by that.
    setLevel(41);
    advance(1);
    EXPECT_EQ(textOf("expBar"), "(50/0)100%");
    EXPECT_FLOAT_EQ(bar.getPercentage(), 100);
}

TEST_F(MainScreen, TheClockShowsTheDevicesTimeAndAnnouncesTheServersMidnightOnce) {
    const DeviceZone zone("UTC0");  // the server's midnight is the device's 16:00
    int checks = 0;
    listen<EventType::SYSTEM_OPEN_DAY_CHANGED_CHECK>(this, [&] { ++checks; });
    // The afternoon passes in one frame; the minute before midnight and the one after it, a second a frame.
    gameGlobal().serverTime += GameUtil::getTodayLeftTime() - 60;
    skip(1);
    ASSERT_EQ(textOf("clock"), "15:59");
    // The leap over the afternoon may have set off a check of its own; only midnight is to be
    // counted.
    checks = 0;
    // Ninety seconds lead from just after 15:59 to about half a minute past 16:00, so the change
    // is crossed once and there is time left for a wrong second announcement.
    for (int second = 0; second < 90; ++second) skip(1);
    EXPECT_EQ(checks, 1);
    // The device's own midnight is no new day.
    gameGlobal().serverTime += 8 * 3600 - 90;
    skip(1);
    ASSERT_EQ(textOf("clock"), "23:59");
    // These seconds cross 00:00 on the device, and the count must stay at 1.
    for (int second = 0; second < 90; ++second) skip(1);
    EXPECT_EQ(checks, 1);
}

TEST_F(MainScreen, TheContactLineLeavesOutANumberOfZero) {
    auto& contacts = ServiceContactHook::getInstance();
    contacts.getFrechangeInfo = [] { return ServiceContacts{.qq = "0", .group_qq = "123"}; };
    contacts.frechangeInfo.emit();
    // The second signal must replace the line, not add to it.
    contacts.frechangeInfo.emit();
    EXPECT_EQ(textOf("contact"), "交流群123");
}

TEST_F(MainScreen, TheHideSwitchesReplaceTheTargetListAndGoOnATapBeside) {
    openPanel(EventType::OPEN_CLOSE_SELECT_TARGET_VIEW);
    openPanel(EventType::OPEN_CLOSE_HIDE_EFFECT_VIEW);
    EXPECT_FALSE(find("怪物"));
    tap("隐藏怪物");
    EXPECT_TRUE(SettingModel::getInstance().isHidden(HideType::Monster));
    // A point outside the switches: the tap closes them.
    Stage::getInstance().tap({900, 400});
    EXPECT_FALSE(shows("隐藏怪物"));
}

TEST_F(MainScreen, TheHideMenuTakesTheTapsOnItselfFromTheButtonsBelow) {
    const Rect menu({390, 26}, {190, 285});  // at the bottom left of the screen
    for (const char* below : {"hideButton", "chatBtn", "zhaohuanBtn", "bagBtn"}) {
        openPanel(EventType::OPEN_CLOSE_HIDE_EFFECT_VIEW);
        ASSERT_TRUE(find(below)) << below;
        const Rect box = find(below)->getWorldBox();
        const Vec2 middle{box.x + box.width / 2, box.y + box.height / 2};
        // Taken with the menu open, so the comparison fails both when the button below opens a
        // panel and when the tap closes the menu.
        const Texts before = panels();
        Stage::getInstance().tap(middle);
        // Only a button whose middle lies under the menu is held to this. One beside it may well
        // react, and `closePanel` then clears the way for the next round.
        if (menu.contains(middle)) EXPECT_EQ(panels(), before) << below;
        closePanel(EventType::OPEN_CLOSE_HIDE_EFFECT_VIEW);
    }
}

TEST_F(MainScreen, AtNineHundredAndSixtyTheOverlaysShrinkWithTheButtonsThatOpenThem) {
    // They opened at full size, at distances from their buttons meant for buttons of full size, over and past them.
    struct Overlay {
        EventType event;
        const char* view;
        const char* button;
    };
    for (const Overlay& overlay : {Overlay{EventType::OPEN_CLOSE_SELECT_TARGET_VIEW, "SelectTargetLayer", "pickButton"},
                                   Overlay{EventType::OPEN_CLOSE_HIDE_EFFECT_VIEW, "HideEffectLayer", "hideButton"}}) {
        SCOPED_TRACE(overlay.view);
        // The corner of the overlay from the button's, and its scale.
        const auto measure = [&overlay]() -> std::pair<Vec2, float> {
            // Opened anew for each width, so that the overlay is placed by the window's present
            // size.
            openPanel(overlay.event);
            const Node* view = PanelRegistry::find(overlay.view)->getNode();
            if (!view) return {};
            const Rect box = view->getWorldBox(), button = part(overlay.button).getWorldBox();
            const float scale = view->getScaleX();
            closePanel(overlay.event);
            return {Vec2{box.x - button.x, box.y - button.y}, scale};
        };
        // The full width is the yardstick: scale 1 and the offset as designed.
        Stage::getInstance().setPixelSize(1280, 720);
        advance(0.3);
        const auto [wide, wideScale] = measure();
        ASSERT_FLOAT_EQ(wideScale, 1);
        Stage::getInstance().setPixelSize(960, 720);
        advance(0.3);
        const float hud = VisibleRect::hudScale();
        // Without a scale below 1 the comparisons after it would hold for an overlay that never
        // shrinks.
        ASSERT_LT(hud, 1);
        const auto [narrow, narrowScale] = measure();
        EXPECT_FLOAT_EQ(narrowScale, hud);
        // The distance to the button has to shrink by the same factor as the overlay, or the two
        // would drift apart.
        EXPECT_NEAR(narrow.x, wide.x * hud, 0.5);
        EXPECT_NEAR(narrow.y, wide.y * hud, 0.5);
    }
}

TEST_F(MainScreen, AReviewServersScreenIsMirroredAndItsLocksBlinkAway) {
    mainUIParts().reviewSkillBar = [](int) { return Node::create({338, 276}); };
    dataGlobal().createRole_type = 1;
    dataGlobal().shenHeConfig = ShenHeConfig{.downchange = 1};
    // Both settings are in place before the rebuild, which is when the mirrored layout is chosen.
    rebuildScreen();
    EXPECT_FLOAT_EQ(part("skillBarMirrored").getWorldBox().x, 0);
    EXPECT_GT(part("role").getWorldBox().x, part("forge").getWorldBox().x);
    EXPECT_FALSE(part("vipBtn").isShown());
    setState(MAINUI_STATE_HIDDEN);
    // Unlike on an ordinary server, the hidden state leaves the head in place here.
    EXPECT_TRUE(part("head").isShown());

    tap("marriage");
    EXPECT_EQ(lastToast(), "转生等级达到8转开启");
    editRole([](auto& role) { role.mutable_attr()->set_grade(8); });
    // The lock does not go the moment grade 8 is reached: the icon is still grey, and only after
    // the blinking, 1.1 s later, has it its colours back.
    EXPECT_TRUE(part("marriage").isGrey());
    advance(1.1);
    EXPECT_FALSE(part("marriage").isGrey());
}

TEST_F(MainScreen, AReviewServersScreenCanLeaveAnInstance) {
    dataGlobal().createRole_type = 1;
    dataGlobal().shenHeConfig = ShenHeConfig{};
    rebuildScreen();
    standOn(640001);
    // In an instance the leave button is there and the one for showing icons is not; back in the
    // city the activity icons return.
    EXPECT_TRUE(find("leaveBtn"));
    EXPECT_FALSE(find("showIconsBtn"));
    standOn(MAIN_CITY_MAP_ID);
    EXPECT_FALSE(find("leaveBtn"));
    EXPECT_TRUE(find("rewardsquare"));
}

TEST_F(MainScreen, AHiddenScreenStaysHiddenWhenTheTeamChanges) {
    setState(MAINUI_STATE_HIDDEN);
    // A change of team renews parts of the screen, and that must not bring the fold arrow back.
    editRole([](auto& role) { role.mutable_base()->set_team_id(3); });
    EXPECT_FALSE(find("foldArrow"));
}

TEST_F(MainScreen, TheBottomBarLeavesAGapForAHiddenEntryAndChecksTheLevel) {
    // A copy, so the closed entry stays within this test.
    auto entries = bottomFuncEntries();
    entries[1].openFunc = [] { return false; };
    auto& bar = LayerManager::uiLayer().addChild(Node::make<MainUIFuncView>(entries), 20);
    // The third entry keeps its distance of 140 from the first, though the hidden one between them
    // has no button. If the bar closed up, the distance would be shorter.
    EXPECT_FLOAT_EQ(bar.buttonOf(entries[2].key)->getPositionX() - bar.buttonOf("role")->getPositionX(), 140);
    setLevel(5);
    tap(*bar.buttonOf("role"));
    EXPECT_EQ(lastToast(), "角色系统100级开放！");
}

TEST_F(MainScreen, TheBottomBarsContactLineStandsApartFromTheArrowsTip) {
    ServiceContactHook::getInstance().getFrechangeInfo = [] { return ServiceContacts{"800820", "52013140"}; };
    setState(MAINUI_STATE_HIDDEN);
    LayerManager::uiLayer().addChild(Node::make<MainUIFuncView>(), 20).updateArrowTips(true, "forge");
    // Both corners are converted, so the box includes the scale of the parents. A text that isn't
    // found fails right here, because the empty box returned for it could pass as lying apart from
    // the bubble.
    const auto onScreen = [](std::string_view text) {
        const Node* node = find(text);
        EXPECT_TRUE(node) << text;
        if (!node) return Rect();
        const Vec2 low = node->convertToWorldSpace({0, 0});
        const Vec2 high = node->convertToWorldSpace(Vec2{node->getWidth(), node->getHeight()});
        return Rect(low, Size{high.x - low.x, high.y - low.y});
    };
    // The tip's words stand in its bubble, the label's parent.
    const Node* words = find("可提升战力");
    ASSERT_TRUE(words && words->getParent());
    const Vec2 low = words->getParent()->convertToWorldSpace({0, 0});
    const Vec2 high =
        words->getParent()->convertToWorldSpace(Vec2{words->getParent()->getWidth(), words->getParent()->getHeight()});
    const Rect bubble(low, Size{high.x - low.x, high.y - low.y});
    for (const char* line : {"交流群52013140", "客服QQ800820"}) EXPECT_FALSE(onScreen(line).intersects(bubble)) << line;
}

}  // namespace

}  // namespace mainScreenTest
