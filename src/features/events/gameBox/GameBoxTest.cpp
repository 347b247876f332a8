/*
 * Checks the promotion from the client's side: the main-screen button, the tip for the server's
 * reply, and the panel with its install button.
 */
#include "features/events/gameBox/GameBoxController.h"
#include "features/events/gameBox/GameBoxModel.h"
#include "platform/storage/UserDefault.h"
#include "proto/role2_zzapk.pb.h"
#include "support/ClientTest.h"

namespace gameBoxTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;

using GameBox = ClientTest;

TEST_F(GameBox, IsNeverOfferedOnTheMainScreen) {
    EXPECT_FALSE(GameBoxModel::isMainUINeedBtn());
    // The setting alone makes isInstalled true, without the bridge; the button is absent both
    // before and after.
    UserDefault::setBool("isInstalledGameBox", true);
    EXPECT_TRUE(GameBoxModel::isInstalled());
    EXPECT_FALSE(GameBoxModel::isMainUINeedBtn());
}

TEST_F(GameBox, TheRewardShowsTheServersWordsWhenThereAreAny) {
    const auto before = toasts().size();
    // A reply with no fields has an empty reason, so the number of toasts must not change.
    deliver<m_role2_zzapk_toc>("");
    EXPECT_EQ(toasts().size(), before);
    deliver<m_role2_zzapk_toc>("reason: '<b>已领取'");
    EXPECT_THAT(toasts(), Contains("<b>已领取"));
}

TEST_F(GameBox, ThePanelOffersTheInstall) {
    openPanel(EventType::OPEN_CLOSE_GAMEBOX_VIEW);
    frame();
    EXPECT_THAT(panels(), Contains("GameBoxView"));
    tap("install");
    EXPECT_THAT(requests(), IsEmpty()) << "installing asks nothing of the server";
    // The reward is requested only by this direct call, not by the tap.
    GameBoxController::m_role2_zzapk_tos();
    EXPECT_THAT(requests(), Contains("m_role2_zzapk_tos"));
}

}  // namespace

}  // namespace gameBoxTest
