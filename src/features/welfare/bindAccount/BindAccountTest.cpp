/*
 * Plays the draw-code and binding pages from the tap to the web answer, the stored value and the
 * tips. Requests go to the local service unless `answerWeb` puts a fixed answer in its place,
 * which `TearDown` takes out again. The tests call `settle` before they check what an answer
 * changed, and advance the clock by 1.1 seconds to pass the controller's closing delay of 1. A
 * second fixture runs in a window, to check when the digits' picture is decoded.
 */
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/welfare/bindAccount/BindAccountEvents.h"
#include "features/welfare/bindAccount/BindAccountModel.h"
#include "features/welfare/bindAccount/BindAccountView.h"
#include "platform/net/Http.h"
#include "platform/storage/UserDefault.h"
#include "runtime/events/Dispatcher.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace bindAccountTest {

namespace {

using testing::Contains;
using testing::HasSubstr;

class BindAccount : public WorldTest {
protected:
    void TearDown() override {
        // The intercept belongs to the `Http` singleton, so a fixed answer left there would also
        // reach the tests that follow.
        if (localService_) Http::getInstance().intercept = std::move(localService_);
        WorldTest::TearDown();
    }

    /// Every web request gets this answer in place of the local service's.
    void answerWeb(std::string body) {
        // Call this at most once in a test: a second call would save the first fixed answer as the
        // local service, and `TearDown` would put that back.
        localService_ = Http::getInstance().intercept;
        Http::getInstance().intercept = [body = std::move(body)](const HttpRequest&) {
            return HttpResponse{.body = body};
        };
    }
    static void openPage(int64_t showtype) {
        openPanel(EventType::OPEN_CLOSE_BIND_ACCOUNT_VIEW, {.options = BindAccountOptions{.showtype = showtype}});
    }
    static bool isOpen() { return PanelRegistry::find("BindAccountView")->isOpen(); }
    // A hidden label is not found, so the text is empty until the code is revealed.
    static std::string shownCode() { return find("code") ? find("code")->getText() : ""; }

private:
    std::function<std::optional<HttpResponse>(const HttpRequest&)> localService_;
};

TEST_F(BindAccount, TheDrawCodeIsShownOnRequestStoredForTheRoleAndNotAskedForAgain) {
    openPage(BindAccountOptions::DRAW_CODE);
    EXPECT_EQ(find("code"), nullptr) << "hidden until the player asks";
    // The page asks for the code as it opens, not on the tap. Once settled, the hidden label has
    // its text and the tap merely shows it.
    settle();
    tap("reveal");
    const std::string code = shownCode();
    EXPECT_TRUE(BindAccountModel::drawCodeOf(code)) << code;
    EXPECT_EQ(BindAccountModel::storedDrawCode(), code);

    closePanel(EventType::OPEN_CLOSE_BIND_ACCOUNT_VIEW);
    // Counted just before opening, so that requests already waiting do not matter.
    const size_t asked = Http::pending();
    openPage(BindAccountOptions::DRAW_CODE);
    EXPECT_EQ(Http::pending(), asked) << "a stored code needs no web request";
    EXPECT_EQ(shownCode(), code);
    // With a code stored, the page is built without the button.
    EXPECT_EQ(find("reveal"), nullptr);
}

class BindAccountInAWindow : public InAWindow<BindAccount> {
protected:
    static bool panelWaitsForPictures() {
        Node* panel = PanelRegistry::find("BindAccountView")->getNode();
        // A panel without a node counts as not waiting, so a test must make sure that the panel is
        // open before it trusts a false.
        return panel && !Stage::getInstance().findUndecoded(*panel).empty();
    }
};

// The code's digits are hidden until the player asks to see them: they are decoded once the code comes, so that the
// code shows at once then, and at the next opening.
TEST_F(BindAccountInAWindow, TheDrawCodesDigitsAreDecodedOnceTheCodeComes) {
    openPage(BindAccountOptions::DRAW_CODE);
    // Waits for the code without tapping, so the decoding checked next happens while the label is
    // still hidden.
    ASSERT_TRUE(framesUntil([] { return !BindAccountModel::storedDrawCode().empty(); }));
    EXPECT_TRUE(framesUntil([] {
        const TexturePtr digits = TextureCache::getInstance().getTextureForKey(BindAccountView::DIGITS);
        return digits && digits->isReady();
    }));
    // The page's own pictures of a first opening may come later than the digits on a busy machine.
    ASSERT_TRUE(framesUntil([] { return find("reveal") != nullptr; }));
    tap("reveal");
    // No frame passes between the tap and this check: a picture still undecoded would be caught.
    EXPECT_FALSE(panelWaitsForPictures());

    closePanel(EventType::OPEN_CLOSE_BIND_ACCOUNT_VIEW);
    frame();
    openPage(BindAccountOptions::DRAW_CODE);
    ASSERT_TRUE(isOpen());
    EXPECT_FALSE(panelWaitsForPictures()) << "the stored code shows in the frame of the tap";
}

TEST_F(BindAccount, OnlyAPositiveNumberIsADrawCode) {
    // Each fails at its own step: "0" is not above 0, "-5" and "12a" are not all digits, and the
    // last has 20 digits where 18 are allowed.
    for (const char* bad : {"0", "-5", "error:网络连接失败", "", "12a", "99999999999999999999"})
        EXPECT_FALSE(BindAccountModel::drawCodeOf(bad)) << bad;
    EXPECT_EQ(BindAccountModel::drawCodeOf("802001\n"), 802001);
}

TEST_F(BindAccount, AFailedDrawCodeAnswerStoresNothing) {
    // "0" arrives as a normal answer, but `drawCodeOf` refuses it, so the controller shows its tip
    // and returns before storing.
    answerWeb("0");
    openPage(BindAccountOptions::DRAW_CODE);
    settle();
    EXPECT_THAT(toasts(), Contains("获取失败，请重试！"));
    EXPECT_EQ(BindAccountModel::storedDrawCode(), "");
}

TEST_F(BindAccount, TheAddressesCarryEachValueWhole) {
    // `&` becomes %26, the space %20, and the two Chinese characters three UTF-8 bytes each. With
    // a bare `&` the account would end after "a".
    const std::string address = BindAccountModel::bindAddress("a&b c斗鱼");
    EXPECT_THAT(address, HasSubstr("/api/douyureward.php?serverid="));
    EXPECT_THAT(address, HasSubstr("&account=a%26b%20c%E6%96%97%E9%B1%BC&roleid="));
    // The test world is neither iOS nor Android, so the device has the fallback id.
    EXPECT_THAT(address, HasSubstr("&facno=unkown"));
    EXPECT_THAT(BindAccountModel::drawCodeAddress(), HasSubstr("&facno=unkown&devicename=unkown&proxyname="));
}

TEST_F(BindAccount, BindingShowsTheServicesWordsAndClosesOnceBound) {
    openPage(0);
    // The box is still empty, so `bind` stops at its tip and sends no request.
    tap("bind");
    EXPECT_THAT(toasts(), Contains("请输入正确的账号！"));

    // The local service repeats the account in its message, which brings the markup back to the
    // tip.
    dynamic_cast<EditBox&>(*find("accountBox")).setString("<b>主播迷</b>");
    tap("bind");
    settle();
    EXPECT_THAT(toasts(), Contains("绑定并领取成功"));
    EXPECT_THAT(toasts(), Contains(HasSubstr("<b>主播迷</b>"))) << "the service's words stay plain text";
    EXPECT_TRUE(UserDefault::getBool("bindZudAdAccount"));
    advance(1.1);
    EXPECT_FALSE(isOpen());

    // The device has its account now: the service says so, and the panel closes without the success tip.
    openPage(0);
    // The local service looks up the device before the account, so even a new account gets
    // `ALREADY_BOUND`.
    dynamic_cast<EditBox&>(*find("accountBox")).setString("another");
    tap("bind");
    settle();
    EXPECT_THAT(toasts(), Contains(HasSubstr("已绑定")));
    advance(1.1);
    EXPECT_FALSE(isOpen());
}

TEST_F(BindAccount, AnUnreadableBindingAnswerSaysSoAndKeepsThePanel) {
    // This is no JSON, so the controller returns before it schedules the closing; the wait below
    // shows that none follows.
    answerWeb("<html>");
    openPage(0);
    dynamic_cast<EditBox&>(*find("accountBox")).setString("fan");
    tap("bind");
    settle();
    EXPECT_THAT(toasts(), Contains("网络数据解析错误"));
    advance(1.1);
    EXPECT_TRUE(isOpen());
}

}  // namespace

}  // namespace bindAccountTest
