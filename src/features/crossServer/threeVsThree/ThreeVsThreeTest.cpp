/*
 * Drives the arena's client from three sides and reads the outcome from the texts, toasts and
 * requests it leaves. One group delivers server messages by hand and checks the panels and the
 * counts in the shared CrossServerModel. Others play whole matches against the development server,
 * alone or with a second player on a socket of his own. In the hand-driven tests requests() gives
 * what was sent since it was last read, so the order of those checks matters. Times in messages
 * are absolute, hence now() plus some seconds.
 */
#include "config/InstanceMaps.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/guild/FamilyEvents.h"
#include "features/mail/server/Letters.h"
#include "game/animation/Figures.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/PlayerElement.h"
#include "proto/cross_4v4.pb.h"
#include "proto/family.pb.h"
#include "proto/gm.pb.h"
#include "proto/gm.send.h"
#include "proto/map.pb.h"
#include "ui/basics/Colors.h"

#include "base/Text.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "features/mainScreen/chat/ChatLinks.h"
#include "gallery/Screen.h"
#include "support/CrossServerFixture.h"
#include "support/SecondPlayerTest.h"
#include "support/WorldTest.h"
#include "ui/text/HtmlLabel.h"

namespace threeVsThreeTest {

using namespace moxproto;
using namespace testing;

namespace {

// The same id stands as 42 in the message texts below: it decides which team of a roster counts as
// the player's own. A change here must be made there too.
constexpr int64_t ME = 42;

class ThreeVsThree : public CrossServerTest {
protected:
    // The role is set after the base fixture's own setup. The id sorts a roster into sides, and
    // the name is what the result panel greets.
    void SetUp() override {
        CrossServerTest::SetUp();
        RoleModel::getInstance().setModel([](auto& role) {
            role.mutable_base()->set_role_id(ME);
            role.mutable_base()->set_role_name("本人");
        });
    }
    static CrossServerModel& model() { return CrossServerModel::getInstance(); }
    // The own side comes first, the other side second.
    static std::pair<int, int> counts() { return {model().myNum.get(), model().otherNum.get()}; }
};

// The size is set before the role stands on the arena, so that the side panel is built and folded
// at the smaller scale.
TEST_F(ThreeVsThree, AtNineHundredAndSixtyThePanelStartsFoldedToATabOnTheScreen) {
    // Drawn smaller there, it folded before it took the screen's scale, by a full width that took its tab off the
    // screen: the panel could not be opened.
    Stage::getInstance().setPixelSize(960, 720);
    advance(0.3);
    standOn(CROSS_3V3_MAP_ID);
    ASSERT_TRUE(isOpen("CSThreeVsThreeInfoView"));
    const Node* tab = find("taskTab");
    ASSERT_TRUE(tab && tab->isShown());
    EXPECT_TRUE(Stage::getInstance().getVisibleRect().contains(tab->getWorldBox()));
    // The folded tab sits at the left edge of the screen, give or take one unit.
    EXPECT_NEAR(tab->getWorldBox().x, 0, 1);
    tap("taskTab");
    advance(1.05);
    EXPECT_TRUE(shows("PK时间:"));
}

TEST_F(ThreeVsThree, TheFirstRosterCountsBothSidesAndLaterOnesNameTheFallen) {
    standOn(CROSS_3V3_MAP_ID);
    ASSERT_TRUE(isOpen("CSThreeVsThreeInfoView"));
    // The opening count-down starts from 5 on arrival, before a roster has come.
    EXPECT_TRUE(shows("5"));
    // Only the side tab shows until it is tapped.
    EXPECT_FALSE(shows("PK时间:"));
    tap("taskTab");
    // Roles 42, 2 and 3 share team 7 and roles 4, 5 and 6 team 8, which makes 3 against 3. Role 9
    // has no team and counts for neither side. left_seconds is the moment of the end, not a
    // length: 120 seconds ahead shows as 00:02:00.
    deliver<m_cross_4v4_map_info_toc>(fmt::format(
        "left_seconds: {} role_list {{ role_id: 42 team_id: 7 }} role_list {{ role_id: 2 team_id: 7 }} role_list {{ "
        "role_id: 3 team_id: 7 }} role_list {{ role_id: 4 team_id: 8 }} role_list {{ role_id: 5 team_id: 8 }} "
        "role_list {{ role_id: 6 team_id: 8 }} role_list {{ role_id: 9 }}",
        now() + 120));
    EXPECT_EQ(counts(), std::make_pair(3, 3));
    EXPECT_THAT(texts(), IsSupersetOf({"PK时间:", "00:02:00", "我方", "3", "敌方"}));
    EXPECT_EQ(model().isInMyTeam(2), true);
    EXPECT_EQ(model().isInMyTeam(4), false);
    // A role that the roster does not name has no side at all, which differs from being an enemy.
    // The name colours rely on it: without a side the hook leaves the name alone.
    EXPECT_EQ(model().isInMyTeam(77), std::nullopt);

    advance(6.1);  // the opening count-down is over
    // Looked for before the other side's count itself falls to 0 further down.
    EXPECT_THAT(texts(), Not(Contains("0")));
    // A later roster is not counted afresh, which would give 1 and 0. Its one entry, with the
    // player's own team id, takes one from the other side: 3 and 3 become 3 and 2.
    deliver<m_cross_4v4_map_info_toc>("role_list { role_id: 2 team_id: 7 }");
    EXPECT_EQ(counts(), std::make_pair(3, 2));
    // Role 5 is of the other side, so its leaving takes 2 down to 1. Role 77 is in no roster and
    // changes nothing.
    dispatchEvent<EventType::M_MAP_QUIT_TOC>(5);
    dispatchEvent<EventType::M_MAP_QUIT_TOC>(77);
    EXPECT_EQ(counts(), std::make_pair(3, 1));
    // The same role leaving three times takes the count from 1 to 0 and no further.
    for (int i = 0; i < 3; ++i) dispatchEvent<EventType::M_MAP_QUIT_TOC>(6);
    EXPECT_EQ(counts(), std::make_pair(3, 0));
    // 120 seconds less the 6 that have passed. The second roster carried no left_seconds, and the
    // clock still runs to the end given by the first.
    EXPECT_TRUE(shows("00:01:54"));

    // Any map but the arena would do: the side panel belongs to the arena's map and goes with it.
    standOn(100002);
    EXPECT_FALSE(isOpen("CSThreeVsThreeInfoView"));
}

TEST_F(ThreeVsThree, TheRulesOpenInTheirPlaceOverTheLobbyAndTheBackKeyClosesThemFirst) {
    openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
    tap("help");
    ASSERT_TRUE(find("rulesFrame"));

    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(find("rulesFrame"));
    EXPECT_TRUE(isOpen("CSThreeVsThreeView"));

    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(isOpen("CSThreeVsThreeView"));
}

// Rows are found by a number that starts at 1, so the second button belongs to team 8.
TEST_F(ThreeVsThree, AFullTeamsApplyButtonIsGreyedAndSaysSoWithoutAsking) {
    openPanel(EventType::OPEN_CLOSE_BATTLE_TEAM_LIST_VIEW);
    EXPECT_EQ(requests(), Texts{"m_cross_4v4_team_info_tos"});
    deliver<m_cross_4v4_team_info_toc>(
        "team_list { team_id: 7 team_name: '满员' member_num: 3 } "
        "team_list { team_id: 8 team_name: '缺人' member_num: 2 }");
    EXPECT_THAT(texts(), IsSupersetOf({"满员", "3/3", "缺人", "2/3"}));
    ASSERT_TRUE(find("apply", 2));
    EXPECT_TRUE(find("apply", 1)->isGrey());
    EXPECT_FALSE(find("apply", 2)->isGrey());

    // The grey button still takes the tap, but answers with a toast. The request for the list was
    // read above, so an empty list of requests proves that this tap sent nothing.
    tap("申请", 1);
    EXPECT_EQ(lastToast(), "该战队人数已满");
    EXPECT_THAT(requests(), IsEmpty());
    tap("申请", 2);
    EXPECT_EQ(requests(), Texts{"m_cross_4v4_team_join_tos team_id: 8"});
}

// Walks one solo entry through its states: created, refused, given up, signed up and run out.
TEST_F(ThreeVsThree, TheSoloEntrySignsUpCountsDownAndIsGivenUpOnAFailedSignUp) {
    openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
    // Type 6 is ScoreType::HONOUR, the same query that the end of a match sends.
    EXPECT_EQ(requests(), (Texts{"m_cross_4v4_team_info_tos", "m_role_score_query_tos type: 6"}));
    deliver<m_cross_4v4_team_info_toc>("lianshen: 4 today_times: 2");
    EXPECT_THAT(texts(), IsSupersetOf({"今天已挑战:", "2", "次", "连胜:", "4", "创建战队", "战队列表"}));
    tap("单人模式");
    EXPECT_FALSE(shows("创建战队"));
    tap("开始匹配");
    // The tap asks only for a team of type 1. The sign-up waits for the reply, as it needs the
    // team to exist.
    EXPECT_EQ(requests(), Texts{"m_cross_4v4_team_create_tos type: 1"});
    deliver<m_cross_4v4_team_create_toc>(
        "team_info { team_id: 3 team_type: 1 owner_id: 42 member_list { role_id: 42 role_name: '本人' } }");
    EXPECT_EQ(requests(), Texts{"m_cross_4v4_team_ready_tos"});
    // A refused sign-up reaches the controller's own handler, which leaves the team because the
    // lobby is open and solo. Without that the entry would outlive the attempt.
    deliver<m_cross_4v4_team_ready_toc>("err_code: 20");
    EXPECT_EQ(requests(), Texts{"m_cross_4v4_team_leave_tos"});
    // The reply has no team_info, so the model's team becomes an empty one while the lobby keeps
    // to its solo tab.
    deliver<m_cross_4v4_team_leave_toc>();
    EXPECT_FALSE(shows("创建战队"));  // still alone
    EXPECT_TRUE(shows("开始匹配"));

    // An enter_time 3 seconds ahead starts the count at 3 and turns the start button into the
    // cancel button. Until it runs out, neither the tab nor the lobby may be left without more
    // ado.
    deliver<m_cross_4v4_team_ready_toc>(fmt::format("enter_time: {}", now() + 3));
    EXPECT_THAT(toasts(), Contains("跨服3V3报名成功"));
    EXPECT_TRUE(shows("3秒"));
    EXPECT_TRUE(shows("取消匹配"));
    tap("组队模式");
    EXPECT_EQ(lastToast(), "匹配中，无法进行模式切换！");
    tap("closeBtn");
    EXPECT_TRUE(shows("当前正在匹配中,不能退出，请取消匹配后再退出？"));
    // Turns down the question about leaving, so that the lobby is still there when the count ends.
    tap("cancel");
    // No message comes in this time: the lobby goes back from matching to the start button by
    // itself.
    advance(3.1);
    EXPECT_TRUE(shows("0秒"));
    EXPECT_TRUE(shows("开始匹配"));
}

TEST_F(ThreeVsThree, AResultShowsWhatTheMatchGaveAndLeadsBackToTheLobby) {
    // Result 0 is a defeat. The message alone opens the panel, without a match or the arena's map.
    deliver<m_cross_4v4_game_end_toc>("result: 0 reward_score: 10 reward_exp: 500 prop_list { prop_id: 22700101 }");
    EXPECT_EQ(requests(), Texts{"m_role_score_query_tos type: 6"});
    EXPECT_THAT(texts(), IsSupersetOf({"尊敬的", "本人", "你在本次比赛中", "棋差一招,不幸落败", "荣誉:", "10", "500"}));
    tap("确 定");
    EXPECT_FALSE(isOpen("CSTVTFinishView"));
    EXPECT_TRUE(isOpen("CSThreeVsThreeView"));
}

/// The veteran in the world, and a captain of this server who invites him by a socket of his own.
class ThreeVsThreeInWorld : public SecondPlayerTest {
protected:
    // The other player must exist before he can join, and both must have settled before a test
    // sends in his name.
    void SetUp() override {
        SecondPlayerTest::SetUp();
        createOther();
        joinOther();
        settle();
    }
};

/// With the other player's bag full (true) as the fight ends, his win's item comes by mail.
class ThreeVsThreeFight : public ThreeVsThreeInWorld, public testing::WithParamInterface<bool> {};

// Runs the fight twice, with false for a bag with room and true for a full one.
INSTANTIATE_TEST_SUITE_P(BagWithRoomOrFull, ThreeVsThreeFight, testing::Bool());

TEST_P(ThreeVsThreeFight, AnInvitedPlayerRefusesOnceThenJoinsFightsAndSeesTheResult) {
    constexpr int64_t WIN_PROP = 22700101, ARMOUR = 1021003;
    const int64_t hadProps = BagModel::getInstance().getAllGoodsBy410(WIN_PROP);
    const bool fullBag = GetParam();
    // Adds armour until no cell is free. A failed add ends the test, so the loop cannot run for
    // ever.
    while (fullBag && devserver::Bag::container(*other_).freeCells() > 0)
        ASSERT_TRUE(domain<devserver::Bag>().add(*other_, ARMOUR));
    const int64_t othersProps = devserver::Bag::count(*other_, WIN_PROP);
    peerSends<m_cross_4v4_team_create_tos>("type: 4 join_limit: 120");
    ASSERT_FALSE(peerHears<m_cross_4v4_team_create_toc>().empty());
    // The same invitation is sent twice: a refusal must not bar the second one.
    const std::string invitation = fmt::format("invit_roleid: {}", player().id);
    peerSends<m_cross_4v4_team_invite_tos>(invitation);
    ASSERT_TRUE(advanceUntil([] { return shows("路人甲想邀请你参加跨服3v3,请问你是否同意？"); }, 5));
    tap("cancel");
    ASSERT_FALSE(peerHears<m_cross_4v4_team_refuse_toc>().empty());

    peerSends<m_cross_4v4_team_invite_tos>(invitation);
    ASSERT_TRUE(advanceUntil([] { return shows("路人甲想邀请你参加跨服3v3,请问你是否同意？"); }, 5));
    tap("confirm");
    // The lobby was closed, so the reply to the join opens it, and the lobby then asks for the
    // team by itself. The captain's name shows once that answer has come.
    ASSERT_TRUE(advanceUntil([] { return shows("路人甲"); }, 5));
    EXPECT_TRUE(shows("退出战队"));
    EXPECT_FALSE(shows("创建战队"));

    // The captain alone signs up; the invited player sees it by his own button turning to cancel.
    peerSends<m_cross_4v4_team_ready_tos>();
    ASSERT_TRUE(advanceUntil([] { return shows("取消匹配"); }, 5));
    ASSERT_TRUE(advanceUntilOn(CROSS_3V3_MAP_ID, 10));
    settle();
    tap("taskTab");
    EXPECT_TRUE(shows("PK时间:"));
    // The team fights with the two it has, against three.
    EXPECT_EQ(CrossServerModel::getInstance().myNum.get(), 2);
    EXPECT_EQ(CrossServerModel::getInstance().otherNum.get(), 3);
    ASSERT_TRUE(advanceUntil([] { return shows("实力卓越,战绩辉煌"); }, 30));
    EXPECT_TRUE(shows("30"));
    // The item that the result shows is in the bag.
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(WIN_PROP), hadProps + 1);
    const auto& letters = devserver::Letters::inbox(*other_).letters();
    if (fullBag) {
        EXPECT_EQ(devserver::Bag::count(*other_, WIN_PROP), othersProps);
        // Must hold before letters[0] is read. With a full bag the count stays as it was and
        // exactly one letter carries the one item.
        ASSERT_EQ(letters.size(), 1);
        EXPECT_EQ(letters[0].title(), "跨服3v3奖励");
        ASSERT_EQ(letters[0].goods_size(), 1);
        EXPECT_EQ(letters[0].goods(0).key(), WIN_PROP);
    } else {
        EXPECT_EQ(devserver::Bag::count(*other_, WIN_PROP), othersProps + 1);
        EXPECT_TRUE(letters.empty());
    }
}

/// The veteran in the world, alone in the solo tab.
class ThreeVsThreeAlone : public WorldTest {
protected:
    /// Signs up alone from the open lobby and waits for the arena. The lobby opens on the team tab with no entry, on
    /// the solo tab with one left from an earlier match.
    static void fightAlone() {
        // Either tab may come up. The start button counts as the solo tab's only when the team
        // list button is absent. A failed ASSERT returns from this helper alone, and the calling
        // test goes on.
        ASSERT_TRUE(advanceUntil([] { return shows("创建战队") || (shows("开始匹配") && !shows("战队列表")); }, 5));
        advance(1);  // the lobby's opening
        if (shows("创建战队")) tap("单人模式");
        settle();
        tap("开始匹配");
        ASSERT_TRUE(advanceUntilOn(CROSS_3V3_MAP_ID, 10));
        settle();
    }
};

TEST_F(ThreeVsThreeAlone, TheEndOfAMatchTakesTheRoleBackAndTheNextMatchOpensAfresh) {
    // Taken before the match, as the map changes with it; the role must end up here again.
    const int64_t home = gameGlobal().map.mapId;
    openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
    fightAlone();
    ASSERT_TRUE(advanceUntil([] { return shows("实力卓越,战绩辉煌"); }, 30));
    // The result stays over the map that the role came from.
    ASSERT_TRUE(advanceUntilOff(CROSS_3V3_MAP_ID, 3)) << "left on the arena after its match";
    EXPECT_EQ(gameGlobal().map.mapId, home);
    EXPECT_TRUE(shows("实力卓越,战绩辉煌"));
    EXPECT_FALSE(isOpen("CSThreeVsThreeInfoView"));

    // Its confirm leads to the lobby, from which the next match begins with the opening count and both sides whole.
    tap("确 定");
    ASSERT_TRUE(isOpen("CSThreeVsThreeView"));
    advance(10);  // the second match comes later than the first
    fightAlone();
    // Settling on the arena takes time, so the count may already have moved from 5 to 4.
    EXPECT_TRUE(shows("5") || shows("4"));
    // Alone against three, counted afresh: nothing of the first match's losses is carried over.
    EXPECT_EQ(CrossServerModel::getInstance().myNum.get(), 1);
    EXPECT_EQ(CrossServerModel::getInstance().otherNum.get(), 3);
    // Its clock counts down to its own end, not to the first match's.
    tap("taskTab");
    advance(1.05);
    // Accepts 2:00 and 1:50 to 1:59. A clock still bound to the first match would be behind by
    // that match and the ten seconds' wait.
    EXPECT_TRUE(std::ranges::any_of(texts(), [](const std::string& shown) {
        return shown == "00:02:00" || shown.starts_with("00:01:5");
    })) << text::join(texts(), "|");
}

TEST_F(ThreeVsThreeAlone, ARoleThatComesBackIntoTheGameAfterItsMatchIsTakenOffTheArena) {
    const int64_t home = gameGlobal().map.mapId;
    openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
    fightAlone();
    // The role is cut off on the arena and misses the end of its match, so the way home must come
    // from the server once it is back.
    server().dropConnections();
    ASSERT_TRUE(advanceUntil([] { return screen::findTappable("重连"); }, 10));
    advance(30);  // the match is decided meanwhile
    tap("重连");
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame; }, 10));
    ASSERT_TRUE(advanceUntilOff(CROSS_3V3_MAP_ID, 5)) << "stands on the arena without a match";
    EXPECT_EQ(gameGlobal().map.mapId, home);
}

/// Every win gave 30 honour, while the lobby's rules promise 10 more from the third win in a row, 20 from the tenth and
/// 30 from the twentieth.
TEST_F(ThreeVsThreeAlone, AStreakOfWinsAddsTheHonourThatTheRulesPromise) {
    // Each pair holds the wins so far and the honour for the next. 1 makes a second win, still 30;
    // 2 makes the third, 30 + 10 = 40; 9 the tenth, 50; 19 the twentieth, 60. Each later pair thus
    // sits exactly on a step.
    for (const auto& [before, honour] : {std::pair{1, 30}, {2, 40}, {9, 50}, {19, 60}}) {
        SCOPED_TRACE(before);
        // Set anew in each round, since the win before has raised it.
        player().counters["arena3v3.streak"] = before;
        const int64_t had = devserver::Roles::score(player(), ScoreType::HONOUR);
        openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
        fightAlone();
        ASSERT_TRUE(advanceUntil([] { return shows("实力卓越,战绩辉煌"); }, 30));
        const Node* shown = find("honour");
        ASSERT_TRUE(shown);
        EXPECT_EQ(texts(const_cast<Node&>(*shown)), (Texts{"荣誉:", std::to_string(honour)}));
        EXPECT_EQ(devserver::Roles::score(player(), ScoreType::HONOUR), had + honour);
        tap("确 定");
        settle();
        EXPECT_TRUE(shows(fmt::format("{}", before + 1))) << "the streak";
        // The next round opens the lobby again. Asked to open while shown, it would close instead.
        closePanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
        settle();
    }
}

/// The veteran leads a guild of the local server which the other player has joined, and forms the team himself.
class ThreeVsThreeCaptain : public SecondPlayerTest {
protected:
    // Builds the guild step by step, each waiting for the one before. The family id exists only
    // once the guild does, the other player applies with it, and the agreement can only follow his
    // application. Level 150 is what the invitation list shows for him later.
    void SetUp() override {
        SecondPlayerTest::SetUp();
        domain<devserver::Roles>().setLevel(createOther(), 150);
        joinOther();
        send::m_gm_command_tos("guild");
        ASSERT_TRUE(advanceUntil([] { return !myRole().family_name().empty(); }, 5));
        m_family_request_tos apply;
        apply.set_family_id(myRole().family_id());
        peer_->send(apply);
        EXPECT_TRUE(awaitPeer<m_family_request_toc>().return_self());
        dispatchEvent<EventType::REQUEST_FAMILY_APPLY_AGREE>({other_->id});
        ASSERT_TRUE(awaitPeer<m_family_agree_toc>().succ());
        settle();
    }
    /// How many nodes of that name the screen holds: the lobby's free slots, once the list is closed.
    static int count(std::string_view name) {
        // Asks for the first, second and further node of that name until none is found; none at
        // all gives 0.
        int found = 0;
        while (find(name, found + 1)) ++found;
        return found;
    }
    static bool toasted(std::string_view text) {
        // Kept in a local, as the search and its end must belong to the same list. All toasts are
        // searched, since another may have come after the one sought.
        const Texts shown = toasts();
        return std::ranges::find(shown, text) != shown.end();
    }
};

TEST_F(ThreeVsThreeCaptain, InvitesAGuildMemberFromTheListIsRefusedThenJoinedAndTheMemberLeavesOrIsRemoved) {
    openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("创建战队"); }, 5));
    tap("创建战队");
    ASSERT_TRUE(advanceUntil([] { return shows("退出战队"); }, 5));
    // A free slot opens the list of those to invite. Once a member stands in it, the same tap
    // opens his menu.
    tap("slot2");
    ASSERT_TRUE(isOpen("InviteListView"));
    tap("帮派成员");
    ASSERT_TRUE(advanceUntil([] { return shows("路人甲"); }, 5));
    EXPECT_TRUE(shows("150"));
    tap("邀请");
    EXPECT_EQ(awaitPeer<m_cross_4v4_team_invite_toc>().owner_name(), myRole().role_name());
    ASSERT_TRUE(advanceUntil([] { return toasted("已发送邀请!"); }, 5));

    // The server chose this id when the team was created, so it is read from the model for the
    // other player's answers.
    const int64_t team = CrossServerModel::getInstance().selfTeam().team_id();
    peerSends<m_cross_4v4_team_refuse_tos>(fmt::format("team_id: {}", team));
    ASSERT_TRUE(advanceUntil([] { return toasted("路人甲拒绝了加入你的战队"); }, 5));

    tap("邀请");
    awaitPeer<m_cross_4v4_team_invite_toc>();
    peerSends<m_cross_4v4_team_join_tos>(fmt::format("team_id: {}", team));
    EXPECT_EQ(awaitPeer<m_cross_4v4_team_join_toc>().err_code(), 0);
    // The list must be closed before the slots are counted, or its own nodes could be counted too.
    tap("closeBtn");
    EXPECT_FALSE(isOpen("InviteListView"));
    ASSERT_TRUE(advanceUntil([] { return CrossServerModel::getInstance().selfTeam().member_list_size() == 2; }, 5));
    ASSERT_TRUE(advanceUntil([] { return shows("路人甲"); }, 5));
    // Of three places the captain and the member take two, which leaves one invitation; with the
    // captain alone there are two.
    EXPECT_EQ(count("invite"), 1);

    // The member leaves again; the captain's slot goes back to an invitation.
    peerSends<m_cross_4v4_team_leave_tos>();
    ASSERT_TRUE(advanceUntil([] { return CrossServerModel::getInstance().selfTeam().member_list_size() == 1; }, 5));
    EXPECT_EQ(count("invite"), 2);

    // Back in, the member is removed by the captain from the member's menu.
    peerSends<m_cross_4v4_team_join_tos>(fmt::format("team_id: {}", team));
    ASSERT_TRUE(advanceUntil([] { return count("invite") == 1; }, 5));
    tap("slot2");
    tap("移除战队");
    ASSERT_TRUE(shows("确定将路人甲移除战队吗?"));
    tap("confirm");
    // The removed player is told of team 0, which means that he has none, while the captain keeps
    // his.
    EXPECT_EQ(awaitPeer<m_cross_4v4_team_kick_toc>().team_info().team_id(), 0);
    ASSERT_TRUE(advanceUntil([] { return count("invite") == 2; }, 5));
    EXPECT_EQ(CrossServerModel::getInstance().selfTeam().member_list_size(), 1);
}

/// The lobby opens from a link only; on the local server the chat carries it to every role that may take part.
class ThreeVsThreeLobbyLine : public WorldTest {
protected:
    // Leaves out the base fixture's entry, so that each test comes into the world in its own way:
    // as a veteran, below the level, or in a window.
    void SetUp() override {}

    static constexpr std::string_view LINE = "跨服3V3火热进行中，三人组队挑战异服强敌！";

    /// Follows the line's own link as its touch does (other lines link with the same words).
    static void followTheLinesLink() {
        // Copied out of the label for use after the search. Were the line shown by several labels,
        // the last with a link would count.
        std::string target;
        Stage::getInstance().getRoot().forEachNode([&](Node& node) {
            const auto* label = dynamic_cast<HtmlLabel*>(&node);
            if (label && text::contains(label->getText(), LINE) && !label->getLinkAreas().empty())
                target = label->getLinkAreas().front().target;
        });
        ASSERT_FALSE(target.empty()) << "no link on the line";
        chat::followChatLink(target, ChatLine{}, [](const OtherRole&) {});
        settle();
    }
};

TEST_F(ThreeVsThreeLobbyLine, ARoleOfTheArenasLevelIsToldOfItAndItsLinkOpensTheLobby) {
    enterWorld();
    settle();
    EXPECT_FALSE(shows(LINE)) << "among the entry's own lines";
    // The line is not part of the entry but comes within about a minute after it.
    ASSERT_TRUE(advanceUntil([] { return shows(LINE); }, 61));
    followTheLinesLink();
    EXPECT_TRUE(isOpen("CSThreeVsThreeView"));
    // Only looked for among the requests, as coming into the world sends others.
    EXPECT_THAT(requests(), Contains(StartsWith("m_cross_4v4_team_info_tos")));
}

/// In the player's window the lobby's first tap on a tab did nothing but light it.
class ThreeVsThreeLobbyInAWindow : public ThreeVsThreeLobbyLine {
protected:
    void SetUp() override {
        enterInAWindow([this] { enterWorld(); });
    }
};

TEST_F(ThreeVsThreeLobbyInAWindow, TheSoloTabOfALobbyOpenedByTheLinkShowsTheRoleAlone) {
    ASSERT_TRUE(advanceUntil([] { return shows(LINE); }, 61));
    followTheLinesLink();
    // The lobby waits for the server's answer, so the tab is tapped only when its team buttons are
    // there.
    ASSERT_TRUE(advanceWithPicturesUntil([] { return shows("创建战队"); }, 10)) << text::join(texts(), "|");
    tap("单人模式");
    settle();
    EXPECT_FALSE(shows("创建战队"));
    EXPECT_FALSE(shows("战队列表"));
    EXPECT_TRUE(shows("开始匹配"));
}

TEST_F(ThreeVsThreeLobbyLine, ARoleBelowItsLevelIsNotTold) {
    enterWorld({.veteran = false, .level = 119});
    settle();
    // As long as the other test waits for the line, so its absence means that this role is not
    // told.
    advance(61);
    EXPECT_FALSE(shows(LINE));
}

// Roles 42 and 2 stand against 4, 5 and 6, so the roster counts as 2 and 3. If the second match
// took the same roster for one of the fallen, the counts would drop.
TEST_F(ThreeVsThree, EachMatchsFirstRosterCountsAfreshEvenBeforeTheArrivalAndNothingIsAskedFor) {
    const std::string roster = fmt::format(
        "left_seconds: {} role_list {{ role_id: 42 team_id: 7 }} role_list {{ role_id: 2 team_id: 7 }} "
        "role_list {{ role_id: 4 team_id: 8 }} role_list {{ role_id: 5 team_id: 8 }} role_list {{ role_id: 6 team_id: "
        "8 }}",
        now() + 10);
    standOn(CROSS_3V3_MAP_ID);
    deliver<m_cross_4v4_map_info_toc>(roster);
    EXPECT_EQ(counts(), std::make_pair(2, 3));
    // 13 seconds outlast the 10 left in the roster, and even then the client sends no arena
    // request of its own.
    advance(13);  // the opening count-down and the fight are over; the result is the server's to push
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_cross_4v4"))));
    standOn(100002);

    // The next match's roster comes before the client has seen the role arrive.
    deliver<m_cross_4v4_map_info_toc>(roster);
    // The arrival keeps the roster that came before it; only a map other than the arena makes the
    // handler forget it.
    standOn(CROSS_3V3_MAP_ID);
    EXPECT_EQ(counts(), std::make_pair(2, 3));
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_cross_4v4"))));
}

TEST_F(ThreeVsThree, AFighterWhoComesIntoViewAfterTheRosterBearsTheColourOfItsSide) {
    standOn(CROSS_3V3_MAP_ID);
    deliver<m_cross_4v4_map_info_toc>(
        fmt::format("left_seconds: {} role_list {{ role_id: 42 team_id: 7 }} role_list {{ role_id: 2 team_id: 7 }} "
                    "role_list {{ role_id: 4 team_id: 8 }}",
                    now() + 120));
    // The others are placed one cell from the player's own, so that they are in view.
    const Cell here = ElementsManager::getMyPlayer().gridPosition();
    deliver<m_map_slice_enter_toc>(
        fmt::format("contents {{ roles {{ role_id: 2 role_name: '队友' hp: 9 max_hp: 9 pos {{ tx: {0} ty: {1} }} }} "
                    "roles {{ role_id: 4 role_name: '对手' hp: 9 max_hp: 9 pos {{ tx: {0} ty: {1} }} }} }}",
                    here.x + 1, here.y));
    // Gives no colour if the player, its head node or its name label is lacking, so a missing
    // figure fails the check instead of crashing it.
    const auto nameColour = [](int64_t id) {
        PlayerElement* player = ElementsManager::alreadyHavePlayer(id);
        if (player) player->mc();  // as it comes into view
        return player && player->headCharacterNode && player->headCharacterNode->nameLabel
                   ? std::optional(player->headCharacterNode->nameLabel->getStyle().color)
                   : std::nullopt;
    };
    EXPECT_EQ(nameColour(2), ui::color::green);
    EXPECT_EQ(nameColour(4), ui::color::red);

    // Off the arena a name has its ordinary colour again.
    standOn(100002);
    // Role 5 was in no roster, and off the arena the hook gives no colour before it even looks for
    // a side.
    deliver<m_map_slice_enter_toc>(
        fmt::format("contents {{ roles {{ role_id: 5 role_name: '路人' hp: 9 max_hp: 9 pos {{ tx: {} ty: {} }} }} }}",
                    here.x + 1, here.y));
    EXPECT_EQ(nameColour(5), ui::color::white);
}

TEST_F(ThreeVsThree, TheSoloTabShowsTheRoleInWhatItWears) {
    constexpr int64_t WORN_WEAPON = 1011003;
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->mutable_skin()->set_weapon(WORN_WEAPON); });
    openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
    // An own team of type 1 puts the lobby on the solo tab without a tap.
    deliver<m_cross_4v4_team_info_toc>("self_team { team_id: 3 team_type: 1 owner_id: 42 }");
    const Node* figure = find("figure");
    ASSERT_TRUE(figure);
    // Built from the same category, sex and weapon for comparison. Only the number of parts is
    // compared, not their pictures.
    const auto shown = ui::createPlayerManager({.category = static_cast<int>(myRole().category()),
                                                .sex = static_cast<int>(myRole().sex()),
                                                .weapon = WORN_WEAPON});
    EXPECT_EQ(figure->getChildren().size(), shown->getChildren().size());
}

}  // namespace

}  // namespace threeVsThreeTest
