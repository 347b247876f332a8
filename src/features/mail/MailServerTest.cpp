/*
 * Exercises the server's mail without the client's pages: a player's requests go through a
 * LocalPeer, while the game's own letters are put in directly through Letters. The fixture gives
 * each test two roles, the veteran and a beginner whose peer sends the requests. Results are read
 * both from the replies and from the stored inbox, which holds the newest letter first, so the
 * order of the titles is part of what is checked.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "config/Table.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "proto/letter.pb.h"
#include "proto/welfare_activate_code.pb.h"
#include "support/VeteranOnServer.h"
#include "tables/misc_config.h"

namespace mailServerTest {

namespace {

using namespace devserver;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t STONE = 22700101;
/// A piece of equipment, one a cell.
constexpr int64_t ARMOUR = 1021003;

/// The veteran and a beginner with room in its bag, each with a client without a socket.
class MailServer : public VeteranOnServer {
protected:
    MailServer() { beginnerPeer.play(beginner); }

    // Fills cell by cell with goods that do not stack. The assertion also ends the loop when an
    // add fails, but it leaves this helper alone, not the test that called it.
    void fillBag(Player& player) {
        while (Bag::container(player).freeCells() > 0) ASSERT_TRUE(server.domain<Bag>().add(player, ARMOUR));
    }

    Letters& letters() { return server.domain<Letters>(); }
    static std::vector<std::string> titles(Player& player) {
        std::vector<std::string> shown;
        for (const auto& letter : Letters::inbox(player).letters()) shown.push_back(letter.title());
        return shown;
    }
    // The newest letter, so it names the one sent just before; the inbox must not be empty.
    static int64_t firstId(Player& player) { return Letters::inbox(player).letters(0).id(); }

    moxproto::m_letter_send_toc write(LocalPeer& from, const std::string& to, const std::string& title,
                                      const std::string& text = "你好") {
        moxproto::m_letter_send_tos request;
        request.set_receiver(to);
        request.set_title(title);
        request.set_text(text);
        from.send(request);
        return from.take<moxproto::m_letter_send_toc>().at(0);
    }
    moxproto::m_letter_accept_goods_toc take(LocalPeer& peer, int64_t id) {
        moxproto::m_letter_accept_goods_tos request;
        request.add_ids(id);
        peer.send(request);
        return peer.take<moxproto::m_letter_accept_goods_toc>().at(0);
    }

    // Declared before the peer and initialised in that order, both before the constructor's body
    // lets the peer play this role.
    Player& beginner = server.domain<Accounts>().create("mailer", {"信使"});
    LocalPeer beginnerPeer{server};
};

TEST_F(MailServer, APlayersLetterReachesTheNamedRoleAndAnUnknownNameIsRefusedWithAText) {
    const std::string veteranName = Roles::of(veteran).base().role_name();
    // The blanks around the name go out as they are, since this helper does not trim as the
    // writing page does; the server has to cut them.
    EXPECT_EQ(write(beginnerPeer, " " + veteranName + " ", "问候", "<b>你好</b>").err_code(), 0);
    ASSERT_THAT(titles(veteran), ElementsAre("问候"));
    const auto& letter = Letters::inbox(veteran).letters(0);
    EXPECT_EQ(letter.sender_id(), beginner.id);
    EXPECT_EQ(letter.sender_name(), "信使");
    EXPECT_EQ(letter.text(), "<b>你好</b>") << "kept as typed; the client shows it as text";
    EXPECT_FALSE(peer.take<moxproto::m_letter_list_toc>().empty()) << "the online receiver is told";

    struct Refused {
        std::string to, title, text, reason;
    };
    // One past each bound: 15 characters for a title and 200 for the text pass further down.
    const std::string longTitle(16, 'a'), longText(201, 'a');
    // Each row breaks one rule and keeps the other fields valid, so the reason tells which check
    // refused it. 信使 is the writer itself.
    for (const Refused& refused : std::vector<Refused>{{"无此人", "问候", "你好", "收件人不存在，请确认名字"},
                                                       {"信使", "问候", "你好", "不能给自己发送邮件"},
                                                       {"", "问候", "你好", "请输入收件人"},
                                                       {veteranName, "  ", "你好", "请输入邮件标题"},
                                                       {veteranName, "问候", "", "请输入邮件内容"},
                                                       {veteranName, longTitle, "你好", "邮件标题过长"},
                                                       {veteranName, "问候", longText, "邮件内容过长"}}) {
        const auto reply = write(beginnerPeer, refused.to, refused.title, refused.text);
        EXPECT_NE(reply.err_code(), 0) << refused.reason;
        EXPECT_EQ(reply.reason(), refused.reason);
    }
    EXPECT_EQ(write(beginnerPeer, veteranName, std::string(15, 'a'), std::string(200, 'a')).err_code(), 0)
        << "the bounds themselves pass";
    // The first letter and the one at the bounds; the seven refused ones left nothing.
    EXPECT_EQ(Letters::inbox(veteran).letters_size(), 2);
}

TEST_F(MailServer, AnAttachmentGoesToTheBagOnceAndAFullBagKeepsItInTheLetter) {
    letters().send(beginner, {.title = "奖励", .text = "附件", .goods = {{STONE, 3, true}, {ARMOUR, 1, false}}});
    const int64_t id = firstId(beginner);
    fillBag(beginner);
    const int64_t stones = Bag::count(beginner, STONE), armours = Bag::count(beginner, ARMOUR);
    const auto refused = take(beginnerPeer, id);
    EXPECT_EQ(refused.err_code(), ERR_BAG_POS_NOT_ENOUGH);
    EXPECT_EQ(Bag::count(beginner, STONE), stones) << "all of a letter's attachments or none";
    EXPECT_FALSE(Letters::inbox(beginner).letters(0).goods_taken());
    // One request sent twice: refused while the attachments wait, accepted once they are taken.
    moxproto::m_letter_delete_tos remove;
    remove.add_ids(id);
    beginnerPeer.send(remove);
    EXPECT_EQ(beginnerPeer.take<moxproto::m_letter_delete_toc>().at(0).reason(), "请先领取邮件附件");
    EXPECT_EQ(Letters::inbox(beginner).letters_size(), 1) << "a letter whose attachments wait is not deleted";

    // Two cells come free, one for the armour and one for the stones. The armour ends at armours -
    // 2 + 1, which is one less than before.
    ASSERT_TRUE(server.domain<Bag>().remove(beginner, ARMOUR, 2));
    EXPECT_THAT(take(beginnerPeer, id).ids(), ElementsAre(id));
    EXPECT_EQ(Bag::count(beginner, STONE), stones + 3);
    EXPECT_EQ(Bag::count(beginner, ARMOUR), armours - 1);
    EXPECT_THAT(take(beginnerPeer, id).ids(), IsEmpty()) << "taken once";
    EXPECT_EQ(Bag::count(beginner, STONE), stones + 3);
    beginnerPeer.send(remove);
    EXPECT_THAT(beginnerPeer.take<moxproto::m_letter_delete_toc>().at(0).ids(), ElementsAre(id));
    EXPECT_EQ(Letters::inbox(beginner).letters_size(), 0);
}

// Past `letter_max_recv_num`, a read letter with nothing left to take goes first, then a read one whose attachments
// wait, then an unread one; the oldest of each first.
TEST_F(MailServer, AFullInboxDropsItsOldestReadLettersFirst) {
    // With room for 3, the first three letters fill the inbox and each further one pushes one out.
    config::substitute(gameconfig::misc_config, "key,value\nletter_max_recv_num,3\n");
    const auto read = [this](int64_t id) {
        moxproto::m_letter_read_tos request;
        request.set_id(id);
        beginnerPeer.send(request);
    };
    letters().send(beginner, {.title = "旧未读"});
    letters().send(beginner, {.title = "已读附件", .goods = {{STONE, 1, true}}});
    // Must follow its letter at once, as the next letter takes the first place.
    read(firstId(beginner));
    letters().send(beginner, {.title = "已读"});
    read(firstId(beginner));
    EXPECT_THAT(titles(beginner), ElementsAre("已读", "已读附件", "旧未读"));
    // 已读 goes although it is the newest of the three: it is read and has nothing to take.
    letters().send(beginner, {.title = "新1"});
    EXPECT_THAT(titles(beginner), ElementsAre("新1", "已读附件", "旧未读"));
    // Now the read letter with its stone untaken goes, before the older unread one.
    letters().send(beginner, {.title = "新2"});
    EXPECT_THAT(titles(beginner), ElementsAre("新2", "新1", "旧未读"));
    letters().send(beginner, {.title = "新3"});
    EXPECT_THAT(titles(beginner), ElementsAre("新3", "新2", "新1"));
    EXPECT_EQ(beginnerPeer.take<moxproto::m_letter_list_toc>().back().max_num(), 3);
}

TEST_F(MailServer, AGiftCodesPackComesByMailOnce) {
    const auto redeem = [this](const std::string& code) {
        moxproto::m_welfare_activate_code_tos request;
        request.set_code(code);
        beginnerPeer.send(request);
        return beginnerPeer.take<moxproto::m_welfare_activate_code_toc>().at(0).err_code();
    };
    EXPECT_NE(redeem("NOSUCH"), 0);
    EXPECT_EQ(redeem("EMBER2026"), 0);
    EXPECT_EQ(redeem("EMBER2026"), ERR_ALREADY_FETCHED);
    // Three attempts, one letter: the unknown code and the repeat sent none.
    ASSERT_THAT(titles(beginner), ElementsAre("激活码礼包"));
    EXPECT_EQ(Letters::inbox(beginner).letters(0).goods_size(), 1);
}

TEST_F(MailServer, TheReturningPlayersGiftComesOnceAWeekWhileTheEventRuns) {
    Player& returner = server.domain<Accounts>().create("returner", {"归人"});
    // The peer is a temporary that lives for this one statement, so each call is a new entry into
    // the game.
    const auto logIn = [this, &returner] { LocalPeer(server).play(returner); };
    logIn();
    EXPECT_THAT(titles(returner), IsEmpty()) << "the event is off";
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "icon HONORREGRESSION on"), "");
    logIn();
    logIn();
    ASSERT_THAT(titles(returner), ElementsAre("回归礼包"));
    EXPECT_EQ(Letters::inbox(returner).letters(0).goods_size(), 2);
    // Seven days on is in another week whatever day the test starts on.
    moveTo(server.calendar().serverDay() + 7);
    logIn();
    EXPECT_THAT(titles(returner), ElementsAre("回归礼包", "回归礼包")) << "the next week's";
}

TEST_F(MailServer, ARewardThatDoesNotFitTheBagComesByMail) {
    // True means that the goods went into the bag, false that they were mailed.
    EXPECT_TRUE(letters().giveOrSend(beginner, {{ARMOUR, 1, true}}, {.title = "境界塔奖励"}));
    EXPECT_THAT(titles(beginner), IsEmpty());
    fillBag(beginner);
    EXPECT_FALSE(letters().giveOrSend(beginner, {{ARMOUR, 1, true}}, {.title = "境界塔奖励", .text = "背包已满"}));
    ASSERT_THAT(titles(beginner), ElementsAre("境界塔奖励"));
    EXPECT_EQ(Letters::inbox(beginner).letters(0).goods(0).key(), ARMOUR);
}

}  // namespace

}  // namespace mailServerTest
