/*
 * Runs fights with server and client in one process: the server's domains place roles, monsters,
 * buffs and drops, and the tests then watch the client's elements, toasts and outgoing messages. A
 * test first enters the meadow, usually clears it down to the monsters or drops it needs, and then
 * starts auto fight, a tap or a skill. The clock moves only when a test advances it, so limits on
 * waiting are part of what is checked. After a change on the server, settle() comes before the
 * client's view of it is used.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Buffs.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Occupancy.h"
#include "devserver/domains/Roles.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/battle/Targeting.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneView.h"
#include "game/scene/SkillModule.h"
#include "proto/drop.pb.h"
#include "proto/fight.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace fightTest {

namespace {

using namespace ElementsManager;
using namespace devserver;
using testing::Contains;
using testing::Each;

constexpr int64_t MEADOW = 100003, RED_WOLF = 10030001, BANDIT_CHIEF = 10030009;
constexpr int64_t MEDICINE = 24000101;
constexpr Cell WOLF_DEN{36, 20};
constexpr int64_t STUN = 2001, POISON = 2005, BLESSING = 2006;

class Fight : public WorldTest {
protected:
    // Left empty so that the base class does not enter the world by itself: level and class differ
    // between tests. Each test therefore has to call enterMeadow before it touches player() or the
    // map.
    void SetUp() override {}

    void enterMeadow(int level, int category = 1) {
        enterWorld({.veteran = false, .level = level, .category = category});
        domain<Maps>().moveTo(player(), MEADOW, WOLF_DEN);
        settle();
        // Listening starts after the role has arrived, so kills holds the deaths announced from
        // then on, in order and by type.
        listen<EventType::MONSTER_DEAD>(this, [this](const DeadMonster& dead) { kills.push_back(dead.typeId); });
    }

    // Looked up anew on each call, because the copy depends on where the role is now. The role
    // must be on a map, since the result is dereferenced.
    MapCopy& copy() { return *domain<Maps>().copyOf(player()); }

    /// The only monster of the map, some cells away.
    MonsterElement& loneMonster(int64_t typeId, const SpawnOptions& options = {.aggressive = false}) {
        // The map is emptied first, so that neither auto fight nor a skill can choose another
        // monster. The new one stands three cells east of the den, at (39, 20).
        domain<Monsters>().clear(copy());
        const int64_t id = domain<Monsters>().spawn(copy(), typeId, {WOLF_DEN.x + 3, WOLF_DEN.y}, options).monsterid();
        // The client's element exists only once the server's news has arrived; without this the
        // lookup below would have nothing to return.
        settle();
        return *alreadyHaveMonster(id);
    }

    /// No monster on the map, and one medicine lying in the wolves' den, where the role stands.
    void medicineAloneAtTheDen() {
        domain<Monsters>().clear(copy());
        moxproto::p_map_dropthing drop;
        *drop.mutable_pos() = posOf(WOLF_DEN);
        drop.set_goodstypeid(MEDICINE);
        drop.set_num(1);
        // The drop goes straight into the server's copy, so no monster has to die for it. The
        // callers let time pass before they expect the client to act on it.
        copy().addDrop(drop);
    }

    std::vector<int64_t> kills;
};

// The parameter is the role's category, so the same hunt runs for 1, 2 and 3.
class FightOfClass : public Fight, public testing::WithParamInterface<int> {};

TEST_P(FightOfClass, AutoFightHuntsOneKindQuicklyAndSafely) {
    enterMeadow(104, GetParam());
    const int64_t exp = myRole().exp();
    BattleModule::toggleAutoFight();
    EXPECT_TRUE(shows("自动战斗中"));

    // More than stand there, so they must come back.
    ASSERT_TRUE(advanceUntil([&] { return kills.size() >= 6; }, 40)) << kills.size();
    EXPECT_THAT(kills, Each(RED_WOLF));
    EXPECT_GT(myRole().fight().hp(), myRole().fight().max_hp() / 2);
    // A new level may leave less experience than before, so either a higher level or more
    // experience counts as a gain.
    EXPECT_TRUE(myRole().level() > 104 || myRole().exp() > exp);
}

INSTANTIATE_TEST_SUITE_P(Fight, FightOfClass, testing::Values(1, 2, 3));

TEST_F(Fight, ABossIsLootedBeforeTheGroundIsReportedBare) {
    enterMeadow(110);
    loneMonster(BANDIT_CHIEF);
    bool bare = false;
    // The report may also come before the boss falls, and then it sets false. As kills never
    // shrinks, the flag stays true once a report has followed the kill.
    listen<EventType::NO_DROP_PICKUP>(this, [&] { bare = !kills.empty(); });
    // Counted before the fight, so the check below proves that exactly one was gained, whatever
    // the bag held at the start.
    const int64_t held = Bag::count(player(), 22010001);

    BattleModule::setAutoFight(true);
    ASSERT_TRUE(advanceUntil([&] { return bare; }, 40));
    EXPECT_EQ(Bag::count(player(), 22010001), held + 1);
    EXPECT_TRUE(getAllDrops().empty());
    EXPECT_FALSE(myRole().isDead());
}

TEST_F(Fight, ATappedMonsterIsAttackedUntilItDiesAndNoOtherIs) {
    enterMeadow(104);
    sceneHooks().elementPicked.emit(*getOneTargetMonsterById(RED_WOLF));
    ASSERT_TRUE(advanceUntil([&] { return !kills.empty(); }, 15));
    EXPECT_EQ(lockedTarget().get(), nullptr);
    // The result is dropped on purpose: reading takes the messages gathered so far, so the check
    // after the pause sees only attacks sent once the wolf was dead.
    sent<moxproto::m_fight_attack_tos>();
    advance(3);
    EXPECT_TRUE(sent<moxproto::m_fight_attack_tos>().empty());
}

TEST_F(Fight, AHitNumberRisesFromBelowTheVictimsName) {
    enterMeadow(104);
    MonsterElement& wolf = loneMonster(RED_WOLF);
    Node& layer = SceneView::getInstance().highLayer();
    // The number is recognised as the one child that the hurt message adds to the layer, so
    // nothing else may be added between the two counts.
    const size_t before = layer.getChildrenCount();
    deliver<moxproto::m_fight_hurt_toc>(
        fmt::format("source {{ type: 1 id: {} }} hurts {{ actor {{ type: 2 id: {} }} kind: HIT value: 75 hp: 900 }}",
                    myRole().role_id(), wolf.id));
    ASSERT_EQ(layer.getChildrenCount(), before + 1);
    const Node& row = *layer.getChildren().back();
    ASSERT_GT(row.getChildrenCount(), 0);
    // A number consists of several pieces. Their boxes are united first and then shifted by the
    // row's position, which brings them into the coordinates in which the wolf's position is
    // given.
    Rect number = row.getChildren().front()->getBoundingBox();
    for (const Node* piece : row.getChildren()) number = number.united(piece->getBoundingBox());
    number.x += row.getPositionX();
    number.y += row.getPositionY();
    EXPECT_EQ(number.center().y, wolf.getPositionY() + 50);
    EXPECT_NEAR(number.center().x, wolf.getPositionX(), 12.5f);
    EXPECT_LT(number.top(), wolf.getPositionY() + wolf.bodyBox().top());
}

// The walk up to a tapped monster ends beside it, within the blow's reach: not in its column, where the role would
// stand behind its figure, nor on its cell. A role that stands within reach in its column already steps aside first.
TEST_F(Fight, ATappedMonsterIsStruckFromBesideIt) {
    enterMeadow(104);
    const struct {
        const char* what;
        int rowsAbove;
    } cases[] = {{"from afar", 6}, {"from just above it", 1}};
    for (const auto& one : cases) {
        MonsterElement& wolf = loneMonster(RED_WOLF);
        const Cell there = wolf.mdata.pos;
        domain<Maps>().place(player(), {there.x, there.y - one.rowsAbove});
        settle();
        // Blows of the previous round must not count as this round's first blow.
        sent<moxproto::m_fight_attack_tos>();
        sceneHooks().elementPicked.emit(wolf);
        ASSERT_TRUE(advanceUntil([this] { return !sent<moxproto::m_fight_attack_tos>().empty(); }, 10)) << one.what;
        // Read right after the first blow is sent, so this is the cell from which the role struck.
        // With the wolf at (39, 20), the cell (38, 20) passes, (39, 19) fails for its column and
        // (38, 19) for being diagonal.
        const Cell role = getMyPlayer().lastCell;
        EXPECT_NE(role.x, there.x) << one.what;
        EXPECT_FALSE(isDiagonallyNext(role, there)) << one.what << ": where the names would meet";
        EXPECT_LE(getGridDistance(role, there), 2) << one.what << ": within the warrior's reach";
        // Ends the lock on this wolf, so that the next round starts without a target left over
        // from this one.
        BattleController::getInstance().stopAttack();
    }
}

// A monster that goes for the role strikes from beside it, as the role does: never from its cell nor from its column,
// nor diagonally next to it, and never from a cell that another stands on or crowds. One that comes from the role's
// column leaves it on the way; one that stands in the column already steps out of it after a blow. Two take the role's
// sides; the third waits apart near it.
TEST_F(Fight, MonstersThatGoForTheRoleEndBesideItEachOnACellOfItsOwn) {
    enterMeadow(104);
    domain<Monsters>().clear(copy());
    const Cell role{WOLF_DEN.x, WOLF_DEN.y};
    domain<Maps>().place(player(), role);
    std::vector<int64_t> wolves;
    // The lairs are (36, 15), (36, 13) and (36, 21), all in the role's column. The first two have
    // to leave it on their way, and the last one already stands next to the role.
    for (const int rows : {-5, -7, 1}) {
        const Cell lair{role.x, role.y + rows};
        ASSERT_TRUE(copy().occupancy().isFree(lair)) << rows;
        wolves.push_back(domain<Monsters>().spawn(copy(), RED_WOLF, lair, {.aggressive = false}).monsterid());
        // The wolves are spawned peaceful and then provoked one by one, so that all three go for
        // the role whatever their distance.
        domain<Monsters>().provoke(wolves.back(), player());
    }
    advance(8);
    // Everything below is measured from this cell, so the results mean nothing if the role has
    // moved.
    ASSERT_EQ(domain<Maps>().cellOf(player()), role) << "the role stood still";
    std::set<Cell> taken;
    int beside = 0;
    for (const int64_t id : wolves) {
        ASSERT_TRUE(copy().monsters.contains(id));
        const Cell at = devserver::cellOf(copy().monsters.at(id).pos());
        EXPECT_NE(at.x, role.x) << id << " stands in the role's column or on it";
        EXPECT_TRUE(taken.insert(at).second) << id << " shares a cell";
        EXPECT_FALSE(isDiagonallyNext(at, role)) << id << ": where the names meet";
        // Column and diagonals are already ruled out, so distance 1 leaves just (35, 20) and (37,
        // 20). As no two wolves share a cell, at most two can be counted here.
        if (getGridDistance(at, role) == 1) {
            ++beside;
        } else {
            EXPECT_FALSE(standsTooClose(at, role)) << id << " waits apart";
            EXPECT_LE(getGridDistance(at, role), Occupancy::WAITS_WITHIN) << id << " waits near";
        }
        const SceneElement* shown = getElement(TYPE_MONSTER, id);
        ASSERT_NE(shown, nullptr);
        // The server's cell and the client's must agree once the wolves have come to rest.
        EXPECT_EQ(shown->mdata.pos, at) << id << ": the client shows it where it stands";
    }
    EXPECT_EQ(beside, 2) << "one on each side";
    EXPECT_LT(myRole().fight().hp(), myRole().fight().max_hp()) << "they struck";
}

// A role in 和平 mode that aims at the role beside it hears that it cannot strike that role, by a tap or by a skill,
// rather than that nobody stands near.
TEST_F(Fight, ASkillAtARoleThatTheModeSparesSaysSo) {
    enterMeadow(110);
    domain<Monsters>().clear(copy());
    Player& other = domain<Accounts>().create("bystander", {"路人"});
    // The bystander joins the very same copy of the map, one cell east of the den; on another copy
    // the client would not see it.
    domain<Maps>().moveTo(other, copy(), Cell{WOLF_DEN.x + 1, WOLF_DEN.y});
    domain<Roles>().change(player(), [](auto& role) { role.mutable_base()->set_pk_mode(PK_MODE_PEACE); });
    settle();
    ASSERT_TRUE(alreadyHavePlayer(other.id));
    SkillModule::manulAttack(*alreadyHavePlayer(other.id));
    EXPECT_THAT(toasts(), Contains("当前无法攻击该玩家"));

    dispatchEvent<EventType::SKILL_START>(104);
    EXPECT_THAT(toasts(), testing::Not(Contains("附近没有可攻击的目标")));
    EXPECT_EQ(toasts().back(), "当前无法攻击该玩家");
    // Neither the tap nor the skill may reach the server: the refusal is decided on the client.
    EXPECT_THAT(sent<moxproto::m_fight_attack_tos>(), testing::IsEmpty());
}

TEST_F(Fight, ASkillWaitsForItsRangeCoolDownAndMana) {
    enterMeadow(110);
    MonsterElement& boss = loneMonster(BANDIT_CHIEF);
    // Counts the casts of one skill among the messages sent since the last look, so the order of
    // these calls matters.
    const auto casts = [&](int64_t sid) {
        return std::ranges::count(sent<moxproto::m_fight_attack_tos>(), sid, &moxproto::m_fight_attack_tos::sid);
    };

    dispatchEvent<EventType::SKILL_START>(104);
    EXPECT_EQ(casts(104), 0) << "out of range";
    // The boss stands three cells away, so the skill cannot go off at once. The request is kept
    // while the role walks up, and the stun on the boss shows that the cast followed.
    ASSERT_TRUE(advanceUntil([&] { return !boss.mdata.state_buffs.empty(); }, 3));
    EXPECT_EQ(boss.mdata.state_buffs[0].buff_id(), STUN);
    EXPECT_LT(boss.mdata.hp, boss.mdata.max_hp);

    dispatchEvent<EventType::SKILL_START>(104);
    advance(3);
    // The one cast counted is the first, made after the walk. The second request fell into the
    // cool-down and added none, which is also why the stun has run out by now.
    EXPECT_EQ(casts(104), 1);
    EXPECT_TRUE(boss.mdata.state_buffs.empty());

    // Only the client's model loses its mana, so the refusal has to come from the client's own
    // check.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_fight()->set_mp(0); });
    dispatchEvent<EventType::SKILL_START>(106);
    EXPECT_THAT(toasts(), Contains("魔法值不足"));
}

TEST_F(Fight, AutoFightGivesWayToThePlayerAndToAWalk) {
    enterMeadow(104);
    BattleModule::setAutoFight(true);
    advance(1);
    sceneHooks().manualControl.emit();
    // Checked without advancing the clock: auto fight has to stop within the signal itself.
    EXPECT_FALSE(BattleModule::isAutoFight());

    BattleModule::setAutoFight(true);
    advance(1);
    bool arrived = false;
    SkillModule::mapMove(MEADOW, 18, 46, TYPE_MONSTER, [&] { arrived = true; });
    advance(0.2);
    EXPECT_FALSE(BattleModule::isAutoFight());
    EXPECT_TRUE(shows("自动寻路中"));
    ASSERT_TRUE(advanceUntil([&] { return arrived; }));
    // The walking hint is removed a moment after the arrival callback, not necessarily within it.
    advance(0.2);
    EXPECT_FALSE(shows("自动寻路中"));
}

TEST_F(Fight, AWeakRoleIsKilledAndLosesItsBuffs) {
    enterMeadow(1);
    // Takes all of this medicine away, so that the role cannot draw on it during the fight.
    domain<Bag>().remove(player(), MEDICINE, Bag::count(player(), MEDICINE));
    std::string killer;
    domain<Combat>().roleDied.connect(*this, [&](Player&, const Killer& by) { killer = by.name; });
    loneMonster(BANDIT_CHIEF, {.aggressive = true});
    // Gives the role a buff to lose; without it the empty list at the end would prove nothing.
    domain<Buffs>().add(player(), BLESSING);
    BattleModule::setAutoFight(true);

    ASSERT_TRUE(advanceUntil([] { return getMyPlayer().isDead; }, 19));
    advance(0.2);
    EXPECT_EQ(killer, "马贼头领");
    EXPECT_TRUE(myRole().buffs().empty());
    EXPECT_FALSE(BattleModule::isAutoFight());
}

TEST_F(Fight, AMonsterComesRoundWhatStandsInItsWay) {
    enterMeadow(104);
    const MapGrid& grid = copy().grid;
    const auto isOpenAt = [&](Cell west, int steps) { return grid.isWalkable({west.x + steps, west.y}); };
    // The west side of an obstacle so tall that no neighbouring cell is nearer to the other side.
    const auto isBehindAWall = [&](Cell cell) {
        // For a cell (10, 5), the cells (11, 4), (11, 5) and (11, 6) must all be blocked, while
        // (10, 5) and (14, 5) are open. The role will stand at (14, 5), so that cell must not be a
        // safe one, where it could not be hurt.
        const bool walled =
            !isOpenAt(cell, 1) && !isOpenAt({cell.x, cell.y - 1}, 1) && !isOpenAt({cell.x, cell.y + 1}, 1);
        return walled && isOpenAt(cell, 0) && isOpenAt(cell, 4) && !grid.isSafe({cell.x + 4, cell.y});
    };
    Cell lair;
    // Scans the map row by row: with 50 columns, i = 52 is the cell (2, 1). If no such place
    // exists, the assertion below ends the test instead of letting the scan run on.
    for (int i = 0; !isBehindAWall(lair); ++i) {
        lair = {i % grid.columns(), i / grid.columns()};
        ASSERT_TRUE(grid.contains(lair));
    }
    domain<Monsters>().clear(copy());
    domain<Maps>().place(player(), {lair.x + 4, lair.y});
    // Spawned with the default options and not provoked: the wolf has to notice the role and find
    // the way round by itself. The role's lost health proves that it arrived.
    domain<Monsters>().spawn(copy(), RED_WOLF, lair);
    EXPECT_TRUE(advanceUntil([] { return myRole().fight().hp() < myRole().fight().max_hp(); }, 20));
}

TEST_F(Fight, BuffsHoldHurtAndEnd) {
    enterMeadow(104);
    domain<Buffs>().add(player(), STUN);
    domain<Buffs>().add(player(), POISON);
    settle();
    EXPECT_FALSE(getMyPlayer().canMove());
    EXPECT_TRUE(getMyPlayer().findByName("skill_poison"));

    EXPECT_TRUE(advanceUntil([] { return myRole().fight().hp() < myRole().fight().max_hp(); }, 2));
    // Long enough for both buffs to end, after which the role can move again and the poison effect
    // is gone from its figure.
    advance(7);
    EXPECT_TRUE(getMyPlayer().canMove());
    EXPECT_FALSE(getMyPlayer().findByName("skill_poison"));
}

TEST_F(Fight, ARefusedDropIsAskedForOnlyOnce) {
    enterMeadow(104);
    medicineAloneAtTheDen();
    // The medicine goes first and the filler second. A stack of medicine left in the bag might
    // take the drop, and the refusal would never come.
    domain<Bag>().remove(player(), MEDICINE, Bag::count(player(), MEDICINE));
    // Adds one filler item after another until the bag refuses, which leaves no room for the drop.
    while (domain<Bag>().add(player(), 1041002)) {
    }

    BattleModule::setAutoFight(true);
    advance(2);
    EXPECT_EQ(sent<moxproto::m_map_dropthing_pick_tos>().size(), 1u);
    EXPECT_EQ(getAllDrops().size(), 1u);
}

TEST_F(Fight, APickRefusedAsTooFarIsAskedForAgain) {
    enterMeadow(104);
    medicineAloneAtTheDen();
    const int64_t held = Bag::count(player(), MEDICINE);
    // The server sees the role a few cells further than the role sees itself.
    domain<Maps>().place(player(), {WOLF_DEN.x + 5, WOLF_DEN.y});
    settle();
    getMyPlayer().placeAt(WOLF_DEN);

    BattleModule::setAutoFight(true);
    ASSERT_TRUE(advanceUntil([&] { return !sent<moxproto::m_map_dropthing_pick_tos>().empty(); }, 2));
    settle();
    // Once the refusal has had time to arrive, the server's role returns to the den. Only a second
    // request can now bring the medicine into the bag.
    domain<Maps>().place(player(), WOLF_DEN);
    ASSERT_TRUE(advanceUntil([&] { return Bag::count(player(), MEDICINE) == held + 1; }, 3));
    EXPECT_TRUE(getAllDrops().empty());
}

}  // namespace

}  // namespace fightTest
