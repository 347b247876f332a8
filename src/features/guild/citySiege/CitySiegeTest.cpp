/*
 * Tests the city siege from both ends. The first group drives the client's panel with replies
 * written by hand and checks what it shows and which requests it sends. The second plays a whole
 * world on the development server, where a second role leads a guild through the application and
 * the siege's end, and checks letters, statues, pushed messages and the open panel. The world
 * tests steer the clock with game master commands, so the order of the times in them matters.
 */
#include "config/codes/SiegeOperations.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "features/guild/citySiege/ChengZhanView.h"
#include "features/guild/family/server/Guilds.h"
#include "features/mail/server/Letters.h"
#include "game/role/RoleModel.h"
#include "proto/city_lingxiu.pb.h"
#include "proto/siege.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/FullBag.h"
#include "support/SettledClientTest.h"
#include "support/WorldTest.h"

namespace citySiegeTest {

using namespace moxproto;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// Client tests without a siege on a server: the replies are handed in as text by deliver.
class CitySiege : public SettledClientTest {
protected:
    // Writes the guild id straight into the role model, which is where the panel looks for the own
    // guild.
    static void joinGuild(int64_t familyId) {
        RoleModel::getInstance().setModel(
            [familyId](p_role_detail& role) { role.mutable_base()->set_family_id(familyId); });
    }
    // Returns the siege requests sent since the last call, so a call whose result is ignored
    // clears the record for the next check.
    Texts siege() { return requestsOf({"m_siege"}); }
};

TEST_F(CitySiege, TheOwnGuildLeadsTheApplicantsAndTheRestComeFromTheLast) {
    const auto families = parse<m_siege_query_toc>(
        "families { family_id: 1 family_name: 'A' } families { family_id: 2 family_name: 'B' } "
        "families { family_id: 3 family_name: 'C' } families { family_id: 4 family_name: 'D' }");
    const struct {
        int64_t own;
        std::vector<std::string> order;
    } cases[] = {{3, {"C", "A", "D", "B"}}, {1, {"A", "D", "C", "B"}}, {0, {"A", "D", "C", "B"}}};
    // Own guild 1 is the first applicant and stays in front, followed by the rest from the last:
    // D, C, B. Own guild 0 matches nobody and gives the same order.
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& family : ChengZhanView::joinOrder(families.families(), c.own))
            names.push_back(family.family_name());
        EXPECT_THAT(names, ElementsAreArray(c.order)) << c.own;
    }
    EXPECT_TRUE(ChengZhanView::joinOrder({}, 3).empty());
}

TEST_F(CitySiege, ThePanelShowsTheOfficeHoldersAndApplies) {
    joinGuild(7);
    openPanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);
    EXPECT_EQ(siege(), (Texts{"m_siege_office_roles_tos", "m_siege_query_tos"}));
    EXPECT_TRUE(shows("皇城公会：虚位以待"));
    // The guild's name holds markup to show that it appears as typed. Office 2 is given twice,
    // title 9 does not exist, and office 3 is not mentioned.
    deliver<m_siege_office_roles_toc>(
        "family_name: '<b>凌霄殿</b>' list { title: 2 rolename: '甲' } "
        "list { title: 2 rolename: '乙' } list { title: 1 rolename: '丙' } "
        "list { title: 9 rolename: '丁' }");
    EXPECT_TRUE(shows("皇城公会：<b>凌霄殿</b>"));
    EXPECT_TRUE(shows("甲"));
    EXPECT_FALSE(shows("乙")) << "the first holder of an office";
    EXPECT_TRUE(shows("丙"));
    EXPECT_FALSE(shows("丁"));
    EXPECT_TRUE(shows("虚位以待")) << "the third office keeps its placeholder";

    // The role's guild is 7, so with guild 1 as the sole applicant the button still applies.
    deliver<m_siege_query_toc>("families { family_id: 1 family_name: 'A' }");
    tap("join");
    EXPECT_EQ(siege(), Texts{"m_siege_operate_tos op_type: 1"});
    // Now guild 7 is among the applicants, and the same button opens the list without sending
    // anything.
    deliver<m_siege_query_toc>(
        "families { family_id: 1 family_name: 'A' } families { family_id: 7 family_name: '我的帮' }");
    tap("join");
    EXPECT_EQ(siege(), Texts{}) << "an applied guild sees the applicants instead";
    EXPECT_TRUE(shows("我的帮"));
    EXPECT_TRUE(shows("报名成功"));
    // Closes the applicants' popup; the panel beneath stays open and its reward button is used
    // next.
    tap("close");
    EXPECT_FALSE(shows("我的帮"));

    tap("reward");
    EXPECT_EQ(siege(), Texts{"m_siege_operate_tos op_type: 2"});
}

// A reply keeps what the slots that it leaves empty showed while the holder stays, and empties them for a new holder.
TEST_F(CitySiege, AnotherHoldersRepliesEmptyTheOfficesThatItLeavesUnfilled) {
    openPanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);
    deliver<m_siege_office_roles_toc>(
        "family_name: '凌霄殿' list { title: 1 rolename: '甲' } list { title: 2 rolename: '乙' }");
    // Same holder, but just the first office: 丙 replaces 甲 there, while 乙 remains in the second.
    deliver<m_siege_office_roles_toc>("family_name: '凌霄殿' list { title: 1 rolename: '丙' }");
    EXPECT_TRUE(shows("丙"));
    EXPECT_TRUE(shows("乙")) << "the same holder's second office stays";
    // A different guild name makes the view empty all offices before it fills the first with 丁.
    deliver<m_siege_office_roles_toc>("family_name: '霜原帮' list { title: 1 rolename: '丁' }");
    EXPECT_TRUE(shows("皇城公会：霜原帮"));
    EXPECT_TRUE(shows("丁"));
    EXPECT_FALSE(shows("乙")) << "the former holder's officer";
    EXPECT_FALSE(shows("丙"));
}

// The applicants' list stands in front of the panel: the back key closes it first, and the panel with the next press.
TEST_F(CitySiege, TheBackKeyClosesTheApplicantsBeforeThePanel) {
    joinGuild(7);
    openPanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);
    deliver<m_siege_query_toc>("families { family_id: 7 family_name: '我的帮' }");
    tap("join");
    ASSERT_TRUE(shows("我的帮"));
    // Taken while the applicants' list is open, so finding the same panels after the first key
    // press shows that the list alone was closed.
    const Texts siegePanel = panels();
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(shows("我的帮"));
    EXPECT_EQ(panels(), siegePanel);
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_NE(panels(), siegePanel);
}

TEST_F(CitySiege, TheRulesLeadBackToTheHoldersAskedAnew) {
    openPanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);
    // Discards the two requests of the opening, so that the check below sees just what the way
    // back sends.
    siege();
    tap("rules");
    EXPECT_TRUE(shows("攻城战介绍"));
    tap("返 回");
    EXPECT_TRUE(shows("皇城公会：虚位以待"));
    // The applicants are not asked for again, since the view has kept them.
    EXPECT_EQ(siege(), Texts{"m_siege_office_roles_tos"});

    // The back key does as the button does, and closes the panel only from its own page.
    tap("rules");
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_TRUE(shows("皇城公会：虚位以待"));
    EXPECT_EQ(siege(), Texts{"m_siege_office_roles_tos"});
    EXPECT_TRUE(isOpen("ChengZhanView"));
    // The rules page took its back key handling with it, so this press reaches the panel itself.
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(isOpen("ChengZhanView"));
}

/// A role whose name is markup leads a guild of its own beside the veteran, the server's first player (level 500,
/// which opens the seats up to the ice world's).
class CitySiegeInWorld : public WorldTest {
protected:
    // Counted from 1, so the seat is read at index 3 of the list.
    static constexpr int ICE_WORLD_SEAT = 4;

    // The base class has to set up the world first. The chief then gets an account and a
    // connection of its own and enters the game before founding the guild, while the test's own
    // client goes on playing the veteran.
    void SetUp() override {
        WorldTest::SetUp();
        chief = &domain<devserver::Accounts>().create("chief", {"<b>甲</b>&"});
        chiefPeer.emplace(server());
        chiefPeer->play(*chief);
        domain<devserver::Guilds>().found(*chief, "霜原帮");
    }
    // Applies through the chief's connection and expects one reply without an error. A failed
    // ASSERT leaves this helper but does not stop the test that called it.
    void apply() {
        m_siege_operate_tos request;
        request.set_op_type(SIEGE_APPLY);
        chiefPeer->send(request);
        const auto replies = chiefPeer->take<m_siege_operate_toc>();
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].err_code(), 0);
    }
    // Keeps the letters whose text begins with 领袖, which covers both the gift to everyone and the
    // leader's reward, and drops what other events have mailed.
    static std::vector<std::string> leaderLetters(devserver::Player& player) {
        std::vector<std::string> letters = mailed(player);
        std::erase_if(letters, [](const std::string& letter) { return !letter.starts_with("领袖"); });
        return letters;
    }
    /// The leader of the ice world's seat, as the statues are told.
    std::string iceWorldLeader() {
        chiefPeer->send(m_city_lingxiu_info_tos());
        // The last reply counts. Without a reply, or with fewer than four seats in it, the result
        // is an empty name, which matches no expected leader.
        const auto replies = chiefPeer->take<m_city_lingxiu_info_toc>();
        return replies.empty() || replies.back().list_size() < ICE_WORLD_SEAT
                   ? ""
                   : replies.back().list(ICE_WORLD_SEAT - 1).role_name();
    }
    // Runs the command for the veteran; an empty answer means that it was accepted. The short
    // advance afterwards gives the world time to act on the new clock.
    void at(const std::string& command) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), command), "");
        advance(1.5);
    }

    devserver::Player* chief = nullptr;
    std::optional<devserver::LocalPeer> chiefPeer;
};

TEST_F(CitySiegeInWorld, ASiegeThatEndsWithANewLeaderMailsTheLeaderAndEveryRoleOnce) {
    const std::vector<std::string> toAll{"领袖福利 21000111×18888"};
    apply();
    // One minute before the end nothing may have been mailed and the seat still has its old
    // leader, which makes the change at 21:30 the cause of all that follows.
    at("time 21:29");
    EXPECT_THAT(mailed(player()), IsEmpty()) << "before the siege's end";
    EXPECT_EQ(iceWorldLeader(), "踏雪寻梅") << "the world's own";
    at("time 21:30");
    EXPECT_EQ(iceWorldLeader(), "<b>甲</b>&") << "the statues show the new leader";
    // The chief's connection has sent no request for the offices, so a message found here was
    // pushed by the server. The seat queries above took replies of another type and left this one
    // waiting.
    const auto offices = chiefPeer->take<m_siege_office_roles_toc>();
    ASSERT_EQ(offices.size(), 1u) << "every role is told, unasked";
    EXPECT_EQ(offices[0].family_name(), "霜原帮");
    ASSERT_EQ(offices[0].list_size(), 1);
    EXPECT_EQ(offices[0].list(0).title(), 1);
    EXPECT_EQ(offices[0].list(0).rolename(), "<b>甲</b>&") << "the taker's leader holds the first office";
    // The chief gets the gift to everyone as well as the leader's own reward, in this order, so
    // the reward is letter 1 in the check below.
    EXPECT_EQ(mailed(*chief), (std::vector<std::string>{"领袖福利 21000111×18888", "领袖奖励 22700108×3"}));
    EXPECT_EQ(devserver::Letters::inbox(*chief).letters(1).text(), "祝贺您成为[冰雪大陆领袖]，以下为领袖专属奖励；");
    ASSERT_EQ(mailed(player()), toAll);
    // The letter's text is markup, so the name is expected in escaped form, whereas the office
    // message above carries it raw.
    EXPECT_EQ(devserver::Letters::inbox(player()).letters(0).text(),
              "祝贺&lt;b&gt;甲&lt;/b&gt;&amp;成为[冰雪大陆领袖]，奖赏全员的福利奖励；")
        << "the leader's name as it was typed";

    // The clock moved back and on, a reconnect, and the next day's siege that the holder keeps send nothing more.
    at("time 20:00");
    // Crosses 21:30 a second time on the same day, which must not end the siege again.
    at("time 21:45");
    server().dropConnections();
    // The client notices the lost connection after a while and offers to reconnect; the test goes
    // on once the server has the veteran back in the game.
    ASSERT_TRUE(advanceUntil([] { return shows("网络断开是否进行重新连接"); }));
    tap("重连");
    ASSERT_TRUE(advanceUntil([this] { return server().isInGame(player()); }));
    settle();
    at("time 23:59");
    // Carries the clock from 23:59 past midnight, so that 21:31 falls after the end of the next
    // day's siege.
    advance(90);
    at("time 21:31");
    EXPECT_EQ(leaderLetters(player()), toAll) << "other events' ends may have mailed meanwhile";
    // Still the gift and the reward from the first siege, and no further pair.
    EXPECT_EQ(leaderLetters(*chief).size(), 2u);
}

/// The panel open over the siege's end names the taker and its leader. Before, it named the world's guild that had held
/// the city, and its officers, until it was opened again.
TEST_F(CitySiegeInWorld, ThePanelOpenOverTheSiegesEndNamesTheNewHolder) {
    apply();
    // The panel must open before the end, so that it first shows the old holder and then has to
    // change while open.
    at("time 21:29");
    openPanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);
    settle();
    ASSERT_TRUE(shows("皇城公会：凌霄殿"));
    at("time 21:30");
    EXPECT_TRUE(shows("皇城公会：霜原帮"));
    EXPECT_TRUE(shows("<b>甲</b>&")) << "the taker's leader in the first office";
    EXPECT_FALSE(shows("凌霄剑客"));
    // The taker's message fills the first office alone. This officer disappears because the view
    // empties the offices when the holder's name changes.
    EXPECT_FALSE(shows("紫霞仙子")) << "the second office that the taker leaves empty stands vacant";
}

TEST_F(CitySiegeInWorld, AGuildAppliesOnlyWhileTheSignUpOfTheDayIsOpen) {
    // Sets the clock, applies and returns the error code. Anything but a single reply gives -1, so
    // a missing answer cannot pass for the 0 of an accepted application.
    const auto applyAt = [this](const std::string& time) {
        at("time " + time);
        m_siege_operate_tos request;
        request.set_op_type(SIEGE_APPLY);
        chiefPeer->send(request);
        const auto replies = chiefPeer->take<m_siege_operate_toc>();
        return replies.size() == 1 ? replies[0].err_code() : -1;
    };
    constexpr int NOT_OPEN = 23;
    // Sign-up ends at 16:00 exactly: that minute is refused and 15:59 is accepted. The accepted
    // case comes last, so the refusals meet a guild that has not applied yet.
    EXPECT_EQ(applyAt("16:00"), NOT_OPEN) << "the sign-up has closed";
    EXPECT_EQ(applyAt("21:00"), NOT_OPEN) << "the siege is under way";
    EXPECT_EQ(applyAt("15:59"), 0);
}

// The chief's guild exists but never applies, so the end of the siege has no new leader to reward
// and neither role gets a letter.
TEST_F(CitySiegeInWorld, ASiegeThatNoGuildOfRolesAppliedForLeavesTheCityToTheWorldAndMailsNothing) {
    at("time 21:30");
    EXPECT_THAT(mailed(player()), IsEmpty());
    EXPECT_THAT(mailed(*chief), IsEmpty());
}

}  // namespace

}  // namespace citySiegeTest
