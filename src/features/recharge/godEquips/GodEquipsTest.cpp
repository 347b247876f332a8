/*
 * Drives the sale window through its open event and checks its two behaviours: the tip shown after
 * a titles answer, and the two ways of closing.
 */
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/EnteredClientTest.h"

namespace godEquipsTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

class GodEquips : public EnteredClientTest {
protected:
    // Counts the tips rather than looking for one, so a repeated tip would be noticed.
    static size_t nothingOnSale() { return std::ranges::count(toasts(), std::string("当前没有售卖商品")); }
};

TEST_F(GodEquips, EachTitleAnswerSaysThatNothingIsOnSale) {
    openPanel(EventType::OPEN_CLOSE_GOD_EQUIPS_VIEW, {.index = 2});
    frame();
    EXPECT_THAT(requests(), Contains("m_role_titles_tos"));
    // Opening alone shows no tip; it waits for the titles answer.
    EXPECT_EQ(nothingOnSale(), 0U);
    deliver<m_role_titles_toc>("");
    EXPECT_EQ(nothingOnSale(), 1U);
    tap("buy");
    EXPECT_TRUE(requests().empty());
}

TEST_F(GodEquips, AWindowFromTheHubShrinksAwayBeforeItCloses) {
    openPanel(EventType::OPEN_CLOSE_GOD_EQUIPS_VIEW, {.show_guide = true});
    frame();
    tap("closeBtn");
    advance(0.5);
    EXPECT_THAT(panels(), Contains("GodEquipsView"));
    // The way out takes 0.9 seconds. The window is still there after 0.5, and gone after 1.0
    // despite this second request.
    openPanel(EventType::OPEN_CLOSE_GOD_EQUIPS_VIEW, {.show_guide = true});
    advance(0.5);
    EXPECT_THAT(panels(), Not(Contains("GodEquipsView")));
}

TEST_F(GodEquips, APlainWindowClosesAtOnce) {
    openPanel(EventType::OPEN_CLOSE_GOD_EQUIPS_VIEW);
    frame();
    tap("closeBtn");
    EXPECT_THAT(panels(), Not(Contains("GodEquipsView")));
}

}  // namespace

}  // namespace godEquipsTest
