/*
 * Turns a row of random bosses into nodes for a page: the animated monsters in a line, and a strip
 * of their first drops. The caller's look sets the spacing, the scale of the drops and the limit
 * of bosses.
 */
#include "features/serverEvents/RandomBosses.h"

#include "game/animation/Figures.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/basics/Nodes.h"

namespace {

constexpr size_t SHOWN_DROPS = 4;
constexpr float BOSS_SCALE = 0.5f;
constexpr int FACING_PLAYER = 4;

}  // namespace

std::unique_ptr<Node> newRandomBosses(const gameconfig::random_bossRow& row, const RandomBossLook& look) {
    auto bosses = ui::newNode();
    const auto& monsters = row.monsterId();
    // Stops at the shorter of the row and the look's limit; the default limit shows the whole row.
    // With a step of 120 the bosses stand at 0, 120 and 240.
    for (size_t n = 0; n < monsters.size() && n < look.mostBosses; ++n) {
        ui::creatMonsterAnimation(monsters[n], *bosses, {look.step * static_cast<float>(n), 0},
                                  {.dir = FACING_PLAYER, .scale = BOSS_SCALE});
    }
    return bosses;
}

ItemList randomBossDrops(const gameconfig::random_bossRow& row) {
    ItemList drops;
    for (int64_t item : row.drop()) {
        // Tested before adding, so a fifth item is never looked up; a row with fewer drops gives
        // them all.
        if (drops.size() == SHOWN_DROPS) break;
        drops.push_back(GameUtil::tableItem(item));
    }
    return drops;
}

std::unique_ptr<Node> newRandomBossDrops(const gameconfig::random_bossRow& row, const RandomBossLook& look) {
    return ui::newRewardStrip(randomBossDrops(row), {.scale = look.dropScale, .showNum = false});
}
