/*
 * Drives the quest guide with made-up quests and server messages, and then looks at the texts,
 * nodes and requests that come out. The first tests share the `Guidance` fixture and cover the
 * idle nudge, the tips on panels, the pointers and what follows a quest; their waits are picked
 * against the guide's one-second tick and its fixed delays. The last test runs on screens of
 * several sizes and measures boxes. There a bubble that is not shown has an empty box, which
 * `expectClear` refuses first, so a missing bubble cannot pass for one that covers nothing.
 */
#include <gmock/gmock.h>

#include "base/Text.h"
#include "config/Table.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/quests/guide/GuideRegistry.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "features/quests/trial/TrialModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/Travel.h"
#include "proto/clothespress.pb.h"
#include "proto/gift_level.pb.h"
#include "proto/main_ui.pb.h"
#include "proto/map.pb.h"
#include "proto/mission.pb.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/GuidanceFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/windows/BasePanel.h"

namespace guideTest {

using namespace MissionConstant;
using namespace moxproto;
using enum EventType;

namespace {

using Guide = Guidance;

// The idle count is read before it is raised: the first tick makes it 1, the second makes it 2,
// and the third finds 2 and shows the nudge. So nothing may show after 1.9 seconds, and the words
// must be there after 3.1.
TEST_F(Guide, AnIdleYoungRoleIsNudgedAtTheThirdSecond) {
    enterGame();
    hold({quest(10000101, STATUS_ACCEPT)});
    advance(1.9);
    EXPECT_FALSE(shows("点击继续任务"));
    advance(1.2);
    EXPECT_TRUE(shows("点击继续任务"));

    openPanel(OPEN_CLOSE_PKMODE_GUIDE_PANEL);
    tap("closeBtn");
    EXPECT_FALSE(shows("点击继续任务"));
    // The main quest now waits for a higher level, which picks the other text. Closing the panel
    // took the first nudge away, so this one needs three ticks of its own.
    hold({quest(10000122, STATUS_CANNOT_ACCEPT)});
    advance(3.1);
    // The level-up nudge has number 2, so a removal that names number 1 must leave it alone.
    playerGuide().removeGuideAniByIndex(1);
    EXPECT_TRUE(shows("点击这里提升等级"));

    // One tick is enough to take the nudge away, since the flag is looked at before anything is
    // shown.
    playerGuide().isGuideShow = false;
    advance(1);
    EXPECT_FALSE(shows("点击这里提升等级"));
    playerGuide().isGuideShow = true;
    // Level 125 is the first level without a nudge. Four seconds would be long enough for one to
    // come back at 124.
    setRole([](auto& role) { role.set_level(125); });
    advance(4);
    EXPECT_FALSE(shows("点击这里提升等级"));
}

TEST_F(Guide, TheNudgePointsAtTheMainQuestsLineOnAnyScreen) {
    enterGame();
    hold({quest(10000101, STATUS_ACCEPT)});
    // Climbs from the words to the whole tip, because the tip's own position is the spot it points
    // at, while the words sit off to the side in the bubble. Without a tip it gives (-1, -1),
    // which lies in no line's box.
    const auto pointedAt = [] {
        Node* tip = find("点击继续任务");
        while (tip && !dynamic_cast<GuideTip*>(tip)) tip = tip->getParent();
        return tip ? tip->getParent()->convertToWorldSpace(tip->getPosition()) : Vec2(-1, -1);
    };
    // The nudge's place is worked out when it is shown. It is taken away at the end of each round
    // so that the next width gets a fresh one rather than the one placed for the width before.
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        advance(3.1);
        const auto* lines = dynamic_cast<TableView*>(find("trackerList"));
        ASSERT_TRUE(lines && lines->getCellByIndex(1));
        EXPECT_TRUE(lines->getCellByIndex(1)->getWorldBox().contains(pointedAt())) << width;
        playerGuide().removeGuideAni();
    }

    // Beside the team, where the quests' line is not, it would point at the button that makes one.
    advance(3.1);
    tap("trackerTab2");
    advance(3.1);
    EXPECT_FALSE(shows("点击继续任务"));
    tap("trackerTab1");
    advance(3.1);
    EXPECT_TRUE(shows("点击继续任务"));
}

TEST_F(Guide, TheNudgeLeavesTheMainQuestsWordsReadable) {
    enterGame();
    hold({quest(10000101, STATUS_ACCEPT)});
    advance(3.1);
    Node* words = find("trackerTitle");
    Node* saying = find("点击继续任务");
    ASSERT_TRUE(words && saying);
    // The glow comes first; the bubble holds the nudge's words, and the hand is drawn just before it.
    Node* bubble = saying->getParent();
    const std::vector<Node*> parts = bubble->getParent()->getChildren();
    const auto at = std::find(parts.begin(), parts.end(), bubble);
    // `std::prev(at)` below needs a part before the bubble, so the test must stop here if the
    // bubble comes first.
    ASSERT_NE(at, parts.begin());
    for (const Node* part : {parts.front(), *std::prev(at), bubble})
        EXPECT_FALSE(part->getWorldBox().intersects(words->getWorldBox()))
            << "the nudge covers the quest's words \"" << textOf("trackerTitle") << "\"";
}

// The guide entry ties quest 10000103 to the tag "ok" on ForgeView. The tip appears once the quest
// is in progress, the view is open and a node is registered under that very tag.
TEST_F(Guide, ATipNeedsItsQuestItsPanelAndItsAnchor) {
    struct ForgeView : BasePanel, GuidedView {
        ForgeView() { viewName = "ForgeView"; }
        void doGuideSomething() override { ++prepared; }
        int prepared = 0;
    };
    GuideConfig::getInstance().mission_guide[10000103] = {
        .viewname = "ForgeView", .objecttag = "ok", .tip = {.guide_black_bg = true}};
    hold({quest(10000103, STATUS_INDO)});
    auto& view = PanelManager::pushView(Node::make<ForgeView>());
    int clicks = 0;
    auto& button = ui::addCentered(view, ui::newGreen1Button("锻造", [&] { ++clicks; }));
    auto& registry = GuideRegistry::getInstance();

    // The right view and the right node under another tag bring no tip.
    registry.setGuideObject("ForgeView", button, "other");
    EXPECT_FALSE(shows("点击这里"));
    registry.setGuideObject("ForgeView", button, "ok");
    // The entry asks for a black background, and the view's own preparation must have run exactly
    // once, not also for the tag that did not match.
    EXPECT_TRUE(shows("点击这里") && find("blackBg") && view.prepared == 1);
    // The tap has to do both things: reach the button's own handler, and clear the tip together
    // with its background.
    tap(button);
    EXPECT_TRUE(clicks == 1 && !find("点击这里") && !find("blackBg"));

    // The button is registered again so that there is something to clean up when the view goes:
    // the tip and the registry's record of the button must both be gone.
    registry.setGuideObject("ForgeView", button, "ok");
    PanelManager::popView(&view);
    EXPECT_FALSE(find("点击这里") || registry.getGuideObject("ForgeView", "ok"));
}

TEST_F(Guide, APointerFollowsItsNodeAndGoesWithIt) {
    auto& view = PanelManager::pushView(Node::make<BasePanel>());
    auto& button = ui::addCentered(view, ui::newGreen1Button("领取"));
    // A second pointer on the same child takes the place of the first, so the two texts are never
    // up together.
    SystemGuideModule::addGuideOnViewChild(view, button, "先点这个");
    Node& pointer = SystemGuideModule::addGuideOnViewChild(view, button, "点击领取");
    EXPECT_FALSE(shows("先点这个"));
    button.setPosition(100, 80);
    // Moving the button does not move the pointer at once; a little time has to pass before the
    // two positions are compared. The same goes for its removal further down.
    advance(0.1);
    EXPECT_LT(pointer.getPosition().distanceTo({100, 80}), 1);

    button.removeFromParent();
    advance(0.1);
    EXPECT_FALSE(shows("点击领取"));
}

// One quest in progress and one bounty quest ready to hand in. Handing in 10000180 must not set
// the role walking, while the finished bounty quest starts the countdown back to its NPC.
TEST_F(Guide, WhatFollowsAQuestDependsOnItsKind) {
    hold({quest(10000233, STATUS_ACCEPT), quest(85100001, STATUS_FINISH)});
    playerGuide().hookMissionFinish(10000180);
    settle();
    EXPECT_FALSE(isUnderWay());

    playerGuide().hookMissionCanCommit(*missionModel().getListMission(85100001));
    EXPECT_TRUE(shows("5秒后自动传送回任务NPC"));
    // Nobody presses a button: the transfer is sent because the five seconds run out, and it is
    // sent once.
    advance(5.1);
    EXPECT_EQ(sent<m_map_transfer_tos>().size(), 1u);
    // The NPC is remembered when the quest can be handed in, and is forgotten as soon as the talk
    // with it opens.
    EXPECT_EQ(playerGuide().getNpcIdOnChangeMap(), BOUNTY_NPC_ID);
    GameUtil::openNpcTalk(BOUNTY_NPC_ID);
    EXPECT_EQ(playerGuide().getNpcIdOnChangeMap(), 0);
}

// The second request replaces the waiting tip, so one emblem flies and the key arrives once.
TEST_F(Guide, TheDominateEmblemFliesOnceAndAsksForThePointer) {
    Texts pointedAt;
    listen<SHOW_MAINUI_ACTIVITY_GUIDE>(this, [&](const IconGuide& guide) { pointedAt.push_back(guide.key); });
    openPanel(OPEN_CLOSE_DOMINATE_TIP_VIEW);
    openPanel(OPEN_CLOSE_DOMINATE_TIP_VIEW);
    // The tip waits 0.5 seconds, and the emblem then takes 0.2 to fade in, 0.5 to rest and 0.8 to
    // fly, 2.0 in all. At 1.0 it is on the screen; at 2.2 it has asked for the pointer and gone.
    advance(1);
    EXPECT_TRUE(find("dominateEmblem"));
    advance(1.2);
    EXPECT_EQ(pointedAt, Texts{"domiante"});
    EXPECT_FALSE(find("dominateEmblem"));
}

TEST_F(Guide, ThePkGuideAndTheExpiryNoticeHandBackToQuesting) {
    hold({quest(10000102, STATUS_FINISH)});
    openPanel(OPEN_CLOSE_PKMODE_GUIDE_PANEL);
    // Opening the panel twice must not stack it: a single tap has to leave no panel behind.
    openPanel(OPEN_CLOSE_PKMODE_GUIDE_PANEL);
    tap("我知道了");
    EXPECT_TRUE(panels().empty() && isUnderWay());

    ElementsManager::getMyPlayer().forceWay();
    deliver<m_clothespress_jipinshow_toc>("expire_list: [1011005]");
    // The second message takes over the first one's notice instead of opening another. Of its
    // three ids, 7 yields no item, so two are shown.
    deliver<m_clothespress_jipinshow_toc>("expire_list: [1021003, 1061003, 7]");
    EXPECT_EQ(find("items")->getChildrenCount(), 2);
    // Questing is held back for as long as the notice is up, and the tap that closes it must lift
    // the hold and set the role going again.
    EXPECT_TRUE(playerGuide().STOP_AUTO_DO_MISSION && !find("items", 2));
    tap("caption");
    EXPECT_TRUE(!playerGuide().STOP_AUTO_DO_MISSION && !find("items") && isUnderWay());
}

/// A main screen on which a pointer is shown: the role, the window's size, and whether the level gift's box stands in
/// the middle of it.
struct Screen {
    bool veteran;
    int level, width, height;
    bool gift;
};

// GoogleTest prints the parameter of a failed case with this; without it the report would show the
// bare bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << (screen.veteran ? "veteran" : "new role") << " " << screen.level << " at " << screen.width << "x"
               << screen.height << (screen.gift ? " with the gift" : "");
}

class GuideOnTheMainScreen : public WorldTest, public testing::WithParamInterface<Screen> {
protected:
    // The parameter decides the whole setup. A veteran gets the ids from 1 to `CDKEY` as icons, a
    // new role an empty list. The size is set before the gift arrives, and the wait at the end
    // gives the screen time to settle before boxes are measured.
    void SetUp() override {
        enterWorld({.veteran = GetParam().veteran, .level = GetParam().level});
        leaveServer();
        moxproto::m_icon_list_toc icons;
        if (GetParam().veteran)
            for (int64_t id = 1; id <= ActIconConstant::CDKEY; ++id) icons.add_icon_list(id);
        deliver(icons);
        Stage::getInstance().setPixelSize(GetParam().width, GetParam().height);
        if (GetParam().gift) deliver<m_gift_level_toc>("type: 2 sub_type: 1 level: 50");
        advance(0.3);
    }

    static Node& screen() { return *MainUIController::getMainUIView(); }
    /// The bubble of the pointer that says this: the box of its picture, which holds the words.
    static Rect bubbleSaying(std::string_view words) {
        const Node* label = find(words);
        return label && label->isShown() ? label->getParent()->getWorldBox() : Rect{};
    }
    /// What the bubble must not meet: every button of the main screen that is seen but what it points at and those
    /// of the part that holds it, and the boxes of the chat, the level gift and the left icons.
    static void expectClear(const Rect& bubble, const Node* pointedAt, const Node* part) {
        ASSERT_FALSE(bubble.empty());
        EXPECT_TRUE(VisibleRect::getVisibleRect().contains(bubble)) << "the bubble leaves the screen";
        // Every shown button counts as an obstacle, except the one pointed at and those inside
        // `part`. The inner loop climbs the parents to find out. With a null `part` it matches
        // nothing, so no button is let off but the one pointed at.
        screen().forEachNode([&](Node& node) {
            if (!dynamic_cast<UIButton*>(&node) || !node.isShown() || &node == pointedAt) return;
            for (const Node* above = &node; above; above = above->getParent())
                if (above == part) return;
            EXPECT_FALSE(node.getWorldBox().intersects(bubble)) << "the bubble covers " << node.getName();
        });
        for (const char* box : {"chatBox", "leftButtons"})
            if (const Node* node = screen().findByName(box); node && node->isShown())
                EXPECT_FALSE(ScreenRoom::drawnBox(*node).value_or(Rect{}).intersects(bubble)) << "it covers " << box;
        if (const PanelSlot* gift = PanelRegistry::find("LevelRewardView"); gift && gift->isOpen())
            EXPECT_FALSE(gift->getNode()->getWorldBox().intersects(bubble)) << "the bubble covers the gift";
    }
    /// The bubble, or the trail that leads on from it, reaches the spot that the pointer points to: its tail ends
    /// there as it would beside the hand, however far off the bubble had to stand.
    static void expectPointing(const Rect& bubble) {
        const Node* tip = find("guideTip");
        ASSERT_TRUE(tip && !bubble.empty());
        const Rect pointer = tip->getWorldBox();
        // The tip's box counts as full size at a width of 200. At a width of 100 the scale is 0.5,
        // and the bubble or trail must come within 20 of the tip's centre instead of 40.
        const float scale = pointer.width / 200;
        const Node* lead = find("guideLead");
        const Rect reach = lead ? lead->getWorldBox() : bubble;
        EXPECT_LT(gap(reach, pointer.center()), 40 * scale) << (lead ? "the trail" : "the bubble") << " stops short";
        // The trail must also start near its bubble. For a bubble of 200 by 60 it has to come
        // within 130 of the bubble's centre.
        if (lead) EXPECT_LT(gap(reach, bubble.center()), bubble.width / 2 + bubble.height / 2) << "a stray trail";
    }
    // The distance from a point to the nearest point of the box, and 0 inside it. With a box from
    // 10 to 30 both ways, the point (40, 20) is 10 away.
    static float gap(const Rect& box, Vec2 point) {
        return point.distanceTo({std::clamp(point.x, box.x, box.right()), std::clamp(point.y, box.y, box.top())});
    }
};

TEST_P(GuideOnTheMainScreen, TheBubblesOfTheNudgeAndOfTheIconGuideMeetNoIconNorBoxBesideWhatTheyPointAt) {
    if (GetParam().gift) ASSERT_TRUE(PanelRegistry::find("LevelRewardView")->isOpen());
    // At 125 and above the idle nudge never comes, so a veteran of level 500 is tested on the
    // icons alone, while one of level 120 gets both parts.
    if (GetParam().level < 125) {
        deliver<m_mission_list_toc>("list { id: 10000101 current_status: 1 }");
        advance(3.1);
        const Node* tracker = screen().findByName("questTracker");
        // The tracker is passed as the part too, since the nudge may stand over the tracker's
        // other lines. The words of the main quest are checked separately below.
        expectClear(bubbleSaying("点击继续任务"), tracker, tracker);
        EXPECT_FALSE(bubbleSaying("点击继续任务").intersects(find("trackerTitle")->getWorldBox()));
    }
    for (const char* key : {"domiante", "shop", "activity"}) {
        dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = key, .text = "点击打开"});
        advance(0.1);
        const Node* icon = screen().findByName(key);
        ASSERT_TRUE(icon && icon->isShown()) << key;
        SCOPED_TRACE(key);
        expectClear(bubbleSaying("点击打开"), icon, nullptr);
        expectPointing(bubbleSaying("点击打开"));
        // The pointer is taken away before the next key, so each icon is measured with only its
        // own bubble.
        dispatchEvent<EventType::REMOVE_MAINUI_ACTIVITY_GUIDE>();
    }
}

// The new role is tried on a small window with and without the gift, then on a large one with it.
// The veterans bring the full row of icons, once above the nudge's level limit and once below.
INSTANTIATE_TEST_SUITE_P(Screens, GuideOnTheMainScreen,
                         testing::Values(Screen{false, 110, 640, 360, true}, Screen{false, 110, 640, 360, false},
                                         Screen{false, 110, 1280, 720, true}, Screen{true, 500, 1280, 720, true},
                                         Screen{true, 120, 1280, 720, true}));

}  // namespace

}  // namespace guideTest
