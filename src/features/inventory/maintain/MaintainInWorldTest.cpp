/*
 * Plays repair, rename and trace through the real panels against the development server in the
 * same process. Every step that needs an answer is followed by settle(), and the results are read
 * from the bag, the role and the screen.
 */
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Maps.h"
#include "engine/Stage.h"
#include "features/inventory/maintain/MaintainController.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "support/WorldTest.h"

namespace maintainInWorldTest {

namespace {

using MaintainInWorld = WorldTest;

BagModel& bag() {
    return BagModel::getInstance();
}

TEST_F(MaintainInWorld, DamagedEquipmentIsRepairedForIngots) {
    openPanel(EventType::OPEN_CLOSE_EQUIP_MAINTAIN_VIEW);
    settle();
    const GoodsList damaged = bag().getAllEquipGoodsByEndurance();
    // Without damage at the start, the checks below would pass with nothing repaired.
    ASSERT_FALSE(damaged.empty());
    const int64_t ingots = myRole().allSilver();
    tap("一键修理");
    settle();
    EXPECT_TRUE(bag().getAllEquipGoodsByEndurance().empty());
    // A worn god stone has no endurance to mend.
    for (const GoodsPtr& worn : WornModel::getInstance().getAllLoadEquips())
        if (worn->p_goods().endurance > 0) EXPECT_EQ(worn->p_goods().current_endurance, worn->p_goods().endurance);
    // Only a fall in the sum is checked, not the exact price.
    EXPECT_LT(myRole().allSilver(), ingots);
}

TEST_F(MaintainInWorld, ARenameCardRenamesOnceAndATraceFindsAnotherPlayer) {
    // Enter ends the input, which is what makes the rename panel check and keep the name.
    const auto type = [](const std::string& words) {
        tap("input");
        Stage::getInstance().typeText(words);
        Stage::getInstance().pressKey(Key::Enter);
    };
    dispatchEvent<EventType::REQUEST_USE_GOODS>(bag().findFirst(ItemId::RENAME_CARD));
    settle();
    // No cool-down is running, so the rename can be confirmed at once.
    EXPECT_TRUE(shows("无"));
    type("雪中客");
    tap("确 定");
    settle();
    EXPECT_TRUE(shows("恭喜您成功更改角色名"));
    EXPECT_EQ(myRole().role_name(), "雪中客");
    EXPECT_EQ(player().name, "雪中客");
    EXPECT_EQ(bag().getAllGoodsBy410(ItemId::RENAME_CARD), 0);
    // This button belongs to the thanks and closes the panel, so the next input found is that of
    // the trace.
    tap("确 定");

    // A second player is created, logged in through a peer of its own, moved to another map and
    // entered into the game, so that the trace has someone to find.
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.send(domain<devserver::Accounts>().loginRequest("other"));
    domain<devserver::Maps>().moveTo(other, 100003);
    server().enterGame(other);
    const int64_t traces = bag().getAllGoodsBy410(MaintainController::TRACE_ITEM);
    dispatchEvent<EventType::REQUEST_USE_GOODS>(bag().findFirst(MaintainController::TRACE_ITEM));
    settle();
    type("路人甲");
    tap("确 定");
    settle();
    EXPECT_TRUE(shows("玩家【路人甲】当前坐标:【"));
    // A successful trace uses up exactly one item.
    EXPECT_EQ(bag().getAllGoodsBy410(MaintainController::TRACE_ITEM), traces - 1);
}

}  // namespace

}  // namespace maintainInWorldTest
