/*
 * Builds a window with a rank tab and a seal tab, both drawn from the shared model and both
 * sending their upgrade requests straight to the server. A tap changes nothing on screen by
 * itself: a new record has to reach the model, whose signal then makes the tab redraw. The rank
 * tab updates its elements in place, whereas the seal tab places its pager anew and goes back to
 * the page of the next seal. The window itself watches both signals for the badges.
 */
#include "features/growth/guanWei/GuanWeiPanel.h"

#include <algorithm>

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/Shops.h"
#include "features/growth/guanWei/GuanWeiModel.h"
#include "game/items/ShopEvents.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/guanwei.send.h"
#include "proto/guanxi.send.h"
#include "runtime/events/Dispatcher.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/PageView.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t RANK_HELP = 200;
constexpr int64_t QUICK_BUY_RANK = 1;
constexpr Size SEAL_PAGE{360, 260};
// Pages beyond this number reuse the last picture, by way of the clamp in rebuild.
constexpr int SEAL_LOOKS = 10;
/// The seal's table keeps its life bonus in hundredths of a point of life.
constexpr double SEAL_LIFE_SCALE = 100;
// Positions of the pieces in a MultiLabel, counted from 1: the caption is piece 1, the value piece
// 2 and the reached mark piece 3. A label needs a third piece before showReached can be used on
// it.
enum GuanWeiPanelPart { GUAN_WEI_PANEL_VALUE = 2, GUAN_WEI_PANEL_MARK = 3 };

GuanWeiModel& guanWeiPanelModel() {
    return GuanWeiModel::getInstance();
}

/// "（已达成）" in green or "（未达成）" in red.
void showReached(MultiLabel& line, bool reached) {
    line.setString(reached ? "（已达成）" : "（未达成）", GUAN_WEI_PANEL_MARK);
    line.setTextColor(reached ? ui::color::green : ui::color::red, GUAN_WEI_PANEL_MARK);
}

/// A rank's card: its title and bonuses; "暂无称谓" and nothing for rank 0.
void showRankCard(Node& card, const std::optional<gameconfig::cfg_guanweiRow>& rank) {
    // The cast is unchecked, so a caller must pass a node that really is a BaseLayer holding the
    // named texts.
    auto& view = static_cast<BaseLayer&>(card);
    view.setText("name", rank ? rank->name() : "暂无称谓", ui::color::yellow);
    view.setText("attack", "提升攻击：");
    view.setText("attackValue", text::number(rank ? rank->attack() : 0), ui::color::green);
    view.setText("defense", "提升双防：");
    view.setText("defenseValue", text::number(rank ? rank->defense() : 0), ui::color::green);
    view.setText("hp", "提升血量：");
    view.setText("hpValue", text::number(rank ? rank->hp() : 0), ui::color::green);
}

void fillQuickBuy(TableCell& row, const gameconfig::shop2Row& offer) {
    row.place("icon", ui::newGoodsIcon(config::Item{.typeid_ = offer.typeId(), .num = 1}, 0.8f));
    row.setText("name", offer.goodName());
    row.place("price", ui::newMultiLabel({{.picture = "#common/gold.png"}, {text::number(offer.price())}}));
    // The handler captures the offer by value, because a tap comes after this call has returned
    // and the reference may no longer hold then.
    row.place("buy",
              ui::newRed3Button(
                  "购买使用",
                  [offer] { openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(offer, true)); }))
        .kind(ButtonKind::Buys);
}

// The goods are read from the row of QUICK_BUY_RANK whatever rank the role has. Goods without a
// shop3 entry are left out, so the list can be short or empty.
std::vector<gameconfig::shop2Row> quickBuyOffers() {
    std::vector<gameconfig::shop2Row> offers;
    const auto rank = gameconfig::cfg_guanwei().find(QUICK_BUY_RANK);
    if (!rank) return offers;
    for (const int64_t goods : rank->buy()) {
        if (const auto* offer = gameconfig::shop3().find(goods)) offers.push_back(*offer);
    }
    return offers;
}

}  // namespace

void GuanWeiPanel::build() {
    setTitleTxt("官位");
    auto& tabs = ui::placeTabs(
        *this,
        {
            {.label = "官\n位",
             .page = ui::pageOf<GuanWeiView>(),
             .badge = [] { return guanWeiPanelModel().isGuanWeiNotice(); }},
            {.label = "官\n玺",
             .page = ui::pageOf<GuanXiView>(),
             .badge = [] { return guanWeiPanelModel().isGuanXiNotice(); }},
        },
        {.style = ui::SIDE_TABS, .tabSize = {57, 78}, .index = request_.index.value_or(1), .badgeText = "N"});
    // tabs refers to the placed control and not to a local object, so the capture still holds
    // after build returns. The rank signal matters to the second tab too, as the seal's badge
    // weighs the rank.
    watch(guanWeiPanelModel().guanWeiInfo_update, [&tabs] { tabs.refreshBadges(); });
    watch(guanWeiPanelModel().guanXiInfo_update, [&tabs] { tabs.refreshBadges(); });
}

void GuanWeiView::build() {
    place("mingwang", ui::newMultiLabel({{"拥有名望："}, {"0", ui::color::green}}));
    place("current", ui::newView("GuanWeiView.card"));
    place("next", ui::newView("GuanWeiView.card"));
    place("need", ui::newMultiLabel({{"需求名望："}, {"", ui::color::green}}));
    place("upBtn", ui::newRed1Button("提升", send::m_guanwei_upgrade_tos)).kind(ButtonKind::Changes);
    setText("top", "已满级", ui::color::red);
    place("help", ui::newHelpButton(RANK_HELP));
    auto& offers =
        place("quickBuy", ui::newList<gameconfig::shop2Row>({.cell = "GuanWeiView.offer", .gap = 4}, fillQuickBuy));
    offers.show(quickBuyOffers());
    place("money", ui::newMoneyBar({.showGold = true, .showSilver = true, .gap = 150}));
    refresh();
    watch(guanWeiPanelModel().guanWeiInfo_update, [this] { refresh(); });
}

void GuanWeiView::refresh() {
    const auto& record = guanWeiPanelModel().getGuanWeiInfo();
    // Until a record has come, these six stay hidden while the help button, the offers and the
    // money bar remain. With a record this shows "next" and "top" together, and the calls further
    // down leave one of the two.
    setShown({"mingwang", "current", "next", "need", "upBtn", "top"}, record.has_value());
    if (!record) return;
    const int64_t level = record->level();
    get<MultiLabel>("mingwang").setString(text::number(record->mingwang()), GUAN_WEI_PANEL_VALUE);
    // Level 0 is no rank and is not looked up. With level 0 and 5000 renown the left card reads
    // "暂无称谓" with zeros, and the right one shows rank 1.
    showRankCard(get<Node>("current"), level > 0 ? gameconfig::cfg_guanwei().find(level) : std::nullopt);
    // Empty at the last rank, and that one result decides the second card, the "top" text, the
    // need line and the button.
    const auto next = level < GuanWeiModel::rankCount() ? gameconfig::cfg_guanwei().find(level + 1) : std::nullopt;
    auto& need = get<MultiLabel>("need");
    auto& button = get<UIButton>("upBtn");
    setShown({"next"}, next.has_value());
    setShown({"top"}, !next);
    if (next) {
        showRankCard(get<Node>("next"), next);
        need.setString(text::number(next->mingwang()), GUAN_WEI_PANEL_VALUE);
        need.setTextColor(ui::color::green, GUAN_WEI_PANEL_VALUE);
    } else {
        need.setString("已满级", GUAN_WEI_PANEL_VALUE);
        need.setTextColor(ui::color::red, GUAN_WEI_PANEL_VALUE);
    }
    button.setString(next ? "提升" : "已满级");
    button.setGrey(!next);
}

void GuanXiView::build() {
    // Both arrows check page_, which showPage keeps, so stepping stays between page 1 and the
    // number of seals.
    place("left", ui::newArrow2Button(180, [this] {
              if (page_ > 1) toPage(page_ - 1);
          }));
    place("right", ui::newArrow2Button(0, [this] {
              if (page_ < GuanWeiModel::sealCount()) toPage(page_ + 1);
          }));
    place("sealHp", ui::newMultiLabel({{"生命加成："}, {"", ui::color::green}}));
    // The empty pieces are filled by showPage, first the value and then the reached mark.
    place("rank", ui::newMultiLabel({{"称谓需求："}, {""}, {""}}));
    place("merit", ui::newMultiLabel({{"消耗功勋："}, {""}, {""}}));
    place("exchange", ui::newRed1Button("兑换官玺", send::m_guanxi_upgrade_tos)).kind(ButtonKind::Changes);
    // An empty node takes the name "pager" before the first rebuild, because setShown addresses
    // that name even when a record is still lacking and no real pager has been made.
    place("pager", ui::newNode({0, 0}));
    rebuild();
    watch(guanWeiPanelModel().guanXiInfo_update, [this] { rebuild(); });
}

// The rank that a seal needs is weighed against the rank record of the last rebuild.
void GuanXiView::rebuild() {
    // showPage dereferences the seal record without a test of its own, so this check must come
    // before any page is shown.
    const bool ready = guanWeiPanelModel().getGuanWeiInfo() && guanWeiPanelModel().getGuanXiInfo();
    setShown({"pager", "left", "right", "sealHp", "rank", "merit", "exchange"}, ready);
    if (!ready) return;
    const int count = static_cast<int>(GuanWeiModel::sealCount());
    auto& pager =
        place("pager", ui::newPageTableview({.cell = "GuanXiView.page",
                                             .direction = ui::Direction::Horizontal,
                                             .size = SEAL_PAGE,
                                             .cellSize = SEAL_PAGE,
                                             .count = count,
                                             .updateCell = [](TableCell& cell, int page) {
                                                 // Page 12 would take picture 10, and a page below 1
                                                 // picture 1.
                                                 const int look = std::clamp(page, 1, SEAL_LOOKS);
                                                 cell.setPicture("seal", fmt::format("#guanwei/seal{}.png", look));
                                                 cell.setPicture("name", fmt::format("#guanwei/name{}.png", look));
                                             }}));
    // The pager is new after each rebuild, so its handler has to be attached again, and its page
    // chosen again below.
    pager.pageChangedHandler([this](int page) { showPage(page); });
    const int64_t level = guanWeiPanelModel().getGuanXiLevel();
    // Opens on the next seal to be had: level 0 gives page 1, and level 10 of 10 gives 11, cut
    // back to 10. The inner max keeps the upper bound from dropping below 1 on an empty table,
    // since std::clamp requires ordered bounds.
    toPage(static_cast<int>(std::clamp<int64_t>(level + 1, 1, std::max(count, 1))));
}

void GuanXiView::toPage(int page) {
    get<PageView>("pager").jumpToPage(page);
    // Fills the texts directly and does not wait for pageChangedHandler. Should both run, the
    // second call merely sets the same values again.
    showPage(page);
}

void GuanXiView::showPage(int page) {
    const auto seal = gameconfig::cfg_guanxi().find(page);
    // A page without a row leaves page_ and the texts as they were.
    if (!seal) return;
    page_ = page;
    const int64_t count = GuanWeiModel::sealCount();
    get<UIButton>("left").setVisibleEnable(page > 1);
    get<UIButton>("right").setVisibleEnable(page < count);
    // The division is done in double, so hundredths are not cut off: a stored 3000 gives 30.
    get<MultiLabel>("sealHp").setString(text::number(static_cast<double>(seal->hp()) / SEAL_LIFE_SCALE),
                                        GUAN_WEI_PANEL_VALUE);

    const int64_t rankLevel = guanWeiPanelModel().getGuanWeiLevel();
    const auto rank = gameconfig::cfg_guanwei().find(seal->guanwei_lv());
    auto& rankLine = get<MultiLabel>("rank");
    // A required rank without a row leaves the name blank; the mark still compares the level
    // numbers.
    rankLine.setString(rank ? rank->name() : "", GUAN_WEI_PANEL_VALUE);
    showReached(rankLine, rankLevel >= seal->guanwei_lv());

    const int64_t merit = guanWeiPanelModel().getGuanXiInfo()->gongxun();
    auto& meritLine = get<MultiLabel>("merit");
    meritLine.setString(text::number(merit) + "/" + text::number(seal->gongxun()), GUAN_WEI_PANEL_VALUE);
    showReached(meritLine, merit >= seal->gongxun());

    const int64_t level = guanWeiPanelModel().getGuanXiLevel();
    auto& button = get<UIButton>("exchange");
    // At level 3, page 5 asks for the earlier seal, page 4 offers the exchange, and pages 1 to 3
    // count as exchanged. "已满级" appears on the last page once the last seal is held.
    if (page > level + 1) {
        button.setString("需兑换上级");
    } else if (page == level + 1) {
        button.setString("兑换官玺");
    } else {
        button.setString(page >= count && level >= count ? "已满级" : "已兑换");
    }
    // Goes by the page alone. The next seal's button stays live when rank or merit falls short,
    // and the server's refusal then says why.
    button.setGrey(page != level + 1);
}
