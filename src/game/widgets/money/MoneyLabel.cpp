/*
 * Shows amounts of currency beside their icons, singly or as a bar of the role's own money. A
 * label is plain display that takes its text from outside and can report presses. The bar creates
 * the labels asked for, fills them from the role at once and again on each money event it listens
 * to. Handles of currencies not asked for stay empty, so the bar's methods test them first.
 */
#include "game/widgets/money/MoneyLabel.h"

#include "base/Text.h"
#include "game/role/RoleModel.h"
#include "runtime/Hook.h"

namespace {

struct MoneyLook {
    const char* icon;
    float textX;
};

// Gold has separate icons for bound and unbound, silver one for both. An unknown kind gets an
// empty picture name and the text offset of gold.
MoneyLook lookOf(int64_t kind) {
    switch (kind) {
        case MONEY_TYPE_GOLD: return {"#common/gold.png", 35};
        case MONEY_TYPE_BGOLD: return {"#common/bgold.png", 35};
        case MONEY_TYPE_SILVER:
        case MONEY_TYPE_BSILVER: return {"#common/silver.png", 40};
        case MONEY_TYPE_MOJING: return {"#common/mojing.png", 30};
        default: return {"", 35};
    }
}

}  // namespace

MoneyLabel::MoneyLabel(int64_t kind, std::string amount, const MoneyLabelStyle& style)
    : Node(style.size),
      img_(ui::addChild(*this, ui::newSpr(lookOf(kind).icon), {2, getCenter().y}, anchor::LEFT)),
      numLabel_(ui::addChild(*this, ui::newLabel(std::move(amount), style.fontSize, style.color),
                             {lookOf(kind).textX, getCenter().y}, anchor::LEFT)) {
    // At order -1, so that it lies behind the icon and the amount.
    if (!style.bg.empty()) ui::addCentered(*this, ui::new9Spr(style.bg, style.size), -1);
}

void MoneyLabel::setMoney(int64_t amount) {
    setMoney(text::number(amount));
}

// `onClick` runs at most once per press. Dragging out ends the press and clears `pressed_`, so
// lifting the finger afterwards finds it false and does nothing; dragging back in does not start
// it again.
void MoneyLabel::setCallback(std::function<void()> onClick, std::function<void()> onBegin) {
    const auto press = [this, onBegin = std::move(onBegin)](const Touch&) {
        pressed_ = true;
        callHook(onBegin);
        return true;
    };
    const auto release = [this, onClick = std::move(onClick)](const Touch&) {
        // The flag is cleared before the hook runs.
        if (std::exchange(pressed_, false)) callHook(onClick);
    };
    const auto drag = [this, release](const Touch& touch) {
        if (!hitTest(touch.location)) release(touch);
    };
    setTouchHandler({.began = press, .moved = drag, .ended = release, .cancelled = release});
}

MoneyBar::MoneyBar(const MoneyBarOptions& options) {
    // Height grows upwards, so a downward step is negative.
    const Vec2 step = options.dir == ui::Direction::Horizontal ? Vec2{options.gap, 0} : Vec2{0, -options.gap};
    const auto append = [&](MoneyType kind, std::string name) {
        // Counted from the labels already added, so a currency left out leaves no hole: with a gap
        // of 110, gold and silver alone start at 0 and 110.
        const Vec2 position = step * getChildrenCount();
        auto& label = ui::addChild(*this, ui::newMoneyLabel(kind, "", options.style), position);
        label.setName(std::move(name));
        // The width reaches to the end of the newest label: in that example, with labels 225 wide,
        // 110 + 225 = 335.
        setContentSize(label.getBoundingBox().right(), label.getHeight());
        return Handle(label);
    };
    if (options.showGold) goldLabel_ = append(MONEY_TYPE_GOLD, "goldLabel");
    if (options.showMojing) mojingLabel_ = append(MONEY_TYPE_MOJING, "mojingLabel");
    if (options.showSilver) silverLabel_ = append(MONEY_TYPE_SILVER, "silverLabel");

    // The labels were made with empty text; this gives them their first amounts, before any event
    // comes.
    refresh();
    // Bound and unbound each have their event, and either one changes the sum shown.
    listenAny({EventType::ROLE_GOLD_CHANGED, EventType::ROLE_BGOLD_CHANGED, EventType::ROLE_SILVER_CHANGED,
               EventType::ROLE_BSILVER_CHANGED, EventType::ROLE_MOJING_CHANGE},
              &MoneyBar::refresh);
}

// Without a gold label the callbacks are dropped.
void MoneyBar::setGoldCallBack(std::function<void()> onClick, std::function<void()> onBegin) {
    if (goldLabel_) goldLabel_->setCallback(std::move(onClick), std::move(onBegin));
}

void MoneyBar::refresh() {
    if (goldLabel_) goldLabel_->setMoney(myRole().allGold());
    if (mojingLabel_) mojingLabel_->setMoney(myRole().mojing());
    if (silverLabel_) silverLabel_->setMoney(myRole().allSilver());
}

namespace ui {

std::unique_ptr<MoneyLabel> newMoneyLabel(int64_t kind, std::string amount, const MoneyLabelStyle& style) {
    return Node::make<MoneyLabel>(kind, std::move(amount), style);
}

std::unique_ptr<MoneyLabel> newMoneyLabel(int64_t kind, int64_t amount, const MoneyLabelStyle& style) {
    return newMoneyLabel(kind, text::number(amount), style);
}

std::unique_ptr<MoneyBar> newMoneyBar(const MoneyBarOptions& options) {
    return Node::make<MoneyBar>(options);
}

}  // namespace ui
