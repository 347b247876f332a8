/*
 * Plays the guild features through two roles at once: the player's own client, driven by taps,
 * events and sent messages, and a second role that speaks to the same server over a socket. A test
 * acts on one side and then polls the other, in the client's `FamilyModel`, the texts on screen,
 * the replies that the peer receives or the server's own domains. The fixture prepares both roles;
 * its helpers found a guild through the panels and admit the second role to it. A guild has the id
 * of the role that leads it at its founding, which is why role ids serve as guild ids throughout.
 * Waits are bounded by `advanceUntil`, since a change reaches the other side only after some turns
 * of the world.
 */
#include "base/Containers.h"
#include "config/ConfigEventConstants.h"
#include "devserver/domains/Roles.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/family/server/Guilds.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/PlayerElement.h"
#include "proto/broadcast.pb.h"
#include "proto/family.pb.h"
#include "proto/family.send.h"
#include "proto/fmlshop.pb.h"
#include "proto/gm.pb.h"
#include "proto/gm.send.h"
#include "proto/map.pb.h"
#include "support/SecondPlayerTest.h"
#include "tables/familyShop.h"
#include "tables/family_yunsong.h"
#include "ui/controls/EditBox.h"
#include "ui/lists/TableView.h"

namespace familyInWorldTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::IsSupersetOf;

FamilyModel& model() {
    return FamilyModel::getInstance();
}

/// The veteran, who may found a guild, and another player of the same faction who joins the server by a socket.
class FamilyInWorld : public SecondPlayerTest {
protected:
    // The base class sets up the world first, as the changes need its roles. The recharge of 50 is
    // what the server asks of a founder; a test below sets it back to 0 and is refused. The other
    // role gets its level before it joins.
    void SetUp() override {
        SecondPlayerTest::SetUp();
        domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_base()->set_faction_id(1); });
        player().counters["recharge.money"] = 50;
        domain<devserver::Roles>().setLevel(createOther(), 60);
        joinOther();
        settle();
    }

    /// The other role applies and the leader approves it.
    void admitOther() {
        // Needs a guild that the player leads alone and that has no open application: the waits
        // are for exactly one applicant and then exactly two members. After an expulsion it may be
        // called again, since the guild is back to one member.
        m_family_request_tos apply;
        apply.set_family_id(player().id);
        peer_->send(apply);
        ASSERT_TRUE(awaitPeer<m_family_request_toc>().return_self());
        // The approval must wait until the application has reached the leader's client, not only
        // until the applicant has its answer.
        ASSERT_TRUE(advanceUntil([] { return model().getFamilyApplyList().size() == 1; }, 5));
        send::m_family_agree_f_tos(other_->id);
        ASSERT_TRUE(advanceUntil([] { return model().getFamilyMembers().size() == 2; }, 5));
    }

    // Takes the way of a user, through the list, the name box and the confirming button, and ends
    // once the client knows its guild. A failed assertion in here leaves only this helper; a
    // caller that must not go on wraps the call in `ASSERT_NO_FATAL_FAILURE`.
    void foundGuild(const std::string& name) {
        openFamilyView("list");
        settle();
        tap("创建帮派");
        dynamic_cast<EditBox&>(*find("nameBox")).setString(name);
        tap("确 定");
        ASSERT_TRUE(advanceUntil([] { return model().hasFamily(); }, 5));
    }

    /// The leader changes one of the guild's notices, which the other member hears; that member, of the lowest post,
    /// may not change it.
    template <class Request, class Reply>
    void expectOnlyOfficersChange(void (*leaderSends)(const std::string&),
                                  const std::string& (p_family_info::*notice)() const) {
        // Names the request in each failure, since the same body runs for the public and the
        // private notice.
        SCOPED_TRACE(Request::descriptor()->name());
        // Asks the server's guild anew at each call, through the getter passed in, so that it
        // shows what is stored and not what a reply claims.
        const auto stored = [this, notice] { return (domain<devserver::Guilds>().guildOf(player())->*notice)(); };
        leaderSends("今晚八点帮战");
        const Reply heard = awaitPeer<Reply>();
        EXPECT_TRUE(heard.succ());
        EXPECT_EQ(heard.content(), "今晚八点帮战");
        EXPECT_EQ(stored(), "今晚八点帮战");

        // The member tries another text than the leader's, so that the last check can tell a
        // refused change from one that went through.
        Request request;
        request.set_content("解散吧");
        peer_->send(request);
        const Reply refused = awaitPeer<Reply>();
        EXPECT_FALSE(refused.succ());
        EXPECT_EQ(refused.reason(), "没有权限修改公告");
        EXPECT_EQ(stored(), "今晚八点帮战");
    }
};

TEST_F(FamilyInWorld, AFoundedGuildTakesAnApplicantWhomTheLeaderApproves) {
    foundGuild("寒江雪");
    EXPECT_EQ(myRole().family_name(), "寒江雪");
    // The whole list of panels is compared, so the list and the founding dialog must have closed
    // and left the guild's own view alone.
    ASSERT_TRUE(advanceUntil([] { return panels() == Texts{"FamilyView"}; }, 5));
    EXPECT_TRUE(model().isMasterHead());

    // The application is written out here instead of using `admitOther`, because the approval has
    // to come from the button in the panel.
    m_family_request_tos apply;
    apply.set_family_id(player().id);
    peer_->send(apply);
    EXPECT_TRUE(awaitPeer<m_family_request_toc>().return_self());
    ASSERT_TRUE(advanceUntil([] { return model().getFamilyApplyList().size() == 1; }, 5));

    tap("申请列表");
    settle();
    EXPECT_TRUE(shows("路人甲"));
    tap("批准");
    // The applicant's reply carries the guild as it is after the joining, with the founder and the
    // new member.
    EXPECT_TRUE(awaitPeer<m_family_agree_toc>().family_info().members_size() == 2);
    ASSERT_TRUE(advanceUntil([] { return model().getFamilyMembers().size() == 2; }, 5));
    EXPECT_TRUE(model().getFamilyApplyList().empty());
    EXPECT_EQ(devserver::Roles::of(*other_).base().family_id(), player().id);

    // The leader makes the new member an elder, which both sides hear.
    dispatchEvent<EventType::REQUEST_FAMILY_SETTITLE>({other_->id, FAMILY_TITLE_ELDER});
    EXPECT_EQ(awaitPeer<m_family_set_title_toc>().title(), FAMILY_TITLE_ELDER);
    ASSERT_TRUE(advanceUntil(
        [this] {
            // A member not found in the list counts as not yet promoted, so the wait simply goes
            // on.
            for (const auto& member : model().getFamilyMembers())
                if (member.role_id() == other_->id) return member.title() == FAMILY_TITLE_ELDER;
            return false;
        },
        5));

    // The member leaves again, and the guild hears it.
    peer_->send(m_family_leave_tos());
    ASSERT_TRUE(advanceUntil([] { return model().getFamilyMembers().size() == 1; }, 5));
    // Checked at the server: a role outside a guild has the guild id 0.
    EXPECT_EQ(devserver::Roles::of(*other_).base().family_id(), 0);
}

TEST_F(FamilyInWorld, TheGuildLineOverAMembersHeadFollowsHisJoiningExpulsionAndLeaving) {
    foundGuild("寒江雪");
    // A reference to the handle, not a copy, so that a label set later is seen; until then the
    // wait finds the handle empty.
    const Handle<Label>& ownLine = ElementsManager::getMyPlayer().headCharacterNode->familyName;
    EXPECT_TRUE(advanceUntil([&] { return ownLine && ownLine->getString() == "寒江雪"; }, 5))
        << "the founder's own head";
    // The peer must enter the map before the leader's client has an element for it, whose head the
    // rest of the test watches.
    peerSends<m_map_enter_tos>();
    ASSERT_TRUE(advanceUntil([this] { return ElementsManager::alreadyHavePlayer(other_->id) != nullptr; }, 5));
    // Kept only to be compared at the end. An empty guild line would also result from an element
    // that has gone, so the last check shows that the lines changed on one and the same element.
    PlayerElement* const seen = ElementsManager::alreadyHavePlayer(other_->id);
    // Looks the element up at each call and gives an empty text when the element, its head or the
    // label is lacking, so it can be polled at any time.
    const auto guildLine = [this] {
        const PlayerElement* element = ElementsManager::alreadyHavePlayer(other_->id);
        if (!element || !element->headCharacterNode || !element->headCharacterNode->familyName) return std::string();
        return element->headCharacterNode->familyName->getString();
    };
    ASSERT_EQ(guildLine(), "");

    admitOther();
    EXPECT_TRUE(advanceUntil([&] { return guildLine() == "寒江雪"; }, 5)) << "joined: " << guildLine();
    // Expulsion and leaving are tried in turn, with a second admission between them, since each
    // must clear the line by itself.
    send::m_family_fire_tos(other_->id);
    EXPECT_TRUE(advanceUntil([&] { return guildLine().empty(); }, 5)) << "expelled: " << guildLine();
    admitOther();
    EXPECT_TRUE(advanceUntil([&] { return guildLine() == "寒江雪"; }, 5)) << "joined again: " << guildLine();
    peer_->send(m_family_leave_tos());
    EXPECT_TRUE(advanceUntil([&] { return guildLine().empty(); }, 5)) << "left: " << guildLine();
    EXPECT_EQ(ElementsManager::alreadyHavePlayer(other_->id), seen) << "the role stayed on the map all along";
}

TEST_F(FamilyInWorld, TheLeadersRecruitingIsALineOfTheGameThatEveryoneReads) {
    foundGuild("寒江雪");
    tap("成员列表");
    settle();
    // Takes the broadcasts of this type that came before, so that the one awaited below is the
    // answer to the tap.
    peer_->take<m_broadcast_show_off_toc>();
    tap("招贤纳士");
    const m_broadcast_show_off_toc call = awaitPeer<m_broadcast_show_off_toc>();
    EXPECT_EQ(call.template_(), 1) << "the sample world's own line of a guild that recruits";
    // The parameters are compared whole and in order; the guild's name among them is what the
    // client puts into the line checked next.
    EXPECT_THAT(call.params(), testing::ElementsAre("1", "寒江雪", ""));
    EXPECT_TRUE(advanceUntil([] { return shows("寒江雪帮派诚招天下英雄豪杰！"); }, 5)) << "the leader reads it too";
}

TEST_F(FamilyInWorld, ARoleThatJoinsAGuildFindsTheDaysEscortsOnTheTrackerAtOnceAndLosesThemOnLeaving) {
    // The grade comes from the table's first row instead of a fixed number, so the test follows
    // the table if that row changes.
    const int escortTier = gameconfig::family_yunsong().atRowNumber(1).level();
    domain<devserver::Roles>().change(player(), [&](auto& role) { role.mutable_attr()->set_grade(escortTier); });
    // The tracker lists the veteran's quests first, so the escort's line is looked for at the list's end.
    const auto trackerShowsTheEscort = [] {
        // Scrolling is part of each poll, because the list may grow between two of them. Without a
        // tracker list the text is looked for as the screen stands.
        if (TableView* lines = playerGuide().trackerLines.get()) lines->scrollToIndex(lines->getItemCount());
        return bool(shows("物资运送"));
    };
    // The parts are swapped in this test: the peer leads the guild, and the player's client
    // applies, since the tracker watched is the client's.
    peerSends<m_gm_command_tos>(R"(command: "guild")");
    ASSERT_TRUE(awaitPeer<m_gm_command_toc>().succ());
    settle();
    // The absence is checked before joining, as the later appearance would prove nothing if the
    // line were there already.
    ASSERT_FALSE(trackerShowsTheEscort()) << "no escort for a role outside a guild";

    // The guild that the command made for the peer has the peer's role id.
    send::m_family_request_tos(other_->id);
    ASSERT_TRUE(awaitPeer<m_family_request_toc>().succ());
    peerSends<m_family_agree_f_tos>("role_id: " + std::to_string(player().id));
    ASSERT_TRUE(advanceUntil([] { return model().hasFamily(); }, 5));
    EXPECT_TRUE(advanceUntil(trackerShowsTheEscort, 5)) << "not only from the next day";

    send::m_family_leave_tos();
    ASSERT_TRUE(advanceUntil([] { return myRole().family_id() == 0; }, 5));
    EXPECT_TRUE(advanceUntil([&] { return !trackerShowsTheEscort(); }, 5));
}

TEST_F(FamilyInWorld, DonationsFillTheFundsAndPayContribution) {
    foundGuild("寒江雪");
    // The funds are measured against their value before the donation, so the test holds whatever a
    // new guild starts with. The 5000 given add 100000 to the funds, 20 for each, and 10000 to the
    // contribution, 2 for each.
    const int64_t funds = model().getFamilyInfo().money();
    dispatchEvent<EventType::REQUEST_FAMILY_DONATE>({1, 5000});
    ASSERT_TRUE(advanceUntil([&] { return model().getFamilyInfo().money() == funds + 100000; }, 5));
    EXPECT_THAT(toasts(), Contains("您成功捐献5000钻石,获得10000帮派贡献"));
    // The contribution is kept in two places, the member's entry in the guild and the role itself,
    // and both must follow.
    EXPECT_EQ(model().getFamilyMyinfo()->family_contribution(), 10000);
    EXPECT_EQ(myRole().family_contribute(), 10000);
}

TEST_F(FamilyInWorld, AMembersDonationShowsInTheLeadersOpenMemberListAtOnce) {
    foundGuild("寒江雪");
    admitOther();
    tap("成员列表");
    settle();

    // The peer's role is given the 5000 at the server before it donates the same amount.
    domain<devserver::Roles>().change(*other_, [](auto& role) { role.mutable_attr()->set_gold(5000); });
    m_family_donate_tos donation;
    donation.set_donate_type(1);
    donation.set_donate_value(5000);
    peer_->send(donation);
    // Gives -1 for a member missing from the list, which a failure message then tells apart from a
    // contribution of 0.
    const auto shownContribution = [this] {
        for (const auto& member : model().getFamilyMembers())
            if (member.role_id() == other_->id) return member.family_contribution();
        return int64_t{-1};
    };
    // The model is awaited before the screen, so a failure shows whether the message or the
    // redrawing of the open list is at fault.
    EXPECT_TRUE(advanceUntil([&] { return shownContribution() == 10000; }, 5)) << shownContribution();
    EXPECT_TRUE(advanceUntil([] { return shows("10000"); }, 5)) << "the member's row in the open list";
}

TEST_F(FamilyInWorld, EachNoticeIsChangedByAnOfficerForTheWholeGuildAndNotByAMember) {
    foundGuild("寒江雪");
    admitOther();
    // Each call pairs the request and reply types with the function that sends the leader's change
    // and the getter of the notice it changes; the types and the getter must belong to the same
    // notice.
    expectOnlyOfficersChange<m_family_update_pub_notice_tos, m_family_update_pub_notice_toc>(
        send::m_family_update_pub_notice_tos, &p_family_info::public_notice);
    expectOnlyOfficersChange<m_family_update_pri_notice_tos, m_family_update_pri_notice_toc>(
        send::m_family_update_pri_notice_tos, &p_family_info::private_notice);
}

TEST_F(FamilyInWorld, AMembersPurchaseLowersTheStockInTheLeadersOpenShop) {
    foundGuild("寒江雪");
    admitOther();
    // The leader's shop is open before the purchase and is not opened again, so the new number
    // must come from the server's news.
    openPanel(EventType::OPEN_CLOSE_FAMILY_SHOP_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("剩余：10个"); }, 5));

    // The contribution is added directly at the server, which gives the buyer something to spend
    // without a donation.
    domain<devserver::Guilds>().addContribution(*other_, 10000);
    m_fmlshop_buy_tos purchase;
    purchase.set_item_id((*gameconfig::familyShop().begin()).id());
    peer_->send(purchase);
    EXPECT_TRUE(awaitPeer<m_fmlshop_buy_toc>().succ());
    // One purchase takes the stock from 10 to 9.
    EXPECT_TRUE(advanceUntil([] { return shows("剩余：9个"); }, 5)) << "the guild's stock, in the leader's shop";
}

TEST_F(FamilyInWorld, AGuildDismissedAndFoundedAgainByItsLeaderStartsItsEventLogAnew) {
    // Only the end of a log line is compared, so whatever stands before the founder's name does
    // not matter.
    const std::string joined = myRole().role_name() + "加入了帮派，帮派实力更加强大，真是可喜可贺！";
    // Opens the view, copies its texts and closes it again, so that it can be called for the
    // second guild from the same state. It counts the founder's joining lines.
    const auto logLines = [&joined] {
        openFamilyView("my");
        settle();
        tap("帮派日志");
        settle();
        const Texts shown = texts();
        closePanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
        settle();
        return std::ranges::count_if(shown, [&joined](const std::string& line) { return line.ends_with(joined); });
    };
    ASSERT_NO_FATAL_FAILURE(foundGuild("甲帮"));
    EXPECT_EQ(logLines(), 1);

    // The new guild has the id of the old, since the same role founds it.
    send::m_family_dismiss_tos();
    ASSERT_TRUE(advanceUntil([] { return !model().hasFamily(); }, 5));
    ASSERT_NO_FATAL_FAILURE(foundGuild("乙帮"));
    // The founder joins each guild once; a log kept under the shared id would show 2 lines.
    EXPECT_EQ(logLines(), 1) << "the dismissed guild's log is not the new one's";
}

// The siege lists applicants by guild id and refuses an id already listed. As the new guild has
// the old one's id, its sign-up works only because the dismissal took the old entry away. Signing
// up also needs the server's clock to stand on a siege day within the sign-up hours.
TEST_F(FamilyInWorld, AGuildDismissedAndFoundedAgainByItsLeaderIsNoLongerSignedUpForTheSiege) {
    ASSERT_NO_FATAL_FAILURE(foundGuild("甲帮"));
    openPanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);
    settle();
    tap("join");
    settle();
    // The first sign-up must be seen to work, or the absence of the name at the end would prove
    // nothing.
    ASSERT_TRUE(shows("甲帮"));
    closePanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);

    send::m_family_dismiss_tos();
    ASSERT_TRUE(advanceUntil([] { return !model().hasFamily(); }, 5));
    ASSERT_NO_FATAL_FAILURE(foundGuild("乙帮"));
    openPanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);
    settle();
    tap("join");
    settle();
    EXPECT_TRUE(shows("乙帮")) << "the new guild signs up";
    EXPECT_FALSE(shows("甲帮")) << "the dismissed one is gone";
}

TEST_F(FamilyInWorld, TheServerRefusesAFoundingWithoutTheRecharge) {
    // Takes away the recharge that `SetUp` gave. The steps of `foundGuild` are repeated here
    // because that helper demands that the founding succeeds.
    player().counters["recharge.money"] = 0;
    openFamilyView("list");
    settle();
    tap("创建帮派");
    dynamic_cast<EditBox&>(*find("nameBox")).setString("寒江雪");
    tap("确 定");
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }, 5));
    EXPECT_THAT(toasts(), Contains("创建帮派需要真实充值50元"));
    EXPECT_FALSE(model().hasFamily());
}

TEST_F(FamilyInWorld, TheFunctionMenusGuildEntryOpensTheListWhichFillsFromTheServer) {
    dispatchEvent<EventType::DO_CONFIG_EVENT>({ConfigEventConstants::FAMILY});
    // The guild names come with the server's answer, so they are awaited; the panel alone could be
    // open while still empty.
    ASSERT_TRUE(advanceUntil([] { return shows("霜原烬社"); }, 5));
    EXPECT_THAT(panels(), Contains("FamilyListView"));
    EXPECT_TRUE(shows("寒山书院"));
}

TEST_F(FamilyInWorld, TheGuildsThatTheCommandMakesForTwoRolesGiveEachMemberANameOfItsOwn) {
    // The other player's guild takes the first names, 帮众1 to 帮众3; the veteran's count on from there.
    peerSends<m_gm_command_tos>(R"(command: "guild")");
    // The peer's guild must be finished before the player's command is sent, as the numbers of the
    // names depend on this order.
    EXPECT_TRUE(awaitPeer<m_gm_command_toc>().succ());
    send::m_gm_command_tos("guild");
    // The command's guild has its leader and three members more.
    ASSERT_TRUE(advanceUntil([] { return model().getFamilyMembers().size() == 4; }, 5));

    openFamilyView("my");
    settle();
    tap("成员列表");
    settle();
    EXPECT_THAT(texts(), IsSupersetOf({"帮众4", "帮众5", "帮众6"})) << "each a plain name, none 帮众1 with a mark";
    // Nor do the two guilds share a name, which no founding by hand may take twice either.
    const auto* others = domain<devserver::Guilds>().guildOf(*other_);
    ASSERT_TRUE(others);
    EXPECT_NE(myRole().family_name(), others->family_name());
    EXPECT_FALSE(myRole().family_name().empty());
}

TEST_F(FamilyInWorld, TheCommandsGuildOfALeaderWithoutAFactionIsTheDemonsAndTakesTheirApplicants) {
    // A guild is founded only in a faction: the command's leader who has none joins the demons, and the guild with
    // him, so that a player who chose the demons finds it and may apply, not only hear "只能加入同阵营帮派".
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_base()->set_faction_id(0); });
    send::m_gm_command_tos("guild");
    // Both conditions are awaited together, since the guild and the faction may reach the client
    // in different messages.
    ASSERT_TRUE(advanceUntil([] { return model().hasFamily() && myRole().faction_id() == 1; }, 5));

    domain<devserver::Roles>().change(*other_, [](auto& role) { role.mutable_base()->set_faction_id(1); });
    peerSends<m_family_list_tos>("page_id: 1 num_per_page: 10");
    const auto list = awaitPeer<m_family_list_toc>();
    // Looks for the guild by its leader's id in the first page of up to 10; null means that it is
    // not listed there.
    const auto* guild = findIf(list.family_list(), [this](const auto& each) { return each.id() == player().id; });
    ASSERT_NE(guild, nullptr);
    EXPECT_EQ(guild->faction_id(), 1);

    m_family_request_tos apply;
    apply.set_family_id(player().id);
    peer_->send(apply);
    // Success here is the point of the test: the applicant of faction 1 is not turned away for its
    // faction.
    EXPECT_TRUE(awaitPeer<m_family_request_toc>().succ());
    ASSERT_TRUE(advanceUntil([] { return model().getFamilyApplyList().size() == 1; }, 5));
}

TEST_F(FamilyInWorld, ALeaderDeclaresWarOnAnotherGuildButNotOnHisOwn) {
    // The peer's guild is made first, to be the other guild on which war can be declared.
    peerSends<m_gm_command_tos>(R"(command: "guild")");
    EXPECT_TRUE(awaitPeer<m_gm_command_toc>().succ());
    send::m_gm_command_tos("guild");
    ASSERT_TRUE(advanceUntil([] { return model().hasFamily(); }, 5));
    openFamilyView("list");
    ASSERT_TRUE(advanceUntil([] { return shows("宣   战"); }, 5));

    // The server refuses a war on the own guild, which the leader reads, and the list stays at peace.
    dispatchEvent<EventType::REQUEST_FAMILY_BATTLE>({player().id});
    // `testing::Value` turns the matcher into a plain bool, so that polling it records no failure
    // before the toast has come.
    EXPECT_TRUE(advanceUntil([] { return testing::Value(toasts(), Contains("不能对自己的帮派宣战")); }, 5));
    EXPECT_EQ(myRole().anti_family_id(), 0);

    // On another guild the whole guild is at war, and the list names that guild's row so, greyed.
    dispatchEvent<EventType::REQUEST_FAMILY_BATTLE>({other_->id});
    // The guild at war is kept in the role as the other guild's id, 0 meaning none; the list's
    // text follows it.
    ASSERT_TRUE(advanceUntil([this] { return myRole().anti_family_id() == other_->id; }, 5));
    EXPECT_TRUE(advanceUntil([] { return shows("宣战中"); }, 5));
}

TEST_F(FamilyInWorld, AFullPostRefusesTheAppointmentUntilItsHolderStepsDown) {
    send::m_gm_command_tos("guild");
    ASSERT_TRUE(advanceUntil([] { return model().getFamilyMembers().size() == 4; }, 5));
    // Gives the first member found with the title, or 0 when the post is vacant, so it asks for
    // the present holder at each call.
    const auto holderOf = [](int32_t title) {
        for (const auto& member : model().getFamilyMembers())
            if (member.title() == title) return member.role_id();
        return int64_t{0};
    };
    const int64_t deputy = holderOf(FAMILY_TITLE_DEPUTY), elder = holderOf(FAMILY_TITLE_ELDER);
    ASSERT_NE(deputy, 0);
    ASSERT_NE(elder, 0);

    // The guild has one deputy: the elder stays an elder, and the leader hears why.
    dispatchEvent<EventType::REQUEST_FAMILY_SETTITLE>({elder, FAMILY_TITLE_DEPUTY});
    // The toast is awaited first, because it shows that the server has answered; only then do the
    // unchanged posts below mean a refusal.
    EXPECT_TRUE(advanceUntil([] { return testing::Value(toasts(), Contains("副帮主人数已满")); }, 5));
    EXPECT_EQ(holderOf(FAMILY_TITLE_DEPUTY), deputy);
    EXPECT_EQ(holderOf(FAMILY_TITLE_ELDER), elder);

    // Once the deputy steps down, the post is free for the elder.
    dispatchEvent<EventType::REQUEST_FAMILY_SETTITLE>({deputy, FAMILY_TITLE_MEMBER});
    // Sent right after the deputy's demotion without a wait, so it succeeds only if the server
    // handles the two requests in their order.
    dispatchEvent<EventType::REQUEST_FAMILY_SETTITLE>({elder, FAMILY_TITLE_DEPUTY});
    EXPECT_TRUE(advanceUntil([&] { return holderOf(FAMILY_TITLE_DEPUTY) == elder; }, 5));
}

}  // namespace

}  // namespace familyInWorldTest
