/*
 * Drives the developer commands as a client would, by a message from the command panel or by a
 * chat line that begins with two slashes, and checks the reply together with the state the command
 * changed. The fixture holds one server, one peer and one player already in the world; its run()
 * turns the single reply into a string, so a test compares it with the text of a refusal. What the
 * server pushes gathers in the peer until take() removes the messages of one type, which is how a
 * test tells new ones from old. Cases outside the fixture build their own server, to name
 * developer accounts or to compare the list of commands with its document.
 */
#include "devserver/domains/GameMaster.h"

#include <gmock/gmock.h>

#include "base/Clock.h"
#include "base/Text.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Switches.h"
#include "platform/Files.h"
#include "proto/chat.pb.h"
#include "proto/gm.pb.h"
#include "proto/main_ui.pb.h"
#include "proto/system.pb.h"
#include "support/Sandbox.h"

namespace gameMasterTest {

namespace {

using namespace devserver;
using namespace testing;

// An item id that the give command accepts. The command lines spell it out as text, so they must
// change along with it.
constexpr int64_t TICKET = 22700101;

/// A new role in the world, played by a peer, on a server in its first day.
class Commands : public Test {
protected:
    Commands() { peer_.play(player_); }

    /// What the server answered to the command panel's line: empty when it was done.
    std::string run(const std::string& line) {
        moxproto::m_gm_command_tos request;
        request.set_command(line);
        peer_.send(request);
        const auto replies = peer_.take<moxproto::m_gm_command_toc>();
        EXPECT_THAT(replies, SizeIs(1)) << line;
        // Without a reply this is empty as well, as if the command were done, but the expectation
        // above has then failed the test already; the check also keeps replies[0] from being read
        // out of an empty list.
        return replies.empty() || replies[0].succ() ? "" : replies[0].reason();
    }
    // Takes all icon lists that came since the last call and keeps the latest. A lone -1 means
    // that no list came, which is different from a list that came empty.
    std::vector<int64_t> iconsHeard() {
        const auto lists = peer_.take<moxproto::m_icon_list_toc>();
        return lists.empty() ? std::vector<int64_t>{-1}
                             : std::vector<int64_t>(lists.back().icon_list().begin(), lists.back().icon_list().end());
    }

    // The order of these three matters: the peer and the player are both made from the server, so
    // it must be built first, and it is destroyed last.
    Server server_{{.openingDay = 1}};
    LocalPeer peer_{server_};
    Player& player_ = server_.domain<Accounts>().create("tester", {"试剑"});
};

TEST_F(Commands, ChangeWhatTheyNameWrittenEitherWay) {
    EXPECT_EQ(run("give 22700101 2"), "");
    EXPECT_EQ(run("t4_item=22700101=3"), "");
    EXPECT_EQ(Bag::count(player_, TICKET), 5);
    EXPECT_EQ(run("level 120"), "");
    EXPECT_EQ(Roles::of(player_).attr().level(), 120);
    EXPECT_EQ(run("rebirth 1"), "");
    EXPECT_EQ(Roles::of(player_).attr().grade(), 1);

    moxproto::m_chat_in_channel_tos chat;
    chat.set_channel_type(1);
    chat.set_msg("//level=99");  // the chat box drops spaces, so a chat line parts its words by "="
    peer_.send(chat);
    EXPECT_THAT(peer_.take<moxproto::m_gm_command_toc>(),
                ElementsAre(Property(&moxproto::m_gm_command_toc::succ, true)));
    // A line taken as a command is not spoken: the speaker hears no chat message back.
    EXPECT_THAT(peer_.take<moxproto::m_chat_in_channel_toc>(), IsEmpty());
    EXPECT_EQ(Roles::of(player_).attr().level(), 99);
}

TEST(DeveloperCommands, AreServedOnlyToTheAccountsThatTheServerNames) {
    Server server({.developers = {"dev"}});
    const auto levelAfterCommand = [&](const std::string& account) {
        Player& player = server.domain<Accounts>().create(account, {account == "dev" ? "开发者" : "路人"});
        LocalPeer peer(server);
        server.logIn(peer.session(), player);
        server.enterGame(player);
        moxproto::m_chat_in_channel_tos chat;
        chat.set_channel_type(1);
        chat.set_msg("//level 99");
        peer.send(chat);
        const auto replies = peer.take<moxproto::m_gm_command_toc>();
        // A stranger is answered too, with a refusal, so exactly one reply is expected for either
        // account.
        EXPECT_THAT(replies, ElementsAre(Property(&moxproto::m_gm_command_toc::succ, account == "dev"))) << account;
        return Roles::of(player).attr().level();
    };
    EXPECT_EQ(levelAfterCommand("dev"), 99);
    EXPECT_LT(levelAfterCommand("stranger"), 99);
    // A test or the gallery may still run them directly.
    EXPECT_EQ(server.domain<GameMaster>().run(*server.findPlayerByAccount("stranger"), "level 98"), "");
}

/// The forms of the first column of the table of developer commands in docs/devserver.md, the first of each row.
std::set<std::string> documentedCommands() {
    const auto project = std::filesystem::canonical(Files::getInstance().installFolder()).parent_path();
    const std::string document = files::read(project / "docs/devserver.md").value();
    const size_t from = document.find("## Developer commands");
    // The section ends at the next heading of the same level; deeper headings stay inside it. For
    // the last section find() gives npos, and substr() then cuts at the end of the text. If the
    // heading is missing, substr() throws.
    const std::string section = document.substr(from, document.find("\n## ", from + 1) - from);
    std::set<std::string> forms;
    for (const std::string& line : text::split(section, "\n")) {
        if (!line.starts_with("| `")) continue;
        // The form starts after the three characters of the row's opening and ends at the next
        // backtick: a row that opens with `day N` gives day N.
        std::string form = line.substr(3, line.find('`', 3) - 3);
        // A bar inside a table cell is escaped, so on\|off becomes on|off. Only the backslash is
        // erased, and the loop ends when no escaped bar is left.
        for (size_t bar; (bar = form.find("\\|")) != std::string::npos;) form.erase(bar, 1);
        forms.insert(form);
    }
    return forms;
}

TEST(DeveloperCommands, AreListedAlikeByTheServersHelpAndItsDocument) {
    Server server;
    const GameMaster& commands = server.domain<GameMaster>();
    std::set<std::string> registered;
    for (const GameMaster::Help& help : commands.helps()) {
        registered.insert(help.form);
        EXPECT_THAT(commands.usage(), HasSubstr("  " + help.form + " ")) << help.form;
    }
    // Two empty sets would be equal too, so a few known forms are required before the comparison.
    EXPECT_THAT(registered, IsSupersetOf({"recharge N", "day N", "partner", "love N", "contest ID on|off"}));
    EXPECT_EQ(documentedCommands(), registered);
    // The size is in bytes, so a Chinese character, three bytes in UTF-8, takes three of the 120.
    for (const std::string& line : text::split(commands.usage(), "\n")) EXPECT_LE(line.size(), 120U) << line;
}

TEST_F(Commands, RefuseWhatTheyCannotDoWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"fly 1", "本地服务器不支持该命令"},
        {"", "缺少参数"},
        {"give 1 2", "物品不存在"},
        {"give 22700101 -2", "参数无效"},
        {"day 0", "开服第一天为 1"},
        {"time 25:00", "参数无效"},
        {"time noon", "时间应为 HH:MM"},
        {"merge maybe", "参数应为 on 或 off"},
        {"icon NO_SUCH_ICON on", "没有这个活动图标"},
        {"rebirth 23", "23转需要等级达到1000级"},
        {"rebirth 51", "参数无效"},
    };
    for (const auto& [line, reason] : cases) EXPECT_EQ(run(line), reason) << line;
}

TEST_F(Commands, MoveTheClockAndTellEveryClientWhatTimeItIs) {
    const int64_t start = server_.calendar().now();
    // Drops the heartbeats heard so far, so that the three counted below are one for each command.
    peer_.take<moxproto::m_system_heartbeat_toc>();
    EXPECT_EQ(run("day 8"), "");
    EXPECT_EQ(server_.calendar().serverDay(), 8);
    // From day 1 to day 8 is seven whole days; the time of day stays as it was.
    EXPECT_EQ(server_.calendar().now(), start + 7 * Calendar::SECONDS_A_DAY);
    EXPECT_EQ(run("time 23:59"), "");
    EXPECT_EQ(server_.calendar().secondsOfDay(), 23 * 3600 + 59 * 60);
    EXPECT_EQ(server_.calendar().serverDay(), 8);
    EXPECT_EQ(run("merge on"), "");
    const auto beats = peer_.take<moxproto::m_system_heartbeat_toc>();
    ASSERT_THAT(beats, SizeIs(3));
    EXPECT_EQ(beats.back().server_time(), server_.calendar().now());
    EXPECT_TRUE(beats.back().is_merge());

    std::vector<News> news;
    const Owner hearing;
    server_.changed.connect(hearing, [&](Player&, News what) { news.push_back(what); });
    // From 23:59:00, 61 seconds lead to 00:00:01 of day 9. The news must come exactly once.
    Clock::advance(61);
    server_.poll();
    EXPECT_EQ(server_.calendar().serverDay(), 9);
    EXPECT_THAT(news, ElementsAre(News::Day));
}

TEST_F(Commands, SwitchActivityIconsByNameWhateverTheDay) {
    using namespace ActIconConstant;
    EXPECT_THAT(iconsHeard(), AllOf(Contains(SEVENDAY_ACTIVITY), Not(Contains(MERGE_SERVER_ACTIVITY))));
    EXPECT_EQ(run("icon SEVENDAY_ACTIVITY off"), "");
    EXPECT_THAT(iconsHeard(), Not(Contains(SEVENDAY_ACTIVITY)));
    EXPECT_EQ(run("merge on"), "");
    EXPECT_THAT(iconsHeard(), Contains(MERGE_SERVER_ACTIVITY));
    // The icon was shown on day 1 until it was switched off; a change of day must not bring it
    // back.
    EXPECT_EQ(run("day 5"), "");
    EXPECT_THAT(iconsHeard(), Not(Contains(SEVENDAY_ACTIVITY)));
    EXPECT_EQ(run("icon SEVENDAY_ACTIVITY on"), "");
    EXPECT_EQ(run("day 20"), "");
    EXPECT_THAT(iconsHeard(), Contains(SEVENDAY_ACTIVITY));
}

TEST_F(Commands, GiveTheRoleAGuildAndAPartnerWhomAPeerCanPlay) {
    EXPECT_EQ(run("guild"), "");
    EXPECT_EQ(run("partner"), "");
    Peers& peers = server_.domain<Peers>();
    const auto guild = peers.guildOf(player_);
    ASSERT_THAT(guild, SizeIs(Peers::GUILD_MEMBERS + 1));
    EXPECT_EQ(guild[0], &player_);
    EXPECT_EQ(peers.guildOf(*guild[2]), guild);
    Player* partner = peers.partnerOf(player_);
    ASSERT_TRUE(partner);
    EXPECT_EQ(peers.partnerOf(*partner), &player_);
    EXPECT_EQ(partner->account, Peers::accountOf(player_, Peers::Part::Proposer));

    LocalPeer second(server_);
    second.play(*partner);
    EXPECT_TRUE(server_.isInGame(*partner));
    EXPECT_EQ(&peers.peer(player_, Peers::Part::Proposer), partner);
    // Asking for a guild again keeps the same members in the same order.
    EXPECT_EQ(run("guild"), "");
    EXPECT_EQ(peers.guildOf(player_), guild);
}

}  // namespace

}  // namespace gameMasterTest
