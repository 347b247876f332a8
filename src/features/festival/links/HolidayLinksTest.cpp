#include "features/festival/FestivalEvents.h"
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

TEST_F(HolidayLinks, TheRewardTipsRowsGoUpwardBetweenItsTitleAndItsButton) {
    // A feast of seven or more items: before, the second row reached into the title.
    for (const int count : {1, 7, 15}) {
        HolidayRewardTip tip{.type = 2};
        for (int i = 0; i < count; ++i) tip.itemList.push_back({22700101, i + 1, false});
        openPanel<EventType::OPEN_CLOSE_REWARD_FULLSCREEN_TIP>(tip);
        settle();
        const Node* title = find("title");
        const Node* items = find("items");
        const Node* confirm = find("确 认");
        ASSERT_TRUE(title && items && confirm) << count;
        ASSERT_EQ(items->getChildren().size(), static_cast<size_t>(count));
        for (const Node* icon : items->getChildren()) {
            const Rect box = icon->getWorldBox();
            EXPECT_LE(box.top(), title->getWorldBox().y) << count;
            EXPECT_GE(box.y, confirm->getWorldBox().top()) << count;
        }
        if (count > 5)
            EXPECT_GT(items->getChildren()[5]->getWorldBox().y, items->getChildren()[0]->getWorldBox().y) << count;
        closePanel(EventType::OPEN_CLOSE_REWARD_FULLSCREEN_TIP);
        settle();
    }
}

}  // namespace

}  // namespace holidayLinksTest
