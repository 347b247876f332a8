/*
 * Turns attribute values into a stack of text lines, each a caption, a value and, where given, the
 * value it grows to. show() replaces all the lines at once, and formatValue() needs no instance,
 * so other code can write a value the same way.
 */
#include "game/widgets/goods/AttrLines.h"

#include "base/Text.h"
#include "config/fixed/ChineseMapConfig.h"
#include "ui/text/MultiLabel.h"

AttrLines::AttrLines(const AttrLinesOptions& options)
    : Stack({.gap = options.gap, .columns = options.columns}), options_(options) {}

void AttrLines::show(const std::vector<AttrLine>& lines) {
    clear();
    for (const AttrLine& line : lines) {
        const auto& names = chineseMapConfig::propertyMap(line.key);
        std::string caption = line.caption;
        // The full-width colon is added only to a name from the table. A caption given by the
        // caller is shown as it stands and brings its own.
        if (caption.empty()) caption = std::string(options_.longNames ? names.longName : names.shortName) + "：";
        std::vector<LabelPart> parts{{std::move(caption)},
                                     {formatValue(line.key, line.value, line.percent), options_.valueColor}};
        if (line.next) parts.push_back({" → " + formatValue(line.key, *line.next, line.percent), ui::color::green});
        auto label = ui::newMultiLabel(std::move(parts), {.fontSize = options_.fontSize});
        // The empty node holds the column open: a width of 200 with a gap of 6 makes it 194 wide.
        if (options_.columnWidth > 0)
            addItem(ui::newColumn(0, std::move(label), ui::newNode({options_.columnWidth - options_.gap, 0})));
        else
            addItem(std::move(label));
    }
}

std::string AttrLines::formatValue(std::string_view key, int64_t value, bool percent) {
    // Percentages are kept in hundredths of a percent, so 1250 stands for 12.5%. Dividing by 100.0
    // rather than 100 keeps the fraction.
    return percent || chineseMapConfig::isPercent(key) ? text::number(value / 100.0) + "%" : text::number(value);
}

std::unique_ptr<AttrLines> ui::newAttrLines(const std::vector<AttrLine>& lines, const AttrLinesOptions& options) {
    auto node = Node::make<AttrLines>(options);
    node->show(lines);
    return node;
}
