#include "proto/copy.pb.h"
#include "proto/dabao_fb.pb.h"
#include "support/ChallengeFixture.h"

namespace starSoulTest {

using namespace moxproto;
using namespace testing;

namespace {

using StarSoulRules = ChallengeRules;

TEST_F(StarSoulRules, StarSoulBossOpensTheNextStageAndTheLastOneTheWayOut) {
    changeRole([](auto& attr) { attr.set_grade(20); });
    arriveOn(640017);
    EXPECT_EQ(textOf("boss"), "击杀BOSS名称（0/1）");
    deliver<m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001701 state: 1 }");
    tap("下一关");
    tap("下一关");
    EXPECT_EQ(requests(), Texts{"m_xinghun_fb_next_tos"});

    arriveOn(640013);
    EXPECT_EQ(textOf("level"), "当前关数：5");
    deliver<m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001301 state: 1 }");
    EXPECT_FALSE(shows("前往下一关"));
    advance(31);
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos").Times(1));
}

}  // namespace

}  // namespace starSoulTest
