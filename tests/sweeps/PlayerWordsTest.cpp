#include "features/mainScreen/chat/ChatLine.h"
#include "proto/chat.pb.h"
#include "proto/city_lingxiu.pb.h"
#include "proto/deal.pb.h"
#include "proto/relive.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"

namespace {

/// A role name that would turn red if it were taken as markup.
constexpr char NAME[] = "<font color='red'>x</font>";

using PlayerWords = ClientTest;

TEST_F(PlayerWords, ARoleNameShowsAsItWasTypedWhereverItArrives) {
    enterGame();
    const std::string name = NAME;
    const auto quoted = [](std::string_view text) { return fmt::format(R"("{}")", text); };

    // A log: the chat, where a sender's name loses its brackets and quotes, and the words stay as they were typed.
    const auto say = [&](std::string_view sender, std::string_view words) {
        deliver<moxproto::m_chat_in_channel_toc>(fmt::format(
            "succ: true channel_type: 1 msg: {} role_info {{ rolename: {} }}", quoted(words), quoted(sender)));
    };
    say(name, "你好");
    say("青鸾", name);
    openPanel(EventType::OPEN_CLOSE_CHAT_VIEW, {.index = CHANNEL::WORLD});
    EXPECT_TRUE(shows("[*font color='red'*x*/font*]"));
    EXPECT_TRUE(shows(name));

    // A list: the statues' seats.
    deliver<moxproto::m_city_lingxiu_info_toc>(
        fmt::format("list {{ lingxiu_id: 2 role_id: 7 role_name: {} }}", quoted(name)));
    openPanel(EventType::OPEN_NPC_TALK_VIEW, {.npcid = 10000322});
    EXPECT_TRUE(shows("<" + name + ">"));

    // A toast, a tip and an alert.
    deliver<moxproto::m_exchange_agree_toc>(
        fmt::format("succ: true target_role_id: 7001 target_role_name: {}", quoted(name)));
    deliver<moxproto::m_role2_dead_toc>(fmt::format("killer: {}", quoted(name)));
    EXPECT_EQ(toasts(), (Texts{name + "同意了你的交易请求", "你被[" + name + "]击败!"}));
    deliver<moxproto::m_exchange_request_toc>(
        fmt::format("succ: true src_role_id: 7002 src_role_name: {}", quoted(name)));
    EXPECT_TRUE(shows(name + "向你发出交易请求"));
}

}  // namespace
