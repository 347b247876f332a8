#include "features/welfare/levelReward/LevelRewardController.h"

#include "config/codes/LevelGiftCodes.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/welfare/levelReward/LevelNoticePanel.h"
#include "features/welfare/levelReward/LevelRewardModel.h"
#include "features/welfare/levelReward/LevelRewardView.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "proto/gift_level.pb.h"
#include "proto/gift_level.send.h"
#include "runtime/state/GameGlobal.h"

FEATURE_ENTRY(LevelRewardController)

namespace {

/// The notice waits a moment after the server names its gift, except while developing.
constexpr double NOTICE_DELAY = 2;

/// Floating over the panels, off the panel stack, above those open at the moment.
PanelRules popUp(const char* atlas) {
    return {.atlases = {atlas}, .layer = LayerManager::windowLayer};
}

/// The height on the main screen at which the level gift's bottom edge stands, in the middle of the screen: above the
/// chat box and its horn line, and so below the lowest floor of activity icons, between the left buttons and the
/// skill bar. Centred on the screen, it covered the fourth floor's icons and took their taps.
constexpr float GIFT_BOTTOM_ON_FRAME = 182;

void openOnTop(PanelSlot& slot) {
    if (slot.isOpen()) return;
    slot.open();
    if (Node* node = slot.getNode()) node->setZOrder(PanelManager::getNextOrder());
}

/// Without a main screen the gift stays in the middle of the screen.
void placeClearOfTheIcons(Node& gift) {
    const MainUIFrame* frame = MainUIController::getMainUIView();
    if (!frame || !gift.getParent()) return;
    const Vec2 bottom =
        gift.getParent()->convertToNodeSpace(frame->convertToWorldSpace({frame->getWidth() / 2, GIFT_BOTTOM_ON_FRAME}));
    gift.setPosition(
        bottom + Vec2(gift.getWidth() * (gift.getAnchorPoint().x - 0.5f), gift.getHeight() * gift.getAnchorPoint().y));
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
            if (!reward_.isOpen()) {
                openOnTop(reward_);
                if (Node* gift = reward_.getNode()) placeClearOfTheIcons(*gift);
            }
            LevelRewardModel::getInstance().rewardLevel.set(reply.level(), true);
        } else if (reply.sub_type() == LEVEL_GIFT_NONE_WAITS) {
            reward_.close();
        }
        return;
    }
    if (reply.type() != LEVEL_GIFT_NOTICE) return;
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
        case LevelRewardModel::NoticeStep::ClaimAtOnce: requestGiftLevel(LEVEL_GIFT_NOTICE); return notice_.close();
        case LevelRewardModel::NoticeStep::Show: notice_.open(); return model.notice.set(*row);
        case LevelRewardModel::NoticeStep::Keep: return;
    }
}
