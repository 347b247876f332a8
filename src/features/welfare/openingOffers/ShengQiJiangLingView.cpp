/*
 * Builds the artifact pack's tab from two tables: `packGoods` picks the goods id for the player's
 * class, and `packContents` follows that id through the shop to the items on show. The buy button
 * looks the id up again when tapped. The tab's dates, time left and button state come from the
 * shared three-day period, and tapping the showcase opens the tips panel by its event.
 */
#include "features/welfare/openingOffers/ShengQiJiangLingView.h"

#include "features/welfare/openServerGift/OpenServerGiftController.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "features/welfare/openingOffers/OpeningWindow.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/openServerGiftVO.h"
#include "tables/shop2.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/HtmlLabel.h"

namespace {

constexpr int ARTIFACT_GIFT = 5;
/// The pack is looked for among the first rows only.
constexpr int64_t PACK_ROWS = 20;
constexpr size_t SHOWN_ITEMS = 2;

Markup offerText() {
    return HtmlUtil::join({"开服前三天，只需", OpeningWindow::highlight("2999"), "钻石，即可获得",
                           OpeningWindow::highlight("价值15000钻石的"), "神器大礼包"});
}

// Goods without a shop row give an empty strip instead of an error.
ItemList packContents() {
    const auto goods = gameconfig::shop2().find(ShengQiJiangLingView::packGoods());
    if (!goods) return {};
    ItemList items = GameUtil::getGiftById(goods->typeId());
    // The list is cut only when it is too long, since resizing a shorter one would pad it with
    // blank items.
    if (items.size() > SHOWN_ITEMS) items.resize(SHOWN_ITEMS);
    return items;
}

}  // namespace

// Takes the first row of the artifact's gift type, with row numbers counted from 1. When none is
// found it falls back to the first row, and an empty table gives 0. The role's class is held to
// 1..3 before it selects the goods column.
int64_t ShengQiJiangLingView::packGoods() {
    const auto& rows = gameconfig::openServerGiftVO();
    std::optional<gameconfig::openServerGiftVORow> pack;
    for (int64_t n = 1; n <= std::min<int64_t>(PACK_ROWS, rows.allcount()) && !pack; ++n)
        if (rows.atRowNumber(n).giftType() == ARTIFACT_GIFT) pack = rows.atRowNumber(n);
    if (!pack && rows.allcount() > 0) pack = rows.atRowNumber(1);
    return pack ? pack->goodsId(std::clamp(myRole().category(), 1, 3)) : 0;
}

void ShengQiJiangLingView::build() {
    const auto period = OpeningWindow::firstThreeDays();
    setHtml("offer", offerText());
    // The text names the last day of the offer, not the midnight that ends it: an opening on the
    // 13th at 10:00 plus 48 hours falls on the 15th, while `period.end` is already the start of
    // the 16th.
    setText("dates", OpeningWindow::datesText(period.start, period.start + 2 * SECONDS_PER_DAY), ui::color::blue);
    OpeningWindow::placeTimeLeft(
        *this, period,
        {.format = OpenServerGiftModel::secondFormatTime, .endedText = "已结束", .timeColor = ui::color::red});
    place("items", ui::newRewardStrip(packContents(), {.gap = 16}));
    setText("price", "2999钻石", ui::color::yellow);
    auto& buy = place("buy", ui::newYellow1Button("购买", [] {
                          OpenServerGiftController::m_shop_hook_shop_tos(packGoods(), ARTIFACT_GIFT);
                      }));
    // This is the same boundary as in `placeTimeLeft`, so the grey button and the ended text
    // appear together.
    const bool ended = period.end <= gameGlobal().serverTime;
    buy.kind(ButtonKind::Buys).setGrey(ended);
    buy.enable(!ended);
    auto& showcase = place("showcase", ui::newNode({260, 260}));
    AnimationManager::showEffect("shenqi01", showcase, {.position = {showcase.getCenter().x, 40}}).setScale(0.65f);
    ui::onTap(showcase, [] { openPanel(EventType::OPEN_CLOSE_SHENG_QI_TIPS_VIEW); });
}

void ShengQiTipsView::build() {
    setTitleTxt("神影-影魅极刃");
}
