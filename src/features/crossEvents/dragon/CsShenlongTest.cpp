/*
 * Checks the dragon's panels and hub page in two ways. The CsShenlong tests deliver handwritten
 * state messages and read the texts, colours and boxes that result, giving end times relative to
 * now() and moving the clock with advance. DragonInWorld instead plays a round against the local
 * server: it enters through the page, kills the dragon and waits for the next birth.
 */
#include <map>

#include "config/InstanceMaps.h"
#include "config/derived/CrossServer.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "engine/Label.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_shenlong.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/CrossServerFixture.h"
#include "support/StandingMonsters.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "tables/monsterVO.h"
#include "ui/basics/Colors.h"
#include "ui/lists/TableView.h"

namespace csShenlongTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int DRAGON_TAB = 7;

using CsShenlong = CrossServerTest;

TEST_F(CsShenlong, TheSidePanelShowsTheDragonAndItsClockStopsAtZero) {
    // The state arrives before the map is entered, so the panel has to take it from the model when
    // it is built.
    deliver<m_cross_shenlong_map_info_toc>(fmt::format("act_end_time: {} cur_monster: 91300101", now() + 2));
    standOn(CROSS_DRAGON_MAP_ID);
    ASSERT_TRUE(isOpen("CsShenlongFbView"));
    const auto name = gameconfig::monsterVO().at(91300101).displayName();
    EXPECT_TRUE(shows(name));
    EXPECT_EQ(textOf("time"), "00:00:02");
    // Four seconds pass on a clock with two left; the text must stay at zero and not go negative.
    advance(4);
    EXPECT_EQ(textOf("time"), "00:00:00");

    // Without act_end_time the panel skips the state, so the name from the first message is still
    // there.
    deliver<m_cross_shenlong_map_info_toc>("cur_monster: 91300101");
    EXPECT_TRUE(shows(name));
    // An end time with neither a current nor a next monster is the case in which all dragons are
    // slain.
    deliver<m_cross_shenlong_map_info_toc>(fmt::format("act_end_time: {}", now() + 60));
    EXPECT_EQ(dynamic_cast<Label*>(find("所有神龙已被击杀"))->getStyle().color, ui::color::red);
    standOn(100002);
    EXPECT_FALSE(isOpen("CsShenlongFbView"));
}

TEST_F(CsShenlong, TheBirthCountGoesWhenASecondIsLeftAndFollowsANewTime) {
    standOn(CROSS_DRAGON_MAP_ID);
    // The count's deadline is set one second early, at now() + 4, and the view adds that second
    // back, so the first digit shown is 5.
    deliver<m_cross_shenlong_map_info_toc>(fmt::format("next_monster: 91300101 next_call_time: {}", now() + 5));
    ASSERT_TRUE(isOpen("CsShenlongCountDownView"));
    EXPECT_EQ(textOf("digits"), "5");
    // A second message while the count is open must move its end, not open another view.
    deliver<m_cross_shenlong_map_info_toc>(fmt::format("next_monster: 91300101 next_call_time: {}", now() + 8));
    EXPECT_EQ(textOf("digits"), "8");
    // A state without a next birth does not stop the count; it still runs to the time given
    // before.
    deliver<m_cross_shenlong_map_info_toc>("next_monster: 0");
    // The count to 8 closes at 7 seconds: at 6.5 it is still open, and one second later, at 7.5,
    // it is gone.
    advance(6.5);
    EXPECT_TRUE(isOpen("CsShenlongCountDownView"));
    advance(1);
    EXPECT_FALSE(isOpen("CsShenlongCountDownView"));
}

TEST_F(CsShenlong, ThePageRefusesARoleBelowTheTierAndSendsNothing) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = DRAGON_TAB});
    EXPECT_TRUE(shows("活动时间：每周 三、日，20:00:00-20:30:00"));
    EXPECT_THAT(texts(), Contains(HasSubstr("挑战")));
    tap("enter");
    EXPECT_EQ(lastToast(), "转生等级不足");
    // The refusal is decided on the client, so no enter request may go out.
    EXPECT_EQ(requests(), Texts{});
}

TEST_F(CsShenlong, TheFirstFourDragonCardsStandWhollyInTheListWithTheirConditionsOnThem) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = DRAGON_TAB});
    auto* list = dynamic_cast<TableView*>(find("list"));
    ASSERT_TRUE(list);
    // Half a unit of slack on each side keeps rounding in the layout from failing the containment
    // checks.
    const Rect shown = list->getWorldBox().grown(0.5f);
    // Cells are counted from 1, as the page's own selected index is.
    for (int index = 1; index <= 4; ++index) {
        TableCell* cell = list->getCellByIndex(index);
        ASSERT_TRUE(cell) << "card " << index;
        EXPECT_TRUE(shown.contains(cell->getWorldBox())) << "card " << index << " is cut at the list's edge";
        const Node* card = cell->findByName("frame");
        ASSERT_TRUE(card);
        for (const char* line : {"condition1", "condition2"}) {
            const Node* condition = cell->findByName(line);
            ASSERT_TRUE(condition);
            EXPECT_TRUE(card->getWorldBox().contains(condition->getWorldBox()))
                << "card " << index << ": " << line << " runs over the card's edge";
        }
    }
    EXPECT_FALSE(list->getWorldBox().intersects(find("enter")->getWorldBox())) << "the enter button covers a card";
}

/// One or two drops stood at the left edge of their row, under the caption, rather than in its middle.
TEST_F(CsShenlong, AFewDropsStandInTheMiddleOfTheFirstPartOfTheirRow) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = DRAGON_TAB});
    const float left = find("dropsCaption")->getWorldBox().x;
    for (const int card : {1, 2}) {
        // Card 1 is selected when the page opens, so only card 2 needs a tap.
        if (card > 1) tap(*dynamic_cast<TableView*>(find("list"))->getCellByIndex(card));
        const auto* drops = dynamic_cast<const RewardPreview*>(find("drops"));
        ASSERT_TRUE(drops);
        ASSERT_FALSE(drops->strip().icons().empty());
        // A short row is centred in the first 400 units, which puts its middle 200 to the right of
        // the caption's left edge.
        EXPECT_NEAR(drops->getWorldBox().center().x, left + 200, 1) << "card " << card;
        // The preview must be as wide as its strip; a wider box could have the right centre while
        // the icons inside stood off it.
        EXPECT_NEAR(drops->getWorldBox().width, drops->strip().getWorldBox().width, 1) << "card " << card;
    }
}

using DragonInWorld = WorldTest;

TEST_F(DragonInWorld, ItsPanelSaysWhenTheDragonFallsAndWhenTheNextIsBornWhereItFell) {
    const auto run = [this](const std::string& line) { return domain<devserver::GameMaster>().run(player(), line); };
    ASSERT_EQ(run("contest 84 on"), "");
    ASSERT_EQ(run("t4_grade 12"), "");
    settle();
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = DRAGON_TAB});
    settle();
    tap("enter");
    ASSERT_TRUE(advanceUntilOn(CROSS_DRAGON_MAP_ID, 5));
    settle();
    const int64_t dragon = gameconfig::cfg_cross_shenlong_map2().at(CROSS_DRAGON_MAP_ID).call_monster_id();
    const auto name = gameconfig::monsterVO().at(dragon).displayName();
    // The label is looked up anew at each call, so no pointer is kept while the panel changes.
    const auto dragonLine = [] { return dynamic_cast<Label*>(find("dragon")); };
    ASSERT_TRUE(dragonLine());
    EXPECT_EQ(dragonLine()->getString(), name);
    EXPECT_EQ(dragonLine()->getStyle().color, ui::color::green) << "the map's own dragon stands as it opens";
    EXPECT_FALSE(isOpen("CsShenlongCountDownView"));

    auto& lair = *domain<devserver::Maps>().copyOf(player());
    // The loop runs over a copy of the monsters, because a kill may change the lair's own map
    // during the iteration.
    for (const auto& [id, monster] : std::map(lair.monsters)) {
        if (monster.typeid_() != dragon) continue;
        domain<devserver::Monsters>().provoke(id, player());
        domain<devserver::Monsters>().kill(lair, id);
    }
    settle();
    EXPECT_FALSE(standing(dragon));
    EXPECT_EQ(dragonLine()->getStyle().color, ui::color::red) << "fallen, the panel names the next one in red";
    ASSERT_TRUE(isOpen("CsShenlongCountDownView")) << "and counts down to its birth";
    // The rebirth is 120 seconds after the death, and one of them may already have passed while
    // the world settled.
    EXPECT_THAT(textOf("digits"), AnyOf("120", "119"));

    // At 115 seconds the birth is still ahead; the next 10 seconds take in the 120th, with room
    // for the server's tick.
    advance(115);
    EXPECT_FALSE(standing(dragon));
    ASSERT_TRUE(advanceUntil([&] { return standing(dragon) != nullptr; }, 10)) << "born again two minutes on";
    settle();
    EXPECT_EQ(dragonLine()->getStyle().color, ui::color::green);
}

}  // namespace

}  // namespace csShenlongTest
