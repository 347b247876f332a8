/*
 * Plays the mail through the client's screens against the local server: a test sends a letter or
 * delivers a list, lets the world settle, taps by label or name and then checks texts, toasts,
 * requests and models. A settle must stand between an action and the check of what the server
 * answers, while the writing page's own tips are checked straight after the tap. The cases go from
 * the push on the main screen through reading, taking and deleting to writing a letter to another
 * role.
 */
#include <gmock/gmock.h>

#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "features/mail/MailModel.h"
#include "features/mail/server/Letters.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/BagModel.h"
#include "game/social/SocialEvents.h"
#include "proto/letter.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "ui/controls/EditBox.h"

namespace mailTest {

namespace {

using testing::Contains;
using testing::Not;

/// A piece of equipment, one a cell.
constexpr int64_t ARMOUR = 1021003;

/// The veteran in the world, with the local server's mail.
class Mail : public WorldTest {
protected:
    devserver::Letters& letters() { return domain<devserver::Letters>(); }
    static bool pushShown() {
        const auto& pushes = MainUIModel::getInstance().getPushList();
        return std::ranges::any_of(pushes, [](const MainUIPush& push) { return push.type == PUSH_TYPE_MAIL; });
    }
    static const MailModel& model() { return MailModel::getInstance(); }
    // The name must be that of an edit box on the screen, as the result of the cast is
    // dereferenced at once.
    static EditBox& box(std::string_view name) { return *dynamic_cast<EditBox*>(find(name)); }
};

TEST_F(Mail, ALetterThatComesShowsThePushAndTheDotUntilItIsReadAndItsAttachmentTaken) {
    EXPECT_FALSE(pushShown());
    auto& bag = domain<devserver::Bag>();
    while (devserver::Bag::container(player()).freeCells() > 0) ASSERT_TRUE(bag.add(player(), ARMOUR));
    // The bag is full by now, so the first take below has to fail.
    letters().send(player(), {.title = "境界塔奖励",
                              .text = "<font color='#ff0000'>背包已满</font>，奖励请查收附件",
                              .goods = {{ARMOUR, 1, true}}});
    settle();
    EXPECT_TRUE(pushShown());
    EXPECT_TRUE(FuncNotices::get("mail").shown);

    tap("push1");
    settle();
    ASSERT_THAT(panels(), Contains("MailView"));
    EXPECT_EQ(textOf("letterTitle"), "境界塔奖励");
    EXPECT_TRUE(shows("背包已满，奖励请查收附件")) << "the game's letter is rich text";
    // Opening the panel chose the letter and thereby read it; it still waits, because waits is
    // also true for goods not taken.
    EXPECT_TRUE(model().letters->front().is_read());
    EXPECT_TRUE(pushShown()) << "its attachment waits";

    tap("领取附件");
    settle();
    EXPECT_THAT(toasts(), Contains("背包空间不足，请整理背包或新开背包格子"));
    EXPECT_FALSE(model().letters->front().goods_taken());
    tap("删除");
    settle();
    EXPECT_THAT(toasts(), Contains("请先领取邮件附件"));
    EXPECT_EQ(model().letters->size(), 1u);

    // With a cell free the attachment is taken, once.
    ASSERT_TRUE(bag.remove(player(), ARMOUR, 1));
    settle();
    // Counted after settling, so the client's bag already lacks the piece removed on the server.
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(ARMOUR);
    tap("领取附件");
    settle();
    EXPECT_THAT(toasts(), Contains("领取成功"));
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(ARMOUR), held + 1);
    EXPECT_TRUE(shows("附件已领取"));
    EXPECT_FALSE(pushShown());
    EXPECT_FALSE(FuncNotices::get("mail").shown);
    // Grey and deaf to taps now, unlike the take-all button in the next test.
    EXPECT_FALSE(find("take")->isTouchEnabled());

    tap("删除");
    settle();
    EXPECT_TRUE(model().letters->empty());
    EXPECT_TRUE(shows("暂无邮件"));
}

// "一键领取" answers with words when nothing waits, and takes every waiting attachment in one request otherwise.
TEST_F(Mail, TakeAllSaysWhenNothingWaitsAndTakesEveryAttachmentOnce) {
    // Unread but without goods, so the letter waits while there is nothing to take.
    letters().send(player(), {.title = "公告", .text = "无附件"});
    settle();
    openPanel(EventType::OPEN_CLOSE_MAIL_VIEW);
    settle();
    tap("一键领取");
    settle();
    EXPECT_THAT(toasts(), Contains("没有可领取的附件"));
    // The empty list of ids stops in the client; nothing reaches the server.
    EXPECT_THAT(requests("m_letter_accept_goods_tos"), testing::IsEmpty());

    // One piece and two pieces in two letters, hence held + 3 after a single tap.
    letters().send(player(), {.title = "甲", .text = "", .goods = {{ARMOUR, 1, true}}});
    letters().send(player(), {.title = "乙", .text = "", .goods = {{ARMOUR, 2, true}}});
    settle();
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(ARMOUR);
    tap("一键领取");
    settle();
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(ARMOUR), held + 3);
    EXPECT_TRUE(model().withGoodsToTake().empty());
    tap("一键领取");
    settle();
    EXPECT_THAT(toasts(), Contains("没有可领取的附件"));
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(ARMOUR), held + 3);
}

// Another player's title and words are shown as typed, tags and all, and never as markup.
TEST_F(Mail, AnotherPlayersWordsShowAsTheyWereTyped) {
    // The list is put in as the server's reply, without a letter on the server; type 2 is a
    // player's letter, whose body the page escapes.
    deliver<moxproto::m_letter_list_toc>(
        "max_num: 100 letters { id: 7 type: 2 sender_id: 9 sender_name: '<b>邻</b>' title: '<i>题</i>' "
        "text: \"<font color='#ff0000'>红</font>\" send_time: 1715745600 }");
    openPanel(EventType::OPEN_CLOSE_MAIL_VIEW);
    settle();
    EXPECT_EQ(textOf("letterTitle"), "<i>题</i>");
    EXPECT_EQ(textOf("letterSender"), "<b>邻</b>");
    EXPECT_TRUE(shows("<font color='#ff0000'>红</font>"));
    // The one letter in the list is chosen on opening, which reports it as read.
    EXPECT_THAT(requests(), Contains("m_letter_read_tos id: 7"));
}

TEST_F(Mail, TheWritingChannelOpensAddressedAndSendsWhatWasTyped) {
    openPanel<EventType::OPEN_CLOSE_MAIL_VIEW>({.defaultchannel = MAIL_CHANNEL_WRITE, .name = "无名氏"});
    settle();
    EXPECT_EQ(box("name").getString(), "无名氏");
    // The name is filled in, so the check stops at the empty title.
    tap("发 送");
    EXPECT_THAT(toasts(), Contains("请输入邮件标题"));
    EXPECT_THAT(requests(), Not(Contains(testing::HasSubstr("m_letter_send_tos"))));

    box("title").setString("  问候 ");
    box("text").setString("你好");
    requests();
    tap("发 送");
    settle();
    // The title goes out without the blanks typed around it.
    EXPECT_THAT(requests(), Contains("m_letter_send_tos receiver: \"无名氏\" title: \"问候\" text: \"你好\""));
    EXPECT_THAT(toasts(), Contains("收件人不存在，请确认名字"));
    EXPECT_EQ(box("text").getString(), "你好") << "a refused letter stays to be mended";

    devserver::Player& friendRole = domain<devserver::Accounts>().create("pen", {"笔友"});
    // Only the name changes; title and text are those left by the refusal.
    box("name").setString("笔友");
    tap("发 送");
    settle();
    EXPECT_THAT(toasts(), Contains("邮件发送成功"));
    // Emptied by MAIL_SENT once the server accepted the letter.
    EXPECT_EQ(box("text").getString(), "");
    ASSERT_EQ(devserver::Letters::inbox(friendRole).letters_size(), 1);
    EXPECT_EQ(devserver::Letters::inbox(friendRole).letters(0).text(), "你好");
}

TEST_F(Mail, TheMainScreensMailButtonOpensTheInbox) {
    tap("menuArrow");
    settle();
    tap("mail");
    settle();
    EXPECT_THAT(panels(), Contains("MailView"));
    // The label of the panel's first tab.
    EXPECT_TRUE(shows("收件箱"));
    EXPECT_THAT(toasts(), Not(Contains("该功能暂未开放")));
}

}  // namespace

}  // namespace mailTest
