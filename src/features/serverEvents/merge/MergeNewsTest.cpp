#include <fmt/format.h>
#include <gmock/gmock.h>

#include "devserver/domains/GameMaster.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "gallery/LocalWorld.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "support/Links.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace mergeNewsTest {

namespace {

using testing::Contains;
using testing::HasSubstr;

using MergeNews = WorldTest;

/// What the chat's lines say, in their markup.
Texts chatLines() {
    Texts lines;
    for (const auto& record : ChatModel::getInstance().getAllChatRecord())
        lines.push_back(record.msg->panel.contentmsg.str());
    return lines;
}

// A merge while playing is told as the game tells of other server events: a system line in the chat whose link
// opens the merged server's events. Unmerging, or merging a merged server again, tells nothing.
TEST_F(MergeNews, AMergeWhilePlayingIsToldInTheChatWithTheWayToItsEvents) {
    const auto command = [this](const char* line) {
        EXPECT_EQ(domain<devserver::GameMaster>().run(player(), line), "") << line;
        settle();
    };
    command("merge on");
    EXPECT_THAT(chatLines(), Contains(HasSubstr("合服活动已经开启")).Times(1));
    command("merge on");
    command("merge off");
    EXPECT_THAT(chatLines(), Contains(HasSubstr("合服活动已经开启")).Times(1));
}

// The chat's line stays after the merge's four days: its link then says that they have ended, where it had opened
// their panel, rather than opening it without a tab.
TEST_F(MergeNews, TheChatsLinkOpensTheEventsWhileTheyRunAndSaysWhenTheyHaveEnded) {
    const PanelSlot& panel = *PanelRegistry::find("HeFuHuoDongView");
    const auto command = [this](const char* line) {
        EXPECT_EQ(domain<devserver::GameMaster>().run(player(), line), "") << line;
        settle();
    };
    command("merge on");
    tapLink("《前往参与》");  // the main screen's box opens the chat, whose line has the link
    settle();
    tapLink("《前往参与》");
    advance(0.6);
    ASSERT_TRUE(panel.isOpen());
    closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
    closePanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    settle();

    command(fmt::format("day {}", gallery::LocalWorld::SERVER_DAY + 4).c_str());
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    settle();
    ASSERT_EQ(GameUtil::getFewDaysAfterOpenSever(), 5) << "the fifth day since the merge";
    // The day brings the 3V3 lobby's line, with a link of the same words, below the merge's: the merge's link asks
    // for the panel at its tab, as it did above.
    openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, {.index = 1});
    advance(0.6);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_THAT(toasts(), Contains("活动已结束"));
}

}  // namespace

}  // namespace mergeNewsTest
