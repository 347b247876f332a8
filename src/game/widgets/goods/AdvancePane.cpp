/*
 * Draws a piece of equipment next to the piece it advances to, with the attribute gains, the
 * material count and a button. show() needs build() to have run, because it writes to the button
 * placed there. It records the type, looks up the step and either greys the button or hands the
 * step to showNext(). A tap goes through advance(), which looks everything up afresh and passes
 * the type id to the owner's callback; the pane itself changes neither the bag nor the piece.
 */
#include "game/widgets/goods/AdvancePane.h"

#include "base/Text.h"
#include "game/items/BagModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/equipExchange.h"
#include "tables/itemVO.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr Size ATTR_ROW{230, 32};
constexpr int ATTR_FONT = 20, MATERIAL_FONT = 22;

// A labelled attribute without a column reads as 0, so the row is not asked for a cell with an
// empty name.
int64_t attrOf(const gameconfig::itemVORow& row, const std::string& column) {
    return column.empty() ? 0 : row.cell(column).asInt();
}

/// The rows of one list; with `next`, each shows the gain after the current value.
std::unique_ptr<Node> attrList(const std::vector<AdvanceAttr>& attrs, const gameconfig::itemVORow& current,
                               const gameconfig::itemVORow* next) {
    auto list = ui::newColumn(0);
    for (const AdvanceAttr& attr : attrs) {
        auto row = ui::newNode(ATTR_ROW);
        auto line = ui::new9Spr("#common/line.png", {ATTR_ROW.width, 2});
        ui::addChild(*row, std::move(line), {0, 0}, anchor::BOTTOM_LEFT);
        if (!attr.label.empty()) {
            const int64_t value = attrOf(current, attr.column);
            std::vector<LabelPart> parts{{attr.label + " " + text::number(value)}};
            // The gain is the next row's value minus the current one: 120 now and 150 next reads
            // "120 +30", with the gain in green.
            if (next) parts.push_back({" +" + text::number(attrOf(*next, attr.column) - value), ui::color::green});
            ui::addChild(*row, ui::newMultiLabel(std::move(parts), {.fontSize = ATTR_FONT}), {4, ATTR_ROW.height / 2},
                         anchor::LEFT);
        }
        list->addItem(std::move(row));
    }
    return list;
}

}  // namespace

std::optional<AdvanceStep> AdvanceStep::of(int64_t typeId) {
    const auto row = gameconfig::equipExchange().find(typeId);
    if (!row || row->exchange_item_id() == 0) return std::nullopt;
    return AdvanceStep{.nextId = row->exchange_item_id(), .material = row->need_item1(), .need = row->num1()};
}

int64_t AdvanceStep::held() const {
    return BagModel::getInstance().getAllGoodsBy410(material);
}

AdvancePane::AdvancePane(AdvancePaneOptions options)
    : BaseLayer({.layout = options.layout}), options_(std::move(options)) {
    // The size comes from the layout here, so the pane already has it before build() places
    // anything.
    setContentSize(layout().getSize());
}

void AdvancePane::build() {
    button_ = &place("button", ui::newGreen1Button(options_.idleCaption, [this] { advance(); }));
    setText("nextHeading", options_.nextHeading, ui::color::def);
    // Hidden until show() has a piece to put under them. The arrow and the next heading come back
    // only for a piece with a step.
    setShown({"curHeading", "nextHeading", "arrow"}, false);
}

Color AdvancePane::nameColor(int64_t color) const {
    // Without a callback, the item's colour code is first turned into the quality index that
    // goodsColor() takes.
    return options_.nameColor ? options_.nameColor(color) : ui::goodsColor(GameUtil::getIndexByItemColor(color));
}

Color AdvancePane::nextNameColor(int64_t color) const {
    // Falls back on nameColor(), so an owner that sets only that callback colours both names with
    // it.
    return options_.nextNameColor ? options_.nextNameColor(color) : nameColor(color);
}

void AdvancePane::show(const GoodsPtr& current) {
    // A null piece leaves the drawing and currentId_ as they were.
    if (!current) return;
    currentId_ = current->typeId();
    // A type without a row gets a default row, so the lines below need no check of their own.
    const auto row = gameconfig::itemVO().find(currentId_).value_or(gameconfig::itemVORow());
    place("curIcon", ui::newGoodsIcon(current));
    setText("curName", row.name(), nameColor(row.color()));
    place("curAttrs", attrList(options_.attrs, row, nullptr));
    setShown({"curHeading"}, true);

    step_ = AdvanceStep::of(currentId_);
    // The next piece's elements exist once a piece with a step has been shown.
    for (const char* name : {"arrow", "nextIcon", "nextName", "nextHeading", "nextAttrs", "material"})
        if (Node* element = find(name)) element->setVisible(step_.has_value());
    // The last piece of a line stops here. A tap that still reaches advance() ends there too,
    // since of() finds no step for this type.
    if (!step_) {
        button_->setString(options_.fullCaption);
        button_->setGrey(true);
        return;
    }
    button_->setString(options_.advanceCaption);
    button_->setGrey(false);
    showNext(*step_);
}

void AdvancePane::showNext(const AdvanceStep& step) {
    const auto current = gameconfig::itemVO().find(currentId_).value_or(gameconfig::itemVORow());
    const auto next = gameconfig::itemVO().find(step.nextId).value_or(gameconfig::itemVORow());
    place("nextIcon", ui::newGoodsIcon(config::Item{step.nextId, 1}));
    setText("nextName", next.name(), nextNameColor(next.color()));
    place("nextAttrs", attrList(options_.attrs, current, &next));
    const auto material = gameconfig::itemVO().find(step.material).value_or(gameconfig::itemVORow());
    // The count is taken once, so the figures and their colour agree: 3 held of 5 needed reads
    // "3/5" in the unmet colour, and 5 of 5 is met.
    const int64_t held = step.held();
    const Markup line = HtmlUtil::join(
        {"需要材料:",
         HtmlUtil::fontOfGrade(material.name(), GameUtil::getIndexByItemColor(material.color()), MATERIAL_FONT), "(",
         HtmlUtil::font(text::number(held) + "/" + text::number(step.need), ui::metColor(held >= step.need),
                        MATERIAL_FONT),
         ")"});
    place("material", ui::newHtmlLabel(line, {.fontSize = MATERIAL_FONT, .color = ui::color::white2}));
}

void AdvancePane::advance() {
    // 0 means that no piece has been shown yet.
    if (currentId_ == 0) return;
    // The step is read again: the bag may have changed since it was drawn.
    const auto step = AdvanceStep::of(currentId_);
    if (!step) return;
    // isMet() counts the bag at the moment of the tap, not when the pane was drawn. The tip is
    // escaped so that characters in the owner's plain text are not read as markup.
    if (!step->isMet()) return ui::showTip(HtmlUtil::escape(options_.shortTip));
    if (options_.onAdvance) options_.onAdvance(currentId_);
}

std::unique_ptr<AdvancePane> ui::newAdvancePane(AdvancePaneOptions options) {
    return Node::make<AdvancePane>(std::move(options));
}
