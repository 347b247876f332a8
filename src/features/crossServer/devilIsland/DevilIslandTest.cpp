/*
 * Checks the devil island's side panels in two ways. The `DevilIsland` tests hand written reports
 * to the client and read the panel's texts, so they pin how states and times are shown. The
 * `DevilIslandInWorld` tests play against the local server, where bosses stand on maps, fall and
 * return, and transfers cost diamonds; they check that panel and map agree. Since reports and
 * counts take time there, those tests settle or advance until a text appears before they compare.
 */
#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/instances/InstanceHooks.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/scene/elements/NpcElement.h"
#include "proto/cross_devil.pb.h"
#include "proto/cross_server.send.h"
#include "runtime/state/GameGlobal.h"
#include "support/CrossServerFixture.h"
#include "support/WorldTest.h"

namespace devilIslandTest {

using namespace moxproto;
using namespace testing;

namespace {

using DevilIsland = CrossServerTest;

// The giants are the first of four consecutive type ids, 40000001 to 40000004 on the field and
// 40000201 to 40000204 in the thunder land, so the tests count bosses by range; the tyrant is the
// last of the second range.
constexpr int64_t FROST_GIANT = 40000001, THUNDER_GIANT = 40000201, THUNDER_TYRANT = 40000204, ABYSS_WOLF = 40000301;
constexpr int64_t THUNDER_GUIDE = 40002003;

TEST_F(DevilIsland, TheFieldPanelStartsEmptyAndShowsFourBossesByType) {
    standOn(DEVIL_ISLAND_FIELD_MAP_ID);
    EXPECT_TRUE(isOpen("WanMoDaoFbMsgView"));
    EXPECT_THAT(texts(),
                IsSupersetOf({"BOSS信息", "篝火信息", "大篝火：", "剩余", "时空旅行者", "目前状态：", "存活"}));

    // The bosses come out of order and one too many: sorted by type id, 40000001 to 40000004 fill
    // the four lines and 40000601 comes fifth, with no line left for it.
    deliver<m_cross_devil_mission_toc>(
        fmt::format("boss_list {{ typeid: 40000004 }} boss_list {{ typeid: 40000002 state: 1 time: {} }} "
                    "boss_list {{ typeid: 40000003 state: 1 time: {} }} boss_list {{ typeid: 40000001 }} boss_list {{ "
                    "typeid: 40000601 }} "
                    "big_bonfire_status: 1 big_bonfire_remain: 3 little_bonfire_reborn: {} npc_time: {}",
                    now() + 97389, now() - 5, now() + 65, now() + 2));
    // 97389 seconds are 27 hours (97200) and 189 seconds, thus 27:03:09.
    EXPECT_THAT(texts(),
                IsSupersetOf({"守宝寒霜巨魔：", "守宝噬魂鬼将：", "27:03:09", "守宝裂地牛魔：", "守宝幽影狼王："}));
    EXPECT_FALSE(shows("佳节守卫："));
    EXPECT_TRUE(shows("剩余3个"));
    // The small bonfire has no status, so its line counts the 65 seconds to its return, while the
    // big one shows its remaining number.
    EXPECT_TRUE(shows("00:01:05"));
    EXPECT_TRUE(shows("下次刷新："));
    // The traveller's time lies two seconds ahead; passing it ends the count, which puts the
    // caption back and writes 存在, not the 存活 of a reported presence.
    advance(2.1);
    EXPECT_TRUE(shows("存在"));
    EXPECT_TRUE(shows("目前状态："));

    deliver<m_cross_devil_mission_toc>("boss_list { typeid: 40000002 } npc_status: 1 big_bonfire_reborn: 1");
    EXPECT_THAT(texts(), Not(Contains("27:03:09")));
    // The big bonfire now has no status and a return time long past, so its count ends at once
    // with none left.
    EXPECT_TRUE(shows("剩余0个"));
}

TEST_F(DevilIsland, ThunderBossesShowTheirStateOrTheirTime) {
    // The role is on none of the three maps yet, so no report may open a panel.
    deliver<m_cross_devil_thunder_info_toc>();
    deliver<m_cross_devil_abyss_info_toc>();
    deliver<m_cross_devil_mission_toc>();
    EXPECT_THAT(panels(), Not(Contains(AnyOf("CsWanmoRizAvoBossView", "CsWanmoShenyuanFbView", "WanMoDaoFbMsgView"))));

    standOn(THUNDER_LAND_MAP_ID);
    // State 1 alone would read 未刷新, but the third boss also has a time, and a time takes the place
    // of the state word.
    deliver<m_cross_devil_thunder_info_toc>(
        fmt::format("boss_list {{ typeid: 40000001 state: 2 }} boss_list {{ typeid: 40000002 state: 3 }} "
                    "boss_list {{ typeid: 40000003 state: 1 time: {} }}",
                    now() + 3600));
    EXPECT_TRUE(isOpen("CsWanmoRizAvoBossView"));
    EXPECT_THAT(texts(), IsSupersetOf({"守宝寒霜巨魔", "(100级)", "可击杀", "已击杀", "01:00:00"}));
    EXPECT_FALSE(shows("未刷新"));
    tap("守宝寒霜巨魔");
    // This boss is already killed, so tapping its name does nothing.
    tap("守宝噬魂鬼将");

    // A report without bosses leaves the listed rows as they were.
    deliver<m_cross_devil_thunder_info_toc>();
    EXPECT_TRUE(shows("可击杀"));
    standOn(DEVIL_ISLAND_MAP_ID);
    EXPECT_FALSE(isOpen("CsWanmoRizAvoBossView"));
    EXPECT_TRUE(isOpen("WanMoDaoFbMsgView"));
}

TEST_F(DevilIsland, TheAbyssShowsItsOneBoss) {
    standOn(DEVIL_ABYSS_MAP_ID);
    EXPECT_TRUE(isOpen("CsWanmoShenyuanFbView"));
    // A time three seconds past still counts as a time, so the row reads zero; without a time, as
    // in the next report, the state word shows instead.
    deliver<m_cross_devil_abyss_info_toc>(fmt::format("boss_info {{ typeid: 40000004 state: 1 time: {} }}", now() - 3));
    EXPECT_TRUE(shows("守宝幽影狼王"));
    EXPECT_TRUE(shows("00:00:00"));
    deliver<m_cross_devil_abyss_info_toc>("boss_info { typeid: 40000004 state: 1 }");
    EXPECT_TRUE(shows("未刷新"));
}

}  // namespace

namespace {

using DevilIslandInWorld = WorldTest;

TEST_F(DevilIslandInWorld, ThePageLeadsToTheSafeHouseWhoseBossesAreReported) {
    openPanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
    tap("前往万魔岛");
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_MAP_ID));
    settle();
    EXPECT_TRUE(shows("守宝寒霜巨魔："));
    // A big and a small bonfire burn on the field, and the time traveller stands there.
    EXPECT_EQ(std::ranges::count(texts(), "剩余1个"), 2) << text::join(texts(), "|");
    // Four bosses and the traveller share this word.
    EXPECT_EQ(std::ranges::count(texts(), "存活"), 5);
}

/// The safe house's guide took the role to the field's arrival for nothing, though it asked for 100 diamonds.
TEST_F(DevilIslandInWorld, ThePaidTransferToTheFieldCostsItsDiamondsAndIsRefusedWithoutThem) {
    auto& roles = domain<devserver::Roles>();
    const int64_t diamonds = devserver::Roles::money(player(), MONEY_TYPE_GOLD);
    send::m_cross_server_enter_tos(DEVIL_ISLAND_FIELD_MAP_ID, CROSS_ENTER_TYPE_RANDOM);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID));
    EXPECT_EQ(diamonds - devserver::Roles::money(player(), MONEY_TYPE_GOLD), 100);

    domain<devserver::Maps>().moveTo(player(), DEVIL_ISLAND_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_MAP_ID));
    // Leaves 99 diamonds, one short of the price, so the next transfer must fail without taking
    // anything.
    ASSERT_EQ(roles.pay(player(), MONEY_TYPE_GOLD, devserver::Roles::money(player(), MONEY_TYPE_GOLD) - 99), 0);
    send::m_cross_server_enter_tos(DEVIL_ISLAND_FIELD_MAP_ID, CROSS_ENTER_TYPE_RANDOM);
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, DEVIL_ISLAND_MAP_ID);
    EXPECT_EQ(devserver::Roles::money(player(), MONEY_TYPE_GOLD), 99);
}

/// The field's panel said its bosses were alive, and none stood there to be fought.
TEST_F(DevilIslandInWorld, TheFieldsBossesStandThereAndOneThatFallsIsCountedToItsReturn) {
    // Counts the monsters the client holds, not the panel's lines, so a panel that merely claims
    // living bosses cannot satisfy the test.
    const auto bossesShown = [] {
        int count = 0;
        for (const auto& [id, monster] : ElementsManager::getAllMonsterCache())
            count += monster->mdata.typeid_ >= FROST_GIANT && monster->mdata.typeid_ <= FROST_GIANT + 3;
        return count;
    };
    domain<devserver::Maps>().moveTo(player(), DEVIL_ISLAND_FIELD_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID));
    settle();
    EXPECT_EQ(bossesShown(), 4);
    EXPECT_EQ(std::ranges::count(texts(), "存活"), 5) << text::join(texts(), "|");  // the traveller's too

    devserver::MapCopy& field = *domain<devserver::Maps>().copyOf(player());
    killOnServer(field, FROST_GIANT);
    // The return is half an hour away; a second may pass before the text is read, so either value
    // will do.
    ASSERT_TRUE(advanceUntil([] { return shows("00:30:00") || shows("00:29:59"); }, 5)) << text::join(texts(), "|");
    // Three bosses and the traveller remain.
    EXPECT_EQ(std::ranges::count(texts(), "存活"), 4);
}

// Both bounds are inclusive, so passing the same id twice counts a single type.
int bossesOfTypesShown(int64_t first, int64_t last) {
    int count = 0;
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache())
        count += monster->mdata.typeid_ >= first && monster->mdata.typeid_ <= last;
    return count;
}

/// No NPC of the safe house led to the thunder land, whose panel listed bosses to be fought, and none stood there; nor
/// did the abyss's.
TEST_F(DevilIslandInWorld, TheThunderLandsBossesStandThereToBeFoughtAndOneThatFallsIsCountedToItsReturn) {
    domain<devserver::Maps>().moveTo(player(), DEVIL_ISLAND_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_MAP_ID));
    settle();
    NpcElement* guide = ElementsManager::getNpcByKey(THUNDER_GUIDE);
    ASSERT_NE(guide, nullptr);
    tap(*guide);
    ASSERT_TRUE(advanceUntil([] { return shows("是否进入雷霆之地？"); }, 10));
    tap("confirm");
    ASSERT_TRUE(advanceUntilOn(THUNDER_LAND_MAP_ID));
    settle();
    EXPECT_EQ(bossesOfTypesShown(THUNDER_GIANT, THUNDER_GIANT + 3), 4);
    EXPECT_THAT(texts(), IsSupersetOf({"雷霆巨灵", "(150级)", "雷霆暴君", "(170级)"}));
    EXPECT_EQ(std::ranges::count(texts(), "可击杀"), 4) << text::join(texts(), "|");

    // The name of a boss that can be fought takes the role to it, and the role fights it down; its line counts down to
    // its return, and then it stands again.
    tap("雷霆暴君");
    // The wait covers the walk and the whole fight as well as the report of the fall.
    ASSERT_TRUE(advanceUntil([] { return shows("00:59:59") || shows("00:59:58"); }, 30)) << text::join(texts(), "|");
    // With auto fight left on, the role could fell further bosses, and the count of four below
    // would not hold.
    dispatchEvent<EventType::TO_AUTO_FIGHT>(AutoFightSwitch{.value = false});
    // Passes the full hour of the return on the world's clock.
    world().pass(60 * 60);
    ASSERT_TRUE(advanceUntil([] { return std::ranges::count(texts(), "可击杀") == 4; }, 5)) << text::join(texts(), "|");
    EXPECT_EQ(bossesOfTypesShown(THUNDER_GIANT, THUNDER_GIANT + 3), 4);
}

/// The server never told a boss as not come yet (未刷新): one that stood nowhere on its map, and was counted to no
/// return, read 可击杀, and its name led the role to nothing.
TEST_F(DevilIslandInWorld, AThunderBossThatHasNotComeYetIsToldSoUntilItStands) {
    domain<devserver::Maps>().moveTo(player(), THUNDER_LAND_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(THUNDER_LAND_MAP_ID));
    settle();
    devserver::MapCopy& land = *domain<devserver::Maps>().copyOf(player());
    // The boss is taken off the map without being killed, so it has no return time and its row
    // must fall back on the state word.
    const auto* tyrant =
        findIf(land.monsters, [](const auto& each) { return each.second.typeid_() == THUNDER_TYRANT; });
    ASSERT_NE(tyrant, nullptr);
    // Read before the removal, because `tyrant` points into the map's own monsters.
    const Cell home = devserver::cellOf(tyrant->second.pos());
    land.removeMonster(tyrant->first);
    // Another boss falls, and the map hears of all four.
    killOnServer(land, THUNDER_GIANT);
    ASSERT_TRUE(advanceUntil([] { return shows("未刷新"); }, 5)) << text::join(texts(), "|");
    // Four bosses less the one removed and the one killed.
    EXPECT_EQ(std::ranges::count(texts(), "可击杀"), 2);
    tap("雷霆暴君");
    settle();
    // The tap must not set the role walking, since a boss that has not come cannot be walked to.
    EXPECT_FALSE(ElementsManager::getMyPlayer().isUnderWay());

    domain<devserver::Monsters>().spawn(land, THUNDER_TYRANT, home, {.returns = true, .aggressive = false});
    ASSERT_TRUE(advanceUntil([] { return !shows("未刷新"); }, 5)) << text::join(texts(), "|");
    // The tyrant is back, while the giant killed above still counts down.
    EXPECT_EQ(std::ranges::count(texts(), "可击杀"), 3);
}

TEST_F(DevilIslandInWorld, TheAbyssBossStandsThereAndOneThatFallsIsCountedToItsReturn) {
    domain<devserver::Maps>().moveTo(player(), DEVIL_ABYSS_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ABYSS_MAP_ID));
    settle();
    // The abyss has a single boss, hence the same id for both bounds.
    EXPECT_EQ(bossesOfTypesShown(ABYSS_WOLF, ABYSS_WOLF), 1);
    EXPECT_THAT(texts(), IsSupersetOf({"深渊魔狼", "(200级)", "可击杀"}));

    killOnServer(*domain<devserver::Maps>().copyOf(player()), ABYSS_WOLF);
    ASSERT_TRUE(advanceUntil([] { return shows("01:00:00") || shows("00:59:59"); }, 5)) << text::join(texts(), "|");
    // The countdown replaces the state word in the row.
    EXPECT_FALSE(shows("可击杀"));
}

}  // namespace

}  // namespace devilIslandTest
