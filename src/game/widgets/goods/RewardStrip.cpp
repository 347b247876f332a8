/*
 * Turns a list of items into a row or grid of tappable icons, optionally with names beneath, and
 * wraps such a strip in a sideways scroller. `RewardStrip::show` does the work for both: it drops
 * the old icons, then makes a goods model and an icon for each item it can show. The factories at
 * the end build single icons, filled strips and previews, and the strip's captions use the name
 * factory too.
 */
#include "game/widgets/goods/RewardStrip.h"

#include "base/Log.h"
#include "ui/text/Labels.h"

namespace {

StackOptions arrangementFor(const RewardStripOptions& options) {
    if (options.columns > 0) return {.gap = options.gap, .columns = options.columns};
    return {.direction = ui::Direction::Horizontal, .gap = options.gap};
}

/// Of one width whatever the name, so that the icons keep their distance.
std::unique_ptr<Node> withName(std::unique_ptr<GoodsItem> icon) {
    constexpr float NAME_HEIGHT = 24, OVERHANG = 16;
    // For an icon 80 wide the card is 96 by 104: the name is centred at height 12, the icon at 24
    // + 40 = 64.
    const float side = GoodsItem::SIZE * icon->getScale();
    auto card = ui::newNode({side + OVERHANG, side + NAME_HEIGHT});
    const float middle = card->getCenter().x;
    // The name is read from the icon's model, so this comes before the icon is moved into the
    // card.
    ui::shrinkToFit(ui::addChild(*card, ui::newGoodsName(*icon->getModel(), 18), {middle, NAME_HEIGHT / 2}),
                    card->getWidth());
    ui::addChild(*card, std::move(icon), {middle, NAME_HEIGHT + side / 2});
    return card;
}

}  // namespace

RewardStrip::RewardStrip(const RewardStripOptions& options) : Stack(arrangementFor(options)), options_(options) {}

void RewardStrip::show(const ItemList& items) {
    // The same list again keeps the icons as they are. A new strip counts as showing an empty
    // list.
    if (items == shown_) return;
    shown_ = items;
    clear();
    // These are plain pointers to icons that the stack owns, so they go together with its content.
    icons_.clear();
    cells_ = 0;
    for (const auto& item : items) {
        // The limit counts cells made, not items read: an unknown item uses up no place, an empty
        // cell does.
        if (options_.limit > 0 && cells_ == options_.limit) break;
        if (item.typeid_ == 0 && options_.emptyCells) {
            addItem<Node>(Node::make<GoodsItem>(nullptr, GoodsItemOptions{.scale = options_.scale}));
            ++cells_;
            continue;
        }
        const GoodsPtr goods = GoodsModel::create(item);
        if (!goods->hasConfig()) {
            logWarning("unknown reward item {}", item.typeid_);
            continue;
        }
        auto icon = Node::make<GoodsItem>(
            goods, GoodsItemOptions{.clickEnable = true, .isShowNum = options_.showNum, .scale = options_.scale});
        // Taken before the move below, which gives the icon to the card or to the stack.
        icons_.push_back(icon.get());
        ++cells_;
        addItem<Node>(options_.showNames ? withName(std::move(icon)) : std::move(icon));
    }
}

// The scroller owns the strip; `strip_` only refers to it.
RewardPreview::RewardPreview(Size size, const RewardStripOptions& options)
    : ScrollView({.direction = ui::Direction::Horizontal, .size = size}),
      strip_(setContent(ui::newRewardStrip({}, options))) {}

void RewardPreview::show(const ItemList& items) {
    strip_.show(items);
    // Also when the list is the same and the strip leaves its icons alone.
    scrollToTop();
}

namespace ui {

std::unique_ptr<GoodsItem> newGoodsIcon(const config::Item& item, float scale) {
    return newGoodsIcon(GoodsModel::create(item), scale);
}

std::unique_ptr<GoodsItem> newGoodsIcon(GoodsPtr goods, float scale) {
    return Node::make<GoodsItem>(std::move(goods),
                                 GoodsItemOptions{.clickEnable = true, .isShowNum = true, .scale = scale});
}

std::unique_ptr<RewardPreview> newRewardPreview(Size size, const RewardStripOptions& options) {
    return Node::make<RewardPreview>(size, options);
}

std::unique_ptr<RewardStrip> newRewardStrip(const ItemList& items, const RewardStripOptions& options) {
    auto strip = Node::make<RewardStrip>(options);
    strip->show(items);
    return strip;
}

std::unique_ptr<Label> newGoodsName(const GoodsModel& goods, int fontSize) {
    return newLabelViaGoodsColor(goods.getNamePrefixed(), fontSize, goods.itemConfig().color());
}

}  // namespace ui
