/*
 * Checks the feature in two ways. The rules fixture sets the role, the worn pieces and the bag by
 * hand, then reads back the model's answers, the texts on screen, the tips and the requests sent;
 * a reply arrives there only when a test delivers it. The later fixtures play the same panel
 * against a local server, where a command or a tap has to travel there and back before its result
 * is checked. Positions and levels are turned into item types through the same tables that the
 * feature reads.
 */
#include "features/forge/heirloom/HeirloomController.h"
#include "features/forge/heirloom/HeirloomEvents.h"
#include "features/forge/heirloom/HeirloomModel.h"
#include "features/forge/heirloom/HeirloomSetView.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "proto/equip.pb.h"
#include "proto/equip_heirloom.pb.h"
#include "proto/gm.send.h"
#include "proto/goods.pb.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/PicturesAhead.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"
#include "ui/basics/Atlases.h"
#include "ui/text/Labels.h"

namespace heirloomTest {

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr int64_t ZHANSHEN_ESSENCE = 1222099;
constexpr int64_t WEAPON = 1401, NECKLACE = 1403, BRACELET = 1410;

// Positions from 1601 belong to the holy-demon set and lower ones to the war-god set. The row has
// to exist, since the pointer is used directly.
int64_t pieceOf(int64_t position, int64_t level) {
    return heirloomSet(position >= 1601 ? HEIRLOOM_SHENGMO : HEIRLOOM_ZHANSHEN).entry(position, level)->type_id;
}

class HeirloomRules : public BagFixture {
protected:
    // Starts every test with the gate open: rebirth tier 23, level 100, and a server opened nine
    // days ago where the eighth day is asked for. The server counts as not merged, which keeps the
    // day condition in force. A test of the gate then takes conditions away.
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        setRole(23, 100);
        gameGlobal().openedTime = gameGlobal().serverTime - 9 * 86'400;
        gameGlobal().isMerge = false;
    }

    static void setRole(int grade, int level) {
        RoleModel::getInstance().setModel([grade, level](auto& role) {
            role.mutable_attr()->set_grade(grade);
            role.mutable_attr()->set_level(level);
        });
    }

    /// Wears a piece of each position and level given, with goods ids from 50.
    void wear(const std::vector<std::pair<int64_t, int64_t>>& pieces) {
        // Ids follow the order of the list, so the first piece given is always goods 50, the id
        // that the upgrade request is expected to carry. The doubled braces are fmt's way of
        // writing plain ones.
        std::string records;
        int64_t id = 50;
        for (const auto& [position, level] : pieces)
            records += fmt::format("equips {{ id: {} typeid: {} num: 1 loadposition: {} }} ", id++,
                                   pieceOf(position, level), position);
        deliver<moxproto::m_equip_list_toc>(records);
    }

    // Gives all ten war-god positions one level; a test then changes or drops single entries to
    // make an uneven set.
    static std::vector<std::pair<int64_t, int64_t>> wholeSet(int64_t level) {
        std::vector<std::pair<int64_t, int64_t>> pieces;
        for (const int64_t position : heirloomSet(HEIRLOOM_ZHANSHEN).positions()) pieces.emplace_back(position, level);
        return pieces;
    }

    static HeirloomModel& model() { return HeirloomModel::getInstance(); }
    static const HeirloomSet& zhanshen() { return heirloomSet(HEIRLOOM_ZHANSHEN); }
};

// Nine pieces at level 8 earn no tier at all, and the tenth at level 2 pulls the full set down to
// 2. The holy-demon count stays at 0, which shows that the sets do not count each other's pieces.
TEST_F(HeirloomRules, TheTierIsTheLowestLevelOnceAllTenAreWorn) {
    auto pieces = wholeSet(8);
    pieces.pop_back();
    wear(pieces);
    EXPECT_EQ(model().getZhanShenSuitInfo().tier, 0);
    EXPECT_EQ(model().getZhanShenSuitInfo().worn, 9);
    pieces.emplace_back(BRACELET, 2);
    wear(pieces);
    EXPECT_EQ(model().getZhanShenSuitInfo().tier, 2);
    EXPECT_EQ(model().getZhanShenSuitInfo().worn, 10);
    EXPECT_EQ(model().getShengmoSuitInfo().worn, 0);
}

TEST_F(HeirloomRules, APositionAsksForEveryPairOfItsCostAndNothingAtTheTop) {
    wear({{WEAPON, 1}, {NECKLACE, 8}});
    // The weapon costs essence and a spare level-1 weapon.
    hold(1, ZHANSHEN_ESSENCE, 100);
    EXPECT_FALSE(HeirloomModel::isPositionNotice(zhanshen(), WEAPON));
    // The essence alone was not enough; the spare weapon completes the cost.
    hold(2, pieceOf(WEAPON, 1));
    EXPECT_TRUE(HeirloomModel::isPositionNotice(zhanshen(), WEAPON));
    // Now the spare is there and the essence is one short of the 100 that sufficed above, so each
    // pair is shown to matter by itself.
    hold(1, ZHANSHEN_ESSENCE, 99);
    EXPECT_FALSE(HeirloomModel::isPositionNotice(zhanshen(), WEAPON));

    // With this much essence a shortage cannot be the reason for the answer; only the missing cost
    // at level 8 can.
    hold(3, ZHANSHEN_ESSENCE, 99'999);
    EXPECT_FALSE(HeirloomModel::isPositionNotice(zhanshen(), NECKLACE));
    // An empty position asks as soon as the bag holds a piece of it, of any level.
    EXPECT_FALSE(HeirloomModel::isPositionNotice(zhanshen(), BRACELET));
    hold(4, pieceOf(BRACELET, 5));
    EXPECT_TRUE(HeirloomModel::isPositionNotice(zhanshen(), BRACELET));
}

TEST_F(HeirloomRules, TheGateDecidesByTheFirstConditionMissedAndSilencesTheRedDot) {
    // One spare weapon raises both the recycle notice and the notice of its empty slot, so when
    // the red dot goes out below, the gate is the only cause.
    hold(1, pieceOf(WEAPON, 1));
    EXPECT_TRUE(model().isNoticeRecycle());
    EXPECT_TRUE(model().isNotice());

    // All three conditions now fail. They are then met one by one, and each opening attempt names
    // the next one missed: rebirth tier, level, opening day.
    setRole(22, 99);
    gameGlobal().openedTime = gameGlobal().serverTime;
    EXPECT_FALSE(model().isNotice());
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    EXPECT_THAT(toasts(), Contains(testing::StartsWith("转生等级达到")));
    setRole(23, 99);
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    EXPECT_THAT(toasts(), Contains("等级达到100级开启"));
    setRole(23, 100);
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    EXPECT_THAT(toasts(), Contains("开服第8天开启"));
    EXPECT_THAT(panels(), testing::Not(Contains("HeirloomView")));

    // The server still counts as opened today, so it is the merge that lifts the day condition.
    gameGlobal().isMerge = true;
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    EXPECT_THAT(panels(), Contains("HeirloomView"));
}

TEST_F(HeirloomRules, TheSetViewOpensOnTheFirstSlotThatCanMoveAndWearsTheBestPiece) {
    // Nothing in the bag pays for the weapon or the clothes, so the empty necklace slot is the
    // first that can move. Its pieces are goods 1 at level 1 and goods 2 and 3 at level 4, so
    // goods 2 has to be the one worn.
    wear({{WEAPON, 3}, {1402, 3}});
    hold(1, pieceOf(NECKLACE, 1));
    hold(2, pieceOf(NECKLACE, 4));
    hold(3, pieceOf(NECKLACE, 4));
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    frame();
    // A slot's name is as large as any label of its size, though its icon is drawn small.
    const std::string weaponName(gameconfig::itemVO().at(pieceOf(WEAPON, 3)).name());
    ASSERT_TRUE(find(weaponName));
    // The world box includes the scale of the icon above the label, so it equals the height of a
    // fresh label only if the two scales cancel out.
    EXPECT_FLOAT_EQ(find(weaponName)->getWorldBox().height, ui::newLabel(weaponName, 16)->getContentSize().height);
    EXPECT_TRUE(shows("穿 戴"));
    EXPECT_TRUE(shows("未穿戴"));
    EXPECT_FALSE(shows("消耗:"));
    // Reading the requests also empties them, so the check after the tap sees only what the tap
    // sent.
    requests();
    tap("穿 戴");
    EXPECT_THAT(requests(), ElementsAre("m_equip_load_tos equipid: 2"));

    // The worn weapon advances whatever its cost lines say.
    tap("item1");
    EXPECT_TRUE(shows("消耗:"));
    EXPECT_TRUE(shows("0/500"));
    tap("进 阶");
    EXPECT_THAT(requests(), ElementsAre("m_equip_heirloom_upgrade_tos equip_id: 50 is_loaded: true"));
    EXPECT_TRUE(HeirloomController::isUpgrading());
    // A refusal has to end the wait for the reply just as a success does, but without the success
    // tip.
    deliver<moxproto::m_equip_heirloom_upgrade_toc>("err_code: 8");
    EXPECT_FALSE(HeirloomController::isUpgrading());
    EXPECT_THAT(toasts(), testing::Not(Contains("进阶成功")));
}

TEST_F(HeirloomRules, APieceAtTheTopIsFullAndTheSetPopUpShowsTheNextTier) {
    auto pieces = wholeSet(3);
    // The front entry is the weapon. With an empty bag no slot can advance, so the page falls back
    // to the weapon and opens on a full piece.
    pieces.front().second = 8;
    wear(pieces);
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    frame();
    EXPECT_TRUE(shows("已满级"));
    EXPECT_FALSE(shows("消耗:"));
    tap("suitBtn");
    EXPECT_TRUE(shows("三阶战神无敌"));
    // The nine pieces at level 3 set the tier, which all ten reach; of the next tier only the
    // weapon has its part, hence 1/10 below.
    EXPECT_TRUE(shows("10/10"));
    EXPECT_TRUE(shows("四阶战神无敌"));
    EXPECT_TRUE(shows("1/10"));
}

TEST_F(HeirloomRules, EachSetsButtonTurnsToItsPageAndTheShownOneTakesNoTouch) {
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    frame();
    const auto takesTouches = [](int type) { return find("type" + std::to_string(type))->isTouchEnabled(); };
    EXPECT_FALSE(takesTouches(HEIRLOOM_ZHANSHEN));
    // Kept only to compare addresses: turning to the other set has to put a different node under
    // the same name.
    Node* first = find("content");
    tap("type" + std::to_string(HEIRLOOM_SHENGMO));
    EXPECT_NE(find("content"), first) << "the other set's page";
    EXPECT_TRUE(takesTouches(HEIRLOOM_ZHANSHEN));
    EXPECT_FALSE(takesTouches(HEIRLOOM_SHENGMO));
}

// Either set's page draws the combat power's digits, a loose picture outside the panel's atlases: an opener of the
// sets' page has them decoded ahead, so that the page is not held hidden for them, and one of the recycle has not.
TEST_F(HeirloomRules, AnOpenerOfTheSetsHasTheCombatPowersDigitsDecodedAhead) {
    offerFromAnOpener(EventType::OPEN_CLOSE_HEIRLOOM_VIEW, {.index = HEIRLOOM_TAB_RECYCLE});
    ASSERT_TRUE(decodedAhead(ui::atlasTexture("allPlist/heirloom.plist")));
    // The condition is never true, so all 40 frames pass. That gives an unwanted decode time to
    // show itself before the next line claims that there was none.
    framesUntil([] { return false; }, 40);
    EXPECT_FALSE(TextureCache::getInstance().isReadyAhead(HeirloomSetView::POWER_DIGITS))
        << "the recycle's page draws none";
    offerFromAnOpener(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    EXPECT_TRUE(decodedAhead(HeirloomSetView::POWER_DIGITS)) << "the sets' page";
}

TEST_F(HeirloomRules, TheRecycleListPutsHeldPiecesFirstAndBreaksDownOneOrAll) {
    // Goods 5 is the only spare of 1402, and goods 6 to 8 are three spares of 1404. This tells one
    // row with one piece from one row with several.
    hold(5, pieceOf(1402, 1));
    hold(6, pieceOf(1404, 1));
    hold(7, pieceOf(1404, 1));
    hold(8, pieceOf(1404, 1));
    // Whether the entry of this piece shows its selection frame.
    const auto framed = [](int64_t position) {
        // The cell is reached through its name label, and the frame is looked up beside it. A
        // piece whose name is not on screen counts as not framed.
        const Node* name = find(gameconfig::itemVO().at(pieceOf(position, 1)).name());
        const Node* frame = name ? name->getParent()->getChildByName("selected") : nullptr;
        return frame && frame->isVisible();
    };
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW, {.index = HEIRLOOM_TAB_RECYCLE});
    frame();
    requests();
    EXPECT_TRUE(framed(1402));
    EXPECT_FALSE(framed(1404));
    tap("分 解");
    EXPECT_THAT(requests(), ElementsAre("m_equip_heirloom_recycle_tos goods_id_list: [5]"));
    // Reports goods 5 as used up, which takes the selected type out of the bag.
    deliver<moxproto::m_goods_update_toc>(goods(5, pieceOf(1402, 1), 0, 5));
    // The list is sorted again only when its refresh timer fires, so time has to pass before the
    // frame is checked.
    advance(1);
    // The selection moves to the first row, now the held belt.
    EXPECT_TRUE(framed(1404));
    // 1401 is not held, so it stays behind the held belt and does not take the selection.
    EXPECT_FALSE(framed(1401));
    tap("一键分解");
    EXPECT_THAT(requests(), Contains("m_equip_heirloom_recycle_tos goods_id_list: [6, 7, 8]"));
}

TEST_F(HeirloomRules, NothingHeldAnswersWithATipAndSendsNothing) {
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW, {.index = HEIRLOOM_TAB_RECYCLE});
    frame();
    // Drops what opening the panel sent, so that the last check covers the two taps alone.
    requests();
    tap("分 解");
    tap("一键分解");
    EXPECT_THAT(toasts(), ElementsAre("材料不足", "材料不足"));
    EXPECT_TRUE(requests().empty());
}

/// The veteran at the twenty-third rebirth tier, on the local server.
class Heirloom : public WorldTest {
protected:
    // The rebirth tier is written into the saved player before the world is entered, so the gate
    // is already open when the client first reads the role.
    void SetUp() override {
        enterWorld({.prepare = [](devserver::Server&, devserver::Player& player) {
            player.saved<moxproto::p_role_detail>().mutable_attr()->set_grade(23);
        }});
    }
};

/// The veteran as he comes into the game, below the rebirth tier at which the divine artifacts open.
using HeirloomForTheVeteran = WorldTest;

TEST_F(HeirloomForTheVeteran, TheDevelopersRebirthTierOpensThePanelOnceTheLevelReachesIt) {
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    settle();
    EXPECT_THAT(toasts(), ElementsAre("转生等级达到23转开启"));
    EXPECT_FALSE(HeirloomModel::getInstance().isNotice());

    // A player comes to a rebirth tier only at the level that it asks.
    send::m_gm_command_tos("rebirth 23");
    // The command is refused for want of level, so the role stays at tier 6 and the tip names the
    // level that is missing.
    settle();
    EXPECT_EQ(myRole().attr().grade(), 6);
    EXPECT_THAT(toasts(), Contains("23转需要等级达到1000级"));
    // The order matters: the same rebirth command goes through once the level has been raised.
    send::m_gm_command_tos("level 1000");
    send::m_gm_command_tos("rebirth 23");
    settle();
    EXPECT_EQ(myRole().attr().grade(), 23);
    EXPECT_TRUE(HeirloomModel::getInstance().isNotice());
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    settle();
    EXPECT_TRUE(shows("2000/800"));
}

TEST_F(Heirloom, TheVeteranAdvancesHisNecklaceForEssenceAndASparePiece) {
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW);
    settle();
    // The necklace can advance: it is chosen first.
    EXPECT_TRUE(shows("2000/800"));
    tap("进 阶");
    // The wait is for the worn record itself to change to the level-5 necklace, so the checks
    // below run on the state after the advance.
    ASSERT_TRUE(advanceUntil([] {
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(NECKLACE);
        return worn && worn->typeId() == pieceOf(NECKLACE, 5);
    }));
    settle();
    EXPECT_THAT(toasts(), Contains("进阶成功"));
    EXPECT_FALSE(HeirloomController::isUpgrading());
    // The advance took 800 of the 2000 essence, which leaves 1200, and the level-5 piece asks for
    // 1200 in turn.
    EXPECT_TRUE(shows("1200/1200"));
}

TEST_F(Heirloom, BreakingDownASparePieceYieldsItsEssence) {
    openPanel(EventType::OPEN_CLOSE_HEIRLOOM_VIEW, {.index = HEIRLOOM_TAB_RECYCLE});
    settle();
    tap("一键分解");
    // The veteran starts with 2000 essence, as the test above shows on its cost line, so 2800
    // means that the breakdown gave 800.
    ASSERT_TRUE(advanceUntil([] { return BagModel::getInstance().getAllGoodsBy410(ZHANSHEN_ESSENCE) == 2'800; }));
}

}  // namespace

}  // namespace heirloomTest
