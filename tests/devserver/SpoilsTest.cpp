#include <gmock/gmock.h>

#include <cstdlib>
#include <vector>

#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "support/WorldTest.h"

namespace spoilsTest {

namespace {

using namespace devserver;

constexpr int64_t MEADOW = 100003;
constexpr int64_t WORLD_BOSS = 83100201;  // one certain drop and one at even odds
constexpr Cell DEN{36, 20};
constexpr int BOSSES = 6;

class Spoils : public WorldTest {};

// Bosses that die side by side, as a world boss's map has them, leave drops whose names and icons do not lie over
// each other: no two in touching cells.
TEST_F(Spoils, DropsOfBossesKilledSideBySideLieApart) {
    enterWorld({.veteran = false, .level = 300});
    domain<Maps>().moveTo(player(), MEADOW, DEN);
    settle();
    MapCopy& copy = *domain<Maps>().copyOf(player());
    domain<Monsters>().clear(copy);
    std::vector<int64_t> bosses;
    for (int n = 0; n < BOSSES; ++n)
        bosses.push_back(
            domain<Monsters>().spawn(copy, WORLD_BOSS, {DEN.x + 3, DEN.y}, {.aggressive = false}).monsterid());
    for (const int64_t id : bosses) {
        domain<Monsters>().provoke(id, player());
        domain<Monsters>().kill(copy, id);
    }
    settle();

    ASSERT_GE(copy.drops.size(), static_cast<size_t>(BOSSES));
    std::vector<Cell> cells;
    for (const auto& [id, drop] : copy.drops) cells.push_back(devserver::cellOf(drop.pos()));
    for (size_t a = 0; a < cells.size(); ++a) {
        for (size_t b = a + 1; b < cells.size(); ++b) {
            EXPECT_FALSE(std::abs(cells[a].x - cells[b].x) <= 1 && std::abs(cells[a].y - cells[b].y) <= 1)
                << cells[a].x << "," << cells[a].y << " and " << cells[b].x << "," << cells[b].y;
        }
    }
}

}  // namespace

}  // namespace spoilsTest
