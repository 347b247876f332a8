#include <gmock/gmock.h>

#include "devserver/domains/GameMaster.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "support/WorldTest.h"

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

}  // namespace

}  // namespace mergeNewsTest
