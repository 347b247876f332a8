#include "features/festival/hub/MiscActivityModel.h"
#include "support/HolidayHubTest.h"

namespace holidayLinksTest {

namespace {

using HolidayLinks = HolidayHubTest;

TEST_F(HolidayLinks, EveryPageOfTheHubAndTheWordsOnItKeepWithinItsFrame) {
    // The prayer's page was wider than the frame, and its first hint ran over the frame's right edge.
    openHub();
    const auto activities = MiscActivityModel::getInstance().getOpenActInfo();
    ASSERT_FALSE(activities.empty());
    for (const auto& activity : activities) {
        openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = activity.id()});
        settle();
        const Node* frame = find("pageInset");
        const Node* holder = find("page");
        ASSERT_TRUE(frame && holder) << activity.id();
        const Rect inside = frame->getWorldBox();
        for (const Node* page : holder->getChildren()) {
            EXPECT_TRUE(inside.contains(page->getWorldBox())) << activity.id();
            // The words that the page itself places; those of its lists are clipped to them.
            for (const Node* part : page->getChildren()) {
                if (part->isShown() && !part->getText().empty())
                    EXPECT_TRUE(inside.contains(part->getWorldBox())) << activity.id() << ": " << part->getText();
            }
        }
    }
}

}  // namespace

}  // namespace holidayLinksTest
