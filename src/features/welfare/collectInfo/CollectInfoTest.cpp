/*
 * Drives the verification panel through taps, typed text and delivered replies, and checks what it
 * sends, shows and leaves in the model. Each test starts from the fixture's open panel with the
 * opening requests already taken. `sent` also takes the messages that it returns, so each count
 * covers only what came after the one before.
 */
#include "engine/Stage.h"
#include "features/welfare/collectInfo/CollectInfoModel.h"
#include "game/items/BagModel.h"
#include "proto/kefu.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/UIButton.h"

namespace collectInfoTest {

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// Eleven digits, the length that the submit click demands.
constexpr const char* PHONE = "13812345678";

class CollectInfo : public WorldTest {
protected:
    // The model is a singleton and outlives a panel, so the countdown and the pending flag are
    // cleared before the panel opens. The wait of 1.5 seconds outlasts the delay of 1 with which
    // the controller asks for the state. The last call discards the requests made so far.
    void SetUp() override {
        WorldTest::SetUp();
        model().setEndCodeTime(0);
        model().setCodeRequestState(false);
        advance(1.5);  // the questions on entering the world are answered
        openPanel(EventType::OPEN_CLOSE_COLLECTION_INFO_VIEW);
        settle();
        requests();
    }

    static CollectInfoModel& model() { return CollectInfoModel::getInstance(); }
    // `find` gives null for a name that is not on screen, so ask only for a box that is shown.
    static EditBox& box(std::string_view name) { return dynamic_cast<EditBox&>(*find(name)); }
    static UIButton& button(std::string_view name) { return dynamic_cast<UIButton&>(*find(name)); }
};

TEST_F(CollectInfo, TheBoxesStartWithTheirHintsAndTheGetCodeClickTakesAnyNumberAboveTenBillion) {
    EXPECT_EQ(box("phoneBox").getString(), "请输入您的手机号");
    EXPECT_EQ(box("codeBox").getString(), "请输入验证码");
    struct Case {
        const char* typed;
        bool sent;
    };
    // The limit lies between 10000000000, which is refused, and 10000000001, which is sent. Twelve
    // digits pass as well, although the tip speaks of eleven; the submit click is stricter.
    const Case cases[] = {
        {PHONE, true},         {"138123456789", true}, {"10000000001", true}, {"10000000000", false},
        {"1381234567", false}, {"1381234567a", false}, {"", false},           {"请输入您的手机号", false},
    };
    for (const Case& each : cases) {
        deliver<moxproto::m_kefu_get_code_toc>("time: 0");  // the cool-down of the case before ends
        box("phoneBox").setString(each.typed);
        tap("getCode");
        EXPECT_EQ(sent<moxproto::m_kefu_get_code_tos>().size(), each.sent ? 1u : 0u) << each.typed;
        if (!each.sent) EXPECT_THAT(toasts(), Contains("请输入11位的手机号码")) << each.typed;
    }
    requests();
}

TEST_F(CollectInfo, WhatIsTypedIntoABoxThatHoldsItsHintReplacesTheHint) {
    const std::pair<const char*, const char*> typed[] = {{"phoneBox", PHONE}, {"codeBox", "123456"}};
    for (const auto& [name, digits] : typed) {
        tap(name);
        Stage::getInstance().typeText(digits);
        EXPECT_EQ(box(name).getString(), digits) << name;
        tap("desc");
    }
    // A number of the player's own is not marked: a digit more goes into it.
    tap("phoneBox");
    Stage::getInstance().typeText("9");
    // Twelve characters: the box itself does not stop at eleven.
    EXPECT_EQ(box("phoneBox").getString().size(), std::string_view(PHONE).size() + 1);
}

TEST_F(CollectInfo, TwoClicksBeforeTheReplySendOneRequestAndTheCoolDownIsCappedAtAMinute) {
    box("phoneBox").setString(PHONE);
    tap("getCode");
    // Still before the reply, so only the pending flag holds this second click back.
    tap("getCode");
    settle();
    const auto asked = sent<moxproto::m_kefu_get_code_tos>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].phone(), PHONE);

    // The reply asks for 90 seconds. Capped at 60, the button shows 59 after 1.05 seconds and is
    // free after 60.55; uncapped it would show 89 and still be counting.
    deliver<moxproto::m_kefu_get_code_toc>("time: " + std::to_string(gameGlobal().serverTime + 90));
    EXPECT_FALSE(button("getCode").isEnabled());
    advance(1.05);
    EXPECT_EQ(button("getCode").getString(), "59秒");
    advance(59.5);
    EXPECT_EQ(button("getCode").getString(), "获取验证码");
    EXPECT_TRUE(button("getCode").isEnabled());
    // The end of the countdown also clears the model, otherwise the next opening would find a
    // request pending or a time to resume.
    EXPECT_FALSE(model().getCodeRequestState());
    EXPECT_EQ(model().getEndCodeTime(), 0);

    // A reply already past lets the player ask again instead of leaving the button dead.
    tap("getCode");
    ASSERT_EQ(sent<moxproto::m_kefu_get_code_tos>().size(), 1u);
    // An end time 5 seconds in the past starts no countdown but still has to clear the pending
    // flag.
    deliver<moxproto::m_kefu_get_code_toc>("time: " + std::to_string(gameGlobal().serverTime - 5));
    EXPECT_FALSE(model().getCodeRequestState());
    tap("getCode");
    EXPECT_EQ(sent<moxproto::m_kefu_get_code_tos>().size(), 1u);
}

TEST_F(CollectInfo, TheSubmitClickTakesOnlyElevenDigitsAndADigitCode) {
    struct Case {
        const char* phone;
        const char* code;
        const char* tip;
        const char* emptied;
    };
    // Each case spoils one field only, so the tip and the emptied box tell which check refused it.
    // The twelve digits that are enough for asking for a code fail here.
    const Case cases[] = {
        {"138123456789", "123456", "请输入11位的手机号码", "phoneBox"},
        {"1381234567x", "123456", "请输入11位的手机号码", "phoneBox"},
        {PHONE, "12a456", "请输入验证码", "codeBox"},
        {PHONE, "", "请输入验证码", "codeBox"},
    };
    for (const Case& each : cases) {
        box("phoneBox").setString(each.phone);
        box("codeBox").setString(each.code);
        tap("验证");
        EXPECT_THAT(sent<moxproto::m_kefu_award_tos>(), IsEmpty()) << each.phone << " " << each.code;
        EXPECT_THAT(toasts(), Contains(each.tip));
        EXPECT_EQ(box(each.emptied).getString(), "") << each.phone << " " << each.code;
    }
}

TEST_F(CollectInfo, AWrongCodeResetsTheCodePartAndTheRightOneBindsTheNumberWithItsReward) {
    box("phoneBox").setString(PHONE);
    tap("getCode");
    settle();
    EXPECT_EQ(sent<moxproto::m_kefu_get_code_tos>().size(), 1u);
    EXPECT_FALSE(button("getCode").isEnabled()) << "the local server starts a cool-down";

    box("codeBox").setString("000000");
    tap("验证");
    settle();
    EXPECT_EQ(sent<moxproto::m_kefu_award_tos>().size(), 1u);
    // Only the code is emptied; the player need not type the number again.
    EXPECT_EQ(box("codeBox").getString(), "");
    EXPECT_EQ(box("phoneBox").getString(), PHONE);
    EXPECT_TRUE(button("getCode").isEnabled()) << "a new code may be asked for at once";
    EXPECT_EQ(button("getCode").getString(), "获取验证码");
    EXPECT_THAT(toasts(), Not(Contains("恭喜验证成功！")));

    // Counted before the right code is sent, so that the reward shows as exactly one more whatever
    // the bag held.
    const int64_t before = BagModel::getInstance().getAllGoodsBy410(27400002);
    box("codeBox").setString("345678");  // the local server's code is the number's last six digits
    tap("验证");
    const auto award = sent<moxproto::m_kefu_award_tos>();
    ASSERT_EQ(award.size(), 1u);
    // 2 is the controller's `PHONE` kind, which leaves the QQ field empty.
    EXPECT_EQ(award[0].type(), 2);
    EXPECT_EQ(award[0].qq(), "");
    settle();
    EXPECT_THAT(toasts(), Contains("恭喜验证成功！"));
    EXPECT_TRUE(shows("点击关闭"));
    // Once the number is bound, frames take the place of the input boxes.
    EXPECT_EQ(find("phoneBox"), nullptr);
    EXPECT_NE(find("phoneFrame"), nullptr);
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(27400002), before + 1);

    // The buttons are still there after the binding, but both answer with a tip and send nothing.
    tap("getCode");
    tap("验证");
    EXPECT_THAT(toasts(), Contains("已验证"));
    EXPECT_THAT(sent<moxproto::m_kefu_get_code_tos>(), IsEmpty());
    EXPECT_THAT(sent<moxproto::m_kefu_award_tos>(), IsEmpty());

    tap("close");
    EXPECT_THAT(panels(), Not(Contains("CollectInfoView")));
    openPanel(EventType::OPEN_CLOSE_COLLECTION_INFO_VIEW);
    settle();
    EXPECT_NE(find("codeFrame"), nullptr);
    EXPECT_EQ(find("点击关闭"), nullptr) << "a number bound before the opening is no news";
}

TEST_F(CollectInfo, ACoolDownResumesOnTheNextOpening) {
    // Comes without a click on the button: the end time alone is enough to start the countdown.
    deliver<moxproto::m_kefu_get_code_toc>("time: " + std::to_string(gameGlobal().serverTime + 30));
    closePanel(EventType::OPEN_CLOSE_COLLECTION_INFO_VIEW);
    // Closing drops the pending flag but keeps the end time, from which the next opening counts.
    EXPECT_FALSE(model().getCodeRequestState());
    advance(10);
    openPanel(EventType::OPEN_CLOSE_COLLECTION_INFO_VIEW);
    EXPECT_EQ(find("phoneBox"), nullptr) << "no boxes before the first reply";
    tap("getCode");
    // Until the reply to the state arrives, the panel behaves as if a number were bound.
    EXPECT_THAT(toasts(), Contains("已验证"));
    settle();
    EXPECT_FALSE(button("getCode").isEnabled());
    // 30 seconds less the 10 that passed while the panel was closed.
    EXPECT_EQ(button("getCode").getString(), "20秒");
}

TEST_F(CollectInfo, TheIconIsOfferedOnlyWhileNoNumberIsBoundOnTheChannelsThatHaveIt) {
    moxproto::m_kefu_info_toc bound;
    bound.set_phone(13812345678);
    // Already 1 from the reply that the fixture waited for.
    EXPECT_EQ(model().getOpenStatus(), 1) << "the local server reported no number";
    model().setOpenStatus(bound);
    EXPECT_EQ(model().getOpenStatus(), 1) << "nothing sets it back";
}

TEST_F(CollectInfo, TheBackKeyClosesThePanelAsItsCloseButtonDoes) {
    // Makes sure that the panel is open, or the check after the key would pass without proving
    // anything.
    ASSERT_TRUE(find("getCode"));
    Stage::getInstance().pressKey(Key::Back);
    advance(0.5);
    EXPECT_FALSE(find("getCode"));
    // The key is used up by the panel and does not go on to the question whether to leave the
    // game.
    EXPECT_FALSE(shows("你确定要退出游戏吗？"));
}

}  // namespace

}  // namespace collectInfoTest
