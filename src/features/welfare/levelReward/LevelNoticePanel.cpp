/*
 * Presents one level gift and redraws itself whenever the model names another. It starts with a
 * default text and picture and a button that only closes; the first row that arrives turns the
 * button into a claim.
 */
#include "features/welfare/levelReward/LevelNoticePanel.h"

#include "features/welfare/levelReward/LevelRewardController.h"
#include "features/welfare/levelReward/LevelRewardModel.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/Labels.h"

namespace {

constexpr const char* ACTION = "action";

}  // namespace

void LevelNoticePanel::build() {
    place("one", ui::newLabelAtlas("1", {"number/recharge.png"}));
    setPicture("gift", "#levelNotice/1240001.png");
    setText("desc", "将为您增加大量属性，并且可以骑在马上战斗");
    // Without a gift to present it only closes the notice.
    place("claim", ui::newYellow1Button("领   取", [this] { claim(); })).kind(ButtonKind::Closes);
    watch(LevelRewardModel::getInstance().notice, &LevelNoticePanel::updateData);
}

void LevelNoticePanel::updateData(const std::optional<gameconfig::levelNoticeRow>& row) {
    if (!row) return;
    row_ = row;
    // From here on there is a gift, so the button counts as a claim and no longer as a mere close.
    get<UIButton>("claim").kind(ButtonKind::Claims);
    setText("desc", row->desc2());
    // The table names a picture of the notice's own atlas.
    if (ui::isPlainName(row->name())) setPicture("gift", "#levelNotice/" + row->name());
    // Removed before the check for an empty effect, or a row without one would keep the effect of
    // the row before.
    if (Node* old = getChildByName(ACTION)) old->removeFromParent();
    const std::string effect = row->s5action();
    if (effect.empty() || effect == "0") return;
    AnimationManager::showEffect(effect, *this,
                                 {.position = {float(row->s5actionx()), float(row->s5actiony())}, .dir = 0})
        .setName(ACTION);
}

void LevelNoticePanel::claim() {
    // Below the gift's level, as at 550 for a gift of 600, the tap only closes the notice.
    if (row_ && myRole().level() >= row_->level()) LevelRewardController::requestGiftLevel(1);
    closePanel(EventType::OPEN_CLOSE_LEVEL_NOTICE_PANEL);
}
