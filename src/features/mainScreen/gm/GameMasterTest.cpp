/*
 * Runs commands from the panel through to the role and the bag: the panel stays shut until the
 * debug flag is set, then typed lines and one card are sent and their effects checked.
 */
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "ui/controls/EditBox.h"

namespace gameMasterTest {

namespace {

using namespace testing;

using GameMaster = BeginnerTest;

TEST_F(GameMaster, CommandsWorkInDebugBuildsOnly) {
    openPanel(EventType::OPEN_CLOSE_CMD_VIEW);
    EXPECT_THAT(panels(), Not(Contains("CmdView")));
    gameGlobal().isDebug = true;
    openPanel(EventType::OPEN_CLOSE_CMD_VIEW);
    const auto run = [](const char* command) {
        dynamic_cast<EditBox&>(*find("line")).setString(command);
        tap("runLine");
        settle();
    };
    run("t4_gold=777");
    run("t4_item=2450004=3");
    // "abc" is no number, so this one is refused and leaves the level to the card below.
    run("t4_lv=abc");
    EXPECT_THAT(toasts(), Contains("参数无效"));
    EXPECT_EQ(myRole().gold(), 777);
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(ItemId::HORN), 3);
    tap("执行");
    settle();
    EXPECT_EQ(myRole().level(), 160);
}

}  // namespace

}  // namespace gameMasterTest
