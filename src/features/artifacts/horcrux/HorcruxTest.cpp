/*
 * Drives the soul artifact panels, model and text helpers the way a player and the server would.
 * Tests deliver replies written in protobuf text form, open panels and tap nodes, then check the
 * model, the shown words, the toasts and the requests sent. Reading requests() also empties it, so
 * a bare call drops what was sent before the step under test, while toasts() keeps growing through
 * a test. The fixture sets a tier and a server age that let the main panel open; tests of those
 * gates lower them again.
 */
#include "engine/Stage.h"
#include "features/artifacts/horcrux/AllHorcruxView.h"
#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "features/artifacts/horcrux/HorcruxShare.h"
#include "features/artifacts/horcrux/HorcruxTip.h"
#include "features/artifacts/horcrux/HunCeView.h"
#include "features/artifacts/horcrux/LianHunView.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemHooks.h"
#include "game/items/ShowGoodsEvents.h"
#include "game/role/RoleModel.h"
#include "game/social/SocialEvents.h"
#include "proto/goods.pb.h"
#include "proto/hunqi.pb.h"
#include "proto/hunqi.send.h"
#include "proto/role.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/Links.h"
#include "tables/itemVO.h"
#include "ui/basics/RedPoint.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace horcruxTest {

using namespace moxproto;
using testing::Contains;
using testing::HasSubstr;

namespace {

// Artifacts of the shipped tables: class-free, or for one class.
constexpr int64_t FREE_A = 1440032, FREE_B = 1440035;

// Writes one record in protobuf text form. The kind is the type id without its last four digits,
// so 1440032 gives 144. Position 0 means unworn, and a higher one is the hole it sits in. The
// trailing space lets records be joined.
std::string artifact(int64_t typeId, int level = 1, int hole = 0, int64_t exp = 0) {
    return fmt::format("{{ typeid: {} type: {} reinforce_result: {} loadposition: {} exp: {} name: \"甲\" }} ", typeId,
                       typeId / 10000, level, hole, exp);
}

// Marks the first holes as open and the rest as closed: with 2, holes 1 and 2 are open. The reply
// argument replaces the leading fields, so a test can also write the answer to an attempt at
// opening a hole.
std::string holesOpen(int open, int unlockTimes = 3, std::string_view reply = "is_succ: true type: 1") {
    std::string holes = fmt::format("{} unlock_times: {} ", reply, unlockTimes);
    for (int n = 1; n <= HorcruxModel::HOLES; ++n)
        holes += fmt::format("hole_info {{ position: {} is_open: {} }} ", n, n <= open ? "true" : "false");
    return holes;
}

class Horcrux : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_grade(20); });
        // Nine full days since the opening make this server day 10, late enough for the panel and
        // its notice; five days, or day 6, are still too early.
        gameGlobal().openedTime = gameGlobal().serverTime - 9 * 24 * 3600;
    }
    static HorcruxModel& model() { return HorcruxModel::getInstance(); }
    static bool isOpen(const char* view) { return PanelRegistry::find(view)->isOpen(); }
    // A repeated field in text form names the field before each record. No records give an empty
    // text, which delivers an empty list.
    static std::string listOf(const std::string& field, const std::vector<std::string>& records) {
        std::string list;
        for (const auto& record : records) list += field + " " + record;
        return list;
    }
    // Sets the whole possession through the server's three replies: worn, unworn, holes. Each call
    // replaces the lists of the call before, so a test can go through several states in turn.
    void own(const std::vector<std::string>& worn, const std::vector<std::string>& depot, int openHoles = 3) {
        deliver<m_hunqi_info_toc>(listOf("equip_list", worn));
        deliver<m_hunqi_depot_info_toc>(listOf("goods_lst", depot));
        deliver<m_hunqi_hole_info_toc>(holesOpen(openHoles));
    }
    // Drops the requests made by opening, so that a test can compare the next ones exactly.
    void openTab(int tab) {
        openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW, {.index = tab});
        frame();
        requests();
    }
};

// The two steps of 1.4 and 0.2 seconds close in on the delay from both sides: nothing at 1.4, all
// of it by 1.6.
TEST_F(Horcrux, TheWorldEntryAsksForTheListsAfterASecondAndAHalf) {
    enterGame();
    requests();
    advance(1.4);
    EXPECT_THAT(requests(), testing::Not(Contains("m_hunqi_info_tos")));
    advance(0.2);
    Texts asked = requests();
    // Other features ask for their own data in the same time, so only this feature's requests are
    // kept; their order is part of the check.
    std::erase_if(asked, [](const std::string& request) { return !request.starts_with("m_hunqi"); });
    EXPECT_EQ(asked, (Texts{"m_hunqi_depot_info_tos", "m_hunqi_info_tos", "m_hunqi_hole_info_tos type: 1",
                            "m_hunqi_refine_times_tos"}));
}

// Each refusal is set up so that one condition is at fault, and the next step lifts it.
TEST_F(Horcrux, ThePanelOpensFromTheTierAndTheServerDayButNotOnTheHeroMeetingMaps) {
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_grade(15); });
    openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW);
    EXPECT_FALSE(isOpen("HorcruxView"));
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_grade(16); });
    // The tier is now enough, but four days since the opening make this server day 5.
    gameGlobal().openedTime = gameGlobal().serverTime - 4 * 24 * 3600;
    openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW);
    EXPECT_FALSE(isOpen("HorcruxView"));
    // A merged server is let in whatever its day, so the map is the one thing left that can
    // refuse.
    gameGlobal().isMerge = true;
    gameGlobal().map.mapId = 12002;
    openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW);
    EXPECT_FALSE(isOpen("HorcruxView"));
    EXPECT_THAT(toasts(), Contains("跨服英雄会地图中无法使用此功能！"));
    gameGlobal().map.mapId = 12004;
    openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW);
    EXPECT_TRUE(isOpen("HorcruxView"));
    EXPECT_THAT(requests(), Contains("m_hunqi_depot_info_tos"));
}

// Hole 1 is filled and hole 2 is open and free, with an artifact left to put there. That outweighs
// the asked tab when the panel first opens, but not once it is open: then an index turns the page,
// and no index leaves it where it is.
TEST_F(Horcrux, AnOpenPanelTurnsToTheAskedTabAndStartsOnTheWearTabWhenAHoleWaits) {
    own({artifact(FREE_A, 3, 1)}, {artifact(FREE_B)}, 2);
    openTab(3);
    EXPECT_EQ(model().getTabIdx(), 2) << "an unworn artifact and a free open hole";
    openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW, {.index = 3});
    EXPECT_EQ(model().getTabIdx(), 3);
    openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW);
    EXPECT_EQ(model().getTabIdx(), 3);
}

TEST_F(Horcrux, TheWearGuidePointsAtAnUnwornArtifactAndCoversNoHole) {
    own({artifact(FREE_A, 3, 1)}, {artifact(FREE_B)}, 2);
    openTab(2);
    const Node* words = find("点击穿戴魂器");
    ASSERT_TRUE(words && words->getParent());
    // The parent of the words is the bubble, so its box covers the picture around them too.
    const Rect bubble = words->getParent()->getWorldBox();
    for (int hole = 1; hole <= HorcruxModel::HOLES; ++hole)
        EXPECT_FALSE(bubble.intersects(find("hole" + std::to_string(hole))->getWorldBox())) << "hole " << hole;
    EXPECT_FALSE(bubble.intersects(find("魂器背包")->getWorldBox())) << "the grid's title";

    auto* grid = dynamic_cast<HorcruxGrid*>(find("grid"));
    ASSERT_TRUE(grid && grid->table().getCellByIndex(1));
    // The pointer's centre is taken to world coordinates, as the cell's box is in those.
    const Node* pointer = find("guideTip");
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(
        grid->table().getCellByIndex(1)->getWorldBox().contains(pointer->convertToWorldSpace(pointer->getCenter())))
        << "the artifact whose tip offers 穿 戴";
}

// Two open holes and two worn artifacts leave nothing to put on, so the guide moves from wearing
// to cultivating.
TEST_F(Horcrux, TheCultivationGuidePointsAtTheFirstHoleWithItsBubbleApartOverNoHoleOrCaption) {
    own({artifact(FREE_A, 3, 1), artifact(FREE_B, 1, 2)}, {}, 2);
    openTab(2);
    ASSERT_TRUE(find("点击培养魂器")) << "every open hole is filled: nothing is left to wear";
    Node& screen = Stage::getInstance().getRoot();
    // Hand and bubble are found by their pictures, which gives two boxes that can be compared with
    // each other.
    const Rect hand = pictureBox(screen, "#common/guidegesture.png");
    const Rect bubble = pictureBox(screen, "#common/guidetalkdown.png");
    ASSERT_FALSE(hand.empty() || bubble.empty());
    const Node* pointer = find("guideTip");
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(find("hole1")->getWorldBox().contains(pointer->convertToWorldSpace(pointer->getCenter())));

    EXPECT_FALSE(bubble.intersects(hand)) << "the bubble stands apart from the hand";
    for (int hole = 1; hole <= HorcruxModel::HOLES; ++hole)
        EXPECT_FALSE(bubble.intersects(find("hole" + std::to_string(hole))->getWorldBox())) << "hole " << hole;
    for (const char* caption : {"杜兰德尔", "佛拉格拉克", "还可开启:", "help", "tab1", "魂器背包"}) {
        ASSERT_TRUE(find(caption)) << caption;
        EXPECT_FALSE(bubble.intersects(find(caption)->getWorldBox())) << caption;
    }
    // Climbs from the grid's title to the panel that holds it, so the bubble is measured against
    // the window and not the whole screen.
    const Node* window = find("魂器背包");
    while (window && !dynamic_cast<const BasePanel*>(window)) window = window->getParent();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->getWorldBox().contains(bubble)) << "within the window";
}

TEST_F(Horcrux, TheGuideGoesOnToTheWearButtonOfTheTipAndLeavesItsCaptionReadable) {
    own({artifact(FREE_A, 3, 1)}, {artifact(FREE_B)}, 2);
    openTab(2);
    auto* grid = dynamic_cast<HorcruxGrid*>(find("grid"));
    ASSERT_TRUE(grid && grid->table().getCellByIndex(1));
    tap(*grid->table().getCellByIndex(1));
    const Node* caption = find("穿 戴");
    ASSERT_TRUE(caption);
    ASSERT_TRUE(find("tipButtons"));
    // The search starts at the tip's buttons, so the hand of a guide elsewhere on the screen
    // cannot be taken for this one.
    const Rect hand = pictureBox(*find("tipButtons"), "#common/guidegesture.png");
    ASSERT_FALSE(hand.empty()) << "the button's guide";
    // Less the picture's rim of a pixel.
    EXPECT_FALSE(hand.grown(-1).intersects(caption->getWorldBox()));
}

// With nothing owned the tap on the second tab is answered by a toast that sends the player
// hunting, and the page stays on the first.
TEST_F(Horcrux, TheWearAndCultivationTabsNeedAnArtifact) {
    own({}, {});
    openTab(1);
    tap("tab2");
    EXPECT_THAT(toasts(), Contains("请前往猎魂界面获取魂器"));
    EXPECT_EQ(model().getTabIdx(), 1);
}

// One reply brings an artifact and an ordinary item. The depot grows from 1 to 2 by the artifact
// alone, and the update event comes once for the whole reply, not once for each gain.
TEST_F(Horcrux, AHuntAddsOnlyArtifactsAndToastsEveryGain) {
    own({}, {artifact(FREE_A)});
    int updates = 0;
    listen<events::M_UPDATE_HUNQI_BAG>(this, [&updates] { ++updates; });
    deliver<m_hunqi_fetch_toc>("goods " + artifact(FREE_B) + " goods { typeid: 20000501 name: \"<b>精华</b>\" }");
    EXPECT_EQ(model().getHunQiDepotInfo()->size(), 2u);
    EXPECT_EQ(updates, 1);
    EXPECT_THAT(toasts(), Contains("恭喜获得【<b>精华</b>】x1")) << "a name is shown as it is";
}

TEST_F(Horcrux, ACultivationTipsTheGainAndTheLevel) {
    own({artifact(FREE_A, 2, 1, 3500)}, {});
    // A row's id is the type id followed by the level in two digits: 144003202 is level 2 of
    // 1440032. Its 4000, less the 3500 already held, make the 500 of the toast.
    config::substitute(gameconfig::hunqi_up, "id,exp,combat_power\n144003202,4000,10\n144003203,9000,20\n");
    HorcruxController::m_hunqi_refine_tos(HorcruxController::REFINE_ONCE, FREE_A);
    deliver<m_hunqi_refine_toc>(fmt::format("goods_id: {} cur_level: 3 cur_exp: 100", FREE_A));
    EXPECT_THAT(toasts(), Contains("魂器【杜兰德尔】获得500培养经验"));
    EXPECT_THAT(toasts(), Contains("恭喜您成功提升魂器【杜兰德尔】至3级！ "));
    EXPECT_EQ(model().getHorcruxInfo(FREE_A).reinforce_result, 3);

    dataGlobal().month_vip = true;
    HorcruxController::m_hunqi_refine_tos(HorcruxController::REFINE_ONE_KEY, FREE_A);
    // The gain is counted from the 100 that the first reply left behind: 12445 - 100 = 12345,
    // which reads 1.2345W. This fails if the model does not keep the experience of each reply.
    deliver<m_hunqi_refine_toc>(fmt::format("goods_id: {} cur_level: 3 cur_exp: 12445 double_times: 2", FREE_A));
    EXPECT_THAT(toasts(), Contains("暴击2次！魂器【杜兰德尔】获得1.2345W培养经验！ "));
}

TEST_F(Horcrux, TakingOffMovesTheArtifactToTheDepotInClassOrder) {
    own({artifact(FREE_A, 1, 1), artifact(FREE_B, 1, 3)}, {});
    int equipped = 0;
    // The check inside the listener proves that the model is already up to date when the event
    // goes out: the artifact lies in the depot with position 0, although the reply still names
    // hole 3. The counter shows that the listener ran at all.
    listen<events::M_HUNQI_EQUIP_TOC>(this, [&] {
        ++equipped;
        EXPECT_EQ(model().getHunQiDepotInfo()->front().loadposition, 0);
    });
    deliver<m_hunqi_equip_toc>("type: 2 equip " + artifact(FREE_B, 1, 3));
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(model().getHunQiInfo().size(), 1u);
    EXPECT_FALSE(model().hasLoadedHunQi(FREE_B));
    EXPECT_TRUE(model().hasHunQi(FREE_B));
}

// A reply with code 0 leaves both the mode and its chosen artifacts alone; the other code ends the
// mode and empties the choice.
TEST_F(Horcrux, OnlyTheResetCodeEndsTheResetMode) {
    model().setResetState(true);
    model().updateResetTbl(FREE_A);
    deliver<m_hunqi_degrade_toc>("error_code: 0");
    EXPECT_TRUE(model().getResetState());
    deliver<m_hunqi_degrade_toc>("error_code: 234031");
    EXPECT_FALSE(model().getResetState());
    EXPECT_TRUE(model().getResetList().empty());
}

TEST_F(Horcrux, TheModelOrdersByClassAndPrefersWhatCanStillGrow) {
    // Small tables make the order easy to follow. For class 2, artifacts 1 and 2 are class-free, 4
    // is the player's own, and 3 and 5 belong to others, so the album runs 1, 2, 4, 3, 5.
    config::substitute(gameconfig::itemVO,
                       "typeid,name,kind,category_limit\n1,甲,144,0\n2,乙,144,0\n3,丙,144,1\n4,丁,144,2\n5,戊,144,3\n");
    config::substitute(gameconfig::hunqiVO, "type_id,name,max_level\n1,甲,15\n2,乙,15\n3,丙,15\n4,丁,15\n5,戊,15\n");
    // The class is kept in two places, and both are set so that they agree.
    dataGlobal().myCategory = 2;
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    EXPECT_TRUE(HorcruxModel::compareByClass(1, 2));
    EXPECT_TRUE(HorcruxModel::compareByClass(2, 4)) << "class-free before the own class";
    EXPECT_TRUE(HorcruxModel::compareByClass(4, 3)) << "the own class before the others";
    EXPECT_TRUE(HorcruxModel::compareByClass(3, 5));
    std::vector<int64_t> album;
    for (const auto& row : model().getAllHunqiInfo()) album.push_back(row.type_id());
    EXPECT_EQ(album.size(), 5u);
    EXPECT_EQ(album[2], 4);

    // The worn artifacts 1 and 2 are at their top level of 15, so the choice goes past them to the
    // unworn 5. The index counts from 1.
    own({artifact(1, 15, 1), artifact(2, 15, 2)}, {artifact(5, 2)});
    EXPECT_EQ(model().getSelectIndex(), 3) << "the unworn one below its top";
    deliver<m_hunqi_depot_info_tos>();
    own({artifact(1, 15, 1)}, {});
    // When nothing can grow any more, the choice falls back to the first.
    EXPECT_EQ(model().getSelectIndex(), 1);
}

// Each of the first two states takes away one half of the condition: first the free hole, then the
// unworn artifact. The third has both.
TEST_F(Horcrux, TheWearDotNeedsAnUnwornArtifactAndAFreeOpenHole) {
    own({artifact(FREE_A, 1, 1)}, {artifact(FREE_B)}, 1);
    EXPECT_FALSE(model().isWearNotice()) << "the only open hole is filled";
    own({artifact(FREE_A, 1, 1)}, {}, 2);
    EXPECT_FALSE(model().isWearNotice()) << "nothing to put on";
    own({artifact(FREE_A, 1, 1)}, {artifact(FREE_B)}, 2);
    EXPECT_TRUE(model().isNotice());
    // The artifacts stay as they are and only the server's age changes, so the day alone puts the
    // dot out. A merged server brings it back.
    gameGlobal().openedTime = gameGlobal().serverTime - 5 * 24 * 3600;
    EXPECT_FALSE(model().isNotice()) << "server day 6";
    gameGlobal().isMerge = true;
    EXPECT_TRUE(model().isNotice());
}

TEST_F(Horcrux, TheElementBonusKeepsTheSignOfTheNeitherSetting) {
    const SoulArtifactRecord record{.typeid_ = FREE_A, .reinforce_result = 1, .wuxing = 3};
    EXPECT_EQ(HorcruxModel::getCurHunQiEvaluat(FREE_A, 3), "(一般)");
    EXPECT_EQ(HorcruxModel::getHunQiJiaCheng(record).text, "+0%");
    EXPECT_EQ(horcruxBonusText(record), "(+0%)");
    EXPECT_EQ(horcruxPowerBonus(record).text, "+0");
    // Element 3 becomes the best for this artifact and 4 the worst. The two results are no mirror
    // images: the best gives +1556 and the worst -1555, so a change of the rounding shows up here.
    config::substitute(gameconfig::hunqiVO, "type_id,name,max_level,optimal_wx,worst_wx\n1440032,杜兰德尔,15,3,4\n");
    EXPECT_EQ(horcruxPowerBonus(record).text, "+1556") << "15550 × 0.1 lies a hair above 1555";
    EXPECT_EQ(horcruxPowerBonus({.typeid_ = FREE_A, .reinforce_result = 1, .wuxing = 4}).text, "-1555");
    // Element 1 is neither best nor worst and takes the general value: 95 - 100 = -5. The minus
    // sign must stand alone, with no plus before it as in the +0% above.
    config::substitute(gameconfig::hunqiBasic, "general_num,optimal_add,worst_add,general_add\n3,110,90,95\n");
    EXPECT_EQ(HorcruxModel::getHunQiJiaCheng({.typeid_ = FREE_A, .wuxing = 1}).text, "-5%");
}

// W stands for ten thousand. Amounts below that stay plain, and trailing zeros are dropped: 15550
// reads 1.555W and 84000000 reads 8400W.
TEST_F(Horcrux, TheExperienceReadsInTenThousands) {
    EXPECT_EQ(horcruxExpText(5000, 84000000), "5000/8400W");
    EXPECT_EQ(horcruxExpText(12345, 84000000), "1.2345W/8400W");
    EXPECT_EQ(horcruxExpText(15550, 0), "1.555W/0");
    EXPECT_EQ(horcruxExpText(10, 0), "10/0");
    // Reads the number out of a caption; a caption without digits gives 0.
    EXPECT_EQ(horcruxDigitsOf("魂器共鸣4级"), 4);
    EXPECT_EQ(horcruxDigitsOf("无"), 0);
}

TEST_F(Horcrux, TheCultivationPageShowsTheTopLevelAndSendsTheChosenType) {
    own({artifact(FREE_A, 15, 1)}, {artifact(FREE_B, 2)}, 1);
    openTab(3);
    EXPECT_TRUE(shows("佛拉格拉克")) << "the one that can still grow";
    EXPECT_TRUE(shows("魂器精华(0/1)"));
    // Chooses the worn artifact, which is at level 15: both the words and the grey button must
    // follow the choice.
    dispatchEvent<events::M_HORCRUX_TRAIN_ITEM_CLICK>({.goodsModel = GoodsModel::create(FREE_A)});
    EXPECT_TRUE(shows("已是最高等级"));
    EXPECT_TRUE(find("once")->isGrey());
    // Goes back to the other artifact, so that the request proves the button uses the latest
    // choice.
    dispatchEvent<events::M_HORCRUX_TRAIN_ITEM_CLICK>({.goodsModel = GoodsModel::create(FREE_B)});
    tap("培 养");
    EXPECT_EQ(requests(), Texts{fmt::format("m_hunqi_refine_tos type: 1 goods_id: {}", FREE_B)});
    // A count below zero is shown as 0.
    deliver<m_hunqi_refine_times_toc>("left_refine_times: -3");
    EXPECT_EQ(textOf("timesLeft"), "剩余次数:0次");
    // The purchase of cultivations is a panel of its own that nothing on the page leads to.
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_BUY_LIE_HUN_VIEW));
}

TEST_F(Horcrux, TheGridsWornMarkStandsWithinItsIconAndClearOfTheLock) {
    // Played in a window: the mark lay half below the cell's icon, over the lock of a bound artifact.
    std::string bound = artifact(FREE_A, 2, 1);
    // The field goes in before the record's last closing brace; put after it, it would fall
    // outside the artifact.
    bound.insert(bound.rfind('}'), "bind: true ");
    own({bound}, {}, 1);
    openTab(HorcruxModel::HORCRUX_TAB_CULTIVATE);
    Node* mark = find("已装备");
    ASSERT_TRUE(mark);
    // The mark and the icon are children of the same cell, so this is the icon of the very
    // artifact that is marked.
    Node* icon = mark->getParent()->getChildByName("icon");
    ASSERT_TRUE(icon);
    const Rect lock = pictureBox(*icon, "#common/lock.png");
    ASSERT_FALSE(lock.empty()) << "the artifact is bound";
    EXPECT_FALSE(mark->getWorldBox().intersects(lock));
    EXPECT_TRUE(icon->getWorldBox().contains(mark->getWorldBox()));
}

TEST_F(Horcrux, TheAlbumsWayByTheSummoningStoneShowsThatStone) {
    openTab(HorcruxModel::HORCRUX_TAB_ALBUM);
    tapLink("魂器召唤石");
    // The stone's tip, with its own name in its description: the item of the link is the stone it names.
    EXPECT_TRUE(shows("魂器召唤石，冒险途中用得上的道具。"));
}

TEST_F(Horcrux, TheCultivationPagesGuideLeavesBothButtonsAndItsLinesClear) {
    own({artifact(FREE_A, 2, 1)}, {}, 1);
    // The bag gets its slots and then the cultivation item, whose id comes from the settings, so
    // the test still holds when the table names another item. The guide is expected once both an
    // artifact and the item are there.
    BagModel::getInstance().setBagGrid(35);
    deliver<m_goods_update_toc>(fmt::format("goods {{ id: 1 typeid: {} num: 3 position: 1 bagid: 1 }}",
                                            HorcruxModel::settings().refine_consume_item()));
    openTab(3);
    const Node* words = find("点击培养魂器");
    ASSERT_TRUE(words) << "an artifact and its cultivation item";
    // The bubble's words with its margin; its tail points up between the buttons.
    const Rect bubble = words->getWorldBox().grown(8);
    for (const char* name : {"once", "oneKey", "timesLeft", "monthCard", "cost", "exp"}) {
        ASSERT_TRUE(find(name)) << name;
        EXPECT_FALSE(bubble.intersects(find(name)->getWorldBox())) << name;
    }
    // The bubble's picture, its rim too, ends short of the lines' last words: at its edge they seemed cut.
    const Rect picture = words->getParent()->getWorldBox();
    for (const char* name : {"timesLeft", "monthCard", "cost", "exp"})
        EXPECT_FALSE(picture.intersects(find(name)->getWorldBox())) << name;
}

// The panel must bear being opened with empty lists, and must then fill itself when they arrive,
// without being opened again.
TEST_F(Horcrux, TheCultivationPanelOpenedBeforeTheListsShowsTheArtifactOnceTheyCome) {
    openPanel(EventType::OPEN_CLOSE_LIAN_HUN_VIEW);
    frame();
    EXPECT_FALSE(shows("佛拉格拉克"));
    own({}, {artifact(FREE_B, 2)});
    EXPECT_TRUE(shows("佛拉格拉克"));
}

TEST_F(Horcrux, RefinesAreBoughtByTheCountForItsIngots) {
    openPanel(EventType::OPEN_CLOSE_BUY_LIE_HUN_VIEW);
    requests();
    // The count starts at 1, so six taps make 7.
    for (int more = 1; more < 7; ++more) tap("plus");
    EXPECT_EQ(textOf("price"), "需要元宝:700000");
    tap("购 买");
    // The type in the request is the one for buying refines, and the number is the count, not the
    // price.
    EXPECT_EQ(requests(), Texts{"m_hunqi_buy_refine_times_tos type: 2 num: 7"});
    deliver<m_hunqi_buy_refine_times_toc>("left_refine_times: 57");
    EXPECT_THAT(toasts(), Contains("购买成功"));
}

TEST_F(Horcrux, AHoleIsOpenedAfterAConfirmationAndRefusedBelowItsTier) {
    own({artifact(FREE_A, 1, 1)}, {}, 2);
    openTab(2);
    // Hole 2 is open but empty, and the one artifact owned is already worn, so the tap ends in a
    // toast.
    tap("hole2");
    EXPECT_THAT(toasts(), Contains("请穿戴魂器!")) << "one is worn already";
    // Hole 3 is still closed: the tap asks first, and the request goes out after the confirmation,
    // with the position of the hole.
    tap("hole3");
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_hunqi_hole_info_tos type: 2 position: 3"});
    // This failed attempt also leaves no attempts for today, so the next tap is refused on the
    // spot.
    deliver<m_hunqi_hole_info_toc>(holesOpen(2, 0, "is_succ: false type: 2"));
    EXPECT_THAT(toasts(), Contains("很遗憾，本次开启魂器孔位失败！"));
    tap("开 启");
    EXPECT_THAT(toasts(), Contains("今日开孔次数已用完"));

    // The tier falls to 2 while the next reply gives one attempt back, which leaves the tier as
    // the one reason to refuse. The empty list at the end covers both refused taps.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_grade(2); });
    deliver<m_hunqi_hole_info_toc>(holesOpen(2, 1));
    tap("开 启");
    EXPECT_THAT(toasts(), Contains(HasSubstr("转生等级需要达到")));
    EXPECT_TRUE(requests().empty());
}

TEST_F(Horcrux, AResetSendsTheChosenArtifactsOnly) {
    own({artifact(FREE_A, 3, 1)}, {artifact(FREE_B, 1), artifact(1430006, 4)});
    openTab(2);
    tap("重 置");
    tap("confirm");
    EXPECT_THAT(toasts(), Contains("请选择需要重置的魂器"));
    // Confirming with nothing chosen must send nothing and must leave the reset mode on, as the
    // second confirmation below depends on it.
    tap("确认重置");
    EXPECT_TRUE(requests().empty());
    // Marks one of the three owned artifacts directly in the model, without a tap on the grid. The
    // request must name this one alone.
    model().updateResetTbl(1430006);
    tap("确认重置");
    EXPECT_EQ(requests(), Texts{"m_hunqi_degrade_tos goods_id: [1430006]"});
    deliver<m_hunqi_degrade_toc>("error_code: 234031");
    EXPECT_TRUE(shows("重 置"));
}

// No panel is opened here: the tab index kept in the model is enough to switch the button on.
TEST_F(Horcrux, TheShareButtonOfTheItemTipFollowsTheShareTab) {
    EXPECT_FALSE(ItemHooks::getInstance().isSharingHorcrux());
    model().setTabIdx(HorcruxModel::HORCRUX_TAB_SHARE);
    EXPECT_TRUE(ItemHooks::getInstance().isSharingHorcrux());
}

TEST_F(Horcrux, AShareNeedsAListAPlayerAndAChoice) {
    // The share panel opens from level 100.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_level(100); });
    requests();  // the bounty asks for its list on the first level change of a run
    // Role 0 lets the panel open and ask for its list, but a share is refused later on. The checks
    // then show in turn: first the empty list, then, once the list is there, the role.
    openPanel<EventType::OPEN_CLOSE_HORCRUX_SHARE_VIEW>(OtherRole{.role_id = 0});
    EXPECT_EQ(requests(), Texts{"m_hunqi_share_list_tos"});
    dispatchEvent<EventType::M_HORCRUX_SHARE>(GoodsModel::create(FREE_A));
    EXPECT_THAT(toasts(), Contains("当前没有可分享的魂器"));
    deliver<m_hunqi_share_list_toc>("list " + artifact(FREE_A) + " list " + artifact(FREE_B));
    dispatchEvent<EventType::M_HORCRUX_SHARE>(GoodsModel::create(FREE_A));
    EXPECT_THAT(toasts(), Contains("分享角色不存在"));
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(ItemHooks::getInstance().isSharingHorcrux()) << "the item tips offer the share button";

    // The id is not the player's own, so this is the answer to the one who shares: a toast, and
    // the panel closes. The same reply again finds no share going on and adds no second toast.
    deliver<m_hunqi_copy_share_toc>("role_id: 99 role_name: \"me\"");
    EXPECT_THAT(toasts(), Contains("分享成功"));
    EXPECT_FALSE(isOpen("HorcruxShareView"));
    deliver<m_hunqi_copy_share_toc>("role_id: 99 role_name: \"me\"");
    EXPECT_EQ(std::ranges::count(toasts(), "分享成功"), 1) << "not sharing any more";
}

TEST_F(Horcrux, AShareToTheRoleOpensItsTipWithTheSharersNameAsWritten) {
    // Carrying the player's own id, the reply is the receiver's notice and opens the tip. The name
    // holds tags on purpose: taken as markup, they would vanish from the shown text.
    m_hunqi_copy_share_toc notice;
    notice.set_role_id(myRole().role_id());
    notice.set_role_name("<b>路人甲</b>");
    notice.mutable_hunqi()->set_typeid_(1440035);
    deliver(notice);
    ASSERT_TRUE(isOpen("HorcruxShareTip"));
    EXPECT_TRUE(shows("来自玩家:<b>路人甲</b>分享")) << "another player's name is never markup";
}

// Level 99 is the last one refused, so an error of one in the comparison shows here.
TEST_F(Horcrux, TheShareViewWaitsForTheLevel) {
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_level(99); });
    openPanel<EventType::OPEN_CLOSE_HORCRUX_SHARE_VIEW>(OtherRole{.role_id = 7});
    EXPECT_FALSE(isOpen("HorcruxShareView"));
    EXPECT_THAT(toasts(), Contains("人物等级达到100才开放"));
}

TEST_F(Horcrux, TheBookPutsTheChosenCardOnAndOffAndSendsTheUnownedToHunting) {
    own({}, {artifact(FREE_A, 3)});
    openPanel(EventType::OPEN_CLOSE_HUN_CE_VIEW);
    tap("tab3");  // kind 144
    EXPECT_TRUE(shows("杜兰德尔"));
    tap("穿 戴");
    EXPECT_EQ(requests(), Texts{fmt::format("m_hunqi_equip_tos type: 1 goods_id: {}", FREE_A)});
    // The reply is about an artifact that is not the chosen card, so the button must keep its
    // words; the reply for the chosen one then turns it over.
    deliver<m_hunqi_equip_toc>("type: 1 equip " + artifact(FREE_B, 1, 2));
    EXPECT_TRUE(shows("穿 戴")) << "a reply of another type changes nothing";
    deliver<m_hunqi_equip_toc>("type: 1 equip " + artifact(FREE_A, 3, 2));
    EXPECT_TRUE(shows("卸 下"));
    EXPECT_TRUE(shows("已装备"));

    // This card is not owned, so its button leads to the hunt and closes the book behind it.
    tap("妙尔尼尔");
    EXPECT_TRUE(shows("前往猎魂"));
    tap("前往猎魂");
    EXPECT_TRUE(isOpen("LieHunPanel"));
    EXPECT_FALSE(isOpen("HunCeView"));
    EXPECT_EQ(hunCeStars(6), 7);
}

// A tap on a filled hole opens the general item tip, not the artifact's own. Its button sends type
// 2, which takes off, where type 1 puts on.
TEST_F(Horcrux, AWornArtifactsItemTipTakesItOff) {
    own({artifact(FREE_A, 3, 2)}, {});
    openTab(2);
    tap("hole2");
    frame();
    EXPECT_FALSE(isOpen("HunQiGoodsTipView")) << "the item tip, with the buttons of the item's context";
    tap("卸 下");
    EXPECT_EQ(requests(), Texts{fmt::format("m_hunqi_equip_tos type: 2 goods_id: {}", FREE_A)});
}

TEST_F(Horcrux, TheArtifactsOwnTipOffersAWornOnesTakeOffAndShowOnlyWhenAskedTo) {
    GoodsPtr worn = GoodsModel::create(FREE_A);
    // The position is set straight on the goods, with no list delivered: the tip goes by the goods
    // it is given.
    worn->p_goods().loadposition = 2;
    openPanel<EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW>(worn, {.type = HunQiGoodsTipView::WITH_BUTTONS});
    frame();
    tap("展 示");
    // The request names the artifact by the hole it is worn in, not by its type id.
    EXPECT_EQ(requests(), Texts{"m_goods_show_goods_tos loadposition: 2"});
    EXPECT_FALSE(isOpen("HunQiGoodsTipView"));

    openPanel<EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW>(worn);
    frame();
    EXPECT_FALSE(shows("展 示")) << "a linked artifact's tip has no buttons";
}

// A collection buff's link opens its tip just above the spot where it was tapped; once a touch outside has closed it,
// the next link's opens above that link.
TEST_F(Horcrux, ACollectionBuffsTipOpensWhereItsLinkWasTapped) {
    openTab(4);
    // Looks through the whole stage for a visible label with a link of these words and gives the
    // link's centre in world coordinates. If several match, the last one counts; if none does, the
    // result is empty and the test stops at its check.
    const auto spotOf = [](std::string_view words) {
        std::optional<Vec2> spot;
        Stage::getInstance().getRoot().forEachNode([&](Node& node) {
            const auto* label = dynamic_cast<HtmlLabel*>(&node);
            if (!label || !label->isShown()) return;
            for (const auto& link : label->getLinkAreas())
                if (link.text == words) spot = label->convertToWorldSpace(link.box.center());
        });
        return spot;
    };
    std::vector<float> lefts;
    for (const char* link : {"1级BUFF", "3级BUFF"}) {
        SCOPED_TRACE(link);
        const auto spot = spotOf(link);
        ASSERT_TRUE(spot);
        // In the second round the first tip is still open, so the first tap merely closes it and
        // another is needed to open the next.
        if (find("buffTip")) {
            tapLink(link);
            frame();
            EXPECT_FALSE(find("buffTip")) << "a touch outside the open tip closes it";
        }
        tapLink(link);
        frame();
        Node* tip = find("buffTip");
        ASSERT_TRUE(tip);
        const Rect box = tip->getWorldBox();
        // The tip must span the tapped spot sideways. The y axis points up, so its lower edge has
        // to lie above the spot, by less than 40.
        EXPECT_LE(box.x, spot->x);
        EXPECT_GE(box.right(), spot->x);
        EXPECT_GT(box.y, spot->y) << "above the link, which stays readable";
        EXPECT_LT(box.y, spot->y + 40);
        lefts.push_back(box.x);
    }
    EXPECT_GT(lefts.back(), lefts.front()) << "the second tip by the second link";
}

// The text joins the attributes without a break, as they stand in the label. The class is set
// before the book opens, since the bonus depends on it.
TEST_F(Horcrux, TheBooksLastPageNamesTheCollectionBonusOfTheClass) {
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    openPanel(EventType::OPEN_CLOSE_HUN_CE_VIEW);
    tap("tab6");
    EXPECT_EQ(textOf("bonus"), "攻击:+5000生命上限:+72000防御:+3000魔防:+3000");
}

TEST_F(Horcrux, AConversionChoosesAWornArtifactAndSpinsToTheNewElement) {
    // Hole 1 is open but empty, hole 4 holds the artifact: hole n shows what is worn at position n.
    own({artifact(FREE_A, 1, 4)}, {}, 5);
    openPanel(EventType::OPEN_CLOSE_WUHANGZH_view);
    // Holes 1 to 3 are open but empty, so the choice has to pass over them to hole 4.
    EXPECT_EQ(textOf("name"), "魂器:甲") << "the default hole is the first open one that holds an artifact";
    // The empty hole 1 adds one toast and the locked hole 8 none, so the count may rise by exactly
    // one.
    const size_t before = toasts().size();
    tap("hole1");
    EXPECT_THAT(toasts(), Contains("请装备魂器！"));
    tap("hole8");  // locked
    EXPECT_EQ(toasts().size(), before + 1);

    RoleModel::getInstance().setModel([](p_role_detail& role) {
        // The experience is one short of 200 million and the ordinary conversion is refused, while
        // 20 gold are enough for the advanced one. The exact list of requests also proves that the
        // refused tap sent nothing.
        role.mutable_attr()->set_exp(199999999);
        role.mutable_attr()->set_gold(20);
    });
    tap("普通转换");
    EXPECT_THAT(toasts(), Contains("经验不足！"));
    tap("高级转换");
    EXPECT_EQ(requests(), Texts{fmt::format("m_hunqi_wuxing_tos type: 2 goods_id: {}", FREE_A)});

    deliver<m_hunqi_wuxing_toc>(fmt::format("goods_id: {} wuxing: 4", FREE_A));
    EXPECT_TRUE(find("advanced")->isGrey()) << "no conversion while it spins";
    // Six seconds are enough for the spin to end; after it the button works again, and both the
    // label and the model show element 4.
    advance(6);
    EXPECT_FALSE(find("advanced")->isGrey());
    EXPECT_EQ(textOf("element"), "当前五行:火(一般)");
    EXPECT_EQ(model().getHunQiInfo().front().wuxing, 4);
}

}  // namespace

}  // namespace horcruxTest
