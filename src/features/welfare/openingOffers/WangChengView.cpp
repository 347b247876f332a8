/*
 * Shows the king-city owner's suits and lets one piece be claimed. The tab opens the suit panel
 * with the suit's class and the merged flag, and the panel lists the pieces and turns a piece's
 * position into a gift id when it is claimed. The two forms get their dates differently: the
 * merged one computes them from the opening, the other waits for the server's reply. A claim
 * passes the client's checks and a confirmation before a request is sent.
 */
#include "features/welfare/openingOffers/WangChengView.h"

#include <fmt/format.h>

#include "features/welfare/WelfareEvents.h"
#include "features/welfare/openServerGift/OpenServerGiftController.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "features/welfare/openingOffers/OpeningWindow.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/merge_shop.send.h"
#include "proto/welfare.pb.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/itemVO.h"
#include "tables/mergeServerGiftVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/TableView.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int CLASSES = 3;
constexpr int64_t MERGED_EVENT_DAYS = 10;

OpenServerGiftModel& wangChengViewModel() {
    return OpenServerGiftModel::getInstance();
}

// Holding the class to 1..3 keeps the row arithmetic of `getGiftIdByIndex` within the three class
// blocks.
int myClass() {
    return std::clamp(myRole().category(), 1, CLASSES);
}

Markup ruleText() {
    return HtmlUtil::join({"活动期间,占领帮派", OpeningWindow::highlight("帮主"), "每天可以界面中选择",
                           OpeningWindow::highlight("一件装备"), "作为城主奖励"});
}

// The player's element may be absent, which counts as not being king.
bool isKing() {
    const auto* me = ElementsManager::justGetMyPlayer();
    return me && me->mdata.is_king;
}

}  // namespace

std::string WangChengView::suitName(int suitClass, bool mergedServer) {
    constexpr const char* OPENING[] = {"战士战神套装", "仙族圣魔套装", "巫族真魂套装"};
    constexpr const char* MERGED[] = {"战士裂天套装", "仙族炎天套装", "巫族魂天套装"};
    // A class outside 1..3 takes the nearest suit, so the arrays are not overrun: 0 gives index 0
    // and 5 gives index 2.
    const int index = std::clamp(suitClass, 1, CLASSES) - 1;
    return mergedServer ? MERGED[index] : OPENING[index];
}

void WangChengView::build() {
    setHtml("rule", ruleText());
    if (mergedServer_) {
        const int64_t opened = gameGlobal().openedTime, end = opened + MERGED_EVENT_DAYS * SECONDS_PER_DAY;
        if (end < gameGlobal().serverTime) {
            setText("timeTitle", "活动时间：已结束");
        } else {
            setText("dates", OpeningWindow::datesText(opened, end), ui::color::blue);
        }
        setShown({"leftTitle"}, false);
    } else {
        // This text stands until a reply with an end time replaces it in `udpateTime`.
        setText("dates", "2015年11月20日-12月30日", ui::color::blue);
    }
    for (int suitClass = 1; suitClass <= CLASSES; ++suitClass) {
        place(fmt::format("suit{}", suitClass), ui::newBlue2Button(suitName(suitClass, mergedServer_),
                                                                   [suitClass, merged = mergedServer_] {
                                                                       // The flag travels with the request, because the
                                                                       // panel chooses both its suit name and its gift
                                                                       // table by it.
                                                                       openPanel<EventType::OPEN_CLOSE_TAO_ZHUANG_VIEW>(
                                                                           {.isMergeServer = merged},
                                                                           {.index = suitClass});
                                                                   }))
            .leadsToAView();
    }
    // The merged form has its dates already and takes no updates.
    if (mergedServer_) return;
    // Listening comes before the query, so the answer cannot arrive unheard.
    listen<EventType::UPDATE_7_DAY_LOGIN_VIEW>(&WangChengView::udpateTime);
    OpenServerGiftController::m_welfare_query_tos(OpenServerGiftModel::SEVEN_DAY_WELFARE);
}

void WangChengView::udpateTime(const SevenDayUpdate& update) {
    const int64_t end = update.data.reserve_field2();
    // A reply without the field reads as 0 in protobuf; the dates already shown are then kept.
    if (end == 0) return;
    setText("dates", OpeningWindow::datesText(gameGlobal().openedTime, end), ui::color::blue);
    // An end that has passed gets a plain label. A count-down is started just for an end still
    // ahead, as its finish removes the whole view.
    if (end <= gameGlobal().serverTime) {
        setText("timeLeft", "已结束", ui::color::red);
        return;
    }
    // At the end the event is over, and its tab is left empty.
    place("timeLeft", CountDownLabel::until(end, {.format = OpenServerGiftModel::secondFormatTime,
                                                  .timeColor = ui::color::red,
                                                  .onEnd = [this] { removeFromParent(); }}));
}

// A request without an index opens the suit of class 1. The clamp also keeps `claim` within its
// array of refusal texts.
TaoZhuangView::TaoZhuangView(const OpenCloseRequest& request)
    : BasePanel({.style = 3, .size = {520, 470}}),
      suitClass_(std::clamp(request.index.value_or(1), 1, CLASSES)),
      mergedServer_(optionsOf<EventType::OPEN_CLOSE_TAO_ZHUANG_VIEW>(request).isMergeServer) {}

// The gift rows lie in one block per class, eight rows each or ten on a merged server. Position 3
// for class 2 is row 3 + 1 * 8 = 11, index 10; merged it is row 13, index 12. The block is that of
// the player's class, which `claim` has already matched to the suit's. A row outside the table
// gives 0.
int64_t TaoZhuangView::getGiftIdByIndex(int position, bool mergedServer) {
    const int perClass = mergedServer ? 10 : 8;
    const auto& rows = gameconfig::mergeServerGiftVO_type()[mergedServer ? 3 : 13];
    const int row = position + (myClass() - 1) * perClass;
    return row >= 1 && row <= std::ssize(rows) ? rows.at(row - 1).giftId() : 0;
}

void TaoZhuangView::build() {
    setTitleTxt(WangChengView::suitName(suitClass_, mergedServer_));
    // Positions count from 1 in the order of the configured items, and `claim` finds the gift by
    // position alone, so the items must stand in the same order as the gift rows of a class.
    std::vector<Piece> pieces;
    for (int64_t item : OpenServerGiftModel::getWangChengZhengBaoConfig(suitClass_, mergedServer_))
        pieces.push_back({static_cast<int>(pieces.size()) + 1, item});
    // The captures are copies because the list calls this after `build` has returned. The icon is
    // made once per cell and given a new item, while the button is placed anew since its handler
    // carries the piece.
    const auto fill = [suitClass = suitClass_, merged = mergedServer_](TableCell& cell, const Piece& piece) {
        cell.placeOnce("icon", [] { return ui::newGoodsIcon(config::Item{}); }).setItem({piece.item, 1});
        const auto row = gameconfig::itemVO().find(piece.item);
        // An item missing from the table shows an empty name in the default colour.
        cell.setText("name", row ? row->name() : "", row ? ui::goodsColor(row->color()) : ui::color::def1);
        cell.place("claim",
                   ui::newGreen3Button("领取", [suitClass, merged, piece] { claim(suitClass, merged, piece); }))
            .kind(ButtonKind::Claims);
    };
    place("list", ui::newList<Piece>({.cell = "TaoZhuangView.row", .gap = 4}, fill)).show(pieces);
}

// The checks run from king to class to the day's claim, and the first that fails gives its notice
// and ends the claim. The class check must precede the gift lookup, which goes by the player's
// class and not by the suit's.
void TaoZhuangView::claim(int suitClass, bool mergedServer, const Piece& piece) {
    constexpr const char* ONLY[] = {"只有战士才可以领取!", "只有仙族才可以领取!", "只有巫族才可以领取!"};
    if (!isKing()) return NotifyOnScreen::add("非王城城主不能领取!");
    if (suitClass != myClass()) return NotifyOnScreen::add(HtmlUtil::escape(ONLY[suitClass - 1]));
    if (!wangChengViewModel().canFetchKingReward) return NotifyOnScreen::add("你今天已领取!");
    const auto row = gameconfig::itemVO().find(piece.item);
    // The gift is settled before the question is asked, so the confirmation holds a plain id and
    // does not depend on the panel staying open.
    const int64_t gift = getGiftIdByIndex(piece.position, mergedServer);
    ui::confirm(HtmlUtil::format("你是否领取{}作为城主奖励?\n注:每天只能领取一件。", row ? row->name() : ""),
                [gift] { send::m_merge_shop_buy_tos(gift, 1); });
}
