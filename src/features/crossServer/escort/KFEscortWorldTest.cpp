#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "config/codes/RoleConstants.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/crossServer/escort/KFEscortController.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "proto/map.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"

namespace kFEscortWorldTest {

namespace {

using testing::Contains;
using testing::Not;

constexpr int COMMON_CART = 1, ADVANCED_CART = 2, HAND_IN = 1, GIVE_UP = 2;
constexpr int64_t START_NPC = 12006001;

/// The veteran in the main city, against the local server, in the escort's hours (16:00 to 17:00).
class KFEscortWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        setClock("16:10");
    }

    void enterEscort() {
        KuafuController::m_cross_server_enter_tos(CROSS_ESCORT_MAP_ID);
        ASSERT_TRUE(advanceUntilOn(CROSS_ESCORT_MAP_ID, 10));
        settle();
        // The guide's hint over the arrival goes at a touch.
        Stage::getInstance().tap({100, 100});
        settle();
    }
};

TEST_F(KFEscortWorld, TheMainScreensLeaveButtonQuitsTheEscortMapForTheCity) {
    enterEscort();
    requests();
    tap("leaveBtn");
    settle();
    tap("confirm");
    EXPECT_THAT(requests(), testing::Contains("m_cross_server_quit_tos map_id: 12006"));
    ASSERT_TRUE(advanceUntilOff(CROSS_ESCORT_MAP_ID, 10));
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    EXPECT_FALSE(isOpen("KFEscortInfoView"));
}

/// The cart that a role took was told at a fixed far point and stood nowhere, so the panel said at once that it had
/// been left behind; it is a monster of the role's beside it now, till the escort is given up.
TEST_F(KFEscortWorld, ATakenCartStandsBesideItsRoleTillTheEscortEnds) {
    enterEscort();
    const auto cartOfMine = [this]() -> const moxproto::p_map_monster* {
        for (const auto& [id, monster] : domain<devserver::Maps>().copyOf(player())->monsters)
            if (monster.roleid() == player().id) return &monster;
        return nullptr;
    };
    KFEscortController::m_cross_yabiao_start_tos(COMMON_CART, START_NPC);
    advance(6);
    settle();
    EXPECT_THAT(toasts(), Not(Contains("当前离镖车太远！")));
    EXPECT_FALSE(shows("离镖车过远，前往寻找"));
    const auto* cart = cartOfMine();
    ASSERT_TRUE(cart);
    const Cell role = domain<devserver::Maps>().cellOf(player());
    EXPECT_LE(std::abs(cart->pos().tx() - role.x), devserver::Followers::LEFT_BEHIND);
    EXPECT_LE(std::abs(cart->pos().ty() - role.y), devserver::Followers::LEFT_BEHIND);

    KFEscortController::m_cross_yabiao_end_tos(GIVE_UP, START_NPC);
    settle();
    EXPECT_FALSE(cartOfMine());
}

/// The success alert told of the advanced cart's 400 diamonds, and the role had paid 200 and got nothing back.
TEST_F(KFEscortWorld, AnAdvancedCartHandedInPaysItsDiamondsBackWithTheBonus) {
    enterEscort();
    const auto diamonds = [this] { return devserver::Roles::money(player(), MONEY_TYPE_GOLD); };
    const int64_t had = diamonds();
    KFEscortController::m_cross_yabiao_start_tos(ADVANCED_CART, START_NPC);
    settle();
    EXPECT_EQ(diamonds(), had - 200);
    KFEscortController::m_cross_yabiao_end_tos(HAND_IN, START_NPC);
    settle();
    EXPECT_TRUE(shows("恭喜你押镖成功。获得奖励积分1000, 钻石400！"));
    EXPECT_EQ(diamonds(), had + 200);

    // Nothing more for a cart that no longer runs.
    KFEscortController::m_cross_yabiao_end_tos(HAND_IN, START_NPC);
    settle();
    EXPECT_EQ(diamonds(), had + 200);
}

// The banner counts to the activity's end at 17:00, not to the server's midnight.
TEST_F(KFEscortWorld, TheCountDownRunsToTheEndOfTheActivity) {
    setClock("16:20");
    enterEscort();
    advance(1.5);
    EXPECT_THAT(texts(), testing::Contains(testing::StartsWith("倒计时：39:5")));
}

// Out of its hours the map refuses the way in with the activity's refusal, and as they end whoever is still there
// goes back, the banner with the map, and is shown the result.
TEST_F(KFEscortWorld, TheMapIsOpenOnlyInTheEscortsHours) {
    const int64_t city = gameGlobal().map.mapId;
    for (const char* outOfHours : {"15:50", "17:30"}) {
        SCOPED_TRACE(outOfHours);
        setClock(outOfHours);
        ASSERT_TRUE(advanceUntil([] { return toasts().empty(); }, 10));
        KuafuController::m_cross_server_enter_tos(CROSS_ESCORT_MAP_ID);
        ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }, 5));
        EXPECT_EQ(toasts().back(), "活动尚未开启");
        EXPECT_EQ(gameGlobal().map.mapId, city);
    }

    setClock("16:59");
    enterEscort();
    advance(1.5);
    EXPECT_THAT(texts(), Contains(testing::StartsWith("倒计时：00:")));
    ASSERT_TRUE(advanceUntilOff(CROSS_ESCORT_MAP_ID, 70));
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, city);
    EXPECT_THAT(texts(), Not(Contains(testing::StartsWith("倒计时："))));
    EXPECT_FALSE(isOpen("KFEscortInfoView"));
    EXPECT_TRUE(isOpen("KFEscortFinishView")) << "the result, off the map";
}

// A role that left the game on the map in its hours and comes back out of them is back in the city.
TEST_F(KFEscortWorld, ComingBackOutOfTheHoursLeavesTheMap) {
    enterEscort();
    server().dropConnections();
    ASSERT_TRUE(advanceUntil([] { return find("重连") != nullptr; }, 30));
    setClock("17:30");
    tap("重连");
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().map.mapId == MAIN_CITY_MAP_ID; }, 30));
    settle();
    EXPECT_EQ(domain<devserver::Maps>().copyOf(player())->mapId, MAIN_CITY_MAP_ID);
}

}  // namespace

}  // namespace kFEscortWorldTest
