/*
 * Draws the outcome of one re-roll as coloured lines over a dimmed screen. The attributes come
 * with the open request and are kept in result_, so the overlay shows that roll and does not read
 * the item. build goes through them twice: once for the roll's segment, then once to draw, joining
 * each entry to its attribute row by key and to its star row by value2.
 */
#include "features/growth/alchemist/AlchemistResultView.h"

#include "base/Text.h"
#include "features/growth/alchemist/AlchemistModel.h"
#include "tables/alchemist_attr.h"
#include "tables/alchemist_div.h"
#include "tables/alchemist_misc.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t ALCHEMIST_RESULT_VIEW_MISC_ROW = 1;
constexpr float LINE_GAP = 30;
constexpr double PERCENT_SCALE = 100;
constexpr uint8_t ALCHEMIST_RESULT_VIEW_VEIL_ALPHA = 153;
constexpr Size LINES_SIZE{480, 250};

}  // namespace

AlchemistResultView::AlchemistResultView(const OpenCloseRequest& request)
    : BaseLayer({.layout = "AlchemistResultView", .touches = Touches::Everywhere}),
      result_(optionsOf<events::OPEN_CLOSE_CHEMISTRESULT_VIEW>(request)) {}

std::string AlchemistResultView::valueText(int64_t value, bool percent) {
    // Percentages come in hundredths of a percent: 1250 divides to 12.5.
    return percent ? text::number(static_cast<double>(value) / PERCENT_SCALE) + "%" : text::number(value);
}

void AlchemistResultView::build() {
    ui::dimScreenBehind(*this, ALCHEMIST_RESULT_VIEW_VEIL_ALPHA);
    place("closeBtn", ui::newSmalCloseButton([] { closePanel(events::OPEN_CLOSE_CHEMISTRESULT_VIEW); }));
    const auto misc = gameconfig::alchemist_misc().find(ALCHEMIST_RESULT_VIEW_MISC_ROW);
    place("hint", ui::newHtmlLabel(HtmlUtil::fromDesign(misc ? misc->hint() : ""), {.fontSize = 20}));
    // Found in a pass of its own, because every line prints the segment and its entry may stand
    // anywhere in the list. Without such an entry it stays 0.
    int64_t segment = 0;
    for (const auto& prop : result_.prop_list)
        if (prop.key == AlchemistModel::SEGMENT_KEY) segment = prop.value;
    Node& lines = place("lines", ui::newNode(LINES_SIZE));
    const float top = lines.getContentSize().height;
    float y = top;
    for (const auto& prop : result_.prop_list) {
        // At a height of 250 the lines sit at 220, 190 and so on down to 10, eight in all; a ninth
        // would fall to -20 and is skipped below.
        y -= LINE_GAP;
        const auto attr = gameconfig::alchemist_attr().find(prop.key);
        const auto div = gameconfig::alchemist_div().find(prop.value2);
        // An entry needs both rows, one for its name and one for its colour and stars.
        if (!attr || !div || y < 0) continue;
        const Color color = ui::goodsColor(div->color());
        auto line =
            ui::newMultiLabel({{attr->attr_name() + "：" + valueText(prop.value, attr->is_percent() == 1), color},
                               {"（" + text::number(segment) + "段" + text::number(div->star()) + "星）", color}});
        ui::addChild(lines, std::move(line), {0, y}, anchor::LEFT);
    }
}
