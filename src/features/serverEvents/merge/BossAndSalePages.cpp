// The diamond boss of a merged server and its limited daily sale.

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/bosses/BossEvents.h"
#include "features/inventory/shop/ShopController.h"
#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "features/serverEvents/openServerAct/DiamondBoss.h"
#include "features/serverEvents/openServerAct/OpenServerActController.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/StrikeThrough.h"

namespace {

using Model = HeFuHuoDongModel;
// Groups are numbered from 1 to this, in the names of the cells and in the model's lookup alike.
constexpr int SALE_GROUPS = 3;
// Stands in each cell's icon until fillCell() finds the real goods.
constexpr int64_t PLACEHOLDER_ITEM = 210003;

/// "钻石BOSS": whether the boss of the day's map lives while its window is open, and the way in.
class ZuanShiBOSSView : public MergePage {
public:
    ZuanShiBOSSView() : MergePage({.layout = "ZuanShiBOSSView"}) {}

protected:
    void build() override {
        const auto maps = Model::getInstance().diamondBossMaps();
        // Only the first map counts. Without one mapId_ stays empty, and the button below does
        // nothing.
        if (!maps.empty()) mapId_ = maps.front();
        enter_ = &place("enter", ui::newRed1Button("立即进入", [mapId = mapId_] {
                            if (!mapId) return;
                            OpenServerActController::m_copy_open_activity_enter_tos(*mapId);
                            closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
                        }));
        // What the page says until the first UPDATE_GOLDBOSS_STATE arrives.
        setText("state", "BOSS已被击杀", ui::color::red);
        place("rewards", ui::newRewardStrip(DiamondBoss::rewardsOf(DiamondBoss::MERGE_ACTIVITY), {.showNum = false}));
        // Listens before it asks, so that the answer cannot come before there is a listener.
        listen<EventType::UPDATE_GOLDBOSS_STATE>(&ZuanShiBOSSView::refresh);
        DiamondBoss::ask();
    }

private:
    // A killed boss gets this page's own wording; the other states take the shared text, and the
    // colour is shared by all. The way in stays grey unless the boss is alive.
    void refresh() {
        const auto state = DiamondBoss::stateOf(DiamondBoss::MERGE_ACTIVITY, mapId_);
        setText("state", state == DiamondBoss::State::Killed ? "BOSS被击杀" : DiamondBoss::textOf(state),
                DiamondBoss::colorOf(state));
        if (auto* enter = enter_.get()) enter->setGrey(state != DiamondBoss::State::Alive);
    }

    std::optional<int64_t> mapId_;
    Handle<UIButton> enter_;
};

/// The diamond price of a sale row: its price at its discount.
int64_t discountedPrice(const gameconfig::shop2Row& row) {
    // The discount is the percentage still to be paid: 1000 at 80 costs 800. Multiplying comes
    // first because 80 / 100 is 0 in whole numbers; the remainder is dropped, so 999 at 85 costs
    // 849.
    return row.price() * row.discount() / 100;
}

/// "限时抢购": in each of three groups the first tier with stock left, bought once a day each.
class XianShiQGView : public MergePage {
public:
    XianShiQGView() : MergePage({.layout = "XianShiQGView"}) {}

    // Fills the three cells from what the model holds now. build() calls it as well, once the
    // cells exist.
    void updateView() override {
        for (int group = 1; group <= SALE_GROUPS; ++group) fillCell(group);
    }

protected:
    void build() override {
        for (int group = 1; group <= SALE_GROUPS; ++group) {
            auto& cell = place("cell" + std::to_string(group), ui::newView("XianShiQGView.cell"));
            // These texts and the icon hold the cell's place until fillCell() replaces them; a
            // group without an offer keeps them.
            cell.setText("name", "道具名", ui::color::white);
            cell.setText("desc", "使用后提升多少战斗力", ui::color::def1);
            cell.setText("priceCaption", "折扣价", ui::color::yellow);
            cell.setText("price", "1000钻石", ui::color::green);
            cell.setText("fullCaption", "原  价", ui::color::dim);
            ui::strikeThrough(cell.setText("full", "1000钻石", ui::color::dim));
            cell.place("icon", ui::newGoodsIcon(config::Item{PLACEHOLDER_ITEM, 0}));
            // The button remembers only its group and looks the offer up when tapped, so it buys
            // whatever tier the cell was last filled with.
            cell.place("buy", ui::newYellow1Button("购 买", [this, group] { buy(group); })).kind(ButtonKind::Buys);
        }
        setText("hintCaption", "温馨提示：", ui::color::yellow);
        setText("hint", "活动期间，每天都可购买一次所有礼包", ui::color::def1);
        // Asks for the shop's goods, then fills the cells at once with what the model already
        // knows.
        ShopController::requestShopItems(HeFuHuoDongController::SALE_SHOP);
        updateView();
    }

private:
    // Shows the group's current offer. If the cell, the offer or its shop row is missing, it
    // returns before changing anything, so the cell and the remembered offer stay as they were.
    void fillCell(int group) {
        auto* cell = find<BaseLayer>("cell" + std::to_string(group));
        const auto offer = Model::getInstance().getCuyNumAndCurList(group);
        if (!cell || !offer) return;
        const auto shop = gameconfig::shop3().find(offer->row.goodsId());
        if (!shop) return;
        // Kept for buy(), so that the tier bought is the one whose name and price are in sight.
        offers_[group] = *shop;
        cell->setText("name", shop->goodName(), ui::color::white);
        cell->setText("desc", offer->row.info(), ui::color::def1);
        cell->setText("price", text::number(discountedPrice(*shop)) + "钻石", ui::color::green);
        cell->setText("fullCaption", "原   价", ui::color::dim);
        ui::strikeThrough(cell->setText("full", text::number(shop->price()) + "钻石", ui::color::dim));
        const auto items = GameUtil::getGiftById(shop->typeId());
        // The icon shows the first item inside the gift, while the amount on it belongs to the
        // offer and the bound mark to the gift itself. With an empty gift the former icon remains.
        if (!items.empty()) {
            const auto item = gameconfig::itemVO().find(shop->typeId());
            cell->place("icon",
                        ui::newGoodsIcon(config::Item{items.front().typeid_, offer->amount, item && item->bind()}));
            cell->setText("each", ":" + text::number(items.front().num), ui::color::yellow1);
        }
        auto& buy = cell->get<UIButton>("buy");
        buy.setString(offer->soldOut ? "已购完" : "购买");
        buy.setGrey(offer->soldOut);
    }

    // Buys one piece of the group's remembered offer; a group that has never been filled sends
    // nothing.
    void buy(int group) const {
        const auto offer = offers_.find(group);
        if (offer == offers_.end()) return;
        ShopController::buyGoodsHandler(offer->second.shopId(), offer->second.goodsId(), 1);
    }

    // The shop row last shown in each cell, by group number from 1.
    std::map<int, gameconfig::shop2Row> offers_;
};

}  // namespace

// The page classes are local to this source, so other code makes them through these two functions
// and sees only a MergePage.
std::unique_ptr<MergePage> newZuanShiBOSSView() {
    return Node::make<ZuanShiBOSSView>();
}

std::unique_ptr<MergePage> newXianShiQGView() {
    return Node::make<XianShiQGView>();
}
