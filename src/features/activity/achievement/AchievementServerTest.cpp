/*
 * Checks on the server, through the messages a client would send and get, how achievements are
 * reached, pushed and claimed. The fixture prepares a veteran on a field map and offers helpers
 * that kill, claim and ask for a state. Each test puts a small achievement table in place of the
 * real one, so that its conditions lie within a deed or two of what the veteran has. Messages
 * already waiting are taken before a deed, so that those taken after it are its own.
 */
#include <fmt/format.h>

#include <functional>
#include <string>

#include "config/Table.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/ScoreKinds.h"
#include "config/derived/Monsters.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/forge/forge/server/SlotLevels.h"
#include "proto/achievement.pb.h"
#include "proto/equip_slot_foster.pb.h"
#include "support/VeteranOnServer.h"
#include "tables/achievement.h"
#include "tables/monsterVO.h"

namespace achievementServerTest {

namespace {

using moxproto::m_achievement_info_toc;
using moxproto::m_achievement_reward_toc;
using moxproto::m_achievement_reward_tos;
using moxproto::m_achievement_update_toc;

constexpr int64_t FIELD = 100003;
constexpr int64_t LEVELS = 1, REBIRTHS = 2, STRENGTHENING = 3, MONSTERS = 4, BOSSES = 5, LOGIN_DAYS = 6;

/// A monster to fight of the map's kind: a boss, whose name shows in colour 4 or above, or a plain one.
int64_t monsterType(bool boss) {
    for (const auto row : gameconfig::monsterVO())
        if (row.type() == 1 && row.hp() > 0 && gameconfig::isBoss(row) == boss) return row.typeid_();
    // No fitting monster gives 0, which kill refuses.
    return 0;
}

class AchievementsOnServer : public VeteranOnServer {
protected:
    AchievementsOnServer() {
        // One rebirth fewer than the veteran came with, so that the deed of REBIRTHS only brings
        // back the grade it had.
        server.domain<devserver::GameMaster>().run(veteran, fmt::format("t4_grade {}", grade() - 1));
        server.domain<devserver::Maps>().moveTo(veteran, FIELD);
    }

    int64_t grade() { return devserver::Roles::of(veteran).attr().grade(); }
    int64_t level() { return devserver::Roles::of(veteran).attr().level(); }

    void gm(const std::string& command) { ASSERT_EQ(server.domain<devserver::GameMaster>().run(veteran, command), ""); }

    void kill(int64_t typeId) {
        // A fatal assertion leaves only the function it stands in: the kill is skipped and marked
        // as failed, but the calling test runs on.
        ASSERT_NE(typeId, 0);
        auto& copy = *server.domain<devserver::Maps>().copyOf(veteran);
        auto& monsters = server.domain<devserver::Monsters>();
        const int64_t id = monsters.spawn(copy, typeId, server.domain<devserver::Maps>().cellOf(veteran)).monsterid();
        monsters.provoke(id, veteran);
        monsters.kill(copy, id);
    }

    /// The category's one achievement as the info reply gives it.
    int statusOf(int64_t category) {
        peer.send(moxproto::m_achievement_info_tos());
        const auto replies = peer.take<m_achievement_info_toc>();
        // The last reply is read, as earlier ones may still be waiting. Of several achievements in
        // a category the first record counts; the kill test, with two for monsters, relies on
        // that.
        for (const auto& record : replies.at(replies.size() - 1).achievements())
            if (record.classify_id() == category) return record.reward_status();
        // Differs from a state the server reports: the category was not in the reply.
        return -1;
    }

    // True if exactly one reward reply came, so a refused claim shows as no reply. The event id is
    // fixed at 1, the one each category has in the first test's table.
    bool claim(int64_t category) {
        m_achievement_reward_tos request;
        request.set_classify_id(category);
        request.set_achieve_id(1);
        peer.send(request);
        return peer.take<m_achievement_reward_toc>().size() == 1;
    }
};

// Each category has one achievement, one step beyond what the veteran has of it: the deed that a player does reaches
// it, which the client is told at once, and its reward is then taken once.
TEST_F(AchievementsOnServer, EachCategoryIsReachedByItsDeedPushedAndClaimedOnce) {
    const int64_t strengthened = devserver::slotLevels(veteran).reinforce;
    // Conditions are worked out here, before any deed, while the deeds read level and grade as
    // they run. The order matters for the last kills: a boss also counts as a monster, so were
    // BOSSES to come before MONSTERS, its kill would reach both achievements and push two updates
    // where one is expected.
    const struct {
        int64_t category;
        int64_t condition;
        std::function<void()> deed;
    } cases[] = {
        {LEVELS, level() + 1, [&] { gm(fmt::format("level {}", level() + 1)); }},
        {REBIRTHS, grade() + 1, [&] { gm(fmt::format("t4_grade {}", grade() + 1)); }},
        {STRENGTHENING, strengthened + 1,
         [&] {
             moxproto::m_equip_slot_foster_tos foster;
             foster.set_slot(101);
             foster.set_type(1);
             peer.send(foster);
         }},
        {MONSTERS, 1, [&] { kill(monsterType(false)); }},
        {BOSSES, 1, [&] { kill(monsterType(true)); }},
        {LOGIN_DAYS, 2, [&] { moveTo(server.calendar().serverDay() + 1); }},
    };
    // Goal and ingots grow with the category, so a reward paid from the wrong row would show.
    // Category 4 gives the row "4,4,1,成就4,1,400,4000".
    std::string rows = "id,classifyID,eventID,eventName,condition,rewardGoal,rewardSilver\n";
    for (const auto& each : cases)
        rows += fmt::format("{0},{0},1,成就{0},{1},{2},{3}\n", each.category, each.condition, 100 * each.category,
                            1000 * each.category);
    config::substitute(gameconfig::achievement, rows);

    for (const auto& [category, condition, deed] : cases) {
        SCOPED_TRACE(category);
        // Asked anew for each category, this also shows that the deeds before it did not reach it:
        // the plain monster's kill leaves BOSSES unmet.
        ASSERT_EQ(statusOf(category), CLAIM_UNMET);
        EXPECT_FALSE(claim(category)) << "not reached yet";
        // Takes away updates that were already waiting, such as those of earlier steps, so that
        // the count below is of this deed alone.
        peer.take<m_achievement_update_toc>();

        deed();
        const auto pushed = peer.take<m_achievement_update_toc>();
        ASSERT_EQ(pushed.size(), 1u) << "only the deed's own category moves";
        EXPECT_EQ(pushed[0].classify_id(), category);
        EXPECT_EQ(pushed[0].achieve_id(), 1);
        EXPECT_EQ(pushed[0].reward_status(), CLAIM_CLAIMABLE);

        // Read after the deed and just before the claim, so that whatever the deed itself brought
        // is not taken for the reward.
        const int64_t points = devserver::Roles::score(veteran, ScoreType::CHENGJIU);
        const int64_t ingots = devserver::Roles::of(veteran).attr().silver();
        ASSERT_TRUE(claim(category));
        // Category 3, for one, pays 300 points and 3000 ingots.
        EXPECT_EQ(devserver::Roles::score(veteran, ScoreType::CHENGJIU), points + 100 * category);
        EXPECT_EQ(devserver::Roles::of(veteran).attr().silver(), ingots + 1000 * category);
        EXPECT_FALSE(claim(category)) << "a second claim";
        // Still the total after one reward: the second claim was not only left unanswered but paid
        // nothing.
        EXPECT_EQ(devserver::Roles::score(veteran, ScoreType::CHENGJIU), points + 100 * category);
        EXPECT_EQ(statusOf(category), CLAIM_CLAIMED);
    }
}

// The table asks for 2 and 3 monsters and for 2 bosses. The plain kill makes one monster; the boss
// makes two monsters and one boss, so only the first row is reached. Were the boss counted twice
// among the monsters, they would stand at three and the second row would be pushed as well.
TEST_F(AchievementsOnServer, AKillCountsOnceAndPushesOnlyTheAchievementItReaches) {
    config::substitute(gameconfig::achievement,
                       "id,classifyID,eventID,eventName,condition\n1,4,1,a,2\n2,4,2,b,3\n3,5,1,c,2\n");
    // The states are asked for under the new table and any updates taken away before the first
    // kill.
    peer.send(moxproto::m_achievement_info_tos());
    peer.take<m_achievement_update_toc>();
    kill(monsterType(false));
    EXPECT_TRUE(peer.take<m_achievement_update_toc>().empty()) << "one kill reaches nothing yet";
    kill(monsterType(true));
    const auto pushed = peer.take<m_achievement_update_toc>();
    ASSERT_EQ(pushed.size(), 1u) << "the boss counts among the monsters, once";
    EXPECT_EQ(pushed[0].classify_id(), MONSTERS);
    EXPECT_EQ(pushed[0].achieve_id(), 1);
    EXPECT_EQ(statusOf(MONSTERS), CLAIM_CLAIMABLE);
    // One boss of the two asked for, so this one stays unmet.
    EXPECT_EQ(statusOf(BOSSES), CLAIM_UNMET);
}

}  // namespace

}  // namespace achievementServerTest
