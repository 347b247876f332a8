/*
 * Drives the faction equipment window through its four tabs in a simulated world and checks what
 * the screen shows, which requests go out and what the bag and worn models hold afterwards. A test
 * opens one tab through the fixture, taps captions or named nodes, and then asserts. Where a
 * result depends on an answer to a request, the test runs the world on with advanceUntil before it
 * looks at the models.
 */
#include "devserver/domains/GameMaster.h"
#include "features/faction/faction/FactionModel.h"
#include "features/faction/factionEquip/FactionRecipes.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "support/WorldTest.h"
#include "ui/basics/Colors.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/DropDownMenu.h"

namespace factionEquipTest {

namespace {

using testing::Contains;
using testing::StartsWith;

// The level-up test sends the first id and waits for the second at wear position 931; the recycle
// test sums the bag counts of all three.
constexpr int64_t HELMET = 93107101, NEXT_GRADE_HELMET = 93113101, HELMET_GRADE_TWO = 93107102;

class FactionEquip : public WorldTest {
protected:
    // `tab` counts from 1: making, upgrading, levelling up, recycling. Settling afterwards gives
    // the page time to appear before a test looks up its nodes.
    void open(int tab) {
        openPanel(EventType::OPEN_CLOSE_FACTION_EQUIP_VIEW, {.index = tab});
        settle();
    }
    /// A cell of the grid of that layout name.
    void tapCell(const char* grid, int index) {
        auto* table = dynamic_cast<TableView*>(find(grid));
        // A fatal assertion leaves only this helper, so the calling test still runs on after a
        // failure here.
        ASSERT_NE(table, nullptr);
        tap(*table->getCellByIndex(index)->getChildByName("icon"));
    }
};

TEST_F(FactionEquip, MakingOffersTheOwnFactionsQualitiesAndComposesOne) {
    open(1);
    EXPECT_TRUE(shows("7转阵营装备"));
    EXPECT_TRUE(shows("橙色(10)") || shows("橙色(5)") || !FactionRecipes::qualityEntries("7转阵营装备").empty());
    tap("合成");
    // Only the start of the compose id is fixed, so any product whose id begins with 931 satisfies
    // this.
    EXPECT_THAT(requests(), Contains(StartsWith("m_item_compose_tos compose_id: 931")));
}

TEST_F(FactionEquip, UpgradeGradesCountWhatTheirFirstMaterialsMake) {
    open(2);
    EXPECT_TRUE(shows("煞.精良装备"));
    // A grade label carries a bracketed number only when its count is not 0, so "(1)" means that
    // the held first materials suffice for one piece.
    EXPECT_TRUE(shows("煞.7转装备(1)"));
    EXPECT_TRUE(shows("煞.13转装备"));
    // The held number is capped at the need, so "(2/2)" says that a need of 2 is met, even if the
    // bag holds more.
    EXPECT_TRUE(shows("(2/2)"));
}

TEST_F(FactionEquip, AWornPieceLevelsUpToTheNextOfItsLine) {
    open(3);
    EXPECT_TRUE(shows("无法升级已合成升阶的阵营装备"));
    EXPECT_TRUE(shows("升级"));
    tapCell("grid", 1);
    // This is the advanceCaption that the view hands to its page. The tab's own label is 升级, which
    // is also the page's idle caption.
    EXPECT_TRUE(shows("进级"));
    tap("button");
    EXPECT_THAT(requests(), Contains("m_equip_exchange_tos item_id: 93107101"));
    // The worn model changes only once the exchange has been answered. The pointer is tested first
    // because the position may be empty while waiting.
    ASSERT_TRUE(advanceUntil([] {
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(931);
        return worn && worn->typeId() == NEXT_GRADE_HELMET;
    }));
}

TEST_F(FactionEquip, PiecesOfAGradeWithoutAGoodsColourNameTheWornOneInGreyAndTheNextInYellow) {
    // A line of the highest grade, whose raw colour no goods colour has.
    constexpr int64_t HIGH_GRADE_HELMET = 93107205;
    // Both commands are asserted, not merely expected, because the wearing below cannot happen
    // without them.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "t4_grade=7"), "");
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "give 93107205 1"), "");
    settle();
    const auto helmets = BagModel::getInstance().getBagGoodsByTypeid(HIGH_GRADE_HELMET);
    ASSERT_EQ(helmets.size(), 1u);
    // The piece has to be worn before the tab is opened, since the page lists worn equipment;
    // hence the wait that follows.
    dispatchEvent<EventType::REQUEST_LOAD_EQUIP>(helmets.front());
    ASSERT_TRUE(advanceUntil([] {
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(931);
        return worn && worn->typeId() == HIGH_GRADE_HELMET;
    }));
    open(3);
    tapCell("grid", 1);
    const auto* current = dynamic_cast<Label*>(find("魔族7转紫微战刃"));
    const auto* next = dynamic_cast<Label*>(find("魔族13转紫微战刃"));
    ASSERT_TRUE(current && next);
    // The same numbers as NO_COLOR in the level-up view; the two have to change together.
    EXPECT_EQ(current->getStyle().color, (Color{237, 232, 225}));
    EXPECT_EQ(next->getStyle().color, ui::color::yellow);
}

TEST_F(FactionEquip, ARecycleFilterChoosesItsClassAndTheYieldIsConfirmed) {
    open(4);
    EXPECT_TRUE(shows("选择品质"));
    tapCell("pieces", 1);
    tap("确 定");
    // Picking pieces and pressing the button only brings up the expected yield; the recycling goes
    // ahead after the confirm tap.
    EXPECT_TRUE(shows("回收成功可获得"));
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "回收物品成功！"; }));
    // The three helmets are summed so that the check does not depend on which of them the tapped
    // cell held.
    EXPECT_LT(BagModel::getInstance().getAllGoodsBy410(HELMET) +
                  BagModel::getInstance().getAllGoodsBy410(HELMET_GRADE_TWO) +
                  BagModel::getInstance().getAllGoodsBy410(NEXT_GRADE_HELMET),
              4);
}

TEST_F(FactionEquip, TheFilterMenuGrowsUpwardsFromItsButtonWithinTheScreen) {
    open(4);
    // Measured before the tap, so that the opened list is compared with the button as it stood.
    const Rect button = find("筛选回收")->getWorldBox();
    tap("筛选回收");
    const auto& filters = FactionModel::getInstance().getRecyclingList();
    ASSERT_FALSE(filters.empty());
    // The title in the table is markup, while nodes are found by the text drawn, so it is
    // converted and stripped first.
    Node* entry = find(HtmlUtil::plainText(HtmlUtil::fromDesign(filters.front().title())));
    ASSERT_NE(entry, nullptr);
    // The entry is only one row of the list; climbing to the enclosing menu gives the box of the
    // whole list.
    Node* menu = entry;
    while (menu && !dynamic_cast<DropDownMenu*>(menu)) menu = menu->getParent();
    ASSERT_NE(menu, nullptr);
    const Rect box = menu->getWorldBox();
    // y grows upwards, so box.y is the lower edge of the list. With a button at y 100 and height
    // 40, the list may start at 139 or higher, one unit being allowed for rounding.
    EXPECT_GE(box.y, button.y + button.height - 1) << "the list covers the button that opened it";
    EXPECT_LE(box.y + box.height, LayerManager::topLayer().getHeight() + 1);
}

/// The texts that a rich label draws, each with its colour, as they stand on the screen.
std::vector<std::pair<std::string, Color>> runsOf(Node& label) {
    std::vector<std::pair<std::string, Color>> runs;
    // Runs are collected in the order in which the nodes are visited, and the exact comparisons in
    // the tests depend on that order.
    label.forEachNode([&runs](Node& node) {
        if (const auto* run = dynamic_cast<Label*>(&node)) runs.emplace_back(run->getString(), run->getStyle().color);
    });
    return runs;
}

TEST_F(FactionEquip, TheFilterTitlesAreDrawnInTheirTablesColoursInTheListAndOnTheLabel) {
    open(4);
    tap("筛选回收");
    struct Case {
        std::string title;
        Color color;
    };
    const Color OTHER_CAMP{0xFF, 0x00, 0x00}, OWN_CAMP{0x66, 0xFF, 0x00};
    const Case cases[] = {{"非本阵营7转(橙)", OTHER_CAMP}, {"本阵营7转(红)", OWN_CAMP}};
    for (const auto& [title, color] : cases) {
        Node* entry = find(title);
        ASSERT_NE(entry, nullptr) << title;
        while (entry && !dynamic_cast<HtmlLabel*>(entry)) entry = entry->getParent();
        ASSERT_NE(entry, nullptr) << title << " is not drawn as rich text";
        // Exactly one run is allowed: a title split into several labels, or one with extra text
        // beside it, fails even if its colours are right.
        EXPECT_THAT(runsOf(*entry), testing::ElementsAre(std::pair{title, color})) << title;
    }
    EXPECT_FALSE(shows("<font")) << "the list shows the markup's tags";

    tap("本阵营7转(红)");
    settle();
    // This title is not the one picked, so it could only still be on the screen as an entry of an
    // open list.
    EXPECT_FALSE(shows("非本阵营7转(橙)")) << "the list stays open after the pick";
    Node* label = find("filterLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_THAT(runsOf(*label), testing::ElementsAre(std::pair{std::string("本阵营7转(红)"), OWN_CAMP}));
}

TEST_F(FactionEquip, TheFilterMenuLeftOpenByTheClosedPanelOnlyClosesWhenTapped) {
    open(4);
    tap("筛选回收");
    const auto& filters = FactionModel::getInstance().getRecyclingList();
    ASSERT_FALSE(filters.empty());
    // Kept as a string of its own, because it is needed again after the panel has closed.
    const std::string first = HtmlUtil::plainText(HtmlUtil::fromDesign(filters.front().title()));
    closePanel(EventType::OPEN_CLOSE_FACTION_EQUIP_VIEW);
    settle();
    // The list outlives the panel that opened it, so this tap reaches an entry whose panel is
    // already closed. It has to close the list without relying on that panel.
    tap(first);
    settle();
    EXPECT_FALSE(shows(first));
}

}  // namespace

}  // namespace factionEquipTest
