/*
 * Drives the advance panel in a test world by tapping its captions, then reads the requests,
 * toasts and worn pieces that result. One test follows a blade through a successful step and a
 * refused one. The other checks the wording for a faction position.
 */
#include "game/items/ItemActionEvents.h"
#include "game/items/WornModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/RoleFigures.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"

namespace equipAdvanceTest {

namespace {

using testing::Contains;

constexpr int64_t BLADE = 9611001, BLADE_TWO_STARS = 9611002, BLADE_POSITION = 1201;
constexpr int64_t FACTION_HELMET = 93107101, FACTION_POSITION = 931;

class EquipAdvance : public WorldTest {
protected:
    static void open(int64_t equipId, int64_t position) {
        openPanel<EventType::OPEN_CLOSE_EQUIPADVANCE_VIEW>({.equipId = equipId, .loadposition = position});
        settle();
    }
};

TEST_F(EquipAdvance, TheWornPieceAdvancesAndThePanelFollowsItsPosition) {
    open(BLADE, BLADE_POSITION);
    EXPECT_TRUE(shows("装备进阶"));
    EXPECT_TRUE(shows("下阶装备属性"));
    EXPECT_TRUE(shows("攻击: 3000"));
    EXPECT_TRUE(shows("+3000"));
    // Position 1201 lies outside 931 to 940, so the faction warning stays hidden.
    EXPECT_FALSE(shows("装备升级不会保留合成升阶的阵营属性"));
    // Taken before the tap, since the gain is measured against these figures.
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("进 阶");
    EXPECT_THAT(requests(), Contains("m_equip_exchange_tos item_id: 9611001"));
    // The request has no success reply, so the changed worn piece is the sign to wait for.
    ASSERT_TRUE(advanceUntil([] {
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(BLADE_POSITION);
        return worn && worn->typeId() == BLADE_TWO_STARS;
    }));
    settle();
    // The role wears the next piece's figures.
    expectGained(player(), before,
                 RoleFigures::ofWorn(gameconfig::itemVO().at(BLADE_TWO_STARS)) -
                     RoleFigures::ofWorn(gameconfig::itemVO().at(BLADE)));
    EXPECT_TRUE(shows("2星雷霆战刃"));
    // 100 fragments are held and 600 needed, so the next tap ends in a toast.
    EXPECT_TRUE(shows("需要材料:雷霆战刃碎片(100/600)"));
    tap("进 阶");
    EXPECT_THAT(toasts(), Contains("当前材料不足，无法进阶"));
}

TEST_F(EquipAdvance, FactionPiecesCountInLevelsAndWarnOfTheirLostAttributes) {
    open(FACTION_HELMET, FACTION_POSITION);
    EXPECT_TRUE(shows("装备进级"));
    EXPECT_TRUE(shows("下级装备属性"));
    EXPECT_TRUE(shows("进 级"));
    EXPECT_TRUE(shows("装备升级不会保留合成升阶的阵营属性"));
}

}  // namespace

}  // namespace equipAdvanceTest
