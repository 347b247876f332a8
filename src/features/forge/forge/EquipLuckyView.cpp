/*
 * Shows the luck of the worn weapon or clothes and sends the request to raise it. `build` creates
 * the nodes once, and `drawContent` fills them for `selectKind_`, leaving in `isEnough_` and
 * `needName_` what `upgrade` needs to decide on a tap. Switching the kind redraws at once, while
 * bag, equipment and success events go through `requestRefresh`, which merges those that arrive
 * close together.
 */
#include "features/forge/forge/EquipLuckyView.h"

#include "base/Text.h"
#include "config/derived/Forge.h"
#include "config/derived/Shops.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "game/items/WornModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "tables/cfg_equip_lucky_intro.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"

namespace {

// The layout needs a place named "star" plus the number for each of these.
constexpr int STARS = 15;
// The same numbers serve as worn positions, as keys of the luck level table, as part of the icon
// names and as the kind sent with an upgrade.
constexpr int64_t WEAPON = 101, CLOTHES = 102;
// The least time between two upgrade requests from this view.
constexpr int64_t CLICK_GAP_MS = 500;
constexpr double EQUIP_LUCKY_VIEW_REFRESH_DELAY = 0.1;
constexpr int64_t DIAMONDS = 1;

/// The picture of a kind on the switch, which shows the kind not chosen.
int iconOf(int64_t kind) {
    return kind == WEAPON ? 1 : 2;
}

int64_t otherKind(int64_t kind) {
    return kind == WEAPON ? CLOTHES : WEAPON;
}

// An unknown item gives an empty name, for which `upgrade` shows no tip.
std::string itemName(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    return row ? row->name() : "";
}

void fillOffer(TableCell& row, const int64_t& goodsId) {
    const auto* offer = gameconfig::shop3().find(goodsId);
    // An id that the shop table lacks leaves the row unfilled.
    if (!offer) return;
    row.place("icon", ui::newGoodsIcon(config::Item{offer->typeId(), 1}, 0.8f));
    row.setText("name", offer->goodName());
    row.place("price", ui::newMoneyLabel(DIAMONDS, offer->price()));
    // The button keeps its own copy of the offer, so a later tap does not depend on the pointer
    // found here.
    row.place("buy",
              ui::newRed3Button("购 买",
                                [goods = *offer] {
                                    openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(goods, true));
                                }))
        .kind(ButtonKind::Buys);
}

}  // namespace

void EquipLuckyView::showLeftPane(bool shown) {
    setShown({"desc", "chance"}, shown);
    for (int star = 1; star <= STARS; ++star) get<Node>("star" + std::to_string(star)).setVisible(shown);
}

void EquipLuckyView::build() {
    AnimationManager::showEffect("xingyun1", place("effect", ui::newNode()), {});
    setHtml("desc", {});
    setText("chance", "");
    // Each star is a lit and an unlit picture on one spot, named so that `drawContent` can show
    // one and hide the other.
    for (int star = 1; star <= STARS; ++star) {
        auto& place = this->place("star" + std::to_string(star), ui::newNode());
        ui::addCentered(place, ui::newSpr("#forge/star_on.png")).setName("on");
        ui::addCentered(place, ui::newSpr("#forge/star_off.png")).setName("off");
    }
    // Both icons are made here and stay; `switchKindShown` decides which one is seen and can be
    // tapped.
    for (const int64_t kind : {WEAPON, CLOTHES})
        place("item" + std::to_string(kind), ui::newGoodsIcon(WornModel::getInstance().getEquipsByLoadPosition(kind)));
    const auto intro = gameconfig::cfg_equip_lucky_intro().find(1);
    place("rules", ui::newScrollText(HtmlUtil::fromDesign(intro ? intro->desc() : "")));
    place("switchBtn", ui::newCustomButton("#forge/lucky_type_2.png", [this] { switchKind(); }));
    place("upgradeBtn", ui::newGreen1Button("升 级", [this] { upgrade(); })).kind(ButtonKind::Changes);
    // These two look up nodes by name, so they can run only after everything above has been
    // placed.
    switchKindShown();
    drawContent();
    buildQuickBuy();
    // The burst plays once on the same node as the lasting effect, and the new level is drawn with
    // the delayed refresh.
    listen<EventType::LUCKY_UPGRADE_SUCC>([this] {
        AnimationManager::showEffect("xingyun2", get<Node>("effect"), {.loop = false});
        requestRefresh();
    });
    listenAny({EventType::BAG_GOODS_CHANGE, EventType::ROLE_EQUIP_CHANGED}, &EquipLuckyView::requestRefresh);
}

void EquipLuckyView::buildQuickBuy() {
    const auto intro = gameconfig::cfg_equip_lucky_intro().find(1);
    const std::vector<int64_t> goodsIds = intro ? intro->shop_items() : std::vector<int64_t>{};
    // Without goods to offer no list is placed at all.
    if (goodsIds.empty()) return;
    place("shopList", ui::newList<int64_t>({.cell = "EquipLuckyView.offer", .gap = 4}, fillOffer)).show(goodsIds);
}

void EquipLuckyView::switchKindShown() {
    // The switch shows the kind it leads to: with 101 chosen, `otherKind` gives 102 and `iconOf`
    // 2, hence lucky_type_2.png.
    get<UIButton>("switchBtn")
        .changeBtnImg({"#forge/lucky_type_" + std::to_string(iconOf(otherKind(selectKind_))) + ".png"});
    for (const int64_t kind : {WEAPON, CLOTHES}) {
        auto& icon = get<GoodsItem>("item" + std::to_string(kind));
        icon.setVisible(kind == selectKind_);
        icon.setClickEnable(kind == selectKind_);
    }
}

void EquipLuckyView::switchKind() {
    selectKind_ = otherKind(selectKind_);
    switchKindShown();
    drawContent();
}

void EquipLuckyView::upgrade() {
    // Also the case when nothing fitting is worn or the top level is reached; `needName_` is empty
    // then, so the tap passes without a tip.
    if (!isEnough_) {
        if (!needName_.empty()) ui::showTip(HtmlUtil::escape(needName_ + "不足"));
        return;
    }
    const int64_t now = getTimer();
    // A `clicktime_` of 0 means that nothing has been sent yet. After a request at 1000 ms a tap
    // at 1400 is dropped and one at 1500 goes through. Dropped taps do not extend the wait, as the
    // time is stored only when sending.
    if (clicktime_ != 0 && now - clicktime_ < CLICK_GAP_MS) return;
    clicktime_ = now;
    ForgeController::m_equip_lucky_upgrade_tos(selectKind_);
}

void EquipLuckyView::requestRefresh() {
    // Events that come while the timer runs need no redraw of their own, since the pending one
    // reads the state afresh.
    if (refresh_.running()) return;
    refresh_ = after(EQUIP_LUCKY_VIEW_REFRESH_DELAY, &EquipLuckyView::drawContent);
}

void EquipLuckyView::drawContent() {
    // Cleared before the early returns below, which leave these unset. Otherwise a tap could act
    // on the cost of the item shown before.
    removeChildByName("material");
    isEnough_ = false;
    needName_.clear();
    // The icons keep showing what is worn.
    for (const int64_t kind : {WEAPON, CLOTHES}) {
        if (GoodsPtr each = WornModel::getInstance().getEquipsByLoadPosition(kind))
            get<GoodsItem>("item" + std::to_string(kind)).setModel(std::move(each));
    }
    const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(selectKind_);
    auto& button = get<UIButton>("upgradeBtn");
    // Empties the pane and turns the button off; `unfit` says whether the layout's note of that
    // name takes its place.
    const auto hideAll = [&](bool unfit) {
        showLeftPane(false);
        button.setVisible(false);
        button.enable(false);
        setShown({"unfit"}, unfit);
    };
    if (!worn || worn->id() == 0) return hideAll(false);
    const auto& levels = gameconfig::cfg_equip_lucky_levelByKind()[selectKind_];
    const int64_t level = worn->p_goods().lucky_level;
    const auto* record = levels.find(level);
    // Two cases share this return: a level without a record hides everything, while an item below
    // the record's `grade_limit` also brings up the note.
    if (!record || worn->itemConfig().gradeNeed() < record->grade_limit()) return hideAll(record != nullptr);

    setShown({"unfit"}, false);
    showLeftPane(true);
    button.setVisible(true);
    button.enable(true);
    setHtml("desc", HtmlUtil::join({HtmlUtil::fromDesign("幸运<font color='#6ccb5c'>+"), level,
                                    HtmlUtil::fromDesign("</font>（"), HtmlUtil::fromDesign(record->dec()), "）"}));
    // At level 4 the stars 1 to 4 are lit and 5 to 15 are not.
    for (int star = 1; star <= STARS; ++star) {
        auto& place = get<Node>("star" + std::to_string(star));
        place.getChildByName("on")->setVisible(star <= level);
        place.getChildByName("off")->setVisible(star > level);
    }
    // The chance and the cost of a step are kept in the record of the level it leads to. With no
    // such record the button stays in view but grey, and `isEnough_` is still false, so nothing is
    // sent.
    const auto* next = levels.find(level + 1);
    if (!next) {
        setShown({"chance"}, false);
        button.setString("已满级");
        button.setGrey(true);
        return;
    }
    setShown({"chance"}, true);
    // The table counts in hundredths of a percent: 2550 gives 25.5.
    setText("chance", "成功率:  " + text::number(next->probability2() / 100.0) + "%");
    button.setString("升 级");
    button.setGrey(false);
    const config::Item cost = next->cost();
    if (!cost) return;
    const int64_t have = BagModel::getInstance().getAllGoodsBy410(cost.typeid_);
    // Holding exactly the needed number is enough. With 3 of 5 the count is red, and a tap on the
    // button names the material as short.
    isEnough_ = cost.num <= have;
    needName_ = itemName(cost.typeid_);
    auto material = ui::newView("EquipLuckyView.materialLine");
    material->place("icon", ui::newGoodsIcon(config::Item{cost.typeid_, 1}, 0.4f)).setClickEnable(false);
    material->setText("count", text::number(have) + "/" + text::number(cost.num),
                      isEnough_ ? ui::color::green : ui::color::red);
    place("material", std::move(material));
}
