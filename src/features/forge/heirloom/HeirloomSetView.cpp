/*
 * Draws and drives the page of one set; two thin subclasses supply the set and its wording. The
 * chosen position is the state that ties the page together: it is picked when the page is built,
 * changed by a tap on a slot, and read by the two level columns, the cost and the button.
 * Advancing and wearing only send a request or an event, and the page catches up when the success,
 * bag or equipment events come back. Those events start a short timer that redraws the details and
 * the red dots together.
 */
#include "features/forge/heirloom/HeirloomSetView.h"

#include "base/Text.h"
#include "engine/Stage.h"
#include "features/forge/heirloom/HeirloomController.h"
#include "features/forge/heirloom/HeirloomEvents.h"
#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/tip/GoodsTip.h"
#include "runtime/Helper.h"
#include "runtime/screen/LayerManager.h"
#include "tables/cfg_equip_heirloom_suit.h"
#include "tables/cfg_equip_shengmo_suit.h"
#include "tables/itemVO.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/Labels.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

constexpr double HEIRLOOM_SET_VIEW_REFRESH_DELAY = 0.1;
constexpr float ICON_SCALE = 0.7f, POWER_SCALE = 0.7f, COST_ICON_SCALE = 0.4f;
constexpr int NAME_FONT = 16;
constexpr float SUIT_TEXT_WIDTH = 370, SUIT_MARGIN = 15, SUIT_BLOCK_GAP = 10, SUIT_TOP_ABOVE_MIDDLE = 170;
constexpr int SUIT_FONT = 18, SUIT_Z = 9999;
constexpr Color LIGHT_ORANGE = Color::rgb(0xffc98a);

// Each view keeps a reference to its look, so the looks have to outlive the views, which namespace
// scope ensures.
const HeirloomSetLook ZHANSHEN_LOOK{HEIRLOOM_ZHANSHEN, "战神加伤：", "战神减伤：", "阶战神无敌", 196};
const HeirloomSetLook SHENGMO_LOOK{HEIRLOOM_SHENGMO, "圣魔加伤：", "圣魔减伤：", "阶圣魔之巅", 202};

/// 150 as "1.5%".
std::string percentOfHundredths(int64_t value) {
    // The divisor is 100.0 because an integer division would cut 150 down to 1 and lose the half.
    return text::number(value / 100.0) + "%";
}

/// The bonus of a tier in the set's own table, empty without a row.
std::optional<std::string> suitDec(int type, int64_t tier) {
    // Each set has its own bonus table, keyed by tier. The empty result also tells showSuitDesc
    // that there is no further tier to announce.
    if (type == HEIRLOOM_SHENGMO) {
        const auto row = gameconfig::cfg_equip_shengmo_suit().find(tier);
        return row ? std::optional(std::string(row->dec())) : std::nullopt;
    }
    const auto row = gameconfig::cfg_equip_heirloom_suit().find(tier);
    return row ? std::optional(std::string(row->dec())) : std::nullopt;
}

}  // namespace

HeirloomSetView::HeirloomSetView(const HeirloomSetLook& look)
    : BaseLayer({.layout = "HeirloomSetView"}), look_(look), set_(heirloomSet(look.type)) {}

ZhanshenEquipView::ZhanshenEquipView() : HeirloomSetView(ZHANSHEN_LOOK) {}

HeirloomShengmoEquipView::HeirloomShengmoEquipView() : HeirloomSetView(SHENGMO_LOOK) {}

void HeirloomSetView::build() {
    // Chosen before anything is drawn, because updateContent builds the whole detail area from it.
    selectkind_ = getDefaultKind();
    const std::string type = std::to_string(look_.type);
    setPicture("title", "#heirloom/title_" + type + ".png");
    place("effect", std::make_unique<Node>());
    updateEquips();
    place("advance", ui::newGreen1Button("进 阶", [this] { onAdvance(); })).kind(ButtonKind::Changes);
    place("help", ui::newHelpButton(look_.helpId));
    place("suitBtn", ui::newCustomButton("#heirloom/suit_" + type + ".png", [this] { showSuitDesc(); })).leadsToAView();
    // Has to follow the slots, the effect area and the button, since it goes through the icons and
    // fetches the other two by name.
    updateContent();
    updateRedPoint();
    const auto succeeded =
        look_.type == HEIRLOOM_SHENGMO ? EventType::HEIRLOOM_SHENGMO_UPGRADE_SUCC : EventType::HEIRLOOM_UPGRADE_SUCC;
    // The bag decides costs and red dots, and the worn equipment decides levels, so both are
    // listened to beside this set's own success event.
    listenAny({succeeded, EventType::BAG_GOODS_CHANGE, EventType::ROLE_EQUIP_CHANGED}, [this] { requestUpdate(); });
}

// The positions are tried in place order, so the earliest one with a notice wins even if a later
// one could advance as well.
int64_t HeirloomSetView::getDefaultKind() const {
    for (const int64_t position : set_.positions())
        if (checkKindSelect(position)) return position;
    return set_.firstPosition;
}

void HeirloomSetView::updateEquips() {
    for (int place = 1; place <= HeirloomSet::PIECES; ++place) {
        // Slots are named from 1 while positions start at the set's first: item3 of the war-god
        // set is 1401 + 3 - 1 = 1403.
        const int64_t position = set_.firstPosition + place - 1;
        const GoodsPtr worn = HeirloomSet::wornAt(position);
        auto& slot = this->place("item" + std::to_string(place), ui::newGoodsIcon(worn, ICON_SCALE));
        // The slot belongs to the view's node tree; the map only points at it, for lookups by
        // position.
        icons_[position] = &slot;
        if (!worn) continue;
        slot.setClickCallback([this](const GoodsPtr& goods) { onSlotClicked(goods); });
        auto& name = slot.addChild(ui::newLabel({}, NAME_FONT, ui::color::white));
        // The icon is drawn small; its name keeps its own size.
        name.setScale(1.0f / ICON_SCALE);
        // The label is placed in the icon's scaled space, so the offset is divided by the scale:
        // -10 / 0.7 is about -14.3 there and comes out as -10 on screen.
        name.setPosition({GoodsItem::SIZE / 2, -10 / ICON_SCALE});
        // The captures refer to the nodes themselves and not to the loop's variables, so the
        // callback may run long after this pass. The label is a child of the slot and lives as
        // long as it does.
        const auto showName = [&slot, &name] {
            const GoodsPtr& goods = slot.getModel();
            name.setString(goods && goods->hasConfig() ? std::string(goods->itemConfig().name()) : "");
        };
        slot.setGoodsModelHandlerCallBack(showName);
        // Run once by hand so that the name is there from the start, without waiting for the
        // callback.
        showName();
    }
}

// The first tap on a slot chooses it, and a tap on the slot already chosen opens the piece's tip.
void HeirloomSetView::onSlotClicked(const GoodsPtr& goods) {
    if (!goods || !goods->hasConfig()) return;
    const int64_t position = goods->kind();
    // A piece of another kind on a set slot selects nothing outside the set.
    if (!set_.holds(position)) return;
    if (position != selectkind_) {
        selectkind_ = position;
        return updateContent();
    }
    GoodsTip::showGoodsTip(goods, {.hideButtons = goods->p_goods().current_colour == 0, .noCompare = true});
}

void HeirloomSetView::updateContent() {
    // The old nodes go first because the cost is not placed on every path. Without this, the cost
    // of the last piece would stay on screen after a move to a full one.
    removeChildByName("cur");
    removeChildByName("next");
    removeChildByName("cost");
    for (const auto& [position, icon] : icons_) icon->showSelectEff(position == selectkind_);

    // Level 0 stands for an empty slot, and its next row is then level 1. At level 8 the lookup of
    // level 9 finds nothing, and that null is what marks the piece as full.
    const int64_t level = set_.wornLevel(selectkind_);
    const auto* current = set_.entry(selectkind_, level);
    const auto* next = set_.entry(selectkind_, level + 1);
    place("cur", createNode(level, current, false));
    place("next", createNode(level + 1, next, true));
    // An empty slot previews the effect of the level-1 piece; a worn piece shows its own.
    const auto* shown = level == 0 ? next : current;
    showEffectOf(shown ? shown->eff : "");

    auto& advance = get<UIButton>("advance");
    if (!next) {
        advance.setString("已满级");
        advance.setGrey(true);
        return;
    }
    advance.setString(level == 0 ? "穿 戴" : "进 阶");
    advance.setGrey(false);
    // Wearing a piece has no cost to show, hence the level test. The rest is the test that
    // isPositionNotice makes, so the cost lines and the red dot agree on what counts as a cost.
    if (level > 0 && current && !current->item_costs.empty() && current->item_costs.front().typeid_ > 0)
        place("cost", createCost(*current));
}

// Each line reads held/needed, such as 0/500, and takes the colour for a met cost as soon as the
// two are equal.
std::unique_ptr<Node> HeirloomSetView::createCost(const gameconfig::EquipLineLevelEntry& entry) const {
    auto lines = ui::newColumn(6);
    lines->addItem(ui::newLabel("消耗:", ui::FONT_SIZE, ui::color::white));
    for (const config::Item& cost : entry.item_costs) {
        const int64_t held = BagModel::getInstance().getAllGoodsBy410(cost.typeid_);
        lines->addItem(ui::newRow(8, ui::newGoodsIcon(config::Item{cost.typeid_, 1}, COST_ICON_SCALE),
                                  ui::newLabel(text::number(held) + "/" + text::number(cost.num), ui::FONT_SIZE,
                                               ui::metColor(held >= cost.num))));
    }
    return lines;
}

// A column is returned in every case. Level 0 on the current side gives the single not-worn line,
// and a missing row, as past the top level, gives an empty column.
std::unique_ptr<Node> HeirloomSetView::createNode(int64_t level, const gameconfig::EquipLineLevelEntry* entry,
                                                  bool isNext) const {
    auto lines = ui::newColumn(8);
    if (!isNext && level == 0) {
        lines->addItem(ui::newLabel("未穿戴", ui::FONT_SIZE, ui::color::red));
        return lines;
    }
    const auto item = entry ? gameconfig::itemVO().find(entry->type_id) : std::nullopt;
    if (!item) return lines;
    auto power = ui::newLabelAtlas(text::number(item->combatPower()), {POWER_DIGITS});
    power->setScale(POWER_SCALE);
    lines->addItem(ui::newRow(6, ui::newLabel("战力", ui::FONT_SIZE, ui::color::yellow), std::move(power)));
    const std::pair<const char*, int64_t> attrs[] = {
        {"攻击：", item->attack()}, {"防御：", item->defense()}, {"血量：", item->hp()}};
    for (const auto& [caption, value] : attrs) {
        // A piece lists only the attributes that it raises; a value of zero gets no line.
        if (value <= 0) continue;
        lines->addItem(ui::newRow(4, ui::newLabel(caption, ui::FONT_SIZE, ui::color::white),
                                  ui::newLabel(text::number(value), ui::FONT_SIZE, LIGHT_ORANGE)));
    }
    // Both damage lines share the bottom line.
    auto damage = ui::newRow(16);
    const std::string type = std::to_string(look_.type);
    // The picture's name is completed with the set's type, so the first entry of the war-god set
    // becomes "#heirloom/amplify_1.png".
    const std::tuple<const char*, const char*, int64_t> damages[] = {
        {"#heirloom/amplify_", look_.amplifyCaption, item->amplify()},
        {"#heirloom/immune_", look_.immuneCaption, item->immune()}};
    for (const auto& [icon, caption, value] : damages) {
        if (value <= 0) continue;
        damage->addItem(
            ui::newRow(4, ui::newSpr(std::string(icon) + type + ".png"),
                       ui::newLabel(caption + percentOfHundredths(value), ui::FONT_SIZE, ui::color::orange)));
    }
    lines->addItem(std::move(damage));
    return lines;
}

// An unchanged effect is left running, since every refresh comes through here and would otherwise
// start the loop again. The remembered name begins empty, which matches the empty area that build
// places.
void HeirloomSetView::showEffectOf(const std::string& eff) {
    if (eff == effect_) return;
    auto& area = get<Node>("effect");
    area.removeAllChildren();
    effect_ = eff;
    if (!eff.empty()) AnimationManager::showEffect(eff, area, {.loop = true, .action = eff});
}

// A worn piece goes straight to the upgrade request, without comparing the bag with the cost here.
// Only an empty slot reaches the search below.
void HeirloomSetView::onAdvance() {
    if (const GoodsPtr worn = HeirloomSet::wornAt(selectkind_)) return HeirloomController::upgrade(set_, worn->id());
    GoodsPtr best;
    // Starting at -1 lets even a piece of level 0 be chosen. The strict comparison keeps the
    // earlier of two equals: levels 1, 4, 4 in bag order give the second piece.
    int64_t bestLevel = -1;
    for (const GoodsPtr& goods : BagModel::getInstance().getAllBagGoodsByBagPosition()) {
        if (!goods || !goods->hasConfig() || goods->kind() != selectkind_) continue;
        const int64_t level = set_.levelOf(goods->typeId());
        if (level > bestLevel) best = goods, bestLevel = level;
    }
    if (!best) return ui::showTip("背包没有可穿戴的装备");
    dispatchEvent<EventType::REQUEST_LOAD_EQUIP>(best);
}

void HeirloomSetView::updateRedPoint() {
    // Each slot is set to true or false on every pass, so a dot from an earlier refresh can go out
    // again.
    for (const auto& [position, icon] : icons_) {
        const GoodsPtr& goods = icon->getModel();
        ui::setRedPoint(
            *icon, goods && goods->hasConfig() && set_.holds(goods->kind()) && checkKindSelect(goods->kind()), "N");
    }
}

// One advance can bring a success event, a bag change and an equipment change close together. The
// first starts the timer and the others fall within it, so the page is redrawn once.
void HeirloomSetView::requestUpdate() {
    if (refresh_.running()) return;
    refresh_ = after(HEIRLOOM_SET_VIEW_REFRESH_DELAY, [this] {
        updateContent();
        updateRedPoint();
    });
}

// Shows the tier reached, or tier 1 while there is none, and below it the next tier if the table
// has one. The second block waits until the first tier is complete: with nine pieces worn only
// tier 1 appears, marked 9/10.
void HeirloomSetView::showSuitDesc() {
    const SuitInfo info = HeirloomModel::suitInfo(set_);
    auto blocks = ui::newColumn(SUIT_BLOCK_GAP);
    const auto block = [&](int64_t tier, int64_t count) {
        auto lines = ui::newColumn(6);
        lines->addItem(ui::newHtmlLabel(
            HtmlUtil::join({HtmlUtil::font(Helper::getNumText(tier) + look_.tierHeading, ui::color::yellow),
                            HtmlUtil::escape("     "),
                            HtmlUtil::font(text::number(count) + "/10", ui::metColor(count >= 10))}),
            {.fontSize = SUIT_FONT}));
        Markup names;
        int index = 0;
        for (const int64_t position : set_.positions()) {
            const auto* entry = set_.entry(position, tier);
            const auto item = entry ? gameconfig::itemVO().find(entry->type_id) : std::nullopt;
            // A piece above the tier counts as having reached it, so a level-8 piece is lit in the
            // block of every tier.
            const bool reached = set_.wornLevel(position) >= tier;
            // Even indexes open a line and odd ones close it, which sets the ten names in five
            // lines of two.
            const bool first = index++ % 2 == 0;
            names += HtmlUtil::escape(first ? " " : "    ");
            names += HtmlUtil::font(item ? std::string(item->name()) : "", Color::rgb(reached ? 0x6ccb5c : 0xf5d8a9));
            if (!first) names += HtmlUtil::lineBreak();
        }
        lines->addItem(ui::newHtmlLabel(names, {.width = SUIT_TEXT_WIDTH, .fontSize = SUIT_FONT}));
        if (const auto dec = suitDec(look_.type, tier))
            lines->addItem(
                ui::newHtmlLabel(HtmlUtil::fromDesign(*dec), {.width = SUIT_TEXT_WIDTH, .fontSize = SUIT_FONT}));
        blocks->addItem(std::move(lines));
    };
    const int64_t currentTier = std::max<int64_t>(info.tier, 1);
    // The worn count serves as the reached count here: a complete set has no piece below its tier,
    // and before that the block shows tier 1, which any piece of the set meets.
    block(currentTier, info.worn);
    if (info.tier >= 1 && suitDec(look_.type, info.tier + 1)) {
        int64_t reached = 0;
        // The comparison adds 1 or 0, so this counts the pieces already at the next tier or above.
        for (const int64_t position : set_.positions()) reached += set_.wornLevel(position) >= info.tier + 1;
        block(info.tier + 1, reached);
    }
    // Measured only after all blocks are in, because the pop-up and its background take their
    // height from it. The width is fixed at 370 + 2 * 15 = 400.
    const Size inner = blocks->getContentSize();
    const Size size{SUIT_TEXT_WIDTH + 2 * SUIT_MARGIN, inner.height + 2 * SUIT_MARGIN};
    auto popup = ui::newNoThroughLayer({.size = size, .outclose = true});
    popup->setName("suitDesc");
    // The order of -1 keeps the background behind the text.
    ui::addChild(*popup, ui::new9Spr("#common/tipsBg.png", size), {0, 0}, anchor::BOTTOM_LEFT, -1);
    ui::addChild(*popup, std::move(blocks), {SUIT_MARGIN, size.height - SUIT_MARGIN}, anchor::TOP_LEFT);
    Node& layer = LayerManager::windowLayer();
    const Size screen = layer.getContentSize();
    // The pop-up hangs from its top edge, 170 above the middle of the window layer, so a longer
    // text grows downwards and the heading stays in place.
    ui::addChild(layer, std::move(popup), {screen.width / 2, screen.height / 2 + SUIT_TOP_ABOVE_MIDDLE}, anchor::TOP,
                 SUIT_Z);
}
