/*
 * Drives the gift-code page by typing and tapping, and checks what is sent, what the player is
 * told and what is left in the box. The fixture opens the welfare hall on the tab, and the
 * development server answers the codes, so a test follows a code from the box to its toast.
 */
#include "proto/welfare_activate_code.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "ui/controls/EditBox.h"

namespace actCodeTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// The welfare hall open on its gift-code tab.
class ActCode : public WorldTest {
protected:
    void SetUp() override {
        enterWorld();
        openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = 5});
        settle();
        requests();
    }

    static EditBox& box() { return *dynamic_cast<EditBox*>(find("box")); }
    void redeem(const std::string& typed) {
        box().setString(typed);
        tap("redeem");
        settle();
    }
    // The codes sent since the last call: in the first test the second call no longer lists
    // "ab12CD".
    std::vector<std::string> codesSent() {
        std::vector<std::string> codes;
        for (const auto& request : sent<m_welfare_activate_code_tos>()) codes.push_back(request.code());
        return codes;
    }
};

TEST_F(ActCode, ACodeIsSentAsLettersAndDigitsAndTheBoxEmpties) {
    EXPECT_TRUE(shows("兑换成功通过邮件发送"));
    // The spaces and the hyphen go, the case of the letters stays: "ab12CD", which the server does
    // not know.
    redeem("  ab-12 CD  ");
    EXPECT_THAT(codesSent(), ElementsAre("ab12CD"));
    EXPECT_EQ(box().getString(), "");
    EXPECT_THAT(toasts(), Contains("激活码无效"));

    // Cleaned to EMBER2026, the code the server takes, so the hyphen does no harm.
    redeem("EMBER-2026");
    EXPECT_THAT(toasts(), Contains("成功领取激活码礼包奖励"));
    redeem("EMBER2026");
    EXPECT_THAT(codesSent(), ElementsAre("EMBER2026", "EMBER2026")) << "a code sent before goes out again";
    EXPECT_THAT(toasts(), Contains("奖励已经领取过了")) << "the server takes a code once";
}

TEST_F(ActCode, ATextWithoutLettersOrDigitsStaysInTheBoxAndSendsNothing) {
    // The last two hold letters, but none in ASCII: Chinese characters and full-width ABC clean
    // down to nothing, as the blanks do.
    for (const std::string typed : {"", "   ", "-- !?", "激活码", "ＡＢＣ"}) {
        toasts();
        redeem(typed);
        EXPECT_THAT(toasts(), Contains("请输入正确的激活码！")) << typed;
        EXPECT_EQ(box().getString(), typed);
    }
    EXPECT_THAT(codesSent(), IsEmpty());
}

TEST_F(ActCode, ThePageOpensAlsoAsAPanelOfItsOwnAndOnlyOnce) {
    // With the hall closed, the box that `redeem` finds is the panel's.
    closePanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    openPanel(EventType::OPEN_CLOSE_ACTCODE_VIEW);
    openPanel(EventType::OPEN_CLOSE_ACTCODE_VIEW);
    EXPECT_THAT(panels(), Contains("ActCodeView").Times(1));
    redeem("x1");
    EXPECT_THAT(codesSent(), ElementsAre("x1"));
}

}  // namespace

}  // namespace actCodeTest
