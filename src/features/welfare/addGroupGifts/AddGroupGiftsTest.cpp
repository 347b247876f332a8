/*
 * Checks the two invitation panels and the order of the groups in the model. The first test works
 * on the groups that the server has already pushed, the second replaces them with a push of its
 * own, and the third follows the main screen's state while the channel's notice is open.
 */
#include "features/mainScreen/MainUIModel.h"
#include "features/welfare/addGroupGifts/AddGroupGiftsModel.h"
#include "proto/qq_group.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace addGroupGiftsTest {

namespace {

using testing::Contains;
using testing::Not;

using AddGroupGifts = WorldTest;

TEST_F(AddGroupGifts, TheGroupsOpenToJoinComeFirstWithTheGiftOfJoining) {
    const auto& groups = AddGroupGiftsModel::getInstance().getQQGroupInfo().list();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].status(), AddGroupGiftsModel::NOT_FULL);
    // The group between them is the full one, as its line in the panel shows below.
    EXPECT_EQ(groups[2].status(), AddGroupGiftsModel::OPEN_SOON);

    openPanel(EventType::OPEN_CLOSE_ADD_GROUP_GIFTS_VIEW);
    EXPECT_TRUE(shows("官方QQ群1:628301547"));
    EXPECT_TRUE(shows("官方QQ群2:513266980（已满）"));
    EXPECT_TRUE(shows("官方QQ群3:即将开启"));
    EXPECT_TRUE(shows("5")) << "the count of the third gift";
}

TEST_F(AddGroupGifts, WithoutARowOfTheGiftOnlyTheTextsShow) {
    // No gift row has the id 9, so the panel stops before the group lines too, although the push
    // holds a group.
    deliver<moxproto::m_qq_group_info_toc>(R"(id: 9 list { qq_group: "1" })");
    openPanel(EventType::OPEN_CLOSE_ADD_GROUP_GIFTS_VIEW);
    EXPECT_TRUE(shows("2.每月Q群发放群福利礼包"));
    EXPECT_FALSE(shows("官方QQ群1:"));
}

TEST_F(AddGroupGifts, TheChannelsNoticeHidesTheMainScreenUntilItCloses) {
    const int before = MainUIModel::getInstance().getMainUIState();
    openPanel(EventType::OPEN_CLOSE_ADD_GROUP_GIFTS_OTHER_VIEW);
    // 3 is the state that the notice sets to hide the main screen.
    EXPECT_EQ(MainUIModel::getInstance().getMainUIState(), 3);
    tap("close");
    EXPECT_THAT(panels(), Not(Contains("AddGroupGiftsOtherView")));
    EXPECT_EQ(MainUIModel::getInstance().getMainUIState(), before);
}

}  // namespace

}  // namespace addGroupGiftsTest
