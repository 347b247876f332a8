#include "ui/windows/DropDownMenu.h"

#include "base/Containers.h"
#include "runtime/Hook.h"
#include "runtime/screen/LayerManager.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"

namespace {
using Style = DropDownMenuOptions::Style;

constexpr int MAX_LINES = 8;
constexpr float SCROLLING_WIDTH = 178;
constexpr int FONT_SIZE = 24;
}  // namespace

DropDownMenu::DropDownMenu(DropDownMenuOptions options)
    : NoThroughLayer({.outclose = true}), menu_(std::move(options)) {
    applyStyle();
    setContentSize(menu_.options.visiblesize);
}

void DropDownMenu::applyStyle() {
    auto& looks = menu_.options;
    const auto column = [&](Size entry, std::string background) {
        looks = {
            .itemsize = entry, .visiblesize = {entry.width, entry.height * count()}, .bgPath = std::move(background)};
    };
    switch (menu_.style) {
        case Style::Buttons: return column({130, 44}, "#common/selectedBg.png");
        case Style::Plain: return column({150, 55}, looks.bgPath);
        case Style::Custom: return;
        case Style::List:
            column({160, 55}, count() == 1 ? "#common/celbg1_1.png" : "#common/middleBj.png");
            if (count() > MAX_LINES) looks.visiblesize = {SCROLLING_WIDTH, looks.itemsize.height * MAX_LINES};
    }
}

void DropDownMenu::build() {
    ui::addCentered(*this, ui::new9Spr(menu_.options.bgPath, getContentSize()));
    menu_.style == Style::Buttons ? addButtons() : addList();
}

void DropDownMenu::addButtons() {
    constexpr float MARGIN = 5, STEP = 42;
    for (int index = 1; index <= count(); ++index) {
        auto button =
            ui::newButton({.pictures = {"#common/btn_yellow1_1.png"},
                           .caption = rich() ? HtmlUtil::plainText(menu_.titles[index - 1]) : menu_.names[index - 1],
                           .size = {getWidth() - 2 * MARGIN, STEP - 2},
                           .onClick = [this, index] { pick(index); }});
        ui::addChild(*this, std::move(button), {MARGIN, getHeight() - MARGIN - STEP * (index - 1)}, anchor::TOP_LEFT);
    }
}

void DropDownMenu::addList() {
    addChild(ui::newSimpleTableview({.size = getContentSize(),
                                     .cellSize = menu_.options.itemsize,
                                     .count = count(),
                                     .scrollBar = true,
                                     .createCell = [this] { return createItem(); },
                                     .updateCell = [this](TableCell& cell, int index) { updateItem(cell, index); },
                                     .onSelect = [this](int index) { pick(index); }}));
}

std::unique_ptr<TableCell> DropDownMenu::createItem() const {
    const auto& looks = menu_.options;
    auto cell = Node::make<TableCell>(LayerOptions{.size = looks.itemsize});
    if (menu_.style == Style::List && count() > 1) {
        ui::addChild(*cell, ui::new9Spr("#common/line.png", {120, 2}), {cell->getCenter().x, 0}, anchor::BOTTOM);
    }
    if (!looks.itemBgPath.empty()) ui::addCentered(*cell, ui::new9Spr(looks.itemBgPath, looks.itemsize));
    if (!looks.lightPath.empty())
        ui::addCentered(*cell, ui::new9Spr(looks.lightPath, looks.itemsize)).setName("selected");
    if (rich()) {
        ui::addCentered(
            *cell, ui::newHtmlLabel({}, {.fontSize = FONT_SIZE, .color = menu_.lblColor, .align = TextAlign::Center}))
            .setName("entry");
    } else {
        ui::addCentered(*cell, ui::newLabel({}, FONT_SIZE, menu_.lblColor)).setName("entry");
    }
    return cell;
}

void DropDownMenu::updateItem(TableCell& cell, int index) {
    constexpr float MARGINS = 12;
    if (rich()) {
        cell.get<HtmlLabel>("entry").setString(menu_.titles.at(index - 1));
    } else {
        cell.get<Label>("entry").setString(menu_.names.at(index - 1));
    }
    ui::shrinkToFit(cell.get("entry"), cell.getWidth() - MARGINS);
}

void DropDownMenu::pick(int index) {
    const int64_t* tag = nth(menu_.tags, index);
    callHook(menu_.listener, tag ? *tag : index);
    close();
}

namespace {
/// Adds the menu to the top layer, its top left corner at `topLeft` (in the layer) or as near as it fits.
DropDownMenu& placeOnTop(std::unique_ptr<DropDownMenu> menu, Node& layer, Vec2 topLeft) {
    const Vec2 corner{std::max(0.f, std::min(topLeft.x, layer.getWidth() - menu->getWidth())),
                      std::min(layer.getHeight(), std::max(topLeft.y, menu->getHeight()))};
    return ui::addChild(layer, std::move(menu), corner, anchor::TOP_LEFT);
}
}  // namespace

DropDownMenu& ui::showDropDownMenu(Vec2 topLeft, DropDownMenuOptions options) {
    Node& layer = LayerManager::topLayer();
    return placeOnTop(Node::make<DropDownMenu>(std::move(options)), layer, layer.convertToNodeSpace(topLeft));
}

DropDownMenu& ui::showDropDownMenuAbove(Vec2 bottomLeft, DropDownMenuOptions options) {
    Node& layer = LayerManager::topLayer();
    auto menu = Node::make<DropDownMenu>(std::move(options));
    const float height = menu->getHeight();
    return placeOnTop(std::move(menu), layer, layer.convertToNodeSpace(bottomLeft) + Vec2{0, height});
}
