/*
 * Draws a page for one slot line from ForgeModel and leaves the line's bonuses, cap, buttons and
 * price to the derived class. build() fills the left side, selects the first slot and then moves
 * to the one the model proposes. selectSlot() keeps the selection state and leads to
 * updateRight(), which asks capOf() and bonusAt() and ends in updateCost(). A single-slot update
 * plays the effect, redraws both sides and may move the selection.
 */
#include "features/forge/forge/SlotLineView.h"

#include "base/Text.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "tables/item_kind_name.h"
#include "ui/controls/Buttons.h"

namespace {

/// The three lines of a bonus: a slot's defence counts as magic defence too.
struct SlotLineViewAttrLine {
    const char* caption;
    // A pointer to member, so that showBonus() can read the same field from both the current and
    // the next bonus.
    int64_t SlotBonus::*value;
};
constexpr SlotLineViewAttrLine SLOT_LINE_VIEW_ATTR_LINES[] = {
    {"攻击：", &SlotBonus::attack}, {"防御：", &SlotBonus::defense}, {"魔防：", &SlotBonus::defense}};

std::string partName(int64_t position) {
    const auto row = gameconfig::item_kind_name().find(position);
    return row ? row->name() : "";
}

std::string numbered(const std::string& name, int index) {
    return name + std::to_string(index);
}

}  // namespace

// The base is initialised before line_, so line.layout is read before line is moved from.
SlotLineView::SlotLineView(Line line) : BaseLayer({.layout = line.layout}), line_(std::move(line)) {}

void SlotLineView::build() {
    buildLeft();
    buildButtons();
    listen<EventType::EQUIP_SLOT_UPDATE_SINGLE>(&SlotLineView::onSlotUpdate);
    // selectedIndex_ already starts at 1, so the repeat check relies on lastSelectIndex_ instead;
    // at 0 it lets selectSlot(1) through to draw the right side.
    lastSelectIndex_ = 0;
    selectSlot(1);
    autoSelect();
}

void SlotLineView::redrawCostOn(std::initializer_list<EventType> events) {
    listenAny(events, &SlotLineView::updateCost);
}

const EquipSlotRecord* SlotLineView::selected() const {
    return ForgeModel::getInstance().getSlotInfoByIndex(selectedIndex_);
}

int64_t SlotLineView::levelOf(const EquipSlotRecord& record) const {
    // A kind other than SLOT_REINFORCE reads shenghua_lv.
    return line_.kind == SLOT_REINFORCE ? record.reinforce_lv : record.shenghua_lv;
}

void SlotLineView::buildLeft() {
    place("powernum", ui::newLabelAtlas("", {"number/powernum.png"}));
    showPower();
    for (int index = 1; index <= ForgeSlotOrder::SLOTS; ++index) {
        const int64_t position = *ForgeSlotOrder::positionOf(index);
        setPicture(numbered("line", index), numbered("#forge/line", index) + ".png");
        place(numbered("slot", index), ui::newCustomButton("#forge/slot_bg.png", [this, index] { selectSlot(index); }))
            .setString(partName(position));
        place(numbered("rect", index), ui::newSpr("#forge/rect_light.png"));
    }
    updateLeft();
}

void SlotLineView::showPower() {
    get<DigitLabel>("powernum").setString(text::number(ForgeModel::getInstance().getPower(line_.kind)));
}

void SlotLineView::updateLeft() {
    for (int index = 1; index <= ForgeSlotOrder::SLOTS; ++index) {
        const EquipSlotRecord* record = ForgeModel::getInstance().getSlotInfoByIndex(index);
        auto& label = setText(numbered("level", index), "+" + text::number(record ? levelOf(*record) : 0));
        // updateLeft() runs again after each slot update; a label that already has its shadow is
        // left alone, so the style is set just once.
        if (line_.shadow && !label.getStyle().shadow) {
            TextStyle style = label.getStyle();
            style.shadow = Vec2{2, -2};
            label.setStyle(style);
        }
    }
}

void SlotLineView::selectSlot(int index) {
    // An index without a position is dropped here, which is why updateRight() can dereference
    // positionOf(selectedIndex_) without a check.
    if (index == lastSelectIndex_ || !ForgeSlotOrder::positionOf(index)) return;
    selectedIndex_ = lastSelectIndex_ = index;
    for (int each = 1; each <= ForgeSlotOrder::SLOTS; ++each) {
        get<Node>(numbered("rect", each)).setVisible(each == index);
        get<Node>(numbered("line", each)).setVisible(true);
    }
    updateRight();
}

void SlotLineView::autoSelect() {
    // When the model proposes no slot, the current selection stays.
    if (const auto index = ForgeModel::getInstance().getCanUpgradeMinLvSlotIndex(line_.kind)) selectSlot(*index);
}

void SlotLineView::updateRight() {
    const EquipSlotRecord* record = selected();
    const int64_t position = *ForgeSlotOrder::positionOf(selectedIndex_);
    const int64_t level = record ? levelOf(*record) : 0;
    const int64_t cap = capOf(position);
    // Yellow while there is room to grow, red at the cap: level 4 with cap 5 gives a yellow "4/5",
    // level 5 a red "5/5".
    setText("levelLabel", line_.levelCaption + text::number(level) + "/" + text::number(cap),
            level < cap ? ui::color::yellow1 : ui::color::red);
    setText("curLvLabel", line_.curCaption + text::number(level));
    setText("nextLvLabel", line_.nextCaption + text::number(level + 1));
    const auto cur = bonusAt(position, level);
    showBonus("cur", cur.value_or(SlotBonus{}), std::nullopt);
    // An empty next bonus is passed on as it is, so that it turns into "MAX", while an empty
    // current one counts as zero, so a first level giving 10 attack shows as a rise.
    showBonus("next", bonusAt(position, level + 1), cur.value_or(SlotBonus{}));
    updateCost();
}

/// The current side plain, the next one with "+" and an arrow where it rises, or "MAX" past the last level.
void SlotLineView::showBonus(const std::string& side, const std::optional<SlotBonus>& bonus,
                             const std::optional<SlotBonus>& cur) {
    int line = 1;
    for (const SlotLineViewAttrLine& attr : SLOT_LINE_VIEW_ATTR_LINES) {
        const std::string name = side + "Attr" + std::to_string(line);
        const std::string arrow = side + "Up" + std::to_string(line++);
        if (!cur) {
            // Without cur the bonus must hold a value, since it is dereferenced unchecked;
            // updateRight() ensures this with value_or().
            setText(name, attr.caption + text::number((*bonus).*attr.value));
            continue;
        }
        const bool rises = bonus && (*bonus).*attr.value > (*cur).*attr.value;
        setText(name, std::string(attr.caption) + (bonus ? "+" + text::number((*bonus).*attr.value) : "MAX"));
        setPicture(arrow, "#forge/up.png").setVisible(rises);
    }
}

void SlotLineView::showPrice(const Price& price) {
    constexpr float ICON_GAP = 18;
    auto& label = setText("costLabel", price.caption + text::number(price.amount),
                          price.met ? ui::color::yellow : ui::color::red);
    auto& icon = setPicture("costIcon", price.picture);
    // Placed after the text is set, because the label's width depends on it: a label at x 100 that
    // is 80 wide puts the icon at 198.
    icon.setPosition({label.getPosition().x + label.getContentSize().width + ICON_GAP, label.getPosition().y});
    label.setVisible(price.shown);
    icon.setVisible(price.shown);
}

// The effect goes first, while selectedIndex_ still names the slot selected before autoSelect()
// may move on. updateRight() is called directly because autoSelect() may propose the same slot
// again, and selectSlot() would then return without redrawing.
void SlotLineView::onSlotUpdate() {
    playEffect();
    updateLeft();
    updateRight();
    showPower();
    autoSelect();
    afterSlotUpdate();
}

void SlotLineView::playEffect() {
    Node* frame = find<Node>(numbered("rect", selectedIndex_));
    if (!frame) return;
    AnimationManager::showEffect(
        line_.effect, *this, {.position = frame->getPosition(), .loop = false, .action = line_.effect, .zOrder = 1000});
}
