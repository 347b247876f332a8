/*
 * Tests how the login reacts to the server's messages and to web pages. The fixture delivers a
 * message as if the server had sent it and gives access to what the client sends, so a test can
 * play a reply, tap on what is shown and compare requests, toasts and stored records.
 */
#include "base/Text.h"
#include "features/login/notices/NoticeUtil.h"
#include "platform/net/Http.h"
#include "proto/setting.pb.h"
#include "proto/system.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/LoginFixture.h"

namespace loginMessagesTest {

using namespace moxproto;

namespace {

class LoginMessages : public LoginFixture {
protected:
    void reachRoleCreation(const std::string& reason = "") {
        start();
        logIn("ann");
        deliver<m_role_auth_toc>("reason: '" + reason + "'");
    }

    // Drops the connection, gives the client five seconds to reconnect and accepts the new
    // connection. True if the client then asks for its login again by itself.
    bool reloginsAfterADrop() {
        socket().drop();
        advance(5);
        acceptConnection();
        return !sent<m_role_auth_tos>().empty();
    }
};

TEST_F(LoginMessages, ARoleIsRecordedOnlyOnceTheServerAcceptsIt) {
    reachRoleCreation();
    EXPECT_EQ(sent<m_step_record_write_tos>().at(0).num(), 10);
    const std::pair<std::string, std::string> names[] = {{"一二三四五六", "名字长度超过显示，请重新输入"},
                                                         {"a\"b", "角色名字包含特殊字符"}};
    for (const auto& [name, refusal] : names) {
        type("nameBox", name);
        tap("createBtn");
        EXPECT_TRUE(shows(refusal));
        // The refused name goes no further: what reaches sendCreateRoleRequest is blank, which
        // gives this toast and no request. Six characters are refused here, while five are
        // accepted below.
        EXPECT_EQ(lastToast(), "角色名不能为空");
    }
    EXPECT_TRUE(sent<m_role_add_tos>().empty());

    tap("sex2");
    type("nameBox", "一二三四五");
    tap("createBtn");
    const auto request = sent<m_role_add_tos>().at(0);
    EXPECT_EQ(request.role_name(), "一二三四五");
    EXPECT_EQ(request.sex(), 2);
    deliver<m_role_add_toc>("reason: '重名'");
    EXPECT_FALSE(gameGlobal().isNewRole);
    EXPECT_EQ(GameUtil::getUserKey(GameUtil::RECENT_SERVERS_KEY), "");

    deliver<m_role_add_toc>("succ: true");
    EXPECT_TRUE(gameGlobal().isNewRole);
    EXPECT_EQ(GameUtil::getServerInfo(GameUtil::SERVER_HEROES_KEY), (GameUtil::RecordList{{"1服", "1", "1"}}));
    EXPECT_TRUE(find("percent"));
}

TEST_F(LoginMessages, WhileNamingIsLockedOnlyTheDiceNamesARole) {
    start();
    logIn("ann");
    deliver<m_agent_activity_disable_toc>(R"(settings { key: "server_time" val_int: 100000 }
                                             settings { key: "forbin_input_name" val_str: "100|200" })");
    deliver<m_role_auth_toc>();
    EXPECT_FALSE(find("nameBox"));
    // Takes away what was sent so far, so that the comparison below sees the dice's request alone.
    requests();
    tap("dice");
    EXPECT_EQ(requests(), Texts{"m_role_gen_name_tos sex: 1"});
}

TEST_F(LoginMessages, AReviewServerHasItsOwnCreationScreenAndAWayBack) {
    // The last of the five fields, 3, becomes rechargeType. It takes more than one field for
    // shenHeConfig to be set at all.
    reachRoleCreation("1;0;2;x;3");
    EXPECT_EQ(dataGlobal().shenHeConfig.value().rechargeType, 3);
    EXPECT_TRUE(find("zshead"));
    deliver<m_role_gen_name_toc>("name: '听雪'");
    EXPECT_TRUE(shows("听雪"));
    tap("backBtn");
    advance(5);
    EXPECT_TRUE(find("loginBtn"));
    EXPECT_FALSE(shows("确  定")) << "a returning screen shows no notices";
    EXPECT_EQ(socket().connects.size(), 1);
}

// Error 10005 shows nothing and leaves the relogin working. After 10003 and 10036 a dropped
// connection brings no new login request. 10014 forbids reconnecting and shows a window that
// counts down from 15 and is gone after 16 seconds.
TEST_F(LoginMessages, SystemErrorsInterruptOrStayQuiet) {
    start();
    logIn("ann");
    deliver<m_system_error_toc>("error_no: 10005 error_info: '无声'");
    EXPECT_FALSE(shows("无声"));
    EXPECT_TRUE(reloginsAfterADrop());

    deliver<m_system_error_toc>("error_no: 10003");
    tap("确 认");
    deliver<m_system_error_toc>("error_no: 10036 error_info: '禁止'");
    EXPECT_EQ(lastToast(), "禁止");
    EXPECT_FALSE(reloginsAfterADrop());

    deliver<m_system_error_toc>("error_no: 10014 error_info: '即将停机'");
    EXPECT_TRUE(gameGlobal().forbidReconnect);
    EXPECT_TRUE(shows("即将停机"));
    EXPECT_TRUE(shows("确定(15)")) << "the time left, from the start";
    EXPECT_FALSE(pictureBox(*find("confirm"), "#common/btn_blue1_1.png").empty()) << "on a blue button";
    advance(16);
    EXPECT_FALSE(shows("即将停机"));
}

TEST_F(LoginMessages, OnlyAWellFormedVersionForcesAReinstall) {
    useEdition(PlatformKind::Android, "debug");
    start();
    logIn("ann");
    const auto offersReinstall = [this](const char* answer) {
        webPages["upgrade.php"] = answer;
        deliver<m_role_auth_toc>("err_code: 1 reason: 'upgrade'");
        advance(0.1);
        return find("确 定") != nullptr;
    };
    // The version becomes both a folder and part of the file name in the download address, so it
    // has to follow "true_" and consist of four numbers. These answers fail by the flag, by having
    // three numbers, by a path in place of the fourth number and by being empty.
    for (const char* answer : {"false_1.0.0.9", "true_1.0.9", "true_1.0.0./../x", ""}) {
        EXPECT_FALSE(offersReinstall(answer)) << answer;
    }
    ASSERT_TRUE(offersReinstall("true_1.0.0.9"));
    tap("确 定");
    advance(0.1);
    EXPECT_TRUE(webRequests.back().ends_with("/game/android/1.0.0.9/apk/release_1.0.0.9.apk"));
    EXPECT_FALSE(reloginsAfterADrop());
}

TEST_F(LoginMessages, TheBoardHasATabForEachNoticeAndGivesUpAfterFourRequests) {
    boot();
    openPanel(EventType::OPEN_CLOSE_NOTICE_VIEW);
    advance(1);
    EXPECT_EQ(webRequests.size(), 4);
    tap("确  定");

    webPages["notice/"] = "&lt;b&gt;甲##########丙###############己";
    openPanel(EventType::OPEN_CLOSE_NOTICE_VIEW);
    advance(0.1);
    EXPECT_EQ(texts(), (Texts{"确  定", "更新公告", "道具返利", "甲"}));
    tap("道具返利");
    EXPECT_TRUE(shows("丙"));
}

TEST_F(LoginMessages, AChangedNoticeOpensOnceAlsoAfterARetry) {
    boot();
    // The counter fails the requests at 2 and 1 and lets them through from 0 on, so the third
    // request brings the notice, within the four that the board makes. The second showNoticeView
    // finds the same text and opens nothing.
    Http::getInstance().intercept = [failures = 2](const HttpRequest&) mutable {
        return failures-- > 0 ? HttpResponse{.error = HttpResponse::Error::Network} : HttpResponse{.body = "新"};
    };
    NoticeUtil::showNoticeView();
    advance(0.5);
    tap("确  定");
    NoticeUtil::showNoticeView();
    advance(0.5);
    EXPECT_FALSE(find("确  定"));
}

}  // namespace

}  // namespace loginMessagesTest
