#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "proto/activity.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/StandingMonsters.h"
#include "support/WorldTest.h"
#include "tables/activity.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/Tips.h"
#include "ui/windows/PanelOpener.h"

namespace activityBoxTest {

using namespace moxproto;

namespace {

using testing::Contains;

class ActivityBox : public ClientTest {
protected:
    static int64_t now() { return gameGlobal().serverTime; }
};

TEST_F(ActivityBox, TheWavesAndTheCountDownFollowTheState) {
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    EXPECT_TRUE(isOpen("ActivityBoxView"));
    EXPECT_EQ(requests(), Texts{"m_activity_box_info_tos"}) << "one view, which asks once";

    deliver<m_activity_box_info_toc>(fmt::format("box_num: 7 collect_num: 2 seq: 2 next_time: {}", now() + 3));
    EXPECT_EQ(textOf("wave2"), "已刷新");
    EXPECT_EQ(textOf("wave3"), "未刷新");
    EXPECT_EQ(textOf("left"), "00:00:03）");
    EXPECT_EQ(textOf("boxes"), "7");
    advance(3.1);
    EXPECT_EQ(requests(), Texts{"m_activity_box_info_tos"}) << "asked again when the count ends";

    deliver<m_activity_box_info_toc>(fmt::format("seq: 0 next_time: {}", now() - 5));
    EXPECT_EQ(textOf("left"), "无）");
    EXPECT_EQ(textOf("wave1"), "未刷新");
    advance(2);
    EXPECT_TRUE(requests().empty()) << "a time past starts no count";

    closePanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    EXPECT_FALSE(isOpen("ActivityBoxView"));
}

/// The boxes of the local server, which fall on the main city in the windows of the activity table.
class ActivityBoxInWorld : public WorldTest {
protected:
    static constexpr int64_t BOX = 20000033;
    static constexpr int64_t ACTIVITY = 42;

    std::vector<Cell> boxesOnTheMap() {
        std::vector<Cell> cells;
        for (const auto& [id, monster] : domain<devserver::Maps>().shared(MAIN_CITY_MAP_ID).monsters)
            if (monster.typeid_() == BOX) cells.push_back(devserver::cellOf(monster.pos()));
        return cells;
    }
    int64_t rewardsInTheBag() {
        int64_t count = 0;
        for (const int64_t item : gameconfig::activity().at(ACTIVITY).rewardsId())
            count += devserver::Bag::count(player(), item);
        return count;
    }
    /// The role is put four cells left of a box, which so shows beside the state panel in the middle of the screen;
    /// it taps the box, walks to it and gathers it.
    void tapABox() {
        const MapGrid& grid = *MapGrid::ofMap(MAIN_CITY_MAP_ID);
        for (const auto& [id, box] : ElementsManager::getAllMonsterCache()) {
            const Cell beside{box->mdata.pos.x - 4, box->mdata.pos.y};
            if (box->mdata.typeid_ != BOX || !grid.isWalkable(beside)) continue;
            domain<devserver::Maps>().place(player(), beside);
            settle();
            return tap(*box);
        }
        FAIL() << "no box to tap";
    }
};

TEST_F(ActivityBoxInWorld, WavesFallOnTheCalendarsClockAndTheirBoxesAreTakenUntilTheWindowEnds) {
    EXPECT_TRUE(boxesOnTheMap().empty()) << "no box outside the windows";
    setClock("11:30");
    ASSERT_TRUE(advanceUntil([] { return find("boxes") && textOf("boxes") == "10"; }))
        << "the panel opens with the start";
    EXPECT_EQ(textOf("wave1"), "已刷新");
    EXPECT_EQ(textOf("wave2"), "未刷新");
    EXPECT_EQ(textOf("collect"), "5");
    EXPECT_THAT(textOf("left"), testing::StartsWith("00:03:1"));
    const auto boxes = boxesOnTheMap();
    ASSERT_EQ(boxes.size(), 10u);
    const auto row = gameconfig::activity().at(ACTIVITY);
    // Within the spread of the spots, a box a cell or two off its spot to stand apart from the others.
    constexpr int SPREAD = 8 + 2;
    for (const Cell cell : boxes) {
        EXPECT_LE(std::abs(cell.x - row.enterX()), SPREAD);
        EXPECT_LE(std::abs(cell.y - row.enterY()), SPREAD);
    }

    // Opened again, the panel counts to the same wave: the count is the calendar's, not restarted by an opening.
    skip(30);
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    settle();
    EXPECT_THAT(textOf("left"), testing::StartsWith("00:02:4"));

    const int64_t rewards = rewardsInTheBag();
    tapABox();
    ASSERT_TRUE(advanceUntil([] { return textOf("boxes") == "9"; })) << "the panel asks again after a gathering";
    EXPECT_EQ(textOf("collect"), "4");
    EXPECT_EQ(rewardsInTheBag(), rewards + 1) << "a box gives one of the rewards that the activity shows";
    EXPECT_EQ(boxesOnTheMap().size(), 9u) << "a box taken grows nowhere again";

    // A role that has had its share is refused; the others' boxes stay.
    player().daily("activityBox.taken." + std::to_string(ACTIVITY)) = 5;
    tapABox();
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }));
    EXPECT_EQ(boxesOnTheMap().size(), 9u);

    // The second wave comes at a third of the window, whoever asked meanwhile; the third at two thirds, after which no
    // wave is to come.
    skip(200 - 35);
    advance(5);
    ASSERT_TRUE(advanceUntil([] { return textOf("wave2") == "已刷新"; }));
    EXPECT_EQ(textOf("boxes"), "19");
    skip(195);
    ASSERT_TRUE(advanceUntil([] { return textOf("wave3") == "已刷新"; }, 10));
    EXPECT_EQ(textOf("left"), "无）");
    EXPECT_EQ(boxesOnTheMap().size(), 29u);

    // The window's end takes the boxes away and closes the panel.
    setClock("11:40");
    EXPECT_TRUE(boxesOnTheMap().empty());
    EXPECT_FALSE(isOpen("ActivityBoxView"));
}

TEST_F(ActivityBoxInWorld, TheBoxesOfAnEmptyMainCityWaitForTheNextOneWhoComes) {
    world().goTo(SOCIAL_MAP_ID);
    ASSERT_TRUE(advanceUntilOff(MAIN_CITY_MAP_ID));
    setClock("11:30");
    settle();
    world().goTo(MAIN_CITY_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID));
    EXPECT_EQ(boxesOnTheMap().size(), 10u);
    ASSERT_TRUE(advanceUntil([] { return find("boxes") && textOf("boxes") == "10"; }));
}

}  // namespace

// The boxes and the tomb's copy may begin at one moment: the box's state window stands clear of the copy's entry, or
// waits until it closes.
TEST_F(ActivityBox, TheStateWindowLeavesTheEntryOfAnActivityThatBeganWithItInSight) {
    openPanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    frame();
    const Node* state = PanelRegistry::find("ActivityBoxView")->getNode();
    const Rect entry = PanelRegistry::find("KuafuBossCopyPanel")->getNode()->getWorldBox();
    EXPECT_TRUE(!state->isShown() || !entry.intersects(state->getWorldBox()));
    requests();
    tap("enter");
    EXPECT_THAT(requests(), Contains("m_cross_server_enter_tos map_id: 10533"));

    closePanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
    frame();
    EXPECT_TRUE(state->isShown());
    tap("walk");
}

// It stands for long where its opener puts it. Before, it stepped aside for the toasts' lane, and jumped whenever the
// lane moved; now the toasts rise over it in their lane, and it stays.
/// The window stands on the layer above the panels, so a panel that opens after it (时装任务's) would lie under it: it
/// stands aside from the panel or waits unseen, and comes back where it stood when the panel closes.
TEST_F(ActivityBox, TheStateWindowIsNeverDrawnOverAPanelOpenedAfterIt) {
    enterGame();
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    frame();
    const Node* state = PanelRegistry::find("ActivityBoxView")->getNode();
    const Rect stands = state->getWorldBox();
    for (const Size size : {Size{900, 560}, Size{400, 300}}) {
        SCOPED_TRACE(size.width);
        auto panel = Node::make<Node>();
        panel->setContentSize(size);
        Node& opened = PanelManager::pushView(std::move(panel));
        frame();
        ASSERT_TRUE(state->isDrawnOver(opened));
        EXPECT_FALSE(state->isShown() && state->getWorldBox().intersects(opened.getWorldBox()));
        PanelManager::popView(&opened);
        frame();
        EXPECT_TRUE(state->isShown());
        EXPECT_EQ(state->getWorldBox(), stands);
    }
    // Beside a small panel there is room, and it stands as near the middle as that leaves.
    auto small = Node::make<Node>();
    small->setContentSize({400, 300});
    Node& opened = PanelManager::pushView(std::move(small));
    frame();
    EXPECT_TRUE(state->isShown());
    PanelManager::popView(&opened);
}

TEST_F(ActivityBox, TheStateWindowStaysWhereItStandsWhileToastsRiseOverIt) {
    enterGame();
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    frame();
    const Node* state = PanelRegistry::find("ActivityBoxView")->getNode();
    ASSERT_TRUE(state->isShown());
    const Rect stands = state->getWorldBox();
    EXPECT_NEAR(stands.center().x, VisibleRect::center().x, 1) << "in the middle, as it opens";
    bool passedOver = false;
    for (const std::string tip : {"获得天降宝箱", "今日次数已用完", "宝箱已被领取"}) {
        ui::showTip(HtmlUtil::escape(tip));
        for (int step = 0; step < 10; ++step) {
            advance(0.1);
            ASSERT_EQ(state->getWorldBox(), stands) << tip << " " << step;
            ASSERT_TRUE(state->isShown()) << tip << " " << step;
            LayerManager::alertLayer().forEachNode([&](Node& node) {
                passedOver = passedOver ||
                             (node.getName() == "toast" && node.isShown() && node.getWorldBox().intersects(stands));
            });
        }
    }
    EXPECT_TRUE(passedOver);
    tap("walk");
}

}  // namespace activityBoxTest
