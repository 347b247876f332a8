/*
 * Builds two offer lists of the festival panel. The purchase list is filled once from the sale
 * table, and its buttons ask for confirmation before they send an order. The treasure hunt list
 * joins table rows with the last state received: the view watches the model's infoArrived signal,
 * stores the record, and redraws, and each line then looks up its own status. That status chooses
 * both the button's caption and what a click does.
 */
#include "features/festival/panel/JieRiOfferViews.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/festival/panel/JieRiEvents.h"
#include "features/festival/panel/JieRiModel.h"
#include "features/festival/panel/JieRiTabs.h"
#include "features/inventory/shop/ShopController.h"
#include "game/util/Rewards.h"
#include "runtime/events/Dispatcher.h"
#include "tables/jieri_xunbao.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/AlertView.h"

namespace {

/// The purchase list shows the sale rows of this type.
constexpr int64_t PURCHASE_ROWS = 2;
// The values of the status list in the server's record, compared directly with what stateOf
// returns.
constexpr int JIE_RI_OFFER_VIEWS_NOT_REACHED = 0, JIE_RI_OFFER_VIEWS_CLAIMABLE = 1, JIE_RI_OFFER_VIEWS_CLAIMED = 2;

// The first argument of the row's command is the key into quickbuyshop2; without an argument or a
// matching goods nothing happens. Currencies 2 and 4 are worded as diamonds and any other as
// coins.
void buy(const gameconfig::jieri_sellRow& row) {
    const auto& pieces = row.cmd().args;
    const auto* goods = pieces.empty() ? nullptr : gameconfig::quickbuyshop2().find(pieces.front());
    if (!goods) return;
    const bool diamonds = goods->currency() == 2 || goods->currency() == 4;
    ui::confirm(
        HtmlUtil::format("您确定花费{}{}购买{}吗？", goods->price(), diamonds ? "钻石" : "钱币", goods->goodName()),
        [shopId = goods->shopId(), goodsId = goods->goodsId()] {
            ShopController::buyGoodsHandler(shopId, goodsId, 1);
        });
}

}  // namespace

void HuiZhiQiangGouView::build() {
    auto& list =
        place("list",
              ui::newList<gameconfig::jieri_sellRow>(
                  {.cell = "HuiZhiQiangGouView.line", .emptyText = "暂无抢购"},
                  [](TableCell& line, const gameconfig::jieri_sellRow& row) {
                      line.setHtml("title", HtmlUtil::font(HtmlUtil::fromDesign(row.content()), "#f0e2c0", 16));
                      jieri::showItems(line, jieri::packOf(row), false);
                      line.placeOnce("buy", [] { return ui::newBlue3Button("#common/btngoumai.png"); }).onClick([row] {
                          buy(row);
                      });
                  }));
    list.show(JieRiModel::getJieRiSellVOByType(PURCHASE_ROWS));
}

void XunBaoYouLiView::build() {
    // Shown until the first record arrives; updateData then writes the real count.
    setText("count", "今日寻宝次数：0", ui::color::yellow);
    list_ = place("list", ui::newSimpleTableview(
                              {.cell = "XunBaoYouLiView.line",
                               .count = static_cast<int>(gameconfig::jieri_xunbao().allcount()),
                               .emptyText = "暂无寻宝礼包",
                               .updateCell = [this](TableCell& line, int index) {
                                   const auto row = gameconfig::jieri_xunbao().atRowNumber(index);
                                   line.setText("title", "今日寻宝次数达到" + text::number(row.find_num()) + "次",
                                                ui::color::yellow);
                                   jieri::showItems(line, GameUtil::getGiftById(row.reward_id()));
                                   // Read anew each time the line is drawn, and captured by the
                                   // click handler, so caption and action belong to the same
                                   // state. Before any record has arrived each line counts as not
                                   // reached and leads to the treasure hunt.
                                   const int state = stateOf(row.activity());
                                   const char* caption = state == JIE_RI_OFFER_VIEWS_CLAIMABLE ? "#common/kelingqu.png"
                                                         : state == JIE_RI_OFFER_VIEWS_CLAIMED ? "#common/yilingqu.png"
                                                                                               : "#jieRi/qianwang.png";
                                   auto& button =
                                       line.place("go", ui::newBlue3Button(caption, [state, row] {
                                                      if (state == JIE_RI_OFFER_VIEWS_NOT_REACHED)
                                                          return openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
                                                      if (state == JIE_RI_OFFER_VIEWS_CLAIMABLE)
                                                          dispatchEvent<EventType::REQUEST_FESTIVAL_FETCH>(
                                                              {FestivalType::XUNBAO_YOULI, row.activity()});
                                                  }));
                                   button.setGrey(state == JIE_RI_OFFER_VIEWS_CLAIMED);
                               }}));
    watch(JieRiModel::getInstance().infoArrived, [this](const moxproto::m_festival_info_toc& record) {
        // The signal carries the records of other festival types too, and their ids and statuses
        // must not end up in this list.
        if (record.type() == FestivalType::XUNBAO_YOULI) updateData(record);
    });
}

void XunBaoYouLiView::updateData(const moxproto::m_festival_info_toc& record) {
    setText("count", "今日寻宝次数：" + text::number(record.pay_total()), ui::color::yellow);
    // Stored before the redraw, because the lines read record_ through stateOf; in the other order
    // they would show the previous state.
    record_ = record;
    list_->flushView(static_cast<int>(gameconfig::jieri_xunbao().allcount()));
    // The menu's claim marks are kept apart from this record, so they are requested separately
    // after each update.
    jieri::requestMarks();
}

// Ids and statuses are parallel lists, matched by position. With ids 11, 12, 13 and statuses 1, 2,
// activity 12 gives 2, which is claimed. Activity 13 has no status, since the loop stops at the
// shorter list, and counts as not reached, as does an unknown id.
int XunBaoYouLiView::stateOf(int64_t activity) const {
    if (!record_) return JIE_RI_OFFER_VIEWS_NOT_REACHED;
    for (int k = 0; k < record_->ids_size() && k < record_->status_size(); ++k)
        if (record_->ids(k) == activity) return record_->status(k);
    return JIE_RI_OFFER_VIEWS_NOT_REACHED;
}
