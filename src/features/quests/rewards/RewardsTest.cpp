/*
 * Checks the creation gift and the daily reward from the player's side: what is shown, what a tap
 * sends and what stays open. Quests, map and diamonds are set directly, and the windows are opened
 * by their events, so the controller's gates are covered too.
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
#include "proto/mission.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/GuidanceFixture.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"

namespace rewardsTest {

using namespace MissionConstant;
using namespace moxproto;
using testing::Contains;
using enum EventType;

namespace {

using Rewards = Guidance;

TEST_F(Rewards, TheGiftShowsThreeItemsAndSendsNothingForAQuestInProgress) {
    // A quest in progress does not await an NPC, so claiming must close the window without a
    // request.
    hold({quest(CREATE_GIFT_MISSION_ID, STATUS_INDO)});
    openPanel(OPEN_CLOSE_NEWER_GUIDE_VIEW);
    openPanel<OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(missionModel().getMainMission());
    // The guide panel opened first is gone, because the gate clears the other windows.
    EXPECT_TRUE(panels().empty() && isMainScreenHidden());
    EXPECT_EQ(find("rewards")->getChildrenCount(), 3);
    tap("claim");
    EXPECT_TRUE(sent<m_mission_do_tos>().empty());
    EXPECT_FALSE(find("claim") || isMainScreenHidden());
}

TEST_F(Rewards, AnItemsTipOpensAboveTheGift) {
    hold({quest(CREATE_GIFT_MISSION_ID, STATUS_INDO)});
    openPanel<OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(missionModel().getMainMission());
    tap(*find("rewards")->getChildren().front());
    // Ends the test if there is no tip, as the tap below would otherwise prove nothing.
    ASSERT_TRUE(find("mainTip"));
    // The tip takes the touch on the gift's button below it; the gift stays.
    const Rect claim = find("claim")->getWorldBox();
    Stage::getInstance().tap({claim.x + claim.width / 2, claim.y + claim.height / 2});
    EXPECT_TRUE(find("claim"));
}

TEST_F(Rewards, TheTripleRewardNeedsItsPriceInEitherKindOfDiamond) {
    // The panel's gate and its texts both depend on the current map, so this comes before opening.
    gameGlobal().map.mapId = 630003;
    openPanel(OPEN_CLOSE_ACTIVITY_REWARD_VIEW);
    EXPECT_TRUE(shows("经验：2000000") && shows("200钻石"));
    // The price is 200. With 100 unbound diamonds, 99 bound ones make 199 and are refused; 100
    // make exactly 200 and suffice.
    for (const int bound : {99, 100}) {
        setRole([bound](auto& role) {
            role.set_gold(100);
            role.set_gold_bind(bound);
        });
        // Empties the record, so the comparison after the tap sees that tap alone.
        requests();
        tap("triple");
        EXPECT_EQ(requests(), bound == 99 ? Texts{} : Texts{"m_copy_reward_tos reward_type: 3"});
    }
    EXPECT_THAT(toasts(), Contains("钻石不足!"));
    tap("免费领取");
    EXPECT_EQ(requests(), Texts{"m_copy_reward_tos reward_type: 1"});
}

}  // namespace

}  // namespace rewardsTest
