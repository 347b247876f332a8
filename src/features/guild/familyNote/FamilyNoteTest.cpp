/*
 * Tests the guild's event log and horn in two settings. FamilyNote feeds server replies in by hand
 * and looks at the requests, texts, toasts and panels that follow, while FamilyNoteInWorld leads a
 * guild on the local server and checks the whole way from a donation or a horn to what the player
 * sees. The tests share small helpers that open the log, turn an entry into plain text and type
 * into the horn's box.
 */
#include "config/codes/RoleConstants.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/familyNote/FamilyLaBaView.h"
#include "features/guild/familyNote/FamilyNoteEvents.h"
#include "features/guild/familyNote/FamilyNoteView.h"
#include "game/role/RoleModel.h"
#include "runtime/screen/PanelManager.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "support/WorldTest.h"
#include "tables/family_hongbao.h"
#include "tables/itemVO.h"
#include "ui/controls/EditBox.h"
#include "ui/text/HtmlUtil.h"

namespace familyNoteTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A member of guild 900 with the guild panel open on its event log.
class FamilyNote : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        joinTestGuild();
    }

    // Index 4 picks the log among the guild panel's tabs. The guild's own data is delivered after
    // the panel opens, and the frame that follows lets the page be drawn before a test looks at
    // it.
    void openLog() {
        openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 4});
        deliver<m_family_self_toc>("succ: true family_info { family_id: 900 members { role_id: 1 title: 5 } }");
        frame();
    }

    // The words of an entry without its time, which would differ with the time zone of the device.
    // An entry of a kind without words has nothing after the time and gives an empty string.
    static std::string lineOf(const std::string& entry) {
        // The time takes the first 14 characters: "03-07  09:05  ".
        const std::string line = HtmlUtil::plainText(FamilyNoteView::lineOf(parse<p_family_log>(entry)));
        return line.size() > 14 ? line.substr(14) : "";
    }

    // The horn's box, looked up anew at each call, so it stays right after a panel is closed and
    // opened again. A node of another type makes the cast throw.
    static EditBox& box() { return dynamic_cast<EditBox&>(*find("input")); }

    /// Writes into the box as the player would, from the beginning of the editing to its end.
    static void type(const std::string& text) {
        box().beginEditing();
        box().setString(text);
        box().endEditing();
        frame();
    }
};

// One row for each way an entry can read, the posts, the two currencies and the unknown kinds
// among them. A changed word in a template fails here with the entry that shows it.
TEST_F(FamilyNote, EachKindOfEntryReadsAsItsTemplate) {
    // Two small tables stand in for the real ones, so the expected lines do not depend on game
    // data: item 41 has a name, and red packet 2 is worth 100 diamonds.
    config::substitute(gameconfig::itemVO, "typeid,name\n41,回春丹\n");
    config::substitute(gameconfig::family_hongbao, "hbID,gold\n2,100\n");
    const struct {
        const char* entry;
        const char* line;
    } cases[] = {
        {"type: 1 role_name: '甲'", "甲加入了帮派，帮派实力更加强大，真是可喜可贺！"},
        {"type: 2 role_name: '甲'", "甲离开了帮派，真是可惜！ "},
        {"type: 3 role_name: '甲' args: 2", "甲被副帮主踢出帮派，真是可惜！"},
        {"type: 3 role_name: '甲' args: 7", "甲被踢出帮派，真是可惜！"},
        {"type: 4 role_name: '甲' args: [0, 3, 1]", "甲被帮主任命为长老 "},
        {"type: 4 role_name: '甲' args: [0, 5, 2]", "甲被副帮主解除职务！"},
        {"type: 5 role_name: '甲' args: [2, 10, 20, 200]", "甲捐献10元宝，获得20点帮派贡献，帮派资金增加200"},
        {"type: 5 role_name: '甲' args: [1, 10, 20, 200]", "甲捐献10钻石，获得20点帮派贡献，帮派资金增加200"},
        {"type: 6 role_name: '甲'", ""},
        {"type: 7 role_name: '甲' args: 41 is_suit: true", "甲捐献了物品【【神】回春丹】"},
        {"type: 10 role_name: '甲' args: [3, 2700]", "甲用3贡献度兑换了2700元宝"},
        {"type: 11 role_name: '甲' args: 41", "甲在帮派商店，购买了一个【回春丹】"},
        {"type: 20 role_name: '甲' args: 2", "甲发放一组红包，价值100钻石"},
        {"type: 21 role_name: '甲' args: 30", "甲抢到一个红包，价值30钻石"},
        {"type: 99 role_name: '甲'", ""},
        // A name is shown as it was typed.
        {"type: 1 role_name: '<b>乙</b>'", "<b>乙</b>加入了帮派，帮派实力更加强大，真是可喜可贺！"},
        // Missing numbers read as 0 and name nothing.
        {"type: 4 role_name: '甲'", "甲被任命为"},
    };
    for (const auto& c : cases) EXPECT_EQ(lineOf(c.entry), c.line) << c.entry;
}

// Follows the page label and the requests through both ends of the log, a turn in the middle and a
// reply that reports no pages.
TEST_F(FamilyNote, TheArrowsAskForTheNextPageAtOnceAndStopAtTheEnds) {
    openLog();
    EXPECT_THAT(requests(), Contains("m_family_note_tos page: 1"));
    EXPECT_TRUE(shows("1/1"));
    // With one page, both arrows lead outside 1 to 1, so neither may send a request. The check for
    // page 1 above has already taken the opening request out of the list.
    tap("next");
    tap("previous");
    EXPECT_THAT(requests(), IsEmpty());

    deliver<m_family_note_toc>(
        "total_page: 3 cur_page: 1 logs { type: 1 role_name: '甲' } logs { type: 2 role_name: '乙' }");
    frame();
    EXPECT_TRUE(shows("1/3"));
    EXPECT_TRUE(shows("甲加入了帮派"));
    // The label reads 2/3 before any reply has come, since the page number moves with the tap.
    tap("next");
    EXPECT_TRUE(shows("2/3"));
    EXPECT_THAT(requests(), ElementsAre("m_family_note_tos page: 2"));
    // A count of 0 pages is shown as 1, while the page turned to stays 2. The old lines must be
    // gone, as a reply replaces the whole page.
    deliver<m_family_note_toc>("total_page: 0 logs { type: 2 role_name: '丙' }");
    frame();
    EXPECT_TRUE(shows("2/1"));
    EXPECT_FALSE(shows("甲加入了帮派"));
    EXPECT_TRUE(shows("丙离开了帮派"));
}

// The log's reply arrives after the player has gone to the member list, so there is no log page to
// take it and its line must not show up.
TEST_F(FamilyNote, APageThatComesForAnotherTabIsDropped) {
    openLog();
    tap("成员列表");
    frame();
    deliver<m_family_note_toc>("total_page: 3 logs { type: 1 role_name: '甲' }");
    frame();
    EXPECT_FALSE(shows("甲加入了帮派"));
}

// Covers the horn from opening to sending: an empty message, the cut and the brackets, the count
// of bytes left, and the question that comes before the request.
TEST_F(FamilyNote, TheHornKeepsNinetyBytesWithoutBracketsAndAsksBeforeItSpends) {
    openLog();
    EXPECT_FALSE(shows("帮派喇叭")) << "no control of the log page opens the horn";
    openPanel(events::OPEN_CLOSE_FAMILY_LABA_VIEW);
    frame();
    EXPECT_THAT(panels(), Contains("FamilyLaBaView"));
    // Nothing has been typed yet, so the button answers with a toast instead of the question about
    // the price.
    tap("发 送");
    EXPECT_THAT(toasts(), Contains("请输入喇叭内容"));

    // 95 bytes: 94 of letters, then a character of three, which the cut at 90 leaves broken.
    const std::string typed = std::string(88, 'a') + "<>" + std::string(4, 'b') + "雪";
    // The first 90 bytes are the 88 letters and the two brackets, so everything behind them falls
    // away and the brackets turn into stars.
    EXPECT_EQ(FamilyLaBaView::accepted(typed), std::string(88, 'a') + "**");
    // Here the text has 88 + 3 = 91 bytes. The cut at 90 would leave two bytes of the last
    // character, so the whole character goes and 88 bytes remain.
    EXPECT_EQ(FamilyLaBaView::accepted(std::string(88, 'a') + "雪"), std::string(88, 'a'));
    // The text has 3 + 3 + 4 = 10 bytes, and a star is as long as the bracket it replaces, so 90 -
    // 10 = 80 are left.
    type("<b>晴</b>");
    EXPECT_EQ(box().getString(), "*b*晴*/b*");
    EXPECT_TRUE(shows("还可以输入80个字符"));
    tap("发 送");
    EXPECT_TRUE(shows("您确定花费100钻石使用帮派喇叭吗？"));
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_family_marquee_tos msg: \"*b*晴*/b*\""));
    // Sending does not close the horn's panel.
    EXPECT_THAT(panels(), Contains("FamilyLaBaView"));
}

// Checks at a wide and a narrow screen that the picker lies inside the horn's panel, is centred on
// it to within one pixel and is drawn over the horn's text.
TEST_F(FamilyNote, TheHornsEmoticonPickerOpensWithinItsPanelAtEitherWidth) {
    // It hung some 130 px below the panel, as the chat's horn's did.
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        openPanel(events::OPEN_CLOSE_FAMILY_LABA_VIEW);
        frame();
        tap("expression");
        const Node* picker = find("picker");
        const Node* panel = PanelManager::getViewByViewName("FamilyLaBaView");
        ASSERT_TRUE(picker && panel) << width;
        EXPECT_TRUE(panel->getWorldBox().contains(picker->getWorldBox())) << width;
        EXPECT_NEAR(picker->getWorldBox().center().x, panel->getWorldBox().center().x, 1) << width;
        EXPECT_TRUE(find("emoticon3")->isDrawnOver(*find("帮派喇叭"))) << width;
        // Closes the panel, so that the next width lays out a new one.
        PanelManager::clearView();
    }
}

// An emoticon adds three bytes here. After 87 letters it would reach 90 and is refused with a
// toast; after 86 it reaches 89 and is taken, which leaves 1. The picker stays open after both
// taps.
TEST_F(FamilyNote, AnEmoticonIsAddedOnlyWhileItLeavesRoomBelowNinetyBytes) {
    openPanel(events::OPEN_CLOSE_FAMILY_LABA_VIEW);
    frame();
    tap("expression");
    frame();
    type(std::string(87, 'a'));
    tap("emoticon1");
    EXPECT_THAT(toasts(), Contains("字符数量超过限制数量！"));
    EXPECT_EQ(box().getString().size(), 87u);
    type(std::string(86, 'a'));
    tap("emoticon1");
    EXPECT_EQ(box().getString().size(), 89u);
    EXPECT_TRUE(shows("还可以输入1个字符"));
    EXPECT_TRUE(find("picker"));
}

}  // namespace

namespace {

/// The player leads a guild of the local server.
class FamilyNoteInWorld : public WorldTest {
protected:
    // The guild must exist and its news must have reached the client before a test donates or
    // opens the panel.
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        settle();
    }
};

// Plays both features against the local server: a donation must turn up in the log, and a horn
// must cost 100 diamonds and appear in the chat.
TEST_F(FamilyNoteInWorld, TheLogTellsWhatHappenedAndTheHornSpeaksInTheGuildChannelForItsPrice) {
    // The 6000 diamonds cover the donation of 5000 and leave enough for the horn's 100.
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_GOLD, 6000);
    dispatchEvent<EventType::REQUEST_FAMILY_DONATE>({1, 5000});
    settle();
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 4});
    ASSERT_TRUE(advanceUntil([] { return shows("捐献5000钻石，获得10000点帮派贡献"); }, 5));

    openPanel(events::OPEN_CLOSE_FAMILY_LABA_VIEW);
    settle();
    auto& box = dynamic_cast<EditBox&>(*find("input"));
    box.beginEditing();
    box.setString("今晚八点运镖");
    box.endEditing();
    // Counts the texts on screen that hold the message. The box it was typed into may be one of
    // them, so the test below looks for a higher count than before sending, not merely for the
    // message.
    const auto shown = [] {
        const Texts all = texts();
        return std::count_if(all.begin(), all.end(),
                             [](const auto& text) { return text.find("今晚八点运镖") != text.npos; });
    };
    const auto before = shown();
    // Read once the donation has been paid, so the fall of 100 comes from the horn alone.
    const int64_t diamonds = myRole().gold();
    tap("发 送");
    tap("confirm");
    ASSERT_TRUE(advanceUntil([&] { return myRole().gold() == diamonds - 100; }, 5));
    // The line comes back in the guild channel of the chat.
    EXPECT_TRUE(advanceUntil([&] { return shown() > before; }, 5));
}

}  // namespace

}  // namespace familyNoteTest
