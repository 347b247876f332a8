#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "engine/TextureCache.h"
#include "features/growth/godOfWar/GodOfWarController.h"
#include "features/growth/godOfWar/GodOfWarEvents.h"
#include "features/growth/godOfWar/GodOfWarModel.h"
#include "features/growth/godOfWar/SummonZhanshenView.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneView.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/fight.pb.h"
#include "proto/jingling.pb.h"
#include "proto/jingling.send.h"
#include "proto/mission.pb.h"
#include "proto/zhanshen.pb.h"
#include "proto/zhanshen.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/RoleFigures.h"
#include "support/WorldTest.h"
#include "tables/jingling.h"
#include "tables/monsterVO.h"
#include "tables/zhanshen_level.h"

namespace godOfWarInWorldTest {

using namespace moxproto;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A field map where pets go.
constexpr int64_t FIELD_MAP = 100003;

GodOfWarModel& model() {
    return GodOfWarModel::getInstance();
}

/// On the local server, with the veteran above the pet's opening level.
class GodOfWarInWorld : public WorldTest {};

TEST_F(GodOfWarInWorld, ThePetIsSummonedRestedRaisedMorphedAndMerged) {
    ASSERT_EQ(model().getGodOfWarInfo().zhanshen_id(), 1);
    EXPECT_TRUE(model().getJinglingOpen());
    const auto& hooks = skillBarHooks();
    const auto act = [] {
        GodOfWarController::applyStateAction(0);
        settle();
    };
    act();
    EXPECT_EQ(callHook(hooks.getGodOfWarState), GodOfWarState::Summoned);
    EXPECT_THAT(toasts(), testing::Contains("召唤绿毒白虎成功"));
    act();
    EXPECT_EQ(callHook(hooks.getGodOfWarState), GodOfWarState::Resting);

    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_MOJING, 100'000);
    settle();
    for (int step = 0; step < 21; ++step) send::m_zhanshen_upgrade_tos();
    settle();
    EXPECT_EQ(model().getGodOfWarInfo().level(), 3);
    EXPECT_EQ(model().getGodOfWarInfo().star(), 2);

    send::m_zhanshen_morph_tos(3);
    settle();
    EXPECT_TRUE(model().getIsOpenHeTi());
    EXPECT_THAT(toasts(), testing::Contains("切换幻化成功"));
    send::m_zhanshen_summon_tos(0, 3);
    settle();
    act();
    EXPECT_EQ(callHook(hooks.getGodOfWarState), GodOfWarState::Merged);
    EXPECT_TRUE(model().isShowZhanShenHeTiTiXiao);
    act();
    EXPECT_EQ(callHook(hooks.getGodOfWarState), GodOfWarState::Summoned);

    const int64_t dogLevel = model().getJinglingData().level();
    send::m_jingling_upgrade_tos();
    send::m_jingling_pick_tos();
    settle();
    EXPECT_EQ(model().getJinglingData().level(), dogLevel + 1);
    EXPECT_TRUE(dataGlobal().isNotRolePick);

    // Asked for, the record comes as it stands.
    model().setGodOfWarInfo({});
    send::m_zhanshen_info_tos();
    settle();
    EXPECT_EQ(model().getGodOfWarInfo().level(), 3);
}

// The pet's two skills come from their items used from the bag, once each; the dog's step refused for want of magic
// crystals says so.
TEST_F(GodOfWarInWorld, ASkillItemTeachesThePetItsSkillAndARefusedDogStepSaysWhy) {
    constexpr int64_t STUN_ITEM = 22010002, SPEED_ITEM = 22010003;
    ASSERT_EQ(model().getGodOfWarInfo().master_dizzy(), 0);
    ASSERT_EQ(model().getGodOfWarInfo().attack_speed(), 0);
    const auto use = [](int64_t typeId) {
        dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(typeId));
        settle();
    };
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), {{STUN_ITEM, 2}, {SPEED_ITEM, 1}}));
    settle();
    use(STUN_ITEM);
    use(SPEED_ITEM);
    EXPECT_GT(model().getGodOfWarInfo().master_dizzy(), 0);
    EXPECT_GT(model().getGodOfWarInfo().attack_speed(), 0);
    EXPECT_FALSE(BagModel::getInstance().findFirst(SPEED_ITEM)) << "used up";
    skip(5);
    use(STUN_ITEM);
    EXPECT_EQ(toasts(), Texts{"该技能已激活"}) << "the skill is the pet's already";
    EXPECT_TRUE(BagModel::getInstance().findFirst(STUN_ITEM));

    openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);
    settle();
    tap("speedSkill");
    EXPECT_TRUE(shows("疯狂厮杀"));
    EXPECT_FALSE(shows("购买")) << "owned";

    domain<devserver::Roles>().pay(player(), MONEY_TYPE_MOJING, devserver::Roles::money(player(), MONEY_TYPE_MOJING));
    settle();
    const int64_t dogLevel = model().getJinglingData().level();
    skip(5);
    send::m_jingling_upgrade_tos();
    settle();
    EXPECT_EQ(model().getJinglingData().level(), dogLevel);
    EXPECT_EQ(toasts(), Texts{"魔晶不足"});
}

/// The pets that stand in the map.
std::vector<const MonsterElement*> petsInMap() {
    return WorldTest::monstersOfKind(ElementsManager::TYPE_GOD_OF_WAR);
}

TEST_F(GodOfWarInWorld, ASummonedPetWalksBesideItsRoleToAnotherMapUntilItRests) {
    MyPlayer& me = ElementsManager::getMyPlayer();
    BattleModule::setAutoFight(false);
    openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);
    frame();
    tap("召唤");
    settle();
    ASSERT_EQ(petsInMap().size(), 1U);
    const MonsterElement* pet = petsInMap()[0];
    EXPECT_EQ(pet->mdata.roleid, myRole().role_id());
    EXPECT_EQ(pet->mdata.monster_name, "绿毒白虎");
    EXPECT_EQ(pet->mdata.owner_name, myRole().role_name());
    EXPECT_EQ(getGridDistance(pet->mdata.pos, me.mdata.pos), 2) << "beside the role, their names apart";
    EXPECT_TRUE(ElementsManager::isGodWarPlayer(pet->mdata.typeid_)) << "its figure is no boss of the map";
    EXPECT_EQ(textOf("callBtn"), "休息");
    closePanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);

    ASSERT_TRUE(me.runToPoint({me.lastCell.x + 12, me.lastCell.y}));
    ASSERT_TRUE(advanceUntil([&me] { return !me.isUnderWay(); }));
    advance(1);
    ASSERT_EQ(petsInMap().size(), 1U);
    EXPECT_THAT(getGridDistance(petsInMap()[0]->mdata.pos, me.mdata.pos),
                testing::AllOf(testing::Ge(1), testing::Le(3)));

    domain<devserver::Maps>().moveTo(player(), FIELD_MAP);
    settle();
    ASSERT_EQ(gameGlobal().map.mapId, FIELD_MAP);
    ASSERT_EQ(petsInMap().size(), 1U);
    EXPECT_EQ(getGridDistance(petsInMap()[0]->mdata.pos, me.mdata.pos), 2);

    openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);
    frame();
    tap("休息");
    settle();
    EXPECT_THAT(petsInMap(), IsEmpty());
    EXPECT_EQ(textOf("callBtn"), "召唤");
}

// The pet's own figures are its step's row and the dog's: its life beside the role follows each raise of either, and
// the role's attributes and power stay as they were, since no table gives the role a share of the pet's.
TEST_F(GodOfWarInWorld, ThePetsLifeFollowsItsStepAndTheDogsWhileTheRoleKeepsItsOwn) {
    BattleModule::setAutoFight(false);
    const auto lifeOf = [](int64_t level, int64_t star, int64_t dogLevel) {
        for (const auto& row : gameconfig::zhanshen_level())
            if (row.level() == level && row.star() == star) return row.hp() + gameconfig::jingling().at(dogLevel).hp();
        return int64_t{-1};
    };
    const auto petLife = [] { return petsInMap().size() == 1 ? petsInMap()[0]->mdata.max_hp : -1; };
    send::m_zhanshen_summon_tos(0, 1);
    settle();
    const auto& pet = model().getGodOfWarInfo();
    const int64_t dogLevel = model().getJinglingData().level();
    ASSERT_EQ(pet.star(), 1);
    EXPECT_EQ(petLife(), lifeOf(1, 1, dogLevel));
    const RoleFigures role = RoleFigures::ofServer(player());
    const int64_t petId = petsInMap()[0]->id;

    send::m_zhanshen_upgrade_tos();
    settle();
    ASSERT_EQ(pet.star(), 2);
    EXPECT_EQ(petLife(), lifeOf(1, 2, dogLevel));
    send::m_jingling_upgrade_tos();
    settle();
    ASSERT_EQ(model().getJinglingData().level(), dogLevel + 1);
    EXPECT_EQ(petLife(), lifeOf(1, 2, dogLevel + 1));
    EXPECT_EQ(petsInMap()[0]->id, petId) << "it stays where it stands";
    EXPECT_EQ(petsInMap()[0]->mdata.hp, petLife()) << "whole";

    EXPECT_EQ(RoleFigures::ofServer(player()), role);
    expectToldAndShown(player());
}

/// A role below the pet's opening level, in the main city.
class GodOfWarBelowItsLevel : public WorldTest {
protected:
    void SetUp() override { enterWorld({.level = 50}); }
};

TEST_F(GodOfWarBelowItsLevel, ThePetComesWithTheOpeningLevelReachedInTheWorld) {
    EXPECT_EQ(model().getGodOfWarInfo().zhanshen_id(), 0);
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "level 100"), "");
    settle();
    EXPECT_EQ(model().getGodOfWarInfo().zhanshen_id(), 1);
    EXPECT_TRUE(model().getJinglingOpen());
    EXPECT_EQ(callHook(skillBarHooks().getGodOfWarState), GodOfWarState::Resting);
    GodOfWarController::applyStateAction(0);
    settle();
    EXPECT_EQ(petsInMap().size(), 1U);
}

/// How a pet's fight begins, at what pace it strikes, and how it ends.
struct PetFightCase {
    const char* name;
    enum { ROLE_STRIKES, MONSTER_STRIKES_ROLE } start;
    /// The attack-speed skill, which doubles the figure's pace.
    bool quickened = false;
    /// The paralysis skill raised to a sure stun at every blow.
    bool paralysing = false;
    enum { PET_KILLS, PET_FALLS, ROLE_DIES } end;
};

const PetFightCase PET_FIGHTS[] = {
    {.name = "TheRolesTargetUntilThePetKillsIt", .start = PetFightCase::ROLE_STRIKES, .end = PetFightCase::PET_KILLS},
    {.name = "WhatStrikesTheRoleUntilThePetFalls",
     .start = PetFightCase::MONSTER_STRIKES_ROLE,
     .end = PetFightCase::PET_FALLS},
    {.name = "QuickenedUntilTheRoleDies",
     .start = PetFightCase::ROLE_STRIKES,
     .quickened = true,
     .paralysing = true,
     .end = PetFightCase::ROLE_DIES},
};

/// A role of the pet's age on the meadow with one wolf that a pet's blow does not kill, its pet beside it.
class PetInFight : public WorldTest, public testing::WithParamInterface<PetFightCase> {
protected:
    static constexpr int64_t WOLF = 10030001, TOUGH = 100'000'000, STUN = 2001;
    static constexpr Cell DEN{36, 20};

    void SetUp() override {
        enterWorld({.veteran = false, .level = 104});
        domain<devserver::Maps>().moveTo(player(), FIELD_MAP, DEN);
        settle();
        BattleModule::setAutoFight(false);
        listen<EventType::MONSTER_DEAD>(this, [this](const DeadMonster& dead) { kills.push_back(dead.typeId); });
    }

    devserver::MapCopy& copy() { return *domain<devserver::Maps>().copyOf(player()); }

    MonsterElement& toughWolf(bool aggressive) {
        auto& monsters = domain<devserver::Monsters>();
        monsters.clear(copy());
        const auto tough = [](p_map_monster& wolf) {
            wolf.set_max_hp(TOUGH);
            wolf.set_hp(TOUGH);
        };
        const int64_t id =
            monsters.spawn(copy(), WOLF, {DEN.x + 3, DEN.y}, {.aggressive = aggressive, .adjust = tough}).monsterid();
        settle();
        return *ElementsManager::alreadyHaveMonster(id);
    }

    std::vector<int64_t> kills;
};

// The pet goes for what its role attacks, or else for what attacks its role, strikes it at its own pace with damage of
// its own figures, which the client shows as it shows the role's, and may stun it; the monster turns on the pet, whose
// kill is the role's. A pet that falls, or whose role dies, leaves the map and rests.
TEST_P(PetInFight, ThePetFights) {
    const PetFightCase& fight = GetParam();
    auto& record = player().saved<m_zhanshen_info_toc>("zhanshen");
    record.set_attack_speed(fight.quickened ? 1 : 0);
    // With the step's own, all of 10000.
    record.set_master_dizzy(fight.paralysing ? 10000 - gameconfig::zhanshen_level().at(1).master_dizzy() : 0);
    send::m_zhanshen_summon_tos(0, 1);
    settle();
    ASSERT_EQ(petsInMap().size(), 1U);
    const MonsterElement& pet = *petsInMap()[0];
    const int64_t petDamage = gameconfig::zhanshen_level().at(1).attack();
    MonsterElement& wolf = toughWolf(fight.start == PetFightCase::MONSTER_STRIKES_ROLE);
    const int64_t roleLife = myRole().fight().hp();

    if (fight.start == PetFightCase::ROLE_STRIKES) {
        SkillModule::manulAttack(wolf);
        ASSERT_TRUE(advanceUntil([&] { return !sent<m_fight_attack_tos>().empty(); }, 5));
        SkillModule::clearContinueTimer();
        ElementsManager::clearLockedTarget();
    } else {
        ASSERT_TRUE(advanceUntil([&] { return myRole().fight().hp() < roleLife; }, 10)) << "the wolf strikes first";
    }

    // Its first blow: the swing, then the hurt with the pet as its source and its damage floating above the wolf.
    ASSERT_TRUE(advanceUntil([&] { return pet.isActing(); }, 10)) << "the pet swings";
    EXPECT_EQ(getGridDistance(pet.mdata.pos, wolf.mdata.pos), 1) << "from beside the wolf";
    EXPECT_EQ(pet.dir, getDiretionByGrid(pet.gridPosition(), wolf.gridPosition(), -1)) << "facing it";
    const auto lastShown = [] {
        const auto& shown = SceneView::getInstance().highLayer().getChildren();
        return shown.empty() ? nullptr : shown.back();
    };
    const Node* before = lastShown();
    const int64_t life = wolf.mdata.hp;
    ASSERT_TRUE(advanceUntil([&] { return wolf.mdata.hp < life; }, 2));
    EXPECT_GE(life - wolf.mdata.hp, petDamage * 95 / 100 - 20) << "its own damage against the wolf's defence";
    EXPECT_NE(lastShown(), before) << "its number floats, the wolf locked or not";
    if (fight.paralysing) {
        ASSERT_THAT(wolf.mdata.state_buffs, testing::Not(IsEmpty()));
        EXPECT_EQ(wolf.mdata.state_buffs[0].buff_id(), STUN);
        advance(3);
        EXPECT_EQ(pet.mdata.hp, pet.mdata.max_hp) << "a stunned wolf strikes nobody";
    } else {
        EXPECT_TRUE(advanceUntil([&] { return pet.mdata.hp < pet.mdata.max_hp; }, 10)) << "the wolf turns on the pet";
    }

    // Its pace: the figure's interval, or half of it.
    int swings = 0;
    bool wasActing = pet.isActing();
    for (int frame = 0; frame < 6 * 40; ++frame) {
        advance(1.0 / 40);
        swings += pet.isActing() && !wasActing;
        wasActing = pet.isActing();
    }
    const double interval = gameconfig::monsterVO().at(pet.mdata.typeid_).attackInterval() / 1000.0;
    const int expected = static_cast<int>(6 / (fight.quickened ? interval / 2 : interval));
    EXPECT_THAT(swings, testing::AllOf(testing::Ge(expected - 1), testing::Le(expected + 1)));

    const int64_t exp = myRole().exp(), level = myRole().level();
    const auto petActor = [&] { return devserver::actorOf(copy().monsters.at(pet.id)); };
    switch (fight.end) {
        case PetFightCase::PET_KILLS:
            copy().monsters.at(wolf.id).set_hp(1);
            ASSERT_TRUE(advanceUntil([&] { return !kills.empty(); }, 5));
            EXPECT_THAT(kills, ElementsAre(WOLF));
            EXPECT_TRUE(myRole().level() > level || myRole().exp() > exp) << "the kill is the role's";
            EXPECT_EQ(petsInMap().size(), 1U);
            return;
        case PetFightCase::PET_FALLS: domain<devserver::Combat>().hurt(copy(), petActor(), TOUGH); break;
        case PetFightCase::ROLE_DIES:
            domain<devserver::Combat>().hurt(copy(), devserver::actorOf(player()), TOUGH);
            break;
    }
    settle();
    EXPECT_THAT(petsInMap(), IsEmpty());
    EXPECT_EQ(model().getGodOfWarInfo().state(), GodOfWarModel::state_ke_zhao_huan) << "it rests";
    EXPECT_THAT(kills, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(GodOfWar, PetInFight, testing::ValuesIn(PET_FIGHTS),
                         [](const auto& info) { return std::string(info.param.name); });

using PetBesideItsRole = PetInFight;

// A pet on its role's far side goes round the role to the wolf's other side, rather than strike from the role's column
// where their figures and names would cover each other.
TEST_F(PetBesideItsRole, StrikesFromTheFoesOtherSide) {
    send::m_zhanshen_summon_tos(0, 1);
    settle();
    ASSERT_EQ(petsInMap().size(), 1U);
    const MonsterElement& pet = *petsInMap()[0];
    const Cell role = domain<devserver::Maps>().cellOf(player());
    MonsterElement& wolf = toughWolf(false);
    copy().walkMonster(copy().monsters.at(wolf.id), {role.x + 1, role.y}, 100);
    copy().walkMonster(copy().monsters.at(pet.id), {role.x - 2, role.y}, 100);
    settle();
    SkillModule::manulAttack(wolf);
    ASSERT_TRUE(advanceUntil([&] { return pet.isActing(); }, 10)) << "the pet swings";
    ASSERT_EQ(domain<devserver::Maps>().cellOf(player()), role) << "the role struck from where it stood";
    const Cell at = devserver::cellOf(copy().monsters.at(pet.id).pos());
    EXPECT_FALSE(standsTooClose(at, role)) << at.x << "," << at.y << " beside the role at " << role.x << "," << role.y;
}

}  // namespace

namespace {

/// A young role on its main quest, walking when the strip of the first summons comes up.
class SummonStrip : public WorldTest {
protected:
    void SetUp() override {
        enterWorld({.level = 50});
        leaveServer();
        deliver<moxproto::m_mission_list_toc>("list { id: 10000101 current_status: 2 }");
        BattleModule::setAutoFight(false);
    }
    static MyPlayer& me() { return ElementsManager::getMyPlayer(); }
};

TEST_F(SummonStrip, TheRoleHoldsStillWhileItRunsAndQuestsOnAfterwards) {
    ASSERT_TRUE(me().runToPoint({me().lastCell.x + 8, me().lastCell.y}));
    ASSERT_TRUE(me().isUnderWay());
    SummonZhanshenView::show();
    frame();
    EXPECT_FALSE(me().isUnderWay());
    EXPECT_NE(TextureCache::getInstance().getTextureForKey("godOfWar/summonBg.png"), nullptr);
    advance(1);
    EXPECT_FALSE(me().isUnderWay());
    advance(1.2);
    ASSERT_EQ(find("summonZhanshen"), nullptr);
    EXPECT_TRUE(me().isUnderWay());
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("godOfWar/summonBg.png"), nullptr);
}

}  // namespace

}  // namespace godOfWarInWorldTest
