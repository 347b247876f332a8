/*
 * Checks the lookups derived from the growth, collection and guild tables: which row answers a key
 * when several share it, and in what order grouped rows stand. Some tests substitute a few rows to
 * force a duplicate or an unsorted file, while others read the shipped tables to confirm that
 * their contents fit the lookups.
 */
#include <gtest/gtest.h>

#include "config/Agent.h"
#include "config/derived/Collections.h"
#include "config/derived/Growth.h"
#include "config/derived/Guild.h"
#include "support/ColumnOf.h"

namespace growthTablesTest {

namespace {

using namespace gameconfig;
using config::substitute;
using Numbers = std::vector<int64_t>;

TEST(GrowthTables, AdvancementStagesAreFoundByItemAndByStep) {
    substitute(mount2, "serial,id,type,propLevel,level\n1,1240010,124,10,1\n2,1240003,124,3,5\n3,1230002,123,2,1\n");

    EXPECT_EQ(mount2ById().at(1240003).serial(), 2);
    // The key is type, propLevel and level in that order.
    EXPECT_EQ(mount22().at({124, 3, 5}).serial(), 2);
    // The maximum is taken over propLevel, not level, and does not depend on file order: 10 stands
    // before 3 in the table and still wins.
    EXPECT_EQ(mountMaxLevel().at(124), 10);
    EXPECT_EQ(mountMaxLevel().at(123), 2);
}

TEST(GrowthTables, ShippedLaddersHaveEachStepAtItsPlace) {
    // Checks that the steps of a group rise by one without gaps, so that a step can be found by
    // its position. With first = 1, steps 1, 2, 4 fail at the third row, where 3 is expected. The
    // count starts again for each group, and an empty table fails instead of passing unnoticed.
    const auto expectLadders = [](const auto& groups, auto step, int64_t first) {
        ASSERT_FALSE(groups.empty());
        for (const auto& [key, rows] : groups) {
            if (rows.size() == 1) continue;  // the locked hat
            int64_t expected = first;
            for (const int64_t found : columnOf(rows, step)) EXPECT_EQ(found, expected++) << "in group " << key;
        }
    };
    expectLadders(qiegeByJie(), &qiegeRow::star, 1);
    expectLadders(cfg_hatByJie(), &cfg_hatRow::star, 1);
    expectLadders(cfg_shieldByLevel(), &cfg_shieldRow::star, 1);
    expectLadders(jinjie_skill2(), &jinjie_skillRow::skill_id, 1);
    // Guild skills count from level 0, unlike the ladders above.
    expectLadders(familyNewSkill2(), &familySkill2Row::level, 0);
}

TEST(CollectionTables, AFashionAndItsStoneAnswerWithTheLastStage) {
    EXPECT_EQ(fashions_stone().at(2430059).activate(), 3);
    EXPECT_EQ(fashions_activate3().at(5020059).activate(), 3);
    EXPECT_EQ(fashions_activateByType()[502][5020059].at(1).id(), 1);
}

TEST(CollectionTables, APictorialCardIsListedOnlyWithItsFirstRow) {
    substitute(pictorial_boss, "id,pictorial_id,bosstype,color\n1,7,1,1\n2,8,1,1\n3,7,1,2\n");

    // Card 7 has rows 1 and 3. The lookup by card answers with the later one, whereas the list by
    // bosstype and color holds the card just where it first appeared, so color 2 stays empty.
    EXPECT_EQ(pictorial_boss2().at(7).id(), 3);
    EXPECT_EQ(columnOf(pictorial_boss3()[1][1], &pictorial_bossRow::id), (Numbers{1, 2}));
    EXPECT_TRUE(pictorial_boss3()[1].at(2).empty());
}

TEST(GuildTables, LevelsAreThoseOfTheChannelInOrder) {
    config::setAgentName("ulvo");
    substitute(family, "index_id,agent,level\n1,default,1\n2,ulvo,2\n3,ulvo,1\n");

    // Rows are ordered by level, so row 3 at level 1 precedes row 2, and the default row is left
    // out.
    EXPECT_EQ(columnOf(familyLevels(), &familyRow::index_id), (Numbers{3, 2}));
}

TEST(GuildTables, OlderAndCurrentSkillsDoNotDisplaceEachOther) {
    EXPECT_EQ(familySkill2().at(1).name(), "神力附体");
    EXPECT_EQ(familySkillByLevel()[1].at(1).name(), "生命之火");
    // Asked again after the other skill lookup was read, to show that reading one does not
    // overwrite the other although both use the key 1.
    EXPECT_EQ(familySkill2().at(1).name(), "神力附体");
    EXPECT_EQ(familyNewSkill2()[1].front().name(), "神力附体");
}

TEST(GuildTables, TokensAreFoundByClassKindAndTier) {
    EXPECT_EQ(equipTokenByVocation()[2][802].at(6).id(), 8022006);
}

}  // namespace

}  // namespace growthTablesTest
