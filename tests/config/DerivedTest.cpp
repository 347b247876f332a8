/*
 * Replaces tables with small CSV texts and checks the indexes, filters and lists derived from
 * them. A substitution makes derived values build anew, while the channel's choice of rows holds
 * from the first load, so tests of channels set the agent name before they substitute.
 */
#include <gtest/gtest.h>

#include "config/Builders.h"
#include "config/derived/Icons.h"
#include "config/derived/Titles.h"
#include "support/Sandbox.h"

namespace config {
namespace {

using namespace gameconfig;

// Keeps the order of the rows, so comparing with a Tuple checks the sorting as well as the
// selection.
template <class Rows>
Tuple keysOf(const Rows& rows, std::string_view column = "id") {
    Tuple keys;
    for (const auto& row : rows) keys.push_back(row.cell(column).asInt());
    return keys;
}

TEST(Derived, IndexesKeepTheLastOrFirstRowAndSortsAreStable) {
    substitute(titleVO, "id,type,sort\n1,5,2\n2,5,2\n3,6,1\n");

    // Rows 1 and 2 share type 5: indexBy keeps the later, indexByFirst the earlier.
    EXPECT_EQ(indexBy(titleVO(), &titleVORow::type).at(5).id(), 2);
    EXPECT_EQ(indexByFirst(titleVO(), &titleVORow::type).at(5).id(), 1);
    EXPECT_EQ(keysOf(sortedBy(titleVO(), &titleVORow::sort)), (Tuple{3, 1, 2}));
    const auto nested = indexBy(titleVO(), &titleVORow::type, &titleVORow::sort);
    EXPECT_EQ(nested[6].at(1).id(), 3);
    // For a missing outer key, [] gives an empty inner index to search, while at() throws.
    EXPECT_EQ(nested[7].find(1), nullptr);
    EXPECT_THROW(nested.at(7), TableError);
}

TEST(Derived, AChannelGetsItsOwnRowsOrElseTheDefaultOnesAsDecidedAtFirstLoad) {
    const std::pair<const char*, Tuple> cases[] = {{"qq", {2}}, {"other", {1, 4}}, {"", {1, 4}}};
    for (const auto& [agent, expected] : cases) {
        // Without a restart the choice made for the previous case would still hold.
        restartProcess();
        setAgentName(agent);
        substitute(titleVO, "id,agent\n1,default\n2,qq\n3,debug\n4,default\n5,\n");
        // Comes after the load and must change nothing: the expected rows stay those of the
        // earlier name. Row 5, with no agent, is not chosen even for the empty name.
        setAgentName("debug");
        EXPECT_EQ(keysOf(filterRowsByAgent(titleVO(), &titleVORow::agent)), expected) << agent;
    }
}

TEST(Derived, IsBuiltOnceAndAgainAfterASubstitution) {
    // Equal addresses show that the second call returned the same object and built nothing.
    const auto* first = &allTitleDict();
    EXPECT_EQ(&allTitleDict(), first);
    substitute(titleVO, "id\n77\n");
    EXPECT_EQ(allTitleDict().size(), 1u);
}

TEST(Derived, PreviewedTitlesMixTheChannelsOwnWithTheDefaultOnes) {
    setAgentName("qq");
    substitute(titleVO, R"(
id,ispreview,sort,isvisible,agent,show_type,isAct
9,true,1,0,default,1,false
1,true,1,0,qq,1,true
2,true,1,0,default,3,true
3,true,1,0,debug,1,false
4,false,1,0,default,1,false
5,true,0,0,default,1,false
6,true,1,2,default,1,false
)");
    EXPECT_EQ(allTitleDict().size(), 7u);
    // Row 3 drops out for its channel, 4 for its preview flag, 5 for its sort of 0 and 6 for its
    // visibility of 2. The rest tie on sort and come by id.
    EXPECT_EQ(keysOf(allTitles()), (Tuple{1, 2, 9}));
    EXPECT_EQ(keysOf(actTitles()), Tuple{1});
    // Row 2 has isAct set too, but its show_type of 3 puts it here and not among the act titles.
    EXPECT_EQ(keysOf(customizTitles()), Tuple{2});
    EXPECT_EQ(keysOf(normalTitles()), Tuple{9});
}

TEST(Derived, FunctionIconsGoToTheTopRowTheBottomBarOrUnderTheirParent) {
    substitute(funcIcons, "autoid,fucid,istop,parentid\n1,11,0,12\n2,12,0,0\n3,13,1,12\n4,14,0,0\n");

    // Icon 13 has both istop and a parent; istop wins, so it is not listed under 12.
    EXPECT_EQ(keysOf(funcTopIcons(), "fucid"), Tuple{13});
    EXPECT_EQ(keysOf(funcBottomIcons(), "fucid"), (Tuple{12, 14}));
    EXPECT_EQ(keysOf(funcChildIcons()[12], "fucid"), Tuple{11});
    // A bottom icon without children still has an entry, an empty one, whereas the top icon 13 has
    // none.
    EXPECT_TRUE(funcChildIcons().at(14).empty());
    EXPECT_FALSE(funcChildIcons().contains(13));
    EXPECT_EQ(funcIconAll().size(), 4u);
}

}  // namespace
}  // namespace config
