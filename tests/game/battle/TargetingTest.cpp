/*
 * Checks which monster, player or drop the client chooses as its target. Most tests feed the
 * client hand-written map messages, so the server knows nothing of those elements, and then call
 * the choosing functions directly. The last test instead uses a second account that is really
 * logged in and lets the server judge the blows. The lock on a target, the pk mode and the list of
 * drops already asked for are shared state that carries over from one choice to the next.
 */
#include <fmt/format.h>

#include "game/battle/Targeting.h"

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Monsters.h"
#include "game/battle/BattleModule.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneFixture.h"
#include "game/scene/elements/DropElement.h"
#include "game/settings/SettingModel.h"
#include "proto/login.pb.h"
#include "runtime/net/ProtoManager.h"

namespace targetingTest {

namespace {

using namespace ElementsManager;

class Targeting : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The map's own monsters would compete with the ones a test adds, so they are removed
        // before the first choice.
        domain<devserver::Monsters>().clear(*maps().copyOf(player()));
        settle();
    }

    /// Puts something that many cells east of the role.
    void add(std::string_view list, int distance, const std::string& fields) {
        // The fields are protobuf text, and doubled braces come out as single ones. add("roles",
        // 1, "role_id: 801 hp: 9") gives contents { roles { role_id: 801 hp: 9 pos { ... } } },
        // one cell east of the role.
        deliver<moxproto::m_map_slice_enter_toc>(fmt::format("contents {{ {} {{ {} pos {{ tx: {} ty: {} }} }} }}", list,
                                                             fields, SQUARE.x + distance, SQUARE.y));
    }
    void addBeast(int64_t id, int distance, std::string_view more = "") {
        add("monsters", distance, fmt::format("monsterid: {} typeid: {} hp: 9 {}", id, MEADOW_BEAST, more));
    }
    static void setPkMode(int mode) {
        RoleModel::getInstance().setModel([&](auto& role) { role.mutable_base()->set_pk_mode(mode); });
    }
    // Maps "no element" to 0, so that an expected list can include the case of nothing found.
    static int64_t idOf(const SceneElement* element) { return element ? element->id : 0; }
};

TEST_F(Targeting, AutoFightKeepsItsTargetUntilItDies) {
    addBeast(901, 4);
    EXPECT_EQ(getOneTargetToAttackByAutoFight().dis, 4);
    addBeast(902, 2, "roleid: -2");
    addBeast(903, 1, "roleid: 77");
    // The locked 901 is kept although 902 and 903 are nearer. Once it dies, 902 with roleid -2 is
    // taken as a last resort; 903, which has another role's id, is not chosen even then.
    EXPECT_EQ(idOf(getOneTargetToAttackByAutoFight().ele), 901);
    EXPECT_EQ(getMonsterTargets(8).size(), 1u);

    alreadyHaveMonster(901)->toDie();
    EXPECT_EQ(idOf(getOneTargetToAttackByAutoFight().ele), 902);
    alreadyHaveMonster(902)->toDie();
    EXPECT_EQ(getOneTargetToAttackByAutoFight().dis, DISTANCE_NONE);
    EXPECT_FALSE(lockedTarget());
}

TEST_F(Targeting, ARangedChoicePrefersTheEdgeOfItsRange) {
    // The ids tell the distance, and the order of adding differs from the expected order. With a
    // range of 3 the choice goes 3, 2, 1, from the edge inwards, and 5 comes last because it lies
    // outside.
    for (const int distance : {5, 1, 2, 3}) addBeast(900 + distance, distance);
    for (const int64_t expected : {903, 902, 901, 905}) {
        EXPECT_EQ(idOf(getOneTargetOutSideByDisControl(3)), expected);
        removeMonster(expected);
    }
}

TEST_F(Targeting, SwitchingGoesRoundByMarksKindAndDistance) {
    add("roles", 1, "role_id: 801 hp: 9");
    addBeast(901, 5);
    addBeast(902, 3);
    const auto next = [] {
        getOneTargetBySel();
        // The mark makes the next call pass over this target while unmarked ones remain. That
        // gives 902 at distance 3, 901 at 5, and then the role 801, though it stands nearest.
        getLockTarget()->setSelNum(1);
        return getLockTarget()->id;
    };
    for (const int64_t expected : {902, 901, 801}) EXPECT_EQ(next(), expected);
    setPkMode(PK_MODE_ALL);
    EXPECT_EQ(next(), 801);

    setPkMode(PK_MODE_PEACE);
    gameGlobal().map.mapId = MINE;
    EXPECT_FALSE(getOnePlayerTargetBySel());
}

TEST_F(Targeting, ThePkModeAndTheMapDecideWhoIsFairGame) {
    // Role 1 below shares our team and faction, and role 2 shares our battle team. Role 3 carries
    // a buff that keeps it out of every mode's list.
    RoleModel::getInstance().setModel([](auto& role) {
        role.mutable_base()->set_team_id(5);
        role.mutable_base()->set_family_id(0);
        role.mutable_base()->set_faction_id(1);
        role.mutable_base()->set_battle_team(2);
    });
    add("roles", 1, "role_id: 1 hp: 9 level: 79 team_id: 5 faction_id: 1 pk_point: 200");
    add("roles", 2, "role_id: 2 hp: 9 level: 80 battle_team: 2 faction_id: 2 pk_point: 201");
    add("roles", 3, "role_id: 3 hp: 9 level: 80 state_buffs { buff_id: 142000 }");
    const auto targets = [](int mode) {
        setPkMode(mode);
        std::string ids;
        for (const Target& target : getPlayerTargets(8)) ids += std::to_string(target.ele->id);
        return ids;
    };
    // The index is the pk mode and the text the ids in the order found: "12" means that roles 1
    // and 2 may both be attacked.
    const Texts byMode = {"", "12", "2", "12", "2", "1", "2", ""};
    for (int mode = 0; mode < std::ssize(byMode); ++mode) EXPECT_EQ(targets(mode), byMode[mode]) << mode;
    gameGlobal().map.mapId = 51007;
    EXPECT_EQ(targets(PK_MODE_ALL), "2");
}

TEST_F(Targeting, DropsAreTakenNearestFirstIfTheyAreOursAndWanted) {
    add("drops", 2, "id: 1 ismoney: true");
    add("drops", 2, "id: 2 goodstypeid: 24000101");
    add("drops", 1, fmt::format("id: 3 ismoney: true drop_mode: 2 roles: {}", myRole().role_id()));
    add("drops", 0, "id: 4 ismoney: true drop_mode: 1");
    add("drops", 7, "id: 5 goodstypeid: 24000101");
    // Drop 3 is nearest and names us among its roles. Of the two at distance 2, the item comes
    // before the money. Drop 4 lies at our feet but names no role of ours, and drop 5 is too far,
    // so the fourth call finds nothing.
    for (const int64_t expected : {3, 2, 1, 0}) {
        EXPECT_EQ(idOf(getOneDropByDistance(0)), expected);
        alreadyPickUpGoodsid().insert(expected);
    }

    alreadyPickUpGoodsid().clear();
    SettingModel::getInstance().setConfigExtInfo({{.key = "auto_pick16", .val3 = false}});
    // With this setting off, drop 3 is passed over although it is nearer, and the item wins: money
    // is no longer wanted.
    EXPECT_EQ(idOf(getOneDropByDistance()), 2);
}

TEST_F(Targeting, AnotherPlayerCanBeKilledOnlyOutsideSafeAreas) {
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.send(domain<devserver::Accounts>().loginRequest("other"));
    const auto attack = [&] {
        // The other role must have reached this client before the lookup below is dereferenced;
        // the pause afterwards gives the blow time to land.
        settle();
        SkillModule::manulAttack(*alreadyHavePlayer(other.id));
        advance(0.8);
    };

    for (devserver::Player* each : {&player(), &other}) maps().moveTo(*each, MEADOW);
    settle();
    ProtoManager::send(parse<moxproto::m_role2_pkmodemodify_tos>("pk_mode: 1"));
    attack();
    EXPECT_THAT(toasts(), testing::Contains("安全区内不能PK"));

    // The city forces peace, but only for the length of the visit.
    maps().moveTo(player(), MAIN_CITY_MAP_ID);
    settle();
    EXPECT_EQ(myRole().pk_mode(), PK_MODE_PEACE);

    // No new pk mode is requested after the city, so this kill also shows that the earlier mode
    // came back when the visit ended.
    for (devserver::Player* each : {&player(), &other}) maps().moveTo(*each, MEADOW, Cell{36, 20});
    attack();
    EXPECT_TRUE(devserver::Combat::isDead(other));
    EXPECT_TRUE(alreadyHavePlayer(other.id)->isDead);
    EXPECT_EQ(myRole().pk_points(), 100);
}

}  // namespace

}  // namespace targetingTest
