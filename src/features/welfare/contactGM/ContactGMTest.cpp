/*
 * Drives the report panel the way a player does, by taps and typed text, and checks the toasts,
 * the requests sent and the texts shown. The fixture opens the panel before each test; the
 * cool-down and the address rules are also checked on ContactGMModel directly.
 */
#include "engine/Stage.h"
#include "features/welfare/contactGM/ContactGMModel.h"
#include "proto/collect_bug.pb.h"
#include "proto/vip.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "ui/controls/EditBox.h"

namespace contactGMTest {

namespace {

using testing::Contains;
using testing::IsEmpty;

class ContactGM : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        openPanel(EventType::OPEN_CLOSE_CONTACTGM_VIEW);
        // The result is dropped on purpose: requests made while the panel opened must not count in
        // a test that expects none.
        requests();
    }

    static EditBox& box(std::string_view name) { return dynamic_cast<EditBox&>(*find(name)); }
    // Enter ends the typing and sets off the box's onReturn, where the view checks lengths and
    // takes over the content; setString alone would not test that.
    static void typeInto(std::string_view name, const std::string& typed) {
        tap(name);
        box(name).setString(typed);
        Stage::getInstance().pressKey(Key::Enter);
    }
    static std::string repeated(const std::string& piece, int times) {
        std::string all;
        for (int i = 0; i < times; ++i) all += piece;
        return all;
    }
};

TEST_F(ContactGM, OverlongTitlesAndContactsAreEmptied) {
    struct Case {
        const char* box;
        std::string typed;
        bool kept;
    };
    // The title limit is 60 bytes and "字" takes three in UTF-8, so 20 of them just fit and 21, at
    // 63 bytes, do not. The contact limit is 20 bytes, one for each "a".
    const Case cases[] = {
        {"titleBox", repeated("字", 20), true},
        {"titleBox", repeated("字", 21), false},
        {"contactBox", repeated("a", 20), true},
        {"contactBox", repeated("a", 21), false},
    };
    for (const Case& each : cases) {
        typeInto(each.box, each.typed);
        EXPECT_EQ(box(each.box).getString(), each.kept ? each.typed : "") << each.box << " " << each.typed;
    }
    EXPECT_THAT(toasts(), Contains("标题不能超过20个中文字符"));
    EXPECT_THAT(toasts(), Contains("联系方式不能超过20个字符"));
}

TEST_F(ContactGM, AReportGoesWhenWholeAndThenWaitsForTheCoolDown) {
    tap("发  送");
    EXPECT_THAT(toasts(), Contains("选项不能为空！"));
    typeInto("contactBox", "12345");
    typeInto("titleBox", "卡顿");
    tap("发  送");
    EXPECT_THAT(requests(), IsEmpty()) << "no content yet";
    typeInto("contentBox", "<b>主城</b>很卡");
    // The typed tags must appear as plain characters, which shows that the view escapes them.
    EXPECT_TRUE(shows("<b>主城</b>很卡"));
    tap("提交BUG");
    tap("发  送");
    EXPECT_THAT(requests(), Contains(testing::HasSubstr("m_collect_bug_content_tos")));
    settle();
    EXPECT_THAT(toasts(), Contains("发送成功!"));
    EXPECT_EQ(ContactGMModel::getInstance().getCD(), 60);

    // 55 of the 60 seconds pass, so 5 are left. The cool-down of 3600 set next brings in the hour
    // part of the format.
    advance(55);
    tap("发  送");
    EXPECT_THAT(toasts(), Contains("00分5秒后才能反馈"));
    ContactGMModel::getInstance().setCD(3600);
    tap("发  送");
    EXPECT_THAT(toasts(), Contains("1小时00分00秒后才能反馈"));
}

TEST_F(ContactGM, TheServiceNoteNamesTheNumberOnlyWhenTheServerGivesOne) {
    constexpr char URGENT[] = "游戏进程遇到的紧急问题还是联系客服";
    const std::pair<const char*, std::string> notes[] = {
        {"", URGENT}, {"0", URGENT}, {"800123", std::string(URGENT) + "QQ：800123"}};
    for (const auto& [qq, note] : notes) {
        // The note is made once, in build, so the panel has to be closed and opened again to show
        // the new contacts.
        closePanel(EventType::OPEN_CLOSE_CONTACTGM_VIEW);
        moxproto::m_vip_frechange_info_toc contacts;
        contacts.set_qq(qq);
        player().send(contacts);
        settle();
        openPanel(EventType::OPEN_CLOSE_CONTACTGM_VIEW);
        EXPECT_EQ(textOf("service"), note) << "number " << qq;
    }
}

TEST_F(ContactGM, OnlyASimpleMailAddressPasses) {
    for (const char* good : {"abc@mail.com", "a_1@x.y.z"}) EXPECT_TRUE(ContactGMModel::isMailAddress(good)) << good;
    // Each address breaks one rule: a name of two characters, a dot at the start of the domain,
    // two dots in a row, a dot at its end, four dots, and no '@'.
    for (const char* bad :
         {"ab@mail.com", "abc@.mail.com", "abc@mail..com", "abc@mail.com.", "abc@a.b.c.d.e", "abcdef"})
        EXPECT_FALSE(ContactGMModel::isMailAddress(bad)) << bad;
}

}  // namespace

}  // namespace contactGMTest
