/*
 * Checks the handbook panel against small tables put in place of the real one, so each test knows
 * which lines are open and which are locked. It covers the panels that open lines offer ahead, the
 * reason that a locked line gives, and where the buttons lead.
 */
#include <gmock/gmock.h>

#include "base/Text.h"
#include "config/Table.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/quests/guide/GuideRegistry.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "features/quests/trial/TrialModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/Travel.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/GuidanceFixture.h"
#include "tables/guide_bianqiang.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/windows/PanelsAhead.h"

namespace handbookTest {

using namespace MissionConstant;
using namespace moxproto;
using testing::Contains;
using enum EventType;

namespace {

using Handbook = Guidance;

TEST_F(Handbook, AnOpenLinesGoButtonOffersThePanelThatItOpens) {
    // The first line has no conditions and opens one panel; the second needs day 11 and level 111
    // for another. Only the first may be offered.
    config::substitute(gameconfig::guide_bianqiang,
                       "index,open_day,open_lv,open_grade,rank,command_mobile\n"
                       "1,0,0,0,90,open|415\n2,11,111,0,0,open|449|2\n");
    // Neither panel may be on offer beforehand, or the checks below would prove nothing.
    ASSERT_FALSE(PanelsAhead::offers(OPEN_CLOSE_TRANSFER_STONE_VIEW) || PanelsAhead::offers(OPEN_CLOSE_PICTORIAL_VIEW));
    openPanel(OPEN_CLOSE_NEWER_GUIDE_VIEW);
    EXPECT_TRUE(PanelsAhead::offers(OPEN_CLOSE_TRANSFER_STONE_VIEW));
    EXPECT_FALSE(PanelsAhead::offers(OPEN_CLOSE_PICTORIAL_VIEW)) << "a locked line only says why";
    closePanel(OPEN_CLOSE_NEWER_GUIDE_VIEW);
    // The offer is checked a frame after the panel closes.
    frame();
    EXPECT_FALSE(PanelsAhead::offers(OPEN_CLOSE_TRANSFER_STONE_VIEW));
}

TEST_F(Handbook, TheHandbookLocksLinesAndLeadsToTheOpenOnes) {
    config::substitute(gameconfig::guide_bianqiang,
                       "index,open_day,open_lv,open_grade,rank,command_mobile\n"
                       "1,11,111,0,0,\n2,10,110,7,0,\n3,0,0,0,95,npc|10000201\n");
    openPanel(OPEN_CLOSE_NEWER_GUIDE_VIEW);
    EXPECT_THAT(requests(), Contains("m_guide_strong_info_tos"));
    EXPECT_TRUE(shows("推荐指数：95") && find("state", 2)->getText().ends_with("转开启"));
    tap("前往");
    EXPECT_EQ(lastToast(), "开服第11天开启");

    gameGlobal().isMerge = true;
    tap("战斗激情");
    EXPECT_TRUE(shows("野外争夺") && find("go", 3) && !find("go", 4));
    tap("我要变强");
    EXPECT_TRUE(shows("111级开启"));
    // The third button belongs to the open line: following it closes the handbook.
    tap("前往", 3);
    EXPECT_EQ(panels(), Texts{});
}

}  // namespace

}  // namespace handbookTest
