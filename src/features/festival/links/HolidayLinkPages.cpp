/*
 * Builds the hub pages that show rewards and lead on to other panels, among them the treasure hunt
 * and the holiday exchange. They place their fixed parts in `buildPage` and refill the rest when a
 * watched value changes. The exchange page also listens to the bag's record of its currency, so
 * that the amount held, the buttons and the hub's claim flags follow the bag. There `held_` joins
 * the steps: `recount` must set it before `showOffers` draws the cards that read it.
 */
#include "features/festival/links/HolidayLinkPages.h"

#include "features/festival/hub/MiscActivityModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/BagModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/tip/GoodsTip.h"
#include "runtime/util/Dates.h"
#include "tables/itemVO.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int LINK_COLUMNS = 4;
constexpr size_t PRAYER_ICONS_IN_VIEW = 6;
// The distance from the start of one icon to the next: the preview's gap is 92 - 80 = 12, and six
// icons make a view 552 wide.
constexpr float ICON_PITCH = 92;
constexpr int TREASURE_COLUMNS = 4;
constexpr float TREASURE_ICON_SCALE = 0.9f;
constexpr int LOG_FONT = 18;
constexpr float LOG_WIDTH = 215;
constexpr float COST_ICON_SCALE = 0.4f;

MiscActivityModel& holidayLinkPagesModel() {
    return MiscActivityModel::getInstance();
}

/// A prize announcement: when, who and what, the item a link to its tip. The player's name stays plain text.
Markup announcement(const moxproto::p_jieri_xunbao_log& log) {
    const auto item = gameconfig::itemVO().find(log.type_id());
    // An item missing from the table is announced by its id, with 0 as its colour.
    const std::string name = item ? item->name() : std::to_string(log.type_id());
    // The player's name is joined as text, so tags typed into it show as written. The empty last
    // line sets this announcement apart from the next.
    return HtmlUtil::lines({HtmlUtil::escape(GameUtil::getFormatDate3(log.time())),
                            HtmlUtil::join({"[", log.role_name(), "]", "抽中极品"}),
                            HtmlUtil::link(HtmlUtil::fontOfGrade(name + "x" + std::to_string(log.num()),
                                                                 item ? item->color() : 0, LOG_FONT),
                                           "item", true),
                            ""});
}

void fillOffer(BaseLayer& card, const ExchangeRow& offer, int64_t held) {
    // Holding exactly the cost is enough: 5 held meet a cost of 5.
    const bool enough = held >= offer.cost;
    card.place("icon", ui::newGoodsIcon({offer.reward.typeid_, offer.reward.num, offer.bind}));
    const auto item = gameconfig::itemVO().find(offer.reward.typeid_);
    card.setText("name", offer.name, ui::goodsColor(item ? item->color() : 0));
    const int64_t currency = ExchangeShopModel::getInstance().getActExchangeItemInfo().exchangeItemId;
    card.place("costIcon", ui::newGoodsIcon({currency, 0}, COST_ICON_SCALE));
    card.setText("cost", std::to_string(offer.cost), ui::metColor(enough));
    // The button keeps its own copy of the offer, because the reference leads into the shop's
    // list, which may have changed by the time of the tap.
    auto& button = card.place("exchange", ui::newGreen3Button("兑换", [row = offer] {
                                  openPanel<EventType::OPEN_CLOSE_GOODS_EXCHANGE_VIEW>(row);
                              }));
    button.setGrey(!enough);
}

}  // namespace

void LinkPanel::buildPage() {
    auto& grid = place("rewards", ui::newScrollview());
    watch(holidayLinkPagesModel().que_qiao_hui_info,
          [this, &grid](const google::protobuf::RepeatedField<int64_t>& rewards) {
              // Emptied first, so that a reply without rewards doesn't leave the previous ones on
              // the page.
              grid.setContent(ui::newNode());
              if (rewards.empty()) return;
              grid.setContent(ui::newRewardStrip(GameUtil::tableItems(rewards), {.gap = 8, .columns = LINK_COLUMNS}));
              // The rewards are refilled with each change, but the button is made once, with the
              // first non-empty list.
              if (find("link")) return;
              const HubPageArt art = options().ext_param.value_or(HubPageArt{});
              auto& link = place("link", ui::newGreen1Button(art.btnName, [event = art.linkEvent] {
                                     // The event is optional: without one the button just closes
                                     // the hub.
                                     if (event) openPanel(*event);
                                     closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
                                 }));
              // An activity missing from the list counts as closed and greys the button.
              const bool open = holidayLinkPagesModel().isActOpened(holiday::PRAYER).value_or(false);
              link.setGrey(!open);
          });
}

void PrayForReward::buildPage() {
    watch(holidayLinkPagesModel().pray_for_reward, [this](const moxproto::m_jieri_qxjf_info_toc& reply) {
        auto& strip = place("rewards", ui::newRewardPreview({ICON_PITCH * PRAYER_ICONS_IN_VIEW, ICON_PITCH},
                                                            {.gap = ICON_PITCH - 80, .showNum = false}));
        strip.show(GameUtil::tableItems(reply.item_list()));
        // Fewer than a view's worth are centred on the page.
        const float width = std::min(strip.strip().getContentSize().width, ICON_PITCH * PRAYER_ICONS_IN_VIEW);
        // On a page 738 wide, a strip of 264 starts at (738 - 264) / 2 = 237, while one of 900 is
        // cut to 552 and starts at 93.
        strip.setContentSize({width, ICON_PITCH});
        strip.setPositionX((getContentSize().width - width) / 2);
    });
}

void TreasureHuntView::buildPage() {
    place("go", ui::newYellow1Button("前往寻宝", [] {
              closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
              openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
          }));
    // Placed before the first `refresh`, which looks this view up by name.
    place("log", ui::newScrollview());
    watch(holidayLinkPagesModel().xunbao_data_update, &TreasureHuntView::refresh);
    // The model may already hold the hunt's data, so the page is filled at once and not just on
    // the next signal.
    refresh();
}

void TreasureHuntView::refresh() {
    const auto& info = holidayLinkPagesModel().getXunBaoInfo();
    // A message of zero bytes has no field set, so there is no hunt to show yet and the page stays
    // unfilled.
    if (info.ByteSizeLong() == 0) return;
    place("total", ui::newLabelAtlas(std::to_string(info.total_num()), {"number/xunbaoTotal.png"}));
    place("rewards", ui::newRewardStrip(GameUtil::toItems(info.reward_list()),
                                        {.scale = TREASURE_ICON_SCALE, .columns = TREASURE_COLUMNS}));
    setText("progress", fmt::format("{}/{}", info.cur_num(), info.total_num()));
    // The cast avoids an integer division, which would give 0 until the goal is reached: 3260 of
    // 5000 gives 65.2. A total of 0 gives 0 instead of dividing by it, and a count beyond the goal
    // is held at 100 below.
    const double percent = info.total_num() > 0 ? static_cast<double>(info.cur_num()) / info.total_num() * 100 : 0;
    place("bar", ui::newProgress()).setPercentage(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    auto& column = get<ScrollView>("log").setContent(ui::newColumn(0));
    for (const auto& log : info.list()) {
        auto& line = static_cast<Stack&>(column).addItem(
            ui::newHtmlLabel(announcement(log), {.width = LOG_WIDTH, .fontSize = LOG_FONT}));
        // Captures the id by value, as `log` refers into a message that the next reply may replace
        // before the link is tapped.
        line.onLink([typeId = log.type_id()](const std::string&) {
            GoodsTip::showGoodsTip(GoodsModel::create(GameUtil::tableItem(typeId)),
                                   {.hideButtons = true, .noCompare = true});
        });
    }
    get<ScrollView>("log").scrollTo(0);
}

void HolidayExchangeView::buildPage() {
    setText("owned", "拥有同心结:0");
    place("offers",
          ui::newList<OfferPair>({.cell = "HolidayExchangeView.row"}, [this](TableCell& row, const OfferPair& pair) {
              // Fills both places of the row, whose cards are named offer1 and offer2.
              for (int place = 1; const ExchangeRow* offer : {pair.first, pair.second}) {
                  const std::string name = "offer" + std::to_string(place++);
                  auto& card = row.placeOnce(name, [] { return ui::newView("HolidayExchangeView.offer"); });
                  // The last row of an odd number of offers has no second one. The card is hidden
                  // rather than skipped, since the same row may have shown an offer there before.
                  card.setVisible(offer != nullptr);
                  if (offer) fillOffer(card, *offer, held_);
              }
          }));
    watch(ExchangeShopModel::getInstance().activity_exchange_list, &HolidayExchangeView::refresh);
    refresh();
}

void HolidayExchangeView::refresh() {
    const auto& currency = ExchangeShopModel::getInstance().getActExchangeItemInfo();
    // Id 0 means that the shop doesn't know its currency yet; the page keeps its zero amount until
    // the list's signal calls again.
    if (currency.exchangeItemId == 0) return;
    // Ends the connection to the record watched before, so that repeated refreshes don't pile up
    // listeners and a former currency no longer triggers a recount.
    watch_.restartLife();
    watched_ = BagModel::getInstance().getKindOfGoodsModelByTypeid(currency.exchangeItemId);
    watched_->recordChanged.connect(watch_, [this](auto&&...) {
        recount();
        const bool holding = ExchangeShopModel::getInstance().isHaveActivityExchangeItem();
        // The flags of both activities follow whether the bag holds the exchange item, so the
        // hub's tabs change as soon as it is gained or spent.
        holidayLinkPagesModel().updateOpenActList(holiday::FLOWERS, holding, true);
        holidayLinkPagesModel().updateOpenActList(holiday::EXCHANGE, holding, true);
        showOffers();
    });
    recount();
    showOffers();
}

void HolidayExchangeView::recount() {
    const auto& currency = ExchangeShopModel::getInstance().getActExchangeItemInfo();
    // Stored as well as shown, because the list's cells compare their costs with it when they are
    // drawn later.
    held_ = BagModel::getInstance().getAllGoodsBy410(currency.exchangeItemId);
    setText("owned", fmt::format("拥有{}:{}", currency.exchangeItemName, held_));
}

void HolidayExchangeView::showOffers() {
    const auto& offers = ExchangeShopModel::getInstance().getActivityExchangeList();
    std::vector<OfferPair> rows;
    // Two offers to a row: five offers give the rows (0, 1), (2, 3) and (4, null).
    for (size_t i = 0; i < offers.size(); i += 2) {
        // The rows hold pointers into the shop's list, so they have to be built anew when that
        // list changes, which the watch in `buildPage` sees to.
        rows.emplace_back(&offers[i], i + 1 < offers.size() ? &offers[i + 1] : nullptr);
    }
    get<ListView<OfferPair>>("offers").show(rows);
}
