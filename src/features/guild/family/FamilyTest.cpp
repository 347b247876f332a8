/*
 * Feeds server replies, written as protobuf text, to a test client and checks what the guild code
 * makes of them: the model's state, the toasts, the open panels and the requests sent. The fixture
 * puts the role into a guild, but the guild's record reaches the model only when a test delivers
 * one, mostly through receiveGuild. Some tests call the model directly instead. Where the client
 * acts after a delay or on the next frame, the test has to move time on before it checks.
 */
#include <fmt/format.h>

#include "features/guild/FamilyActivities.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/role/RoleModel.h"
#include "proto/fmldepot.pb.h"
#include "proto/fmlshop.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "tables/family_mission.h"
#include "tables/itemVO.h"

namespace familyTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

FamilyModel& familyTestModel() {
    return FamilyModel::getInstance();
}

// The replies below spell this id out as 1, for the member and for the owner, so changing it here
// means changing those texts too.
constexpr int64_t ME = 1;

/// A client in the world whose role is in guild 900, with the record that the server would send.
class Family : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        joinTestGuild(ME, [](auto& role) {
            role.mutable_base()->set_role_id(ME);
            role.mutable_base()->set_role_name("我");
            role.mutable_attr()->set_level(60);
        });
        // Takes away the requests sent during the setup, so that tests which compare the full list
        // see only their own.
        requests();
    }

    /// The own guild with the role at `title` and members 2 to 4 below it.
    static std::string guild(int title = FAMILY_TITLE_LEADER) {
        // The text passes through fmt, so literal braces are doubled and the single pair takes the
        // title. Members 3 and 4 are offline with last logins 100 and 200, which puts 4 before 3
        // in the sorted list.
        return fmt::format(R"(succ: true family_info {{
            family_id: 900 family_name: "霜原" level: 2 money: 500 cur_members: 4 owner_role_id: 1 owner_role_name: "我"
            members {{ role_id: 1 role_name: "我" title: {} online: true role_level: 60 family_contribution: 100 }}
            members {{ role_id: 2 role_name: "乙" title: 3 online: true role_level: 95 }}
            members {{ role_id: 3 role_name: "丙" title: 5 online: false last_login_time: 100 }}
            members {{ role_id: 4 role_name: "丁" title: 5 online: false last_login_time: 200 }}
        }})",
                           title);
    }

    void receiveGuild(int title = FAMILY_TITLE_LEADER) { deliver<m_family_self_toc>(guild(title)); }

    /// Those of the guild among the requests sent.
    Texts familyRequests() {
        // Goes by the message prefix, so depot and shop requests, which begin with m_fmldepot and
        // m_fmlshop, would not be included.
        Texts guild;
        for (const auto& each : requests())
            if (each.starts_with("m_family")) guild.push_back(each);
        return guild;
    }

    // Keeps the order in which the model holds the members, so comparing with ElementsAre tests
    // the sorting as well as the membership.
    static std::vector<int64_t> memberIds() {
        std::vector<int64_t> ids;
        for (const auto& member : familyTestModel().getFamilyMembers()) ids.push_back(member.role_id());
        return ids;
    }
};

TEST_F(Family, MembersAreOrderedOnlineByPostLevelAndContributionThenByLastLogin) {
    deliver<m_family_self_toc>(R"(succ: true family_info {
        members { role_id: 11 title: 3 online: true role_level: 90 }
        members { role_id: 12 title: 3 online: true role_level: 95 }
        members { role_id: 13 online: false last_login_time: 100 }
        members { role_id: 14 online: false last_login_time: 200 }
        members { role_id: 15 title: 1 online: true }
    })");
    // Member 15 leads by post, 12 comes before 11 by level 95 against 90, and of the two offline
    // members the later login, 200, comes first.
    EXPECT_THAT(memberIds(), ElementsAre(15, 12, 11, 14, 13));
    std::vector<int64_t> online;
    for (const auto* member : familyTestModel().getFamilyMembersOnline()) online.push_back(member->role_id());
    EXPECT_THAT(online, ElementsAre(15, 12, 11));
    // A record without members is not one.
    deliver<m_family_self_toc>("succ: true family_info { family_id: 5 }");
    EXPECT_EQ(familyTestModel().getFamilyInfo().members_size(), 5);
}

TEST_F(Family, AListPageReplacesOnlyItselfAndIsSortedByLevelAndMembers) {
    deliver<m_family_list_toc>(R"(page_id: 1 total_page: 3 family_list { id: 1 level: 1 })");
    deliver<m_family_list_toc>(R"(page_id: 2 total_page: 3 family_list { id: 2 level: 1 } has_request: true)");
    deliver<m_family_list_toc>(R"(page_id: 3 total_page: 3 family_list { id: 3 })");
    // Sends page 2 again with three guilds. The number of pages must stay 3, and the single
    // has_request belongs to the first guild sent, id 4.
    deliver<m_family_list_toc>(R"(page_id: 2 total_page: 3
        family_list { id: 4 level: 2 cur_members: 3 } family_list { id: 5 level: 3 } family_list { id: 6 level: 2 cur_members: 9 }
        has_request: true)");
    ASSERT_EQ(familyTestModel().getFamilyList().size(), 3u);
    const auto& page = *familyTestModel().page(2);
    ASSERT_EQ(page.size(), 3u);
    // Level 3 comes first; the two guilds of level 2 are then ordered by their members, 9 before
    // 3.
    EXPECT_EQ(page[0].summary.id(), 5);
    EXPECT_EQ(page[1].summary.id(), 6);
    EXPECT_EQ(page[2].summary.id(), 4);
    // The mark follows its guild through the sort.
    EXPECT_TRUE(page[2].isRequest);
    familyTestModel().setFamilyListItemStateFail(4);
    EXPECT_FALSE(familyTestModel().page(2)->at(2).isRequest);
}

TEST_F(Family, TheOwnContributionChangesByDifferenceOrAbsolutelyEverywhere) {
    receiveGuild();
    int heard = 0;
    familyTestModel().selfPage.connect(*this, [&](int kind) { heard = kind; });
    familyTestModel().updateFamilySelfInfo(FAMILY_MY_CONTRIBUTION, 50);
    // The guild text starts the role at 100, so a difference of 50 gives 150. The own record and
    // the entry in the member list must agree.
    EXPECT_EQ(familyTestModel().getFamilyMyinfo()->family_contribution(), 150);
    EXPECT_EQ(familyTestModel().getFamilyMembersOnline().front()->family_contribution(), 150);
    EXPECT_EQ(heard, FAMILY_MY_CONTRIBUTION);
    // The third argument makes the value absolute: 30 replaces 150 and is not added to it.
    familyTestModel().updateFamilySelfInfo(FAMILY_MY_CONTRIBUTION, 30, true);
    EXPECT_EQ(familyTestModel().getFamilyMyinfo()->family_contribution(), 30);
}

TEST_F(Family, ANewLeaderDemotesTheOldOneAndBothAreAnnounced) {
    receiveGuild();
    std::vector<int64_t> heard;
    familyTestModel().memberInfo.connect(*this, [&](int64_t id) { heard.push_back(id); });
    int titleChanges = 0;
    listen<EventType::FAMILY_MYTITLE_CHANGE>(this, [&] { ++titleChanges; });
    deliver<m_family_set_owner_toc>("succ: true role_id: 2");
    // The new leader is announced before the old one, whose post has dropped to plain member by
    // then.
    EXPECT_THAT(heard, ElementsAre(2, 1));
    EXPECT_EQ(familyTestModel().getFamilyInfo().owner_role_id(), 2);
    EXPECT_EQ(familyTestModel().getFamilyInfo().owner_role_name(), "乙");
    EXPECT_EQ(familyTestModel().getFamilyMyinfo()->title(), FAMILY_TITLE_MEMBER);
    // Only a post given to the own role is news of it.
    EXPECT_EQ(titleChanges, 0);
    deliver<m_family_set_title_toc>("succ: true role_id: 1 title: 4");
    EXPECT_EQ(titleChanges, 1);
    // A role that is no member changes nothing.
    deliver<m_family_set_title_toc>("succ: true role_id: 77 title: 2");
    // The title given to role 1 added one more announcement; the one for role 77 added none.
    EXPECT_THAT(heard, ElementsAre(2, 1, 1));
}

TEST_F(Family, MembersComeAndGoAndTheCountNeverFallsBelowOne) {
    receiveGuild();
    deliver<m_family_request_toc>(R"(succ: true request { role_id: 8 role_name: "戊" })");
    EXPECT_EQ(familyTestModel().getFamilyApplyList().size(), 1);
    deliver<m_family_member_join_toc>(R"(member { role_id: 8 role_name: "戊" title: 5 online: true role_level: 70 })");
    // The join raises the count from 4 to 5 and also takes role 8 off the list of applicants.
    EXPECT_EQ(familyTestModel().getFamilyInfo().cur_members(), 5);
    EXPECT_THAT(familyTestModel().getFamilyApplyList(), IsEmpty());
    // Role 8 is online, so it stands before the offline members, but its post 5 puts it behind
    // role 2 with post 3.
    EXPECT_THAT(memberIds(), ElementsAre(1, 2, 8, 4, 3));
    deliver<m_family_fire_toc>("succ: true role_id: 8");
    deliver<m_family_leave_toc>("succ: true role_id: 4");
    EXPECT_THAT(memberIds(), ElementsAre(1, 2, 3));
    familyTestModel().removeFamilyMember(2);
    familyTestModel().removeFamilyMember(3);
    // Role 3 is already gone and only the own role is left, so this repeated removal must not
    // bring the count to 0.
    familyTestModel().removeFamilyMember(3);
    EXPECT_EQ(familyTestModel().getFamilyInfo().cur_members(), 1);
}

TEST_F(Family, EachConfirmedRefusalRemovesOneApplicant) {
    receiveGuild();
    for (int id : {8, 9, 10}) deliver<m_family_request_toc>(fmt::format("succ: true request {{ role_id: {} }}", id));
    // The refused roles are noted before the replies arrive, and two at once show that the second
    // does not overwrite the first.
    familyTestModel().setRefuseRoleId(9);
    familyTestModel().setRefuseRoleId(8);
    deliver<m_family_refuse_f_toc>("succ: true return_self: true role_id: 9");
    deliver<m_family_refuse_f_toc>("succ: true return_self: true role_id: 8");
    // The replies alone remove nobody; the applicants go once a short time has passed, which the
    // step of 0.3 covers.
    EXPECT_EQ(familyTestModel().getFamilyApplyList().size(), 3);
    advance(0.3);
    ASSERT_EQ(familyTestModel().getFamilyApplyList().size(), 1);
    EXPECT_EQ(familyTestModel().getFamilyApplyList().Get(0).role_id(), 10);
}

TEST_F(Family, GuildNamesAreCheckedInOrder) {
    struct Case {
        const char* name;
        std::optional<std::string> refusal;
    };
    // No refusal means the name is accepted. One Latin letter is too short while one Chinese
    // character passes, so length is not a plain count of characters. The last name is refused for
    // 国王 although 皇帝 stands earlier in it.
    const Case cases[] = {
        {"a<b", "帮派名称不能包含特殊字符'<'或'>'或'\"'"},
        {"a", "帮派名称至少为2个字符"},
        {"雪", std::nullopt},
        {"我是副帮主", "新名称不能包含如下文字：[帮主]"},
        {"皇帝与国王", "新名称不能包含如下文字：[国王]"},
    };
    for (const auto& each : cases) EXPECT_EQ(FamilyModel::nameRefusal(each.name), each.refusal) << each.name;
}

TEST_F(Family, MissionsFollowTheirServerDaysAndAreOrderedByState) {
    // Missions 1 to 4 have no window and are always listed; mission 5 runs from server day 1 to 7.
    config::substitute(gameconfig::family_mission, "index,open_day\n1,0\n2,0\n3,0\n4,0\n5,\"{1,7}\"\n");
    // Opening the server at the present moment puts today at the start of the server's days,
    // inside the window of mission 5.
    gameGlobal().openedTime = gameGlobal().serverTime;
    deliver<m_family_mission_info_toc>(R"(list { id: 4 status: 0 } list { id: 3 status: 2 } list { id: 2 status: 1 }
        list { id: 1 status: 1 progress { curr_num: 1 target_num: 3 } } list { id: 5 status: 0 })");
    std::vector<std::pair<int64_t, int>> shown;
    for (const auto& mission : familyTestModel().getFamilyMissionData()) shown.emplace_back(mission.id, mission.status);
    // The two ready missions come first by id, then the two under way, and mission 3, sent with
    // status 2, comes last as -1.
    EXPECT_THAT(shown,
                ElementsAre(std::pair{1, 1}, std::pair{2, 1}, std::pair{4, 0}, std::pair{5, 0}, std::pair{3, -1}));
    EXPECT_EQ(familyTestModel().getFamilyMissionData().front().target_num, 3);
    EXPECT_TRUE(familyTestModel().isNotice());
    gameGlobal().isMerge = true;
    deliver<m_family_mission_info_toc>("list { id: 5 status: 0 }");
    // Mission 5 is named in the message but ends on day 7, so the merged server drops it. The
    // other four were not sent again and stay from the first message.
    EXPECT_EQ(familyTestModel().getFamilyMissionData().size(), 4u);
}

TEST_F(Family, ASkillAtItsTopOrInactiveCannotBeRaised) {
    receiveGuild();
    const auto& levels = gameconfig::familyNewSkill2()[1];
    ASSERT_FALSE(levels.empty());
    // A high grade and a huge contribution rule out those two conditions, so only the level, the
    // active mark and the guild level decide the results below.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_grade(99); });
    familyTestModel().updateMyFamilyContribution(1'000'000'000);
    // The rows begin at level 0, so the last level is one less than their number.
    deliver<m_family_skill_list_toc>(fmt::format("role_list {{ id: 1 level: {} active: true }}", levels.size() - 1));
    // The result is an optional, so comparing with false also proves that the role counts as being
    // in a guild; without one there would be no value.
    EXPECT_EQ(familyTestModel().isFamilySkillCanUpgrade(1), false);
    deliver<m_family_skill_list_toc>("role_list { id: 1 level: 0 active: false }");
    EXPECT_EQ(familyTestModel().isFamilySkillCanUpgrade(1), false);
    deliver<m_family_skill_list_toc>("role_list { id: 1 level: 0 active: true }");
    // The guild text sets level 2, and the expected answer is taken from the table, so the test
    // holds whichever guild level the skill asks for.
    EXPECT_EQ(familyTestModel().isFamilySkillCanUpgrade(1), levels.front().familylevel() <= 2);
    deliver<m_family_skill_upgrade_toc>("id: 1 level: 1");
    EXPECT_THAT(toasts(), Contains("升级成功"));
    EXPECT_EQ(familyTestModel().getFamilyNewSkillDatas().front().level(), 1);
}

TEST_F(Family, ARoleInAGuildAsksForItsStateASecondAfterEnteringAndOpensNothing) {
    dispatchEvent<EventType::GAME_ENTER>();
    advance(0.5);
    EXPECT_THAT(familyRequests(), IsEmpty());
    // Brings the total to 1.1 seconds, just past the delay of one second that the first check
    // found still running.
    advance(0.6);
    EXPECT_THAT(familyRequests(), ElementsAre("m_family_self_tos", "m_family_job_reward_info_tos",
                                              "m_family_skill_list_tos", "m_family_consume_info_tos"));
    int heard = 0;
    listen<EventType::M_FAMILY_SELF_TOC>(this, [&](const m_family_self_toc&) { ++heard; });
    // This first record answers the request made on entering, so it is passed on to listeners but
    // opens no panel. The second one below does open it.
    receiveGuild();
    EXPECT_EQ(heard, 1);
    EXPECT_THAT(panels(), Not(Contains("FamilyView")));
    EXPECT_TRUE(familyTestModel().hasFamily());
    receiveGuild();
    frame();
    EXPECT_THAT(panels(), Contains("FamilyView"));
}

TEST_F(Family, TheGuildPanelOpensOnTheTabAskedForOnceTheRecordComes) {
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 2});
    // The panel has to wait for the record, so the request goes out first and the tab index must
    // survive until the reply.
    EXPECT_THAT(requests(), ElementsAre("m_family_self_tos"));
    receiveGuild(FAMILY_TITLE_ELDER);
    frame();
    EXPECT_THAT(panels(), Contains("FamilyView"));
    // This text shows that the tab asked for was opened.
    EXPECT_TRUE(shows("只显示在线成员"));
    // A close request that names neither panel closes nothing.
    closePanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    EXPECT_THAT(panels(), Contains("FamilyView"));
    closeFamilyView("my");
    EXPECT_THAT(panels(), Not(Contains("FamilyView")));
}

TEST_F(Family, ARoleWithoutAGuildGetsTheListAndItsFirstPage) {
    // The fixture put the role into a guild, so its guild id is cleared first to reach the other
    // branch.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_family_id(0); });
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    // The list panel opens without waiting for a reply, unlike the guild panel, which needs its
    // record.
    EXPECT_THAT(requests(), ElementsAre("m_family_list_tos page_id: 1 num_per_page: 30"));
    EXPECT_THAT(panels(), Contains("FamilyListView"));
}

TEST_F(Family, RepliesShowTheirSums) {
    receiveGuild();
    deliver<m_family_exchange_toc>("succ: true gain_value: 1800");
    // The reply carries only the gain of 1800; the client works out the price of 2 itself and
    // takes it off, 100 to 98.
    EXPECT_THAT(toasts(), Contains("花费2帮派贡献，获得1800元宝"));
    EXPECT_EQ(familyTestModel().getFamilyMyinfo()->family_contribution(), 98);
    deliver<m_family_donate_toc>("succ: true donate_value: 5000 add_contribute: 50");
    EXPECT_THAT(toasts(), Contains("您成功捐献5000钻石,获得50帮派贡献"));
    // Donating adds its 50 to the 98 left by the exchange.
    EXPECT_EQ(familyTestModel().getFamilyMyinfo()->family_contribution(), 148);
    deliver<m_family_invite_toc>(R"(succ: false return_self: true reason: "已有帮派")");
    EXPECT_THAT(toasts(), Contains("对方已有帮派"));
    deliver<m_family_uplevel_toc>("succ: true new_level: 3 money: 20");
    EXPECT_EQ(familyTestModel().getFamilyInfo().level(), 3);
    // The money in the reply is the new balance, so 20 replaces the 500 of the guild text.
    EXPECT_EQ(familyTestModel().getFamilyInfo().money(), 20);
}

TEST_F(Family, LeavingClearsTheGuildAndTellsTheRole) {
    receiveGuild(FAMILY_TITLE_MEMBER);
    int changes = 0;
    listen<EventType::FAMILY_ID_CHANGE_HANDLER>(this, [&] { ++changes; });
    // The id is the own role's, so the whole guild is cleared, where the same message for another
    // member removes just that member.
    deliver<m_family_leave_toc>("succ: true role_id: 1");
    EXPECT_EQ(myRole().family_id(), 0);
    EXPECT_FALSE(familyTestModel().hasFamily());
    EXPECT_FALSE(familyTestModel().getFamilyMyinfo());
    EXPECT_EQ(changes, 1);
}

TEST_F(Family, ALeaderWhoseGuildNameClashedAfterAMergeMustRenameIt) {
    // This record names the role as leader and adds ※2 to the guild name, which guild() does not
    // have.
    deliver<m_family_self_toc>(R"(succ: true family_info { family_id: 900 family_name: "霜原※2" owner_role_name: "我"
        members { role_id: 1 role_name: "我" title: 1 online: true } })");
    frame();
    EXPECT_TRUE(shows("因合区后帮派名重名，请更改后方可继续游戏！"));
    // Cancelling only gives a toast and leaves the dialog up; the confirmed rename below is what
    // closes it.
    tap("取 消");
    EXPECT_THAT(toasts(), Contains("请更改帮派名称!"));
    EXPECT_TRUE(shows("因合区后帮派名重名，请更改后方可继续游戏！"));
    deliver<m_family_rename_toc>("succ: true");
    frame();
    EXPECT_FALSE(shows("因合区后帮派名重名，请更改后方可继续游戏！"));
}

TEST_F(Family, TheDepotCellsFollowTheFiltersAndTheCount) {
    receiveGuild();
    // The role has 100 contribution, so at these prices it can afford item 31 for 50 but not item
    // 30 for 500.
    config::substitute(gameconfig::itemVO, "typeid,name,family_cont,category_limit\n30,剑,500,0\n31,甲,50,1\n");
    familyTestModel().initFamilyDepotModel(50);
    // The grid is filled up beyond the 50 asked for.
    EXPECT_EQ(familyTestModel().getFamilyDepot().size(), 52u);
    familyTestModel().set_depot_select_duihuan(true);
    deliver<m_fmldepot_info_toc>("items { id: 7 typeid: 30 } items { id: 8 typeid: 31 }");
    // The count covers both items, although the filter leaves only item 8 in a cell and the next
    // cell is empty.
    EXPECT_EQ(familyTestModel().getDepoatAllNum(), 2);
    EXPECT_EQ(familyTestModel().getFamilyDepot()[0]->id(), 8);
    EXPECT_EQ(familyTestModel().getFamilyDepot()[1]->id(), 0);
    deliver<m_fmldepot_destroy_toc>("succ: true item_id: 8 is_suit: true");
    // The suit mark in the reply puts 【神】 before the item's name in the toast.
    EXPECT_THAT(toasts(), Contains("您销毁了物品【【神】甲】"));
    EXPECT_EQ(familyTestModel().getDepoatAllNum(), 1);
    // An item that no cell shows leaves no tip and keeps the count.
    deliver<m_fmldepot_takeout_toc>("succ: true item_id: 7");
    EXPECT_EQ(familyTestModel().getDepoatAllNum(), 1);
}

TEST_F(Family, TheDestroySelectionHoldsTenAndTogglesOff) {
    for (int id = 1; id <= 10; ++id) EXPECT_TRUE(familyTestModel().setXiaoHuiData(id));
    EXPECT_FALSE(familyTestModel().setXiaoHuiData(11));
    EXPECT_THAT(toasts(), Contains("一次最多选择10个物品"));
    // Choosing a held item again takes it off and returns false, the same value as the refusal of
    // an eleventh, so 9 remain.
    EXPECT_FALSE(familyTestModel().setXiaoHuiData(3));
    EXPECT_FALSE(familyTestModel().isHavenSelectDesAll(3));
    EXPECT_EQ(familyTestModel().getAllXiaoHuiData().size(), 9u);
}

TEST_F(Family, TheOwnBagGridFillsWholeRows) {
    const auto goods = [](int count) {
        GoodsList list;
        for (int i = 0; i < count; ++i) {
            list.push_back(GoodsModel::create(30, 1));
            list.back()->setGoodsId(i + 1);
        }
        return list;
    };
    familyTestModel().initFamilyDepotMyBag(goods(12));
    // 12 items still give 25 cells, the smallest grid; 27 pass that and are rounded up to 30, a
    // multiple of 5.
    EXPECT_EQ(familyTestModel().getFamilyDepotMyBag().size(), 25u);
    familyTestModel().initFamilyDepotMyBag(goods(27));
    EXPECT_EQ(familyTestModel().getFamilyDepotMyBag().size(), 30u);
    familyTestModel().initFamilyDepotMyBag(goods(30));
    // All 30 cells are taken, so adding one item appends a row of 5 and puts the item in its first
    // cell, index 30.
    EXPECT_TRUE(familyTestModel().addFamilyDepotMyBagGoods(GoodsModel::create(31, 1)));
    EXPECT_EQ(familyTestModel().getFamilyDepotMyBag().size(), 35u);
    EXPECT_EQ(familyTestModel().getFamilyDepotMyBag()[30]->typeId(), 31);
}

TEST_F(Family, AShopEntryBoughtOutLeavesTheList) {
    deliver<m_fmlshop_list_toc>("items { id: 1 num: 2 } items { id: 2 num: 1 } items { id: 3 num: 5 }");
    deliver<m_fmlshop_buy_toc>("succ: true item_id: 2 item_num: 0");
    ASSERT_EQ(familyTestModel().getFamilyShopGoods().size(), 2u);
    // The remaining number of 0 removes entry 2, so entry 3 moves up to index 1 with its 5 left.
    EXPECT_EQ(familyTestModel().getFamilyShopGoods()[1].num(), 5);
    deliver<m_fmlshop_buy_toc>("succ: true item_id: 1 item_num: 1");
    EXPECT_EQ(familyTestModel().getFamilyShopGoods()[0].num(), 1);
}

TEST_F(Family, TheGuardianAndTheDecreeSayWhatTheyLack) {
    receiveGuild();
    const auto activities = getFamilyActConfig();
    ASSERT_EQ(activities.size(), 6u);
    EXPECT_EQ(activities[3].name, "帮派守护神");
    EXPECT_EQ(activities[5].iconnameimg, "moduleImgs/family/100601.png");
    // The guild text has level 2, below the 6 that the guardian needs, so the callback answers
    // with a toast.
    activities[3].callback(familyTestModel().getFamilyInfo());
    EXPECT_EQ(toasts().back(), "帮派等级达到6级开放守护神");
    EXPECT_FALSE(FamilyController::mayOpenDecree());
    EXPECT_EQ(toasts().back(), "未穿戴帮派令");
    // No token is worn here either, so the different toast shows that the guild is checked before
    // the token.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_family_id(0); });
    EXPECT_FALSE(FamilyController::mayOpenDecree());
    EXPECT_EQ(toasts().back(), "请先加入帮派");
}

}  // namespace

}  // namespace familyTest
