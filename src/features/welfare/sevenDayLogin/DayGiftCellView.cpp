/*
 * Builds one list row from the day's configured rewards and the claim states that the model holds.
 * The constructor settles the size and the atlas; `build` then places the day, the button and the
 * icons, and ends by handing the day's state to `setBtnImg`, which decides whether the button
 * stays. A tap runs the owner's callback and then sends the claim. The row does not redraw itself
 * after that, so its owner calls `setBtnImg` with the new state.
 */
#include "features/welfare/sevenDayLogin/DayGiftCellView.h"

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "features/welfare/openServerGift/OpenServerGiftController.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/Labels.h"

namespace {

constexpr int REWARDS = 4;
constexpr float DAY_GIFT_CELL_VIEW_REWARD_STEP = 80;

/// The size of the last row made with one.
Size& lastSize() {
    // Shared by the rows: a row made 700 wide makes 700 the width of later rows that give none.
    static Size size{662, 102};
    return size;
}

}  // namespace

DayGiftCellView::DayGiftCellView(Options options)
    : BaseLayer({.layout = "DayGiftCellView", .size = options.size.width > 0 ? options.size : lastSize()}),
      day_(options.level) {
    if (options.size.width > 0) lastSize() = options.size;
    ui::usePlist(*this, "allPlist/sevenDayLogin.plist");
}

void DayGiftCellView::build() {
    // The strip's first glyph is the 1.
    place("day", ui::newLabelAtlas(text::number(day_ - 1), {"number/1to7.png", {34, 30}}));
    button_ = place("claim", ui::newGreen3Button("#sevenDayLogin/klq.png",
                                                 [this] {
                                                     if (callback_) callback_(*this, *button_);
                                                     OpenServerGiftController::m_welfare_fetch_tos(
                                                         OpenServerGiftModel::SEVEN_DAY_WELFARE, day_);
                                                 }))
                  .kind(ButtonKind::Claims);
    if (const auto row = OpenServerGiftModel::get7DayConfig(day_)) {
        auto& rewards = place("rewards", ui::newNode());
        for (int n = 1; n <= REWARDS; ++n) {
            const int64_t item = ofMyClass(row->reward(n));
            // An empty slot is skipped but keeps its place: with slot 2 empty, slot 3 still stands
            // at 80 * 2 = 160.
            if (item <= 0) continue;
            ui::addChild(rewards, ui::newGoodsIcon(config::Item{item, row->num(n)}, 0.9f),
                         {DAY_GIFT_CELL_VIEW_REWARD_STEP * static_cast<float>(n - 1), 0}, anchor::LEFT);
        }
    }
    const auto& record = *OpenServerGiftModel::getInstance().sevenDay;
    const auto& states = record ? record->reward_status() : google::protobuf::RepeatedField<int32_t>{};
    // A day beyond the list counts as 0, so a row built before the states are known is drawn as
    // not reached.
    setBtnImg(day_ <= states.size() ? states.Get(day_ - 1) : 0);
}

void DayGiftCellView::setBtnImg(int state) {
    if (!button_) return;
    if (state != CLAIM_CLAIMABLE && state != CLAIM_CLAIMED) {
        button_->removeFromParent();
        setText("unmet", "条件未满足", ui::color::red);
        return;
    }
    button_->setString(state == CLAIM_CLAIMED ? "#sevenDayLogin/ylq.png" : "#sevenDayLogin/klq.png");
    button_->setGrey(state == CLAIM_CLAIMED);
    button_->enable(state == CLAIM_CLAIMABLE);
}

void DayGiftCellView::onExit() {
    // Releases whatever the owner's callback captured; a row that is shown again needs it set
    // anew.
    callback_ = nullptr;
    Node::onExit();
}
