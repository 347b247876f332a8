/*
 * Shows the deals that cost treasure points, and a popup with the log of past exchanges. The deals
 * wait for the exchange counts: the first counts to arrive place the tab if the role qualifies,
 * selecting the tab fills the list, and later counts only refresh its badge. Each row is drawn
 * from the shop model's test of points and worn equipment, and its button sends the deal,
 * sometimes after a confirmation. A successful deal redraws the list and asks for the score again,
 * which updates the points line.
 */
#include "features/activity/findTreasure/ExchangeEquipViews.h"

#include "base/Text.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/exchange_npc.pb.h"
#include "proto/exchange_npc.send.h"
#include "proto/score.send.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

/// The one list of deals, and its tab.
constexpr const char* LIST = ExchangeList::CAILIAO;
constexpr const char* TAB = "材料";
constexpr Size ROW_SIZE{680, 100};
/// The log of the equipment exchange.
constexpr int EQUIP_LOG = 1;

ExchangeShopModel& shop() {
    return ExchangeShopModel::getInstance();
}

// A list without a condition entry counts as not allowed, and the role must reach both the grade
// and the level.
bool mayShowList() {
    const auto& conditions = shop().getEquipCondition();
    const auto found = conditions.find(LIST);
    return found != conditions.end() && found->second.grade <= myRole().grade() &&
           found->second.level <= myRole().level();
}

/// The second field of a cost cell, which holds the amount or the item.
int64_t exchangeEquipViewsSecondOf(const std::vector<int64_t>& cell) {
    // A cell with fewer than two fields reads as 0, which handsIn takes as no hand-in and the
    // points line as a cost of 0.
    return cell.size() > 1 ? cell[1] : 0;
}

// A deal takes a worn piece as well as points when its second cost names an item: a second field
// of 0, or a missing one, means points alone.
bool handsIn(const ExchangeShopModel::Row& row) {
    return exchangeEquipViewsSecondOf(row.deduct2()) != 0;
}

void sendDeal(int64_t exchangeId) {
    send::m_exchange_npc_deal_tos(exchangeId, 1);
}

/// A hand-in whose smelting would be lost asks first.
void exchange(const ExchangeShopModel::Row& row) {
    // Kept by value, since the confirmation may be answered after the row reference has gone.
    const int64_t id = row.exchangeId();
    if (!handsIn(row)) return sendDeal(id);
    const auto item = ExchangeShopModel::getItemInfoByItemId(exchangeEquipViewsSecondOf(row.deduct2()));
    // The piece at risk is the one worn in the slot of the hand-in's kind; with no item found or
    // nothing worn there, the deal goes out without a question.
    const GoodsPtr worn = item ? WornModel::getInstance().getEquipsByLoadPosition(item->kind()) : nullptr;
    if (worn && worn->p_goods().ronglian > 0) {
        ui::confirm("兑换后熔炼属性消失，是否确认兑换？", [id] { sendDeal(id); });
        return;
    }
    sendDeal(id);
}

// Fills one row: icon, name, cost and button. An item missing from the tables gives an empty name,
// not a failure. The points and the hand-in are coloured separately, so the player sees which of
// the two is lacking.
void fillDeal(TableCell& cell, const ExchangeShopModel::Row& row) {
    const int64_t id = row.exchangeId();
    cell.place("icon", ui::newGoodsIcon(config::Item{.typeid_ = id, .num = 0, .bind = row.bind()}));
    const auto reward = ExchangeShopModel::getItemInfo(id);
    cell.setText("name", reward ? reward->name() : "", ui::goodsColor(reward ? reward->color() : 0));
    const EquipExchangeTest test = shop().isEquipCanExchange(id);
    const std::string points = text::number(exchangeEquipViewsSecondOf(row.deduct1())) + "积分";
    std::vector<LabelPart> parts{{"消耗"}, {points, ui::metColor(test.scoreOk)}};
    if (handsIn(row)) {
        const auto handIn = ExchangeShopModel::getItemInfoByItemId(exchangeEquipViewsSecondOf(row.deduct2()));
        parts.push_back({"+"});
        parts.push_back({handIn ? handIn->name() : "", ui::metColor(test.wornOk)});
    }
    cell.place("cost", ui::newMultiLabel(std::move(parts), {.fontSize = handsIn(row) ? 18 : 20}));
    // The worn test counts only for deals with a hand-in, so a deal for points alone depends on
    // the score and nothing else.
    const bool ok = handsIn(row) ? test.scoreOk && test.wornOk : test.scoreOk;
    // The click handler holds its own copy of the row, because it runs long after this call has
    // returned.
    auto& button = cell.place("exchange", ui::newGreen1Button("兑 换", [row] { exchange(row); }));
    button.kind(ButtonKind::Buys).setGrey(!ok);
    button.enable(ok);
}

}  // namespace

void ExchangeEquipView::build() {
    setTitleTxt("积 分 装 备", 29);
    // Read once at opening, before new counts come in, so that showCounts can tell "nothing left
    // now" from "there was nothing to begin with".
    noticeBefore_ = shop().isExchangeEquipNotice();
    place("record", ui::opensPanel(ui::newGreen1Button("兑换记录"), EventType::OPEN_CLOSE_EXCHANGE_RECORD_VIEW));
    showScore();
    ui::watch(this, shop().update_score, [this](const RoleScore& score) {
        if (score.type == ScoreType::BAOZHANG) showScore();
    });
    shop().update_red_point.connect(*this, [this](const ExchangeRewardCounts& counts) { showCounts(counts); });
    // The deals are redrawn at once with what the model holds; the new score arrives later and
    // updates the points line through the watch above.
    listen<EventType::EXCHANGE_NPC_DEAL_SUCCESS>([this] {
        showDeals();
        send::m_role_score_query_tos(ScoreType::BAOZHANG);
    });
}

void ExchangeEquipView::onExit() {
    shop().clearData();
    BasePanel::onExit();
}

void ExchangeEquipView::showScore() {
    setText("score", "现有宝藏积分：" + text::number(shop().getScoreByType(ScoreType::BAOZHANG)), ui::color::def1);
}

// Runs on each update of the counts. The first one that finds the list allowed creates the tab;
// after that the tab stays and only its badge is worked out again from counts_.
void ExchangeEquipView::showCounts(const ExchangeRewardCounts& counts) {
    counts_ = counts.list;
    // The way out is pointed at only if there was something to exchange at opening and the total
    // is now 0.
    if (noticeBefore_ && counts.totalNum == 0) {
        ui::addCentered(getCloseBtn(), ui::newGuideTip({.dir = 5, .say = "关闭界面"}));
    }
    if (tabs_) return tabs_->refreshBadges();
    if (!mayShowList()) return;
    // The tab's page is an empty node because showDeals places the list in the panel itself, not
    // in the page.
    tabs_ = &ui::placeTabs(*this,
                           {{.label = TAB,
                             .page = [] { return ui::newNode(); },
                             .badge = [this] { return !counts_.empty() && counts_[0] > 0; }}},
                           {.index = 1, .onSelect = [this](int) { showDeals(); }});
}

// Builds the list anew from the model, then scrolls to a deal that can be made and points at its
// button. With no rows the list is hidden instead.
void ExchangeEquipView::showDeals() {
    const auto* rows = shop().getCategoryData(LIST);
    if (!rows || rows->empty()) return setShown({"deals"}, false);
    auto& list = place("deals", ui::newList<ExchangeShopModel::Row>(
                                    {.cell = "ExchangeEquipView.row", .cellSize = ROW_SIZE}, fillDeal));
    list.show(*rows);
    int start = 1;
    // There is no break, so the last deal that can be made wins: if rows 2 and 4 of five pass,
    // start becomes 4. The index counts from 1, and start stays 1 if none pass.
    for (size_t i = 0; i < rows->size(); ++i) {
        if (shop().isEquipCanExchange((*rows)[i].exchangeId()).ok) start = static_cast<int>(i) + 1;
    }
    // The list knows its length once it is on screen.
    after(0, [this, start] {
        if (auto* deals = find<ListView<ExchangeShopModel::Row>>("deals")) deals->scrollToIndex(start);
    });
    // A start of 1 can mean that the first row passes or that none does, so the first row is
    // tested again before the guide is shown.
    if (start > 1 || shop().isEquipCanExchange(rows->front().exchangeId()).ok) {
        // The guide appears once per view, however often the deals are redrawn.
        if (guideShown_) return;
        guideShown_ = true;
        after(0.5, [this, start] {
            // Looked up again after the delay, since the list may have been replaced or the row
            // may have no cell by then.
            auto* deals = find<ListView<ExchangeShopModel::Row>>("deals");
            TableCell* cell = deals ? deals->getCellByIndex(start) : nullptr;
            if (cell && cell->find<UIButton>("exchange")) {
                // At the button's end, in the room that the row leaves beside it; the bubble over the row's gap.
                auto& exchange = *cell->find<UIButton>("exchange");
                ui::pointAtRightEnd(
                    exchange,
                    {.dir = 5, .bubbleOffset = ui::bubbleLeftOf(exchange), .say = "点击兑换", .isTouchEnable = true});
            }
        });
    }
}

// Fills the popup from the model's exchange logs. The request goes out last, once the watch that
// redraws the list is in place.
void ExchangeRecordView::build() {
    setTitleTxt("兑 换 记 录", 29);
    auto& list = place(
        "logs",
        ui::newList<moxproto::p_exchange_log>({.cell = "ExchangeRecordView.row"}, [](TableCell& row, const auto& log) {
            const auto item = gameconfig::itemVO().find(log.item_id());
            // An item that the table doesn't know leaves the name empty, but the line still shows
            // who made the exchange.
            const std::string name = (log.is_suit() ? "【神】" : "") + (item ? item->name() : std::string());
            row.setHtml("line", HtmlUtil::join({HtmlUtil::colored(log.role_name(), ui::color::green),
                                                HtmlUtil::colored("兑换了:", ui::color::white),
                                                HtmlUtil::colored(name, ui::color::green)}));
        }));
    watch(shop().update_exchange_log, [&list] { list.show(shop().exchangeLogs()); });
    send::m_exchange_npc_log_tos(EQUIP_LOG);
}
