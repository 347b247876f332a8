/*
 * Shows a level beside the next one, with stars and a cost row, in a layout of named places. The
 * attribute boxes, the star row and the cost are created on first use and reused, so `show` can be
 * called again for each new level. A missing next level marks the top: it empties the next box,
 * brings up the notice and hides the cost.
 */
#include "game/widgets/GrowthLine.h"

// The base is initialised before `options_`, so the layout's name is read before the options are
// moved away.
GrowthLine::GrowthLine(GrowthLineOptions options)
    : BaseLayer({.layout = options.layout}), options_(std::move(options)) {
    // Its elements are placed before it enters the screen, so it takes its size now.
    setContentSize(layout().getSize());
    setText("currentTitle", options_.currentTitle);
    setText("nextTitle", options_.nextTitle);
    setText("top", "已达最高等级", ui::color::red).setVisible(false);
    showStars(0);
}

void GrowthLine::show(const GrowthLevel& current, const std::optional<GrowthLevel>& next, int litStars) {
    atTop_ = !next;
    showLevel("current", &current);
    showLevel("next", next ? &*next : nullptr);
    setShown({"top"}, atTop_);
    cost().setVisible(!atTop_);
    showStars(litStars);
}

void GrowthLine::showLevel(std::string_view box, const GrowthLevel* level) {
    const std::string name(box);
    placeOnce(name, [this] {
        return Node::make<AttrLines>(options_.lines);
    }).show(level ? level->lines : std::vector<AttrLine>{});
    setHtml(name + "Effect", level ? level->effect : Markup{});
}

void GrowthLine::showStars(int lit) {
    if (options_.stars <= 0) return;
    auto& stars = placeOnce("stars", [] { return ui::newRow(2); });
    // The row stays and its stars are made anew; a `lit` above the total lights them all.
    stars.clear();
    for (int star = 1; star <= options_.stars; ++star)
        stars.addItem(ui::newSpr(star <= lit ? "#common/5.png" : "#common/6.png"));
}

CostRow& GrowthLine::cost() {
    return placeOnce("cost", [this] { return Node::make<CostRow>(options_.cost); });
}

std::unique_ptr<GrowthLine> ui::newGrowthLine(GrowthLineOptions options) {
    return Node::make<GrowthLine>(std::move(options));
}
