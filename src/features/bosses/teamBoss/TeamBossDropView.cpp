#include "features/bosses/teamBoss/TeamBossDropView.h"

#include "features/bosses/bossFB/BossFBController.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "game/items/GoodsModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "ui/Toolkit.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr double TOTAL_TIME = 30, SPEED = 100 / TOTAL_TIME;
constexpr int ROLL = 1, PASS = 2;

void teamBossDropViewCloseSelf() {
    closePanel(EventType::OPEN_CLOSE_TEAM_BOSS_DROP_VIEW);
}

}  // namespace

TeamBossDropView::TeamBossDropView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .size = {428, 186}, .bgImg = "#teamBossDrop/bg.png"}) {
    if (const auto* rolls = std::any_cast<TeamBossRolls>(&request.options)) param_ = *rolls;
}

void TeamBossDropView::build() {
    createContent();
    watch(BossFBModel::getInstance().rollFinished, [this](int64_t id) { onOneRollFinish(id); });
    if (param_) updateView(*param_);
}

void TeamBossDropView::createContent() {
    place("dice", ui::newCustomButton("#teamBossDrop/dice.png", [this] { roll(); }));
    bar_ = &place("bar", Node::make<ProgressBar>(ProgressBarOptions{.size = {220, 18}, .percentage = 100}));
    icon_ = &place("icon", Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}));
    place("name", ui::newLabel({}, 16));
}

/// The dice keep their place until every item is rolled for: the prompts that come meanwhile, the clear's reward's
/// quick use among them, stand aside rather than over them. Where the screen has no room for it, it stays where it
/// stands all the same: the drops are rolled for only here.
void TeamBossDropView::onEnter() {
    BasePanel::onEnter();
    if (std::exchange(holdsRoom_, true)) return;
    ScreenRoom::getInstance().hold(
        *this, {.wish = ScreenRoom::whereItIs(*this), .rank = RoomRank::Offer, .onRoom = [](bool) {}});
}

void TeamBossDropView::onExit() {
    timer_.stop();
    BasePanel::onExit();
}

void TeamBossDropView::updateView(const TeamBossRolls& param) {
    endTime_ = param.end_time;
    itemList_.assign(param.rolls.begin(), param.rolls.end());
    totalNum_ = itemList_.size();
    progress_ = 100;
    startNext();
    if (!itemList_.empty() && !timer_.running()) timer_ = every(1, [this] { tick(); });
}

void TeamBossDropView::startNext() {
    // A prompt asks of the item it was opened on: once that one is finished, its question goes with it, so that an
    // answer meant for the last item passes no other.
    if (auto* prompt = prompt_.get(); prompt && (itemList_.empty() || itemList_.front().id != promptFor_))
        ui::dismiss(*prompt);
    if (itemList_.empty()) {
        timer_.stop();
        return teamBossDropViewCloseSelf();
    }
    progress_ = 100;
    bar_->setPercentage(progress_);
    const auto& item = itemList_.front();
    id_ = item.id;
    icon_->setModel(GoodsModel::create(item.typeid_));
    get<Label>("name").setString(GameUtil::getItemName(item.typeid_));
    waiting_ = false;
}

void TeamBossDropView::tick() {
    if (waiting_) return;
    if (endTime_ <= gameGlobal().serverTime) {
        timer_.stop();
        return teamBossDropViewCloseSelf();
    }
    if (progress_ >= 0) {
        progress_ -= SPEED;
        bar_->setPercentage(progress_, 1);
    } else {
        waiting_ = true;
        giveUp();
    }
}

void TeamBossDropView::roll() {
    BossFBController::m_team_boss_roll_tos(id_, ROLL);
}

void TeamBossDropView::onCloseClickedHandler() {
    if (itemList_.empty()) return teamBossDropViewCloseSelf();
    giveUp();
}

/// Only a bar that has run out stops the count; the close button's prompt leaves it running, and the bar that runs
/// out under it opens no second one.
void TeamBossDropView::giveUp() {
    if (prompt_) return;
    promptFor_ = id_;
    prompt_ = ui::createAlertView({.desc = "是否放弃本次摇色子?",
                                   .btns = {{"取消", {}},
                                            {"确定",
                                             [this, self = Handle<TeamBossDropView>(this)] {
                                                 if (!self) return;
                                                 const int64_t id = promptFor_;
                                                 BossFBController::m_team_boss_roll_tos(id, PASS);
                                                 onOneRollFinish(id);
                                             }}},
                                   .needCheckBox = false});
}

void TeamBossDropView::onOneRollFinish(int64_t id) {
    const auto found =
        std::find_if(itemList_.begin(), itemList_.end(), [id](const auto& item) { return item.id == id; });
    if (found != itemList_.end()) itemList_.erase(found);
    startNext();
}
