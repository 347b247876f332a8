/*
 * Checks the field-boss outline from the server's message to the screen. A small bossInfo table
 * and a chosen role go in; the kept ids, the condition texts and the open panel are read back.
 * Tests that need records set the role before they deliver the report, because the expected list
 * is the one filtered for that role.
 */
#include "config/derived/Bosses.h"
#include "engine/Node.h"
#include "features/bosses/fieldOutline/DaBaoOutlineEvents.h"
#include "features/bosses/fieldOutline/DaBaoOutlineModel.h"
#include "game/role/RoleModel.h"
#include "proto/dabao_fb.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/SettledClientTest.h"
#include "tables/bossInfo.h"
#include "ui/windows/PanelOpener.h"

namespace fieldOutlineTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAreArray;

namespace {

class FieldOutline : public SettledClientTest {
protected:
    void SetUp() override {
        SettledClientTest::SetUp();
        // The six rows cover one case each: a lower tier, an upper tier beside a level, a level, a
        // VIP level, no bound at all, and a tier range.
        config::substitute(gameconfig::bossInfo,
                           "id,bossId,min_jingjie,max_jingjie,level_limit,vip_limit,desc,rewardsId,npcId\n"
                           "1,70000203,3,0,0,0,深渊之主,1011010,10000222\n"
                           "2,71000204,0,5,90,0,,,10000222\n"
                           "3,73000303,0,0,90,0,,,10000222\n"
                           "4,74000303,0,0,0,2,,,10000222\n"
                           "5,75000303,0,0,0,0,,,10000222\n"
                           "6,76000303,2,4,0,0,,,10000222\n");
    }
    static void setRole(int grade, int level, int vip) {
        RoleModel::getInstance().setModel([=](p_role_detail& role) {
            role.mutable_attr()->set_grade(grade);
            role.mutable_attr()->set_level(level);
            role.mutable_attr()->set_vip_level(vip);
        });
    }
    static std::vector<int64_t> kept() {
        std::vector<int64_t> ids;
        for (const auto& record : DaBaoOutlineModel::getInstance().getDaBaoBossInfo()) ids.push_back(record.typeid_);
        return ids;
    }
    // State 2 is a boss that is up, state 1 one that is down. Id 999 has no row in the table, so
    // no expected list names it.
    void report() {
        deliver<m_dabao_fb_info_toc>(
            "boss_info { typeid: 70000203 state: 1 } boss_info { typeid: 71000204 state: 2 } "
            "boss_info { typeid: 73000303 state: 2 } boss_info { typeid: 74000303 state: 2 } "
            "boss_info { typeid: 75000303 state: 1 } boss_info { typeid: 76000303 state: 1 } "
            "boss_info { typeid: 999 state: 2 }");
    }
};

TEST_F(FieldOutline, KeepsTheBossesThatTheRoleMayEnterUpOnesFirst) {
    const struct {
        int grade, level, vip;
        std::vector<int64_t> bosses;
    } cases[] = {
        {4,
         100,
         1,
         {71000204, 73000303, 70000203, 75000303, 76000303}},  // a tier range wins over the level; the VIP boss is out
        {6, 50, 2, {74000303, 70000203, 75000303}},  // above the range of 71000204 and 76000303, whatever the level
        {0, 50, 0, {71000204, 75000303}},
    };
    // In the third case tier 0 and level 50 keep 71000204: 0 lies within its upper tier of 5, and
    // its level of 90 is not asked. 73000303 sets only the level of 90 and drops out.
    for (const auto& c : cases) {
        setRole(c.grade, c.level, c.vip);
        report();
        EXPECT_THAT(kept(), ElementsAreArray(c.bosses)) << c.grade << " " << c.level << " " << c.vip;
    }
}

TEST_F(FieldOutline, ABossShowsItsConditionAndLeadsToItsNpc) {
    const struct {
        int64_t boss;
        const char* condition;
    } conditions[] = {{70000203, "进入条件：3转"},
                      {76000303, "进入条件：2转--4转"},
                      {73000303, "进入条件：90级"},
                      {74000303, "进入条件：黄金VIP"},
                      {75000303, ""}};
    for (const auto& c : conditions)
        EXPECT_EQ(DaBaoOutlineModel::conditionText(*gameconfig::bossInfo2().find(c.boss)), c.condition) << c.boss;

    // The same role as in the first case above, so place1 is 71000204, place2 is 73000303 and
    // place3 is 70000203.
    setRole(4, 100, 1);
    openPanel(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW);
    EXPECT_THAT(requests(), Contains("m_dabao_fb_info_tos"));
    EXPECT_FALSE(find("place1")) << "no records yet";
    report();
    ASSERT_TRUE(find("place1"));
    EXPECT_TRUE(find("fresh1")) << "71000204 is up";
    EXPECT_FALSE(find("fresh3")) << "70000203 is not";
    tap("place3");
    EXPECT_TRUE(shows("进入条件：3转"));
    EXPECT_TRUE(shows("深渊之主"));
    EXPECT_TRUE(find("rewardsFrame")->getWorldBox().contains(find("rewards")->getWorldBox()))
        << "the rewards lie within their frame";
    tap("前往");
    EXPECT_FALSE(isOpen("DaBaoOutlineView"));
}

// No panel is opened here: the event alone must make the request go out.
TEST_F(FieldOutline, AnyFeatureMayAskForTheRecords) {
    dispatchEvent<EventType::REQUEST_DABAO_FB_INFO>();
    EXPECT_THAT(requests(), Contains("m_dabao_fb_info_tos"));
}

}  // namespace

}  // namespace fieldOutlineTest
