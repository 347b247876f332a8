/*
 * Shows the mystery shop from what JieRiModel holds. Opening the page sends a query; the model's
 * data signal then makes, refills or removes the grid, whose cells look their entry up by index
 * and join it with the shop and item tables. Buying and the paid change both go through a
 * confirmation before a request is sent. Two separate count-downs run: one to the festival's end,
 * the other to the next refresh, which queries the shop again when it runs out.
 */
#include "features/festival/panel/ShenMiShopView.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/festival/panel/JieRiEvents.h"
#include "features/festival/panel/JieRiModel.h"
#include "game/items/ShopPrices.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/shop.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/itemVO.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/StrikeThrough.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int GOODS_A_ROW = 2;
// Both travel in the same refresh request: QUERY when the page opens, CHANGE only after the player
// has confirmed the price.
constexpr int QUERY = 0, CHANGE = 1;

JieRiModel& shenMiShopViewModel() {
    return JieRiModel::getInstance();
}

// Chooses both the icon and the currency word of the confirmation, so the two agree; currencies
// other than 1 and 3 count as diamonds.
bool paidInIngots(int64_t currency) {
    return currency == 1 || currency == 3;
}

std::string currencyIcon(int64_t currency) {
    return paidInIngots(currency) ? "#common/silver.png" : "#common/gold.png";
}

/// Sold out, bought out, or for sale.
const char* buyCaption(const gameconfig::shop2Row& row, const ShenmiShopEntry& entry) {
    // Checked first, so a goods both out of stock and bought to its limit reads as sold out. A
    // saleNum of zero means that stock is not counted.
    if (row.saleNum() > 0 && entry.amount <= 0) return "#daySpecial/font_shouqing.png";
    // Either limit is enough, and a limit of zero is no limit: with restrictNum 3, a totalBought
    // of 3 gives this caption, while restrictNum 0 never does.
    if ((row.restrictNum() > 0 && entry.totalBought >= row.restrictNum()) ||
        (row.totalNum() > 0 && entry.todayBought >= row.totalNum()))
        return "#daySpecial/font_yigou.png";
    return "#common/btngoumai.png";
}

void shenMiShopViewBuy(int index) {
    // Looked up afresh at the tap, so it is the entry now at this index that is offered; an entry
    // or row that is gone opens no dialog.
    const auto entry = shenMiShopViewModel().getShopItem(index);
    const auto* row = entry ? gameconfig::shop3().find(entry->goodsId) : nullptr;
    if (!row) return;
    const auto item = gameconfig::itemVO().find(row->typeId());
    const int64_t price = discountedPrice(row->price(), row->discount());
    ui::confirm(
        HtmlUtil::format("确定花费{}{}购买{}x1吗？", price, paidInIngots(row->currency()) ? "元宝" : "钻石",
                         item ? item->name() : row->goodName()),
        [shopId = row->shopId(), goodsId = row->goodsId()] { send::m_shop_buy_tos(shopId, goodsId, 1); },
        "buyJieRiShopGoods");
}

/// One goods of the grid; a goods that the shop table lacks shows nothing.
void updateNode(TableCell& cell, int index) {
    const auto entry = shenMiShopViewModel().getShopItem(index);
    const auto* row = entry ? gameconfig::shop3().find(entry->goodsId) : nullptr;
    // Set both ways, so that a cell hidden for one entry appears again when it is refilled with a
    // known goods.
    cell.setVisible(row != nullptr);
    if (!entry || !row) return;
    const auto item = gameconfig::itemVO().find(row->typeId());
    cell.place("icon", ui::newGoodsIcon({row->typeId(), 0}));
    cell.setText("name", item ? item->name() : row->goodName(), ui::goodsColor(item ? item->color() : 0));
    auto& full = cell.setText("price", "原价：" + text::number(row->price()), ui::color::def1);
    ui::strikeThrough(full, {.thickness = 3});
    cell.setText("discounted", "现价：" + text::number(discountedPrice(row->price(), row->discount())),
                 ui::color::yellow);
    cell.setPicture("priceIcon", currencyIcon(row->currency()));
    cell.setPicture("discountedIcon", currencyIcon(row->currency()));
    auto& amount = cell.setText("amount", "数量：" + text::number(entry->amount), ui::color::green);
    // Stock is shown only where the row counts it, the same test that buyCaption makes for sold
    // out.
    amount.setVisible(row->saleNum() > 0);
    const char* caption = buyCaption(*row, *entry);
    auto& button = cell.place("buy", ui::newBlue3Button(caption, [index] { shenMiShopViewBuy(index); }));
    // Compared as text, since comparing the bare pointers would compare addresses.
    button.setGrey(std::string_view(caption) != "#common/btngoumai.png");
}

}  // namespace

void ShenMiShopView::build() {
    // Loaded before the change button below, whose caption is a picture of this atlas.
    ui::usePlist(*this, CHANGE_ATLAS);
    ui::usePlist(*this, CAPTIONS_ATLAS);
    setText("refreshTime", "下次刷新倒计时：00:00:00", ui::color::green);
    setText("hint", "有几率刷出各类时装道具", ui::color::red);
    place("change", ui::newYellow1Button("#integrateServer/refresh.png", [] {
              ui::confirm(
                  HtmlUtil::format("您确定花费{}钻石更换一批神秘商店道具么？", CHANGE_PRICE),
                  [] { dispatchEvent<EventType::REQUEST_FESTIVAL_SHOP_REFRESH>(CHANGE); }, "refreshjierishop");
          }));
    // The watches come before the query at the end, so its answer finds them in place.
    watch(shenMiShopViewModel().shenmiShopDataChanged, &ShenMiShopView::updateShopDataHandler);
    watch(shenMiShopViewModel().shenmiShopTime, &ShenMiShopView::updateShopTimeHandler);
    refreshActTime();
    dispatchEvent<EventType::REQUEST_FESTIVAL_SHOP_REFRESH>(QUERY);
}

void ShenMiShopView::refreshActTime() {
    if (actTime_.running()) return;
    const auto festival = shenMiShopViewModel().getFestivalDataByType(FestivalType::SHENMI_SHOP);
    // Without festival data the end is 0, which falls into the ended text below.
    const int64_t end = festival ? festival->end_date : 0;
    const auto ended = [this] { setText("actTime", "已结束：剩余00小时00分钟00秒", ui::color::red); };
    if (end <= gameGlobal().serverTime) return ended();
    const auto show = [this](int64_t left) {
        setText("actTime", "进行中：剩余" + GameUtil::getFormatTimes5(left), ui::color::green);
    };
    actTime_.until(end, {.onSecond = show, .onEnd = ended});
}

void ShenMiShopView::updateShopTimeHandler(int64_t seconds) {
    // A second value while a count runs changes nothing.
    if (refreshTime_.running() || seconds <= 0) return;
    const auto show = [this](int64_t left) {
        setText("refreshTime", "下次刷新倒计时：" + GameUtil::secondFormatTime(left), ui::color::green);
    };
    // The end of the count sends QUERY, not the paid CHANGE.
    refreshTime_.lasting(seconds, {.onSecond = show, .onEnd = [this] {
                                       setText("refreshTime", "下次刷新倒计时：00:00:00", ui::color::red);
                                       dispatchEvent<EventType::REQUEST_REFRESH_MYSTERIOUS_SHOP>(QUERY);
                                   }});
}

void ShenMiShopView::updateShopDataHandler(const std::vector<ShenmiShopEntry>& entries) {
    const int count = static_cast<int>(entries.size());
    // An empty list removes the grid instead of leaving old goods on it; a later list with goods
    // makes a new one.
    if (grid_) {
        if (count > 0) return grid_->flushView(count);
        return ui::removeSelf(grid_);
    }
    if (count == 0) return;
    // The scroll bar is settled here: four goods fill two rows without it, a fifth brings it. A
    // refill passes only the new count.
    grid_ = place("grid", ui::newSimpleTableview({.cell = "ShenMiShopView.goods",
                                                  .columns = GOODS_A_ROW,
                                                  .count = count,
                                                  .scrollBar = count > 2 * GOODS_A_ROW,
                                                  .updateCell = updateNode}));
}
