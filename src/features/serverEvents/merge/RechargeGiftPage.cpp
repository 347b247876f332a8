// The merge's daily recharge gift: what today's recharge earns, and its claim.

#include "base/Text.h"
#include "config/derived/Recharge.h"
#include "features/serverEvents/merge/HeFuHuoDongEvents.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "features/serverEvents/merge/RechargePacksController.h"
#include "game/recharge/RechargeEvents.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"

namespace {

using Model = HeFuHuoDongModel;

/// Today's tier of the recharge gift, which the claim reads whatever the day.
const gameconfig::payRebateRow* todaysRow() {
    // Rows are found by gift type and then by day number. Either may be missing, so callers have
    // to expect null.
    const auto* kind = gameconfig::payRebate2().find(Model::RECHARGE_GIFT_PAY_TYPE);
    return kind ? kind->find(GameUtil::getFewDaysAfterOpenSever()) : nullptr;
}

/// "合服每日充值": the items of today's gift and a button that leads to recharging or claims them.
class ChongZhiYouLiView : public MergePage {
public:
    ChongZhiYouLiView() : MergePage({.layout = "ChongZhiYouLiView"}) {}

protected:
    void build() override {
        auto items = Model::getInstance().getRechargeGiftRewards();
        // Without rewards nothing is built: there is no button, and no event is listened to.
        if (items.empty()) return;
        const auto* today = todaysRow();
        for (auto& item : items) {
            const auto row = gameconfig::itemVO().find(item.typeid_);
            // Today's tier decides for all its items whether they are bound. Without a tier each
            // item's own row decides, and an unknown item counts as unbound.
            item.bind = today ? today->bind() : row && row->bind();
        }
        place("items", ui::newRewardStrip(items, {.gap = 16}));
        claim_ = &place("claim", ui::newYellow1Button("领取奖励", [this] { onClaim(); })).kind(ButtonKind::Claims);
        listen<EventType::PAY_RECHARGE_INFO_CHANGE>(&ChongZhiYouLiView::updateStates);
        listen<EventType::M_PAY_REBATE_FETCH_TOC>(&ChongZhiYouLiView::updateStates);
        // The model may already hold today's state, in which case no event need follow, so the
        // button is set once here.
        updateStates();
    }

private:
    enum Mode { notFetch = 0, canFetch = 1 };

    void updateStates() {
        auto* claim = claim_.get();
        if (!claim) return;
        claim->setString("领取奖励");
        claim->setGrey(false);
        // Each update starts from an active button that leads to recharging, and the early return
        // below leaves it so. If the tier's first needPay is 60, a pay_money of 59 returns there
        // and 60 goes on.
        mode_ = notFetch;
        const auto* today = todaysRow();
        const auto& info = Model::getInstance().getPayInfo();
        if (!today || !info || today->needPay().empty() || info->pay_money < today->needPay().front()) return;
        if (info->fetch_lst.contains(today->payId())) {
            claim->setString("已领取");
            claim->setGrey(true);
        } else {
            mode_ = canFetch;
        }
    }

    void onClaim() const {
        if (mode_ == notFetch) return openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
        // The tier claimed is the day number at the moment of the press, not one kept from the
        // last update.
        RechargePacksController::requestPayRebateFetch(
            {.pay_type = Model::RECHARGE_GIFT_PAY_TYPE, .pay_id = GameUtil::getFewDaysAfterOpenSever()});
    }

    Handle<UIButton> claim_;
    Mode mode_ = notFetch;
};

}  // namespace

std::unique_ptr<MergePage> newChongZhiYouLiView() {
    return Node::make<ChongZhiYouLiView>();
}
