#include <gmock/gmock.h>

#include <vector>

#include "devserver/core/Player.h"
#include "devserver/domains/Standings.h"

namespace standingsTest {

namespace {

using devserver::Player;
using devserver::Standings;

std::vector<int64_t> idsOf(const Standings<int64_t>& standings) {
    std::vector<int64_t> ids;
    for (const auto& entry : standings.places()) ids.push_back(entry.id);
    return ids;
}

// Equal scores: the stand-ins first, in the order given, then the roles by id, whatever order they came in; a role
// passes a stand-in only by more.
TEST(Standings, EqualScoresGoToTheStandInsInTheirOrderThenToTheOlderRole) {
    Player older, younger, ahead;
    older.id = 7, younger.id = 9, ahead.id = 12;
    Standings<int64_t> standings;
    standings.role(younger, 50).standIn(-1, 50).role(ahead, 51).standIn(-2, 50).role(older, 50).standIn(-3, 60);
    EXPECT_THAT(idsOf(standings), testing::ElementsAre(-3, 12, -1, -2, 7, 9));
    EXPECT_EQ(standings.placeOf(older), 5);
    EXPECT_EQ(standings.of(younger)->score, 50);
    standings.role(older, 99);
    EXPECT_EQ(standings.placeOf(older), 5) << "a role given again keeps its first score";
}

// A change of score tells the roles whose place or score moved, and a role new to the ranking, and nobody else.
TEST(Standings, MovedSinceNamesTheRolesWhosePlaceOrScoreChanged) {
    Player first, second, third, late;
    first.id = 1, second.id = 2, third.id = 3, late.id = 4;
    Standings<int64_t> before;
    before.standIn(-1, 100).role(first, 90).role(second, 80).role(third, 10);
    Standings<int64_t> after;
    after.standIn(-1, 100).role(first, 90).role(second, 95).role(third, 10).role(late, 5);
    EXPECT_THAT(after.movedSince(before), testing::ElementsAre(&second, &first, &late));
}

}  // namespace

}  // namespace standingsTest
