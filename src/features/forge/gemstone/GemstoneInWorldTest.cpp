#include "devserver/domains/Roles.h"
#include "game/role/RoleModel.h"
#include "support/RoleFigures.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"

namespace gemstoneInWorldTest {

namespace {

using GemstoneInWorld = WorldTest;

constexpr int64_t ATTACK_GEM_2 = 6015002;  // the veteran's bag holds three, its realm token none

// A gem inlaid into the realm token adds the attack of the role's class that its item row names, on the server and
// on the head.
TEST_F(GemstoneInWorld, AnInlaidGemAddsItsAttackToTheRole) {
    const auto& gem = gameconfig::itemVO().at(ATTACK_GEM_2);
    openPanel(EventType::OPEN_CLOSE_GEMSTONE_VIEW);
    settle();
    const RoleFigures before = RoleFigures::ofServer(player());
    const int inlaid = devserver::Roles::of(player()).hidden_equips_size();
    tap("镶嵌", 2);
    settle();
    ASSERT_EQ(devserver::Roles::of(player()).hidden_equips_size(), inlaid + 1);
    const int category = myRole().attr().category();
    const int64_t attack = category == 1 ? gem.attack() : category == 2 ? gem.magic() : gem.daoshu();
    EXPECT_GT(attack, 0);
    expectGained(player(), before, {.attack = attack});
}

}  // namespace

}  // namespace gemstoneInWorldTest
