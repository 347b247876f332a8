/*
 * Builds the two snow pages of the hub, the snowman panel and the snowfall. The panel draws from
 * two server messages, the event's config and the player's state, which may come in either order:
 * both are kept, and the drawing of boxes, bar and snowman waits until both are there. Taps send
 * requests and leave the counts alone; a new state message redraws them. The gift bag's popup
 * joins the shop's reply with the goods that the config names. The snowfall needs no data and
 * closes itself by a deadline.
 */
#include "features/festival/snow/SnowViews.h"

#include "base/Random.h"
#include "engine/Action.h"
#include "features/festival/Swaying.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/inventory/shop/ShopController.h"
#include "game/items/BagModel.h"
#include "game/items/GoodsModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/jieri_duixueren.send.h"
#include "tables/itemVO.h"
#include "tables/shop2.h"
#include "ui/basics/Colors.h"
#include "ui/controls/NumberSelect.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/NoThroughLayer.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// One id serves to request, watch and buy from the shop and to recognise its purchases, so these
// must stay in step.
constexpr int64_t SNOW_SHOP = 8018;
constexpr float SHOP_ICON_SCALE = 0.8f;
// Floor and span add up to 1, so that the highest need fills the bar exactly while an amount of 0
// still shows 11.5% of it. The height turns the same share into a box's offset and has to agree
// with the drawn bar, or the fill misses the boxes.
constexpr float BAR_FLOOR = 0.115f, BAR_SPAN = 0.885f, SNOW_VIEWS_BAR_HEIGHT = 380;
constexpr float FADE_SECONDS = 0.8f;
constexpr float FLAKE_SPREAD = 60;
constexpr int MOST_SEGMENTS = 4;
constexpr float PULSE_LOW = 0.5f, PULSE_HIGH = 0.8f;

MiscActivityModel& snowViewsModel() {
    return MiscActivityModel::getInstance();
}

/// The share of the bar that an amount fills: boxes sit where the fill reaches them.
float barShare(int64_t amount, int64_t maxNeed) {
    // With 30 of 100 this is 0.115 + 0.885 * 0.3 = 0.3805. An amount above maxNeed is capped at a
    // full bar; maxNeed must not be 0, which updateConfig ensures by starting it at 1.
    return std::min(1.0f, BAR_FLOOR + BAR_SPAN * static_cast<float>(amount) / static_cast<float>(maxNeed));
}

/// A goods of the snowman's shop: its icon and name, its price, and how often it may still be bought.
void fillShopCell(TableCell& cell, const SnowShopEntry& entry) {
    // Goods without a row in the shop table leave the cell unfilled; a missing item row only costs
    // the binding and the colour, which fall back to unbound and 0.
    const auto row = gameconfig::shop2().find(entry.goodsId);
    if (!row) return;
    const auto item = gameconfig::itemVO().find(row->typeId());
    auto goods = GoodsModel::create({row->typeId(), 1, item && item->bind()});
    cell.place("icon", ui::newGoodsIcon(goods, SHOP_ICON_SCALE)).setClickCallback([](const GoodsPtr& shown) {
        GoodsTip::showGoodsTip(shown, {.hideButtons = true, .noCompare = true});
    });
    cell.setText("name", goods->getNamePrefixed(),
                 ui::goodsColor(GameUtil::getIndexByItemColor(item ? item->color() : 0)));
    // A price is always the discounted one, in whole diamonds.
    cell.setText("price", std::to_string((row->price() * row->discount() + 99) / 100), ui::color::yellow);
    cell.setText("left", fmt::format("可购买{}次", entry.count));
    // The id is copied into the callback, since the entry is a reference that need not outlive
    // this call. One tap buys one piece.
    cell.place("buy",
               ui::newGreen3Button(
                   "购买", [goodsId = entry.goodsId] { ShopController::buyGoodsHandler(SNOW_SHOP, goodsId, 1); }))
        .setGrey(entry.count <= 0);
}

}  // namespace

// The texts are not requested here: the controller registers that request as the page's
// dataRequest, and this only shows what arrives in the model.
void CollectSnowView::buildPage() {
    watch(snowViewsModel().collect_snow_info, [this](const moxproto::m_jieri_duixueren_xuehua_toc& info) {
        // Both are rich text that the server writes for the event.
        setHtml("range", HtmlUtil::fromServer(info.range()));
        setHtml("rule", HtmlUtil::fromServer(info.rule()));
    });
}

// The button raises the event that the controller ties to the panel together with its atlas, from
// which the panel's pictures come.
void SnowmanView::buildPage() {
    place("go", ui::opensPanel(ui::newRed1Button("前 往"), EventType::OPEN_CLOSE_MAKE_SNOWMAN_VIEW));
}

// Places the parts with neutral values first, then subscribes, and asks the server last, so that
// the watchers find their nodes and are in place when the replies arrive.
void MakeSnowmanView::build() {
    setTitleTxt("堆雪人");
    place("bar", ui::newProgress({.bar = "#makesnowman/bar.png", .upward = true})).setPercentage(0);
    setPicture("snowman", "#makesnowman/snowman1.png");
    place("shop", ui::newCustomButton("#makesnowman/giftbag.png", [this] { openShop(); })).leadsToAView();
    setText("handed", "0");
    setText("held", "0");
    placeSelector();
    // submittable_ starts at 1, so the limit tip cannot show before a state has come. Once the
    // last box's amount is reached it is 0, and the tap sends nothing. The held amount is not
    // checked here: with no snow, count_ is still 1 and the server has to refuse.
    place("submit", ui::newGreen1Button("提交", [this] {
              if (submittable_ < 1) return ui::showTip("你今天已达到提交上限");
              send::m_jieri_duixueren_submit_tos(count_);
          }));
    watch(snowViewsModel().snowman_config, &MakeSnowmanView::updateConfig);
    watch(ShopController::itemsOf(SNOW_SHOP), &MakeSnowmanView::showShop);
    // Each purchase changes what is left to buy: the shop is asked again while its popup is open.
    listen<EventType::RECV_BUY_SHOP_SUCESS_TOC_1>([this](const BoughtGoods& bought) {
        if (bought.shopId == SNOW_SHOP && shop_) ShopController::requestShopItems(SNOW_SHOP);
    });
    watch(snowViewsModel().make_snowman_list, &MakeSnowmanView::updateView);
    // Before the config there is no item id to count by. Placing the selector again also puts the
    // choice back to the new highest amount.
    listenAny({EventType::BAG_GOODS_CHANGE}, [this] {
        if (!config_) return;
        refreshHeld();
        placeSelector();
    });
    send::m_jieri_duixueren_client_tos();
    send::m_jieri_duixueren_info_tos();
}

// The upper end is the smaller of what the day still accepts and what the bag holds, but at least
// 1 to keep the range valid: 70 accepted and 0 held give 1. count_ is set along with it, so that a
// submit without touching the selector sends the number shown.
void MakeSnowmanView::placeSelector() {
    const int64_t most = std::max<int64_t>(1, std::min(submittable_, held_));
    count_ = most;
    auto& selector = place(
        "count", ui::newNumberSelect(
                     {.min = 1, .max = most, .value = most, .onChange = [this](int64_t value) { count_ = value; }}));
    selector.setScale(0.8f);
}

void MakeSnowmanView::refreshHeld() {
    held_ = config_ ? BagModel::getInstance().getAllGoodsBy410(config_->type_id()) : 0;
    setText("held", std::to_string(held_));
}

void MakeSnowmanView::updateConfig(const moxproto::m_jieri_duixueren_client_toc& config) {
    config_ = config;
    // The highest need must be known before the loop below places a box, since each position is a
    // share of it. Needs of 10, 30, 60 and 100 give 100, and the first box sits at 380 * 0.2035,
    // about 77.
    maxNeed_ = 1;
    for (const auto& box : config.reward_list()) maxNeed_ = std::max(maxNeed_, box.need_num());
    auto& boxes = place("boxes", ui::newNode());
    for (int number = 1; const auto& box : config.reward_list()) {
        auto button = ui::newCustomButton("#makesnowman/box_closed.png", [this, box] { tapBox(box); });
        // updateView finds the boxes by these names, counting the state's stages from 1, so the
        // reward list and the status list must run in the same order.
        button->setName("box" + std::to_string(number++));
        ui::addChild(*button, ui::newLabel(std::to_string(box.need_num()), 18), {70, 20}, anchor::LEFT);
        ui::addChild(boxes, std::move(button), {0, SNOW_VIEWS_BAR_HEIGHT * barShare(box.need_num(), maxNeed_)});
    }
    place("snowItem", ui::newGoodsIcon({config.type_id(), 0}));
    refreshHeld();
    // A state that came before the config could not be drawn then; new boxes also start closed
    // until it is applied.
    if (state_) updateView(*state_);
}

// One more than the position of the last stage reached, whether claimed or not: 2, 1, 0, 0 gives
// 3, and no stage reached gives 1. Four boxes thus need five snowman pictures.
int MakeSnowmanView::levelOf(const moxproto::m_jieri_duixueren_info_toc& state) {
    int level = 1;
    for (int position = 1; const auto& stage : state.status_list()) {
        if (stage.val() > 0) level = position + 1;
        ++position;
    }
    return level;
}

void MakeSnowmanView::updateView(const moxproto::m_jieri_duixueren_info_toc& state) {
    state_ = state;
    const int level = levelOf(state);
    // The first state sets the level without a fade, even if the config is yet to come; later
    // changes are measured against it.
    if (!levelShown_) levelShown_ = level;
    if (!config_) return;
    get<ProgressBar>("bar").setPercentage(100 * barShare(state.cur_num(), maxNeed_));
    setText("handed", std::to_string(state.cur_num()));
    refreshHeld();
    // Both this and the held amount must be fresh before placeSelector, which reads them. With 30
    // of 100 handed in, 70 remain.
    submittable_ = std::max<int64_t>(0, maxNeed_ - state.cur_num());
    placeSelector();
    // The claimed boxes stand open; the last claimable one is pointed at.
    auto& boxes = get("boxes");
    int lastClaimable = 0;
    for (int number = 1; const auto& stage : state.status_list()) {
        // The cast gives null when the state has more stages than the config has boxes. An old
        // hand is taken off here, so that repeated states never stack hands on a box.
        if (auto* box = dynamic_cast<UIButton*>(boxes.getChildByName("box" + std::to_string(number)))) {
            box->changeBtnImg({stage.val() == 2 ? "#makesnowman/box_open.png" : "#makesnowman/box_closed.png"});
            if (Node* hand = box->getChildByName("hand")) hand->removeFromParent();
        }
        if (stage.val() == 1) lastClaimable = number;
        ++number;
    }
    // With nothing claimable this looks for "box0", which does not exist, and no hand is placed.
    if (auto* box = boxes.getChildByName("box" + std::to_string(lastClaimable))) {
        auto hand = ui::newGuideTip({.dir = 5});
        hand->setName("hand");
        hand->setScale(0.8f);
        ui::addCentered(*box, std::move(hand));
    }
    auto& snowman = get<Sprite>("snowman");
    const std::string picture = fmt::format("#makesnowman/snowman{}.png", level);
    // The picture is swapped between the two fades, while the snowman is invisible. The level is
    // recorded at once, so that another state of the same level does not start a second fade.
    if (level != *levelShown_) {
        levelShown_ = level;
        snowman.runAction(act::sequence(act::fadeOut(FADE_SECONDS),
                                        act::call([this, picture] { setPicture("snowman", picture); }),
                                        act::fadeIn(FADE_SECONDS)));
    } else {
        setPicture("snowman", picture);
    }
}

// A box is claimed only if the stage at its own index stands at 1; an unreached or claimed box, or
// one tapped before the state came, shows its rewards instead. The loop stops at the shorter of
// the two lists.
void MakeSnowmanView::tapBox(const moxproto::p_jieri_snow_reward& box) {
    if (state_ && config_) {
        const auto& config = *config_;
        for (int index = 0; index < config.reward_list_size() && index < state_->status_list_size(); ++index) {
            if (config.reward_list(index).id() == box.id() && state_->status_list(index).val() == 1) {
                return send::m_jieri_duixueren_fetch_tos(box.id());
            }
        }
    }
    auto& preview = ui::createAlertView({.desc = "奖励预览", .btns = {{"关闭"}}});
    preview.setDescNode(ui::newRewardStrip(GameUtil::toItems(box.items()), {.gap = 10, .columns = 4}));
}

// The config names the goods to sell, so without it nothing opens. The popup starts without a
// list, which showShop adds when the shop's reply comes.
void MakeSnowmanView::openShop() {
    if (!config_) return;
    ui::removeSelf(shop_);
    shop_ = place("shopPopupAt", ui::newNoThroughLayer({.outclose = true, .layout = "MakeSnowmanView.shopPopup"}));
    if (!config_->shop_id_list().empty()) ShopController::requestShopItems(SNOW_SHOP);
}

// Keeps the goods that the event names, in the shop's order. Amounts are paired by index, and a
// missing one counts as 0, which greys the buy button.
void MakeSnowmanView::showShop(const moxproto::m_shop_items_toc& items) {
    if (!config_ || !shop_) return;
    std::vector<SnowShopEntry> entries;
    for (int index = 0; index < items.sale_list_size(); ++index) {
        const int64_t goodsId = items.sale_list(index);
        if (std::ranges::find(config_->shop_id_list(), goodsId) == config_->shop_id_list().end()) continue;
        entries.push_back({goodsId, index < items.amount_list_size() ? items.amount_list(index) : 0});
    }
    if (entries.empty()) {
        if (Node* list = shop_->find("list")) list->removeFromParent();
        return;
    }
    auto& list = shop_->placeOnce(
        "list", [] { return ui::newList<SnowShopEntry>({.cell = "MakeSnowmanView.goods"}, fillShopCell); });
    list.show(entries);
}

void SnowEffect::build() {
    finish_.lasting(FINISH_SECONDS - 0.5, {.onEnd = [] { closePanel(EventType::OPEN_CLOSE_SNOW_EFFECT_VIEW); }});
    generation_.lasting(FINISH_SECONDS - 2 * FALL_SECONDS, {.onEnd = [this] {
                            for (auto& flake : pool_) ui::removeSelf(flake);
                            pool_.clear();
                        }});
    // The tick outlasts the making of flakes, which goes on for 15 - 2 * 5 = 5 seconds, about ten
    // flakes a second.
    every(TICK_SECONDS, [this] {
        if (generation_.running()) addFlake();
    });
}

void SnowEffect::addFlake() {
    const Size screen = getContentSize();
    const float startX = static_cast<float>(Random::between(10, static_cast<int64_t>(screen.width)));
    const int64_t segments = Random::between(1, MOST_SEGMENTS);
    // However many segments a fall has, it lasts 5 seconds in all: four segments take 1.25 seconds
    // each and a quarter of the screen's height.
    const float seconds = static_cast<float>(FALL_SECONDS) / static_cast<float>(segments);
    auto& flake = ui::addChild(*this, ui::newSpr("#makesnowman/flake.png"), {startX, screen.height});
    std::vector<Action> fall;
    for (int64_t segment = 1; segment <= segments; ++segment) {
        // The drift is measured from the start, not from the last point, so a flake stays within
        // 60 of its column.
        const float x = startX + static_cast<float>(Random::between(-FLAKE_SPREAD, FLAKE_SPREAD));
        fall.push_back(act::moveTo(
            seconds, {x, screen.height - static_cast<float>(segment) * screen.height / static_cast<float>(segments)}));
    }
    fall.push_back(act::hide());
    flake.runAction(act::sequence(std::move(fall)));
    flake.runAction(
        act::repeatForever(act::sequence(act::scaleTo(seconds, PULSE_LOW), act::scaleTo(seconds, PULSE_HIGH))));
    flake.runAction(holiday::swaying());
    pool_.emplace_back(flake);
}
