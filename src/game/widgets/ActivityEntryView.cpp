/*
 * Fills an activity's entry window by putting scroll lists and buttons at named places of its
 * layout. Terms gather in one scrolled column, which the first call creates and later calls find
 * again by name. The enter button has to be placed before the second one, which moves it.
 */
#include "game/widgets/ActivityEntryView.h"

#include "game/widgets/goods/RewardStrip.h"
#include "ui/lists/ScrollView.h"

namespace {
constexpr float CAPTION_WIDTH = 124, VALUE_WIDTH = 706, TERM_GAP = 12;
}  // namespace

HtmlLabel& ActivityEntryView::addTerm(const std::string& caption, const HtmlUtil::Content& value, Color color) {
    Stack* terms = find<Stack>("terms");
    if (!terms) {
        terms = &place("termsArea", ui::newScrollview()).setContent(ui::newColumn(TERM_GAP));
        terms->setName("terms");
    }
    auto text = ui::newHtmlLabel(value.markup(), {.width = VALUE_WIDTH, .color = color});
    auto label = ui::newLabel(caption, ui::FONT_SIZE, ui::color::def);
    // The taller of the two texts sets the row's height, so a value that wraps pushes the next
    // term down.
    const float height = std::max(text->getHeight(), label->getHeight());
    auto line = ui::newNode({CAPTION_WIDTH + VALUE_WIDTH, height});
    ui::addChild(*line, std::move(label), {0, height}, anchor::TOP_LEFT);
    // The row's ownership moves on below, but the label itself stays where it is, so this
    // reference can still be returned.
    auto& shown = ui::addChild(*line, std::move(text), {CAPTION_WIDTH, height}, anchor::TOP_LEFT);
    terms->addItem(std::move(line));
    return shown;
}

void ActivityEntryView::showRewards(const std::vector<config::Item>& items) {
    place("scrollViewNode", ui::newScrollview(ui::newRewardStrip(items, {.gap = 24}), {ui::Direction::Horizontal}));
}

void ActivityEntryView::placeEnterButton(std::function<void()> onEnter) {
    place("startCopyBtn", ui::newGreen2Button("进入地图", std::move(onEnter)));
}

void ActivityEntryView::placeSecondButton(std::string caption, std::function<void()> onClick) {
    const auto& button = place("secondBtn", ui::newYellow2Button(std::move(caption), std::move(onClick)));
    get("startCopyBtn").setPositionX(getWidth() - button.getPositionX());
}

void ActivityEntryView::placeHelpButton(int64_t gameDescId) {
    place("helpbtn", ui::newHelpButton(gameDescId));
}
