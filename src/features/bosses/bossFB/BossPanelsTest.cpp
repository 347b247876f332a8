/*
 * Opens the two boss hall panels through their events on the client alone and checks what their
 * tabs build, show and ask for. Some cases add pages of their own through BossHallPages, to record
 * the options that a tab is built with or to force its dot on. The others use the pages that the
 * features add, and read the result from the panel's nodes, its slot or the list of open panels.
 */
#include "features/bosses/BossEvents.h"
#include "features/bosses/BossHallPages.h"
#include "features/bosses/bossFB/BossPanels.h"
#include "proto/boss_score.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/AtlasBytes.h"
#include "support/ClientTest.h"
#include "support/Glyphs.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelOpener.h"

namespace bossPanelsTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

class BossPanels : public ClientTest {
protected:
    /// Pages that note what they were built with.
    void notePages() {
        // The labels come from the tab numbers: HighExplosive is "tab1" and Score "tab2", the
        // names by which a test taps them.
        for (auto tab : {InstanceBossTab::HighExplosive, InstanceBossTab::Score}) {
            BossHallPages::add(
                tab, {.label = "tab" + std::to_string(int(tab)), .page = [this, tab](const BossTabOptions& options) {
                          // Noted at each build, so a tab that is left and selected again appears
                          // twice in the list.
                          built.push_back({int(tab), options.offerbossid, options.needGuide});
                          return std::make_unique<Node>();
                      }});
        }
    }

    // The default equality lets a test compare the whole sequence of builds at once, order
    // included.
    struct Built {
        int tab;
        int64_t offerbossid;
        bool needGuide;
        bool operator==(const Built&) const = default;
    };
    std::vector<Built> built;
};

// Opened on tab 2, the panel hands boss 77 to that page and then to tab 1. Once tab 1 has been
// built the offer is spent, so the second build of tab 2 gets 0. The guide flag is not spent and
// stays true throughout.
TEST_F(BossPanels, TheOfferedBossGoesToEachTabUntilTheFirstHasBeenBuilt) {
    notePages();
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 2, .id = 77, .show_guide = true});
    EXPECT_THAT(requests(), Contains("m_copy_progress_tos"));
    tap("tab1");
    tap("tab2");
    EXPECT_EQ(built, (std::vector<Built>{{2, 77, true}, {1, 77, true}, {2, 0, true}}));
}

// Index 0 is raised to tab 1. The second event finds the panel open, so it adds neither a panel
// nor a build, and the one build has the default id 0.
TEST_F(BossPanels, ATabBelowOneOpensTheFirstAndTheHallOpensOnce) {
    notePages();
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 0});
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    EXPECT_THAT(panels(), Contains("BossFBView").Times(1));
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].tab, 1);
    EXPECT_EQ(built[0].offerbossid, 0);
}

TEST_F(BossPanels, TheEightTabsOfTheInstancePanelStandWithinItsWindow) {
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    // Climbs from a caption to the panel that holds it; if no ancestor is a BossFBView, the
    // pointer ends null and the assertion below stops the test.
    const Node* window = find("高爆BOSS");
    while (window && !dynamic_cast<const BossFBView*>(window)) window = window->getParent();
    ASSERT_TRUE(window);
    const Rect edge = window->getWorldBox();
    for (const char* label :
         {"高爆BOSS", "BOSS积分", "个人BOSS", "特权BOSS", "转生BOSS", "野外BOSS", "BOSS分布", "组队BOSS"}) {
        ASSERT_TRUE(find(label)) << label;
        // The caption's parent is measured, since the tab is wider than its text.
        const Rect tab = find(label)->getParent()->getWorldBox();
        EXPECT_GE(tab.x, edge.x) << label;
        EXPECT_LE(tab.x + tab.width, edge.x + edge.width) << label << " hangs beyond the window's right edge";
    }
}

// The all-bosses panel's tab dots say "N"; the instance panel's give the count of what waits, which is 1.
TEST_F(BossPanels, EachHallsTabDotsSayWhatItsTabsDo) {
    // Empty pages and badges that are always true keep the dots independent of any game state.
    const auto page = [](const BossTabOptions&) { return std::make_unique<Node>(); };
    BossHallPages::add(AllBossTab::Rare, {.label = "稀有怪", .page = page, .badge = [] { return true; }});
    BossHallPages::add(InstanceBossTab::Score, {.label = "积分", .page = page, .badge = [] { return true; }});
    const struct {
        EventType event;
        const char* slot;
        int tab;
        const char* says;
    } halls[] = {
        {EventType::OPEN_CLOSE_BOSS_ALL_VIEW, "BossAllPanel", int(AllBossTab::Rare), "N"},
        {EventType::OPEN_CLOSE_BOSSFB_VIEW, "BossFBPanel", int(InstanceBossTab::Score), "1"},
    };
    for (const auto& hall : halls) {
        SCOPED_TRACE(hall.slot);
        openPanel(hall.event);
        Node* panel = PanelRegistry::findByEvent(hall.event)->getNode();
        ASSERT_TRUE(panel);
        const std::vector<TabBar*> bars = TabBar::findAll(*panel);
        ASSERT_FALSE(bars.empty());
        Node* dot = bars.front()->getButtonAtIndex(hall.tab).getChildByName("redPoint");
        ASSERT_TRUE(dot && dot->isVisible());
        // Exactly one text is allowed in the dot, so a count beside the "N" would fail as well.
        EXPECT_THAT(texts(*dot), ElementsAre(hall.says));
    }
}

TEST_F(BossPanels, EachPageOfTheAllBossesPanelNamesTheAtlasesThatItDraws) {
    // What the room ahead decodes for a page's first opening: a page that draws more waits for it at its tap. The score
    // is known from the world's entry on.
    deliver<m_boss_score_info_toc>("level: 3");
    for (const auto tab : {AllBossTab::CreationGod, AllBossTab::Rare, AllBossTab::Score}) {
        const OpenCloseRequest request{.index = int(tab)};
        openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, request);
        frame();
        const PanelSlot* slot = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
        ASSERT_TRUE(slot && slot->getNode());
        // Compared for equality: an atlas that is drawn but not named fails, and so does one that
        // is named but not drawn.
        EXPECT_EQ(atlasesDrawnBy(*slot), slot->getAtlasesAhead(request)) << "tab " << int(tab);
        // Closed so that the next round opens the panel afresh on its own tab.
        closePanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
    }
}

TEST_F(BossPanels, TheAllBossesPanelOpensOnATabThatHasAPageAndTheMapChangeClosesTheOther) {
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
    EXPECT_TRUE(shows("[100倍]第一创世神")) << "the first tab is the creation gods'";
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    dispatchEvent<EventType::CHANGED_MAP>();
    EXPECT_THAT(panels(), Not(Contains("BossFBView")));
}

TEST_F(BossPanels, AnOpenerOnScreenHasTheHallsTitleAndTabsRasterisedAhead) {
    const std::tuple<EventType, BossHall, std::string> halls[] = {
        {EventType::OPEN_CLOSE_BOSSFB_VIEW, BossHall::Instance, "勇 夺 BOSS"},
        {EventType::OPEN_CLOSE_BOSS_ALL_VIEW, BossHall::All, "勇夺BOSS"},
    };
    for (const auto& [event, hall, title] : halls) {
        // The opener comes before the panel, whose nodes the check below needs.
        readAheadFromAnOpener(event);
        openPanel(event);
        const PanelSlot* slot = PanelRegistry::findByEvent(event);
        ASSERT_TRUE(slot && slot->getNode()) << title;
        // The title and the label of every tab in the hall are checked, not just those of the
        // selected tab.
        std::vector<std::string> asked{title};
        for (const auto& [tab, page] : BossHallPages::of(hall)) asked.push_back(page.label);
        EXPECT_THAT(textsNotRasterised(*slot->getNode(), asked), testing::IsEmpty()) << title;
        closePanel(event);
    }
}

}  // namespace

}  // namespace bossPanelsTest
