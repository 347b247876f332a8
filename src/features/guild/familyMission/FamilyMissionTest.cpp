/*
 * Checks the guild missions and post rewards at three depths. The first fixture feeds the client
 * fixed messages and looks at cards, tips and requests; the second plays the client against the
 * local server and waits for each reply to arrive; the third leaves the client's panels out and
 * talks to the server as a peer. The last two move real progress and contribution, so their cases
 * depend on the order of their steps.
 */
#include <fmt/format.h>

#include "config/Table.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "proto/equip_recycle.pb.h"
#include "proto/equip_slot_foster.pb.h"
#include "proto/family.pb.h"
#include "proto/hunqi.pb.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "support/VeteranOnServer.h"
#include "support/WorldTest.h"
#include "tables/equipRecycle.h"
#include "ui/controls/UIButton.h"

namespace familyMissionTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A member of guild 900 with the guild panel open on its missions: 1 "今天登陆" claimed, 2 ready, 3 under way.
class FamilyMission : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        joinTestGuild();
        // The claimed mission leads this reply and the ready one comes third, so the card order
        // the cases expect cannot come from the order of arrival.
        deliver<m_family_mission_info_toc>(
            "list { id: 1 status: 2 progress { curr_num: 1 target_num: 1 } } "
            "list { id: 3 status: 0 progress { curr_num: 4 target_num: 10 } } "
            "list { id: 2 status: 1 progress { curr_num: 5 target_num: 5 } } "
            "list { id: 5 status: 0 progress { curr_num: 0 target_num: 1 } }");
        openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 3});
        deliver<m_family_self_toc>(
            "succ: true family_info { family_id: 900 members { role_id: 1 title: 2 family_contribution: 700 } }");
        frame();
        // Reading the requests also empties them, so a case sees only what its own taps send.
        requests();
    }
};

// The longest names, those of the recycling missions, read in full beside their card's button, which stands within
// the card.
TEST_F(FamilyMission, ALongNameStandsClearOfItsButton) {
    deliver<m_family_mission_info_toc>(
        "list { id: 11 status: 0 progress { curr_num: 0 target_num: 5 } } "
        "list { id: 13 status: 1 progress { curr_num: 5 target_num: 5 } }");
    frame();
    for (int card = 1; card <= 2; ++card) {
        SCOPED_TRACE(card);
        // World boxes are compared because the name, the button and the background need not share
        // a parent.
        const Rect name = find("name", card)->getWorldBox();
        const Rect button = find("go", card)->getWorldBox();
        EXPECT_LT(name.right(), button.x);
        EXPECT_LE(button.right(), find("bg", card)->getWorldBox().right()) << "the button stands within its card";
    }
}

TEST_F(FamilyMission, CardsComeReadyFirstAndClaimedLastAndEachButtonDoesItsPart) {
    EXPECT_TRUE(shows("贡献度：700"));
    // The three prefixes pick the mission names out of all the texts on screen, in the order the
    // cards are drawn.
    Texts names;
    for (const std::string& text : texts())
        if (text.starts_with("完成") || text.starts_with("强化") || text.starts_with("今天")) names.push_back(text);
    // Mission 2 is ready and comes first, then 3 and 5, which are under way, and the claimed 1
    // comes last.
    EXPECT_EQ(names, (Texts{"完成5次帮派献祭", "强化10次", "完成1次充值", "今天登陆"}));
    EXPECT_TRUE(shows("奖励: 1000贡献度"));
    EXPECT_TRUE(shows("进度: 4/10"));
    // Card 4 is the claimed login mission, whose button is grey and has nothing to do.
    EXPECT_TRUE(dynamic_cast<UIButton&>(*find("go", 4)).isGrey());

    tap("领 奖");
    EXPECT_THAT(requests(), ElementsAre("m_family_mission_fetch_tos id: 2"));
    // "完成1次充值" leads nowhere, and the panel stays.
    tap("前 往", 2);
    EXPECT_THAT(panels(), Contains("FamilyView"));
    // "强化10次" closes the panel and follows its jump.
    std::optional<ConfigEventArgs> jumped;
    Owner owner;
    listen<EventType::DO_CONFIG_EVENT>(&owner, [&](const ConfigEventArgs& args) { jumped = args; });
    // The index counts the buttons of that text from 1: the first is mission 3's, and the 2 above
    // was mission 5's.
    tap("前 往", 1);
    frame();
    EXPECT_THAT(panels(), testing::Not(Contains("FamilyView")));
    ASSERT_TRUE(jumped);
    EXPECT_EQ(jumped->code, 4);
    EXPECT_EQ(jumped->param1, 0);
}

TEST_F(FamilyMission, ThePostRewardsAreMatchedByIdAndExplainWhyTheyCannotBeTaken) {
    // Entry 3 comes before entry 2 and post 1 has none, so matching by position would fill the
    // wrong rows.
    deliver<m_family_job_reward_info_toc>(
        "list { id: 3 status: 0 remain_num: 1 } list { id: 2 status: 1 remain_num: 1 }");
    frame();
    EXPECT_TRUE(find("jobReward"));
    // A reward ready to be taken marks the button with its "N".
    EXPECT_THAT(texts(*find("jobReward")), Contains("N"));
    tap("职位奖励");
    frame();
    // Opening the panel asks once for the current rewards; the rows are drawn without waiting for
    // the reply.
    EXPECT_THAT(requests(), ElementsAre("m_family_job_reward_info_tos"));
    EXPECT_TRUE(shows("奖励: 20000贡献度"));
    // A row without an entry, such as the leader's, shows 0 left, while the total still comes from
    // the table.
    EXPECT_TRUE(shows("剩余: 0/1"));
    tap("领 取", 1);  // no entry for the leader's row
    EXPECT_THAT(toasts(), Contains("职位不符或无奖励可领取"));
    tap("领 取", 2);
    EXPECT_THAT(requests(), ElementsAre("m_family_job_reward_fetch_tos id: 2"));
    // This reply reaches the panel while it is open, so the next tap on the same row must go by
    // the new status.
    deliver<m_family_job_reward_info_toc>("list { id: 2 status: 2 remain_num: 0 }");
    frame();
    tap("领 取", 2);
    EXPECT_THAT(toasts(), Contains("当前已经领取过职位奖励了，请明天再来"));
    // A reward already taken ends in a tip alone, with no second request.
    EXPECT_THAT(requests(), IsEmpty());
}

/// The player leads a guild of the local server.
class FamilyMissionInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        settle();
    }
};

TEST_F(FamilyMissionInWorld, TheLoginMissionAndTheLeadersRewardPayContributionOnceADay) {
    // The missions come from the server in their own time, so nothing that needs them may run
    // before the list is filled.
    ASSERT_TRUE(advanceUntil([] { return !FamilyModel::getInstance().getFamilyMissionData().empty(); }, 5));
    const int64_t before = myRole().family_contribute();
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 3});
    ASSERT_TRUE(advanceUntil([] { return shows("今天登陆"); }, 5));
    tap("领 奖");
    ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before + 500; }, 5));
    // Claimed, the mission goes to the end of the list.
    ASSERT_TRUE(advanceUntil([] { return FamilyModel::getInstance().getFamilyMissionData().back().id == 1; }, 5));
    // With ready at 1, under way at 0 and claimed at -1, falling status is the order of the cards.
    EXPECT_EQ(FamilyModel::getInstance().getFamilyMissionData().back().status, -1);

    tap("职位奖励");
    ASSERT_TRUE(advanceUntil([] { return shows("剩余: 1/1"); }, 5));
    tap("领 取", 1);
    // The 20500 is the 500 of the login mission and the 20000 of the leader's post together.
    ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before + 20500; }, 5));
    ASSERT_TRUE(advanceUntil([] { return shows("剩余: 0/1"); }, 5));
    tap("领 取", 1);
    EXPECT_TRUE(
        advanceUntil([] { return !toasts().empty() && toasts().back() == "当前已经领取过职位奖励了，请明天再来"; }, 5));
}

TEST_F(FamilyMissionInWorld, ARechargeAndAKillOfTheBossesThatAMissionNamesCountAsTheyHappen) {
    const auto missionOf = [](int64_t id) -> const ::FamilyMission* {
        // The search runs afresh at every call, because a pointer into the model's list may not
        // outlast the next update.
        for (const auto& mission : FamilyModel::getInstance().getFamilyMissionData())
            if (mission.id == id) return &mission;
        return nullptr;
    };
    constexpr int64_t RECHARGE_MISSION = 5, GUILD_BOSS_MISSION = 7, WORLD_BOSS_MISSION = 8;
    constexpr int64_t GUILD_BOSS = 82100101, UNNAMED_MONSTER = 11010001;
    // The waits below read the found mission without a null check, so its entry must have arrived
    // by here.
    ASSERT_TRUE(advanceUntil([&] { return missionOf(RECHARGE_MISSION); }, 5));
    domain<devserver::Payments>().recharge(player(), 1);
    ASSERT_TRUE(advanceUntil([&] { return missionOf(RECHARGE_MISSION)->status == 1; }, 5));
    EXPECT_EQ(missionOf(RECHARGE_MISSION)->curr_num, 1);
    // The day's recharge offer that the recharge brings up goes first.
    ASSERT_TRUE(advanceUntil([] { return shows("每日累充"); }, 5));
    tap("closeBtn");
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = 3});
    ASSERT_TRUE(advanceUntil([] { return shows("完成1次充值"); }, 5));

    // A kill counts for the mission whose targets name the monster, and for no other.
    auto& copy = *domain<devserver::Maps>().copyOf(player());
    for (const int64_t type : {UNNAMED_MONSTER, GUILD_BOSS}) {
        moxproto::p_map_monster dead;
        dead.set_typeid_(type);
        // The kill is announced on the server's own signal, so no fight has to be played out.
        domain<devserver::Monsters>().killed.emit(player(), copy, dead);
    }
    ASSERT_TRUE(advanceUntil([&] { return missionOf(GUILD_BOSS_MISSION)->status == 1; }, 5));
    // Two monsters have died by now, and neither is a target of this mission, so it must still
    // stand at 0.
    EXPECT_EQ(missionOf(WORLD_BOSS_MISSION)->curr_num, 0);
    // The ready missions come first (the login's too), and each claim pays its contribution.
    const int64_t before = myRole().family_contribute();
    // The login, recharge and guild boss missions are ready. The sums run up to 500, 2000 and
    // 3000, so each round fixes what a single claim paid.
    for (int64_t paid : {500, 500 + 1500, 500 + 1500 + 1000}) {
        tap("领 奖");
        ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before + paid; }, 5));
        // The claimed card has to leave the front before the next tap, which again takes the first
        // button of that text.
        settle();
    }
    EXPECT_FALSE(shows("领 奖"));
}

/// The veteran leads a guild of the local server, whose missions it is told as they move.
class GuildMissionsOnServer : public VeteranOnServer {
protected:
    GuildMissionsOnServer() {
        server.domain<devserver::Peers>().foundGuild(veteran);
        // Drops the news that founding the guild brought, so that a case starts with none waiting.
        peer.take<m_family_mission_info_toc>();
    }

    /// The reply to the veteran's claim of that id.
    template <class Request, class Reply>
    Reply claim(int64_t id) {
        Request request;
        request.set_id(id);
        peer.send(request);
        return peer.take<Reply>().at(0);
    }

    /// Each mission's progress as the latest news of the missions gives it; empty when none came.
    std::map<int64_t, int32_t> news() {
        std::map<int64_t, int32_t> progress;
        // Taking the messages removes them, so each call tells only what has come since the one
        // before.
        const auto told = peer.take<m_family_mission_info_toc>();
        // Only the last message counts when several came. Each mission in it must carry a progress
        // entry, as the first is read without a check.
        if (!told.empty())
            for (const auto& mission : told.back().list()) progress[mission.id()] = mission.progress(0).curr_num();
        return progress;
    }
};

TEST_F(GuildMissionsOnServer, StrengtheningSublimationAndCultivationCountAsTheyAreDone) {
    constexpr int64_t STRENGTHEN_MISSION = 3, SUBLIMATE_MISSION = 4, CULTIVATE_MISSION = 9;
    constexpr int32_t STRENGTHEN = 1, SUBLIMATE = 2, ONCE = 1;
    constexpr int64_t SLOT = 101, WORN_ARTIFACT = 1440032;
    // Each line counts for its own mission only.
    const struct {
        int32_t type;
        // These are the counts expected after each step: sublimating brings its own mission to 1
        // and leaves strengthening at the 1 it had.
        int32_t strengthened, sublimated;
    } fosters[] = {{STRENGTHEN, 1, 0}, {SUBLIMATE, 1, 1}};
    for (const auto& [type, strengthened, sublimated] : fosters) {
        SCOPED_TRACE(type);
        m_equip_slot_foster_tos foster;
        foster.set_slot(SLOT);
        foster.set_type(type);
        peer.send(foster);
        // The step has to succeed first, or the counts below would say nothing about it.
        ASSERT_TRUE(peer.take<m_equip_slot_foster_toc>().at(0).is_succ());
        const auto progress = news();
        EXPECT_EQ(progress.at(STRENGTHEN_MISSION), strengthened);
        EXPECT_EQ(progress.at(SUBLIMATE_MISSION), sublimated);
    }
    // Strengthening every slot while the means last counts each level it raised.
    peer.send(m_equip_slot_foster_all_tos());
    const auto all = peer.take<m_equip_slot_foster_all_toc>();
    ASSERT_EQ(all.size(), 1u);
    // One strengthening was counted before, so a count above 2 means this single request added at
    // least two.
    EXPECT_GT(news().at(STRENGTHEN_MISSION), 2);

    m_hunqi_refine_tos refine;
    refine.set_goods_id(WORN_ARTIFACT);
    refine.set_type(ONCE);
    // The same request sent twice must give 1 and then 2: each refinement counts, even of the same
    // artifact.
    for (int times = 1; times <= 2; ++times) {
        peer.send(refine);
        ASSERT_EQ(peer.take<m_hunqi_refine_toc>().size(), 1u);
        EXPECT_EQ(news().at(CULTIVATE_MISSION), times);
    }
    // A refused deed counts nothing.
    refine.set_goods_id(0);
    // Goods id 0 names no artifact. The refusal must bring no news at all, which is stricter than
    // an unchanged count.
    peer.send(refine);
    EXPECT_TRUE(news().empty());
}

TEST_F(GuildMissionsOnServer, AClaimOfAnUnfinishedMissionOrAnotherPostsRewardIsRefusedWithItsReason) {
    constexpr int64_t STRENGTHEN_MISSION = 3, LEADERS_REWARD = 1, DEPUTIES_REWARD = 2;
    // Reads the contribution from the server's own role at each call, so the comparisons below see
    // every change.
    const auto contribution = [this] { return devserver::Roles::of(veteran).attr().family_contribute(); };
    const int64_t before = contribution();
    const auto mission = claim<m_family_mission_fetch_tos, m_family_mission_fetch_toc>(STRENGTHEN_MISSION);
    EXPECT_EQ(mission.err_code(), 1);
    EXPECT_EQ(mission.reason(), "任务未完成或奖励已领取");
    const auto reward = claim<m_family_job_reward_fetch_tos, m_family_job_reward_fetch_toc>(DEPUTIES_REWARD);
    EXPECT_EQ(reward.err_code(), 1);
    EXPECT_EQ(reward.reason(), "职位不符或无奖励可领取");
    // Neither refusal may have paid or taken anything.
    EXPECT_EQ(contribution(), before);

    // The leader's own reward is taken once a day.
    EXPECT_EQ((claim<m_family_job_reward_fetch_tos, m_family_job_reward_fetch_toc>(LEADERS_REWARD).err_code()), 0);
    // The outer brackets keep the comma between the template arguments from splitting the macro's
    // arguments. The second claim of the day gets the same reason as a claim for another post.
    EXPECT_EQ((claim<m_family_job_reward_fetch_tos, m_family_job_reward_fetch_toc>(LEADERS_REWARD).reason()),
              "职位不符或无奖励可领取");
    // Two claims were sent and 20000 was paid once.
    EXPECT_EQ(contribution(), before + 20000);
}

TEST_F(GuildMissionsOnServer, ARecycledPieceCountsForTheMissionOfItsRebirthTier) {
    constexpr int64_t LOW_TIERS = 11, MIDDLE_TIERS = 12, HIGH_TIERS = 13;
    // Pieces that need 5, 11, 28, 29 and 50 rebirths; the range of a mission holds both its ends.
    constexpr int64_t TIER_5 = 1011012, TIER_11 = 1011015, TIER_28 = 1031023, TIER_29 = 1011024, TIER_50 = 1011035;
    // The substitute table lists just the five pieces used here, so the case does not depend on
    // which pieces the real one can recycle.
    config::substitute(gameconfig::equipRecycle,
                       fmt::format("typeID,recycle_id,strong\n{},1,1\n{},1,1\n{},1,1\n{},1,1\n{},1,1\n", TIER_5,
                                   TIER_11, TIER_28, TIER_29, TIER_50));
    const auto recycle = [this](int64_t typeId) {
        ASSERT_EQ(server.domain<devserver::GameMaster>().run(veteran, fmt::format("give {} 1", typeId)), "");
        m_equip_recycle_do_tos request;
        // The request names goods by their own id and not by type, so the piece just given is
        // looked up in the bag.
        for (const auto& goods : devserver::Bag::container(veteran).goods())
            if (goods.typeid_() == typeId) request.add_equipids(goods.id());
        // Exactly one piece per call, so that a mission moves by one step at a time.
        ASSERT_EQ(request.equipids_size(), 1);
        peer.send(request);
        ASSERT_EQ(peer.take<m_equip_recycle_do_toc>().at(0).equip_list_size(), 1);
    };
    recycle(TIER_5);
    EXPECT_TRUE(news().empty()) << "no mission asks for five rebirths";

    // The pieces at 11 and 28 share the first mission and 29 already belongs to the next, which
    // pins the border between the two.
    const struct {
        int64_t piece, mission;
    } pieces[] = {{TIER_11, LOW_TIERS}, {TIER_28, LOW_TIERS}, {TIER_29, MIDDLE_TIERS}, {TIER_50, HIGH_TIERS}};
    // The counts add up over the rounds and end at 2, 1 and 1. Comparing all three each time also
    // shows that the other missions stood still.
    std::map<int64_t, int32_t> expected{{LOW_TIERS, 0}, {MIDDLE_TIERS, 0}, {HIGH_TIERS, 0}};
    for (const auto& [piece, mission] : pieces) {
        SCOPED_TRACE(piece);
        recycle(piece);
        ++expected[mission];
        const auto progress = news();
        for (const auto& [id, count] : expected) EXPECT_EQ(progress.at(id), count) << id;
    }
}

}  // namespace

}  // namespace familyMissionTest
