/*
 * Opens, fills and closes the two level gift pop-ups as the server's messages and the role's level
 * ask. Messages about the level reward act at once, while those about the notice act after a delay
 * and leave their level in the model. Each later change of the role's level runs the notice's step
 * again with that level. The panels get their content through the model's fields, not from this
 * class directly.
 */
#include "features/welfare/levelReward/LevelRewardController.h"

#include "config/codes/LevelGiftCodes.h"
#include "features/welfare/levelReward/LevelNoticePanel.h"
#include "features/welfare/levelReward/LevelRewardModel.h"
#include "features/welfare/levelReward/LevelRewardView.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "proto/gift_level.pb.h"
#include "proto/gift_level.send.h"
#include "runtime/state/GameGlobal.h"
#include "ui/layout/ScreenRoom.h"

FEATURE_ENTRY(LevelRewardController)

namespace {

/// The notice waits a moment after the server names its gift, except while developing.
constexpr double NOTICE_DELAY = 2;

/// Floating over the panels, off the panel stack, above those open at the moment.
PanelRules popUp(const char* atlas) {
    return {.atlases = {atlas}, .layer = LayerManager::windowLayer};
}

// A pop-up that is already open keeps its place in the order; only a newly opened one is raised.
void openOnTop(PanelSlot& slot) {
    if (slot.isOpen()) return;
    slot.open();
    if (Node* node = slot.getNode()) node->setZOrder(PanelManager::getNextOrder());
}

/// The gift wants the middle of the screen, and gives way to nothing that the screen keeps clear.
void holdRoom(Node& gift) {
    ScreenRoom::getInstance().hold(gift, {.wish = ScreenRoom::inTheMiddle(gift), .rank = RoomRank::Offer});
}

}  // namespace

void LevelRewardController::init() {
    onMessage(&LevelRewardController::m_gift_level_toc);
    listen<EventType::ROLE_LEVEL_CHANGED>(&LevelRewardController::roleLevelChangedHandler);
    reward_.opensOn(EventType::OPEN_CLOSE_LEVEL_REWARD_PANEL, popUp("allPlist/levelReward.plist"));
    notice_.opensOn(EventType::OPEN_CLOSE_LEVEL_NOTICE_PANEL, popUp("allPlist/levelNotice.plist"));
}

void LevelRewardController::requestGiftLevel(int type) {
    send::m_gift_level_tos(type);
}

void LevelRewardController::m_gift_level_toc(const moxproto::m_gift_level_toc& reply) {
    if (reply.type() == LEVEL_GIFT_REWARD) {
        if (reply.sub_type() == LEVEL_GIFT_WAITS) {
            // Room on the screen is asked for only when the panel opens; a further message just
            // updates the panel that is there.
            if (!reward_.isOpen()) {
                openOnTop(reward_);
                if (Node* gift = reward_.getNode()) holdRoom(*gift);
            }
            // The second argument makes the panel redraw even for the level it already shows,
            // which matters when the role's class has changed in between.
            LevelRewardModel::getInstance().rewardLevel.set(reply.level(), true);
        } else if (reply.sub_type() == LEVEL_GIFT_NONE_WAITS) {
            reward_.close();
        }
        // A refused claim comes back without a sub type, so it ends here and neither opens nor
        // closes the panel.
        return;
    }
    if (reply.type() != LEVEL_GIFT_NOTICE) return;
    // The level is copied, because the reply is gone when the delay ends. Until then a level-up
    // still works with the notice named before.
    after(gameGlobal().isDebug ? 0 : NOTICE_DELAY, [this, level = reply.level()] {
        LevelRewardModel::getInstance().noticeLevel = level;
        if (!gameconfig::levelNotice().find(level)) return notice_.close();
        runNoticeStep();
    });
}

void LevelRewardController::roleLevelChangedHandler() {
    if (gameconfig::levelNotice().find(LevelRewardModel::getInstance().noticeLevel)) runNoticeStep();
}

void LevelRewardController::runNoticeStep() {
    auto& model = LevelRewardModel::getInstance();
    const auto row = gameconfig::levelNotice().find(model.noticeLevel);
    if (!row) return;
    switch (LevelRewardModel::noticeStep(*row, myRole().level())) {
        case LevelRewardModel::NoticeStep::Close: return notice_.close();
        // The level stays in the model, so a row that claims at 600 claims again at 601, until the
        // server names another.
        case LevelRewardModel::NoticeStep::ClaimAtOnce: requestGiftLevel(LEVEL_GIFT_NOTICE); return notice_.close();
        case LevelRewardModel::NoticeStep::Show: notice_.open(); return model.notice.set(*row);
        case LevelRewardModel::NoticeStep::Keep: return;
    }
}
