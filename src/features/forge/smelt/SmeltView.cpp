/*
 * Draws the smelting page from the choice in the forge model and turns touches into changes of
 * that choice. build() places the nodes once; updateView() then fills them from the model, so no
 * handler draws a part on its own. A touch in the grid goes through the smelt rules, and a change
 * comes back as an event that calls updateView(). The smelt button only sends or shows a refusal,
 * and the result arrives later as another event. The choice outlives the view, which is why
 * leaving clears it.
 */
#include "features/forge/smelt/SmeltView.h"

#include <array>

#include "base/Text.h"
#include "config/fixed/ChineseMapConfig.h"
#include "features/forge/ItemNames.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/forge/smelt/SmeltEvents.h"
#include "features/forge/smelt/SmeltRules.h"
#include "game/animation/Effects.h"
#include "game/items/GoodsRecord.h"
#include "game/role/RoleModel.h"
#include "game/util/Equipment.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/sound/GameMusicManager.h"
#include "tables/gameDesc.h"
#include "tables/ronglian.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t SMELT_VIEW_HELP_TEXT = 102;
constexpr int SMELT_VIEW_COLUMNS = 4;
constexpr int LEAST_PLACES = 16;
constexpr int SMELT_VIEW_ATTR_LINES = 7;
constexpr int PURPLE_FROM = 4;
constexpr int EFFECT_Z = 99;
constexpr const char* SELECTED_FRAME = "#common/goodsBjSelected2.png";
constexpr const char* SUCCESS_EFFECT = "ronglian";
constexpr const char* SUCCESS_SOUND = "sounds/jinjie.mp3";
const std::array<const char*, SMELT_VIEW_ATTR_LINES> ATTR_KEYS = {"",      "defence", "mofang", "crit",
                                                                  "tough", "amplify", "immune"};
const std::array<const char*, 3> ATTACK_KEYS = {"attack", "magic", "daoshu"};

ForgeModel& smeltViewModel() {
    return ForgeModel::getInstance();
}

/// The attack key of a class from 1 to 3, else the first.
const char* attackKey(int64_t category) {
    return ATTACK_KEYS.at(category >= 1 && category <= 3 ? category - 1 : 0);
}

std::string shortName(const std::string& key) {
    return std::string(chineseMapConfig::propertyMap(key).shortName) + "：";
}

std::string attrLine(int line) {
    return "attr" + std::to_string(line);
}

// Rounds up to full lines: 5 items give the least 16 places, 17 give (17 + 3) / 4 * 4 = 20. The
// cap of a million keeps the cast to int and the sum in range.
int placesFor(size_t items) {
    const int shown = std::max<int>(static_cast<int>(std::min<size_t>(items, 1'000'000)), LEAST_PLACES);
    return (shown + SMELT_VIEW_COLUMNS - 1) / SMELT_VIEW_COLUMNS * SMELT_VIEW_COLUMNS;
}

// Items are compared by id, so two records of one item count as the same. A null matches nothing,
// not even another null.
bool sameGoods(const GoodsPtr& a, const GoodsPtr& b) {
    return a && b && a->id() == b->id();
}

/// A copy that shows another smelt level, leaving the item itself untouched.
GoodsPtr atLevel(const GoodsModel& goods, int64_t level) {
    GoodsRecord copy = goods.p_goods();
    copy.ronglian = static_cast<int>(level);
    return GoodsModel::createWithPGoods(makeRecord(std::move(copy)));
}

}  // namespace

void SmeltView::build() {
    buildIcons();
    buildCaptions();
    // The list must be renewed before the grid is made, as the grid takes its count from it.
    smeltViewModel().resetSmeltList();
    grid_ = &place(
        "grid", ui::newSimpleTableview({.cell = "SmeltView.cell",
                                        .columns = SMELT_VIEW_COLUMNS,
                                        .count = placesFor(smeltViewModel().getSmeltList().size()),
                                        .updateCell = [this](TableCell& cell, int index) { fillCell(cell, index); }}));
    const auto help = gameconfig::gameDesc().find(SMELT_VIEW_HELP_TEXT);
    auto& scroll = place("help", ui::newScrollview());
    scroll.setContent(ui::newHtmlLabel(HtmlUtil::fromDesign(help ? help->desc() : ""), {.width = 356, .fontSize = 22}));
    scroll.scrollToTop();
    buildAttrLines();
    place("smeltBtn", ui::newRed1Button("#forge/smelt_title.png", [this] { onSmeltButtonClicked(); }))
        .kind(ButtonKind::Changes);
    // Comes after all the nodes are placed, since it writes into the grid, both icons and the
    // labels.
    updateView();
    listen<events::UPDATE_SMELT_VIEW>(&SmeltView::updateView);
    listen<EventType::UPDATE_SMELT_VIEW_RESULT>(&SmeltView::updateViewSucc);
}

void SmeltView::onExit() {
    // The model is shared and stays alive, so a choice left in it would show up at the next
    // opening.
    smelt::clear();
    BaseLayer::onExit();
}

void SmeltView::buildIcons() {
    // The view owns the icon through `place`; the pointer kept here only refers to it. An empty
    // goods model stands for no choice, here and in later redraws.
    target_ = &place("target", std::make_unique<GoodsItem>(
                                   GoodsModel::create(),
                                   GoodsItemOptions{.clickEnable = true,
                                                    .clickCallback = [this](const GoodsPtr&) { onTargetItemClicked(); },
                                                    .bgImgPath = "#common/goodsBj2.png"}));
    cost_ = &place("cost", std::make_unique<GoodsItem>(
                               GoodsModel::create(),
                               GoodsItemOptions{.clickEnable = true,
                                                .clickCallback = [this](const GoodsPtr&) { onCostItemClicked(); }}));
    setText("name", "");
}

void SmeltView::buildCaptions() {
    // The parts are counted from 1: caption, colon, value. Redraws write part 3 only.
    for (const auto& [name, caption] :
         {std::pair{"costEquip", "消耗装备"}, {"price", "消耗元宝"}, {"chance", "成功几率"}})
        place(name, ui::newMultiLabel({{caption}, {"："}, {""}}));
}

void SmeltView::buildAttrLines() {
    for (int line = 1; line <= SMELT_VIEW_ATTR_LINES; ++line) {
        const char* key = line == 1 ? attackKey(myRole().category()) : ATTR_KEYS.at(line - 1);
        const Color color = line < PURPLE_FROM ? ui::color::white : ui::color::purple;
        // Part 1 is the name, part 2 the base value and part 3 the green addition from smelting.
        place(attrLine(line), ui::newMultiLabel({{shortName(key), color}, {"0"}, {"", ui::color::green}}));
        place("up" + std::to_string(line), ui::newSpr("#forge/up.png"));
    }
}

// `index` counts from 1. With 5 items in the list, places 6 to 16 get no goods and stay empty.
void SmeltView::fillCell(TableCell& cell, int index) {
    const GoodsList list = smeltViewModel().getSmeltList();
    const GoodsPtr goods = index <= std::ssize(list) ? list.at(index - 1) : nullptr;
    auto& icon = cell.placeOnce(
        "icon", [] { return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}); });
    icon.setModel(goods ? goods : GoodsModel::create());
    // Set at each fill, because the callback holds the goods of this fill. An empty place passes
    // null, which `pick` answers with nothing.
    icon.setClickCallback([this, goods](const GoodsPtr&) { onItemClicked(goods); });
    // A cell may have shown another item before, so its frame and grey are taken off before the
    // return for an empty place.
    icon.showSelGoodItemSpr(false, SELECTED_FRAME);
    icon.setGrey(false);
    if (!goods || goods->typeId() == 0) return;
    const GoodsPtr target = smeltViewModel().getSmeltTargetModel();
    if (target) {
        // Greys what `pick` would refuse as the consumed item: another type or a higher level. For
        // a target of level 2, level 3 is grey and level 2 is not.
        icon.setGrey(goods->typeId() != target->typeId() || goods->p_goods().ronglian > target->p_goods().ronglian);
        if (sameGoods(goods, target)) icon.showSelGoodItemSpr(true, SELECTED_FRAME);
    }
    if (sameGoods(goods, smeltViewModel().getSmeltCostModel())) icon.showSelGoodItemSpr(true, SELECTED_FRAME);
}

void SmeltView::onItemClicked(const GoodsPtr& goods) {
    const smelt::PickResult result = smelt::pick(goods);
    // A refusal changed nothing, so the page needs no redraw.
    if (!result.refusal.empty()) return ui::showTip(HtmlUtil::escape(result.refusal));
    if (result.changed) dispatchEvent<events::UPDATE_SMELT_VIEW>();
}

void SmeltView::onTargetItemClicked() {
    if (!smeltViewModel().getSmeltTargetModel()) return;
    // Takes the consumed item out as well, since it was chosen to fit this target.
    smelt::clear();
    updateView();
}

void SmeltView::onCostItemClicked() {
    if (!smeltViewModel().getSmeltCostModel()) return;
    // The target stays, so another item can be chosen for it at once.
    smeltViewModel().setSmeltCostModel(nullptr);
    updateView();
}

void SmeltView::onSmeltButtonClicked() {
    // Nothing is redrawn here; a sent smelt is answered by the event that calls updateViewSucc().
    const smelt::PickResult result = smelt::smelt();
    if (!result.refusal.empty()) ui::showTip(HtmlUtil::escape(result.refusal));
}

void SmeltView::updateView() {
    // The count is worked out again because the list may have grown or shrunk since the last draw.
    grid_->flushView(placesFor(smeltViewModel().getSmeltList().size()));
    const GoodsPtr target = smeltViewModel().getSmeltTargetModel();
    const GoodsPtr cost = smeltViewModel().getSmeltCostModel();
    cost_->setModel(cost ? cost : GoodsModel::create());
    if (target) {
        showTarget(*target);
    } else {
        target_->setModel(GoodsModel::create());
        showNoTarget();
    }
    showPriceAndChance(target, cost);
}

void SmeltView::showNoTarget() {
    setText("name", "");
    resetLines();
}

// Blanks the values and hides the arrows but leaves the names. It runs before each target is
// shown, so that one with fewer attribute pairs keeps nothing of the one before.
void SmeltView::resetLines() {
    for (int line = 1; line <= SMELT_VIEW_ATTR_LINES; ++line) {
        auto& label = get<MultiLabel>(attrLine(line));
        label.setString("0", 2);
        label.setString("", 3);
        setShown({"up" + std::to_string(line)}, false);
    }
}

void SmeltView::showTarget(const GoodsModel& target) {
    const int64_t level = target.p_goods().ronglian;
    const int64_t preview = smelt::previewLevel(level);
    // Icon and name show the preview level on a copy; the base values below are read from the item
    // itself.
    target_->setModel(atLevel(target, preview));
    const auto& item = target.itemConfig();
    resetLines();
    if (item.category_limit() >= 1 && item.category_limit() <= 3)
        get<MultiLabel>(attrLine(1)).setString(shortName(attackKey(item.category_limit())), 1);
    setText("name", GameUtil::getNameWithRonglian(shownName(target), preview),
            ui::goodsColor(GameUtil::getIndexByItemColor(item.color())));
    // The additions come from the row of the next level: level 2 reads row 3. At the top there is
    // no next row, so the item's own row is shown, without arrows.
    const auto next = gameconfig::ronglian().find(level + 1);
    const auto row = next ? next : gameconfig::ronglian().find(level);
    // An item may give fewer pairs than there are lines; more than seven would have no label.
    const int64_t pairs = std::min<int64_t>(item.ronglian_attr(), SMELT_VIEW_ATTR_LINES);
    for (int line = 1; row && line <= pairs; ++line) {
        const auto attr = GameUtil::getSmeltAttr(target, text::join(row->attr(line), "|"), row->num(line));
        get<MultiLabel>(attrLine(line)).setString("(+" + text::number(attr.value) + ")", 3);
        // An arrow needs both a level to rise to and an addition above zero.
        setShown({"up" + std::to_string(line)}, next && attr.value > 0);
    }
    const auto base = target.getEquipBaseAttr({.force = true});
    for (int line = 1; line <= std::min<int>(std::ssize(base), SMELT_VIEW_ATTR_LINES); ++line) {
        auto& label = get<MultiLabel>(attrLine(line));
        // The item's own attribute name replaces the one placed before, so name and value come
        // from the same entry.
        label.setString(base.at(line - 1).name + "：", 1);
        label.setString(text::number(base.at(line - 1).baseVal), 2);
    }
}

void SmeltView::showPriceAndChance(const GoodsPtr& target, const GoodsPtr& cost) {
    auto& price = get<MultiLabel>("price");
    auto& chance = get<MultiLabel>("chance");
    // Cleared first, so that a missing target, the top level or a missing consumed item leaves its
    // value empty.
    price.setString("", 3);
    chance.setString("", 3);
    if (!target) return;
    if (const auto money = smelt::priceFrom(target->p_goods().ronglian)) {
        price.setString(text::number(*money), 3);
        // The label is reused, so the normal colour has to be set again once the ingots suffice.
        price.setTextColor(myRole().allSilver() < *money ? ui::color::red : ui::color::def1, 3);
    }
    if (cost) chance.setString(smelt::chanceWord(target->p_goods().ronglian, cost->p_goods().ronglian), 3);
}

void SmeltView::updateViewSucc(const SmeltResult& result) {
    // An effect left from an earlier smelt goes first, so that quick repeats do not pile up.
    removeChildByName(SUCCESS_EFFECT);
    if (result.succ) {
        AnimationManager::showEffect(SUCCESS_EFFECT, *this,
                                     {.position = cost_->getPosition(), .loop = false, .zOrder = EFFECT_Z});
        GameMusicManager::playEffect(SUCCESS_SOUND);
    }
    // Also needed after a failure, as the consumed item is gone then too.
    updateView();
}
