/*
 * Shows a pop-up list, reports the picked entry to the listener and closes. The constructor
 * settles the looks and the size, so the opening functions can work out a position from the height
 * before the menu has a parent. They all end in placeOnTop, which adds the menu to the top layer
 * and lets moveDropDownMenu keep it on the screen. Entries are numbered from 1 throughout, and
 * come from `titles` when there are any, else from `names`.
 */
#include "ui/windows/DropDownMenu.h"

#include "base/Containers.h"
#include "runtime/Hook.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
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
    // Must come before the size is set, since it fills in visiblesize for every style but Custom.
    applyStyle();
    setContentSize(menu_.options.visiblesize);
}

void DropDownMenu::applyStyle() {
    auto& looks = menu_.options;
    const auto column = [&](Size entry, std::string background) {
        // Replaces the whole struct, so a caller's lightPath and itemBgPath count only in the
        // Custom style. Three Buttons entries give 130 by 3 * 44 = 132.
        looks = {
            .itemsize = entry, .visiblesize = {entry.width, entry.height * count()}, .bgPath = std::move(background)};
    };
    switch (menu_.style) {
        case Style::Buttons: return column({130, 44}, "#common/selectedBg.png");
        case Style::Plain: return column({150, 55}, looks.bgPath);
        // The caller's visiblesize becomes the menu's size as it is, so it has to be filled in.
        case Style::Custom: return;
        case Style::List:
            column({160, 55}, count() == 1 ? "#common/celbg1_1.png" : "#common/middleBj.png");
            // Five entries stay 160 by 275 and show whole; twelve get a window of 178 by 8 * 55 =
            // 440 and scroll.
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
        // Buttons are laid from the top down. With three in a height of 132, their tops lie at
        // 127, 85 and 43, each 40 high with a gap of 2.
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

// Makes a cell without knowing its entry: the label starts empty, and updateItem finds it by the
// name "entry" to fill it in. Whatever differs between entries belongs there.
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
    // Comes after the text is set, as the width to fit depends on it. A cell 160 wide leaves the
    // text 148.
    ui::shrinkToFit(cell.get("entry"), cell.getWidth() - MARGINS);
}

void DropDownMenu::pick(int index) {
    const int64_t* tag = nth(menu_.tags, index);
    // An entry without a tag is reported by its number: with no tags, the third gives 3. A touch
    // outside closes the menu without calling the listener.
    callHook(menu_.listener, tag ? *tag : index);
    close();
}

namespace {
/// Adds the menu to the top layer, drawn at `scale` on the screen, its top left corner at a point of the screen or as
/// near as it fits on the screen.
DropDownMenu& placeOnTop(std::unique_ptr<DropDownMenu> menu, Vec2 topLeft, float scale) {
    Node& layer = LayerManager::topLayer();
    // The layer's own scale multiplies the child's, so it is divided out: to appear at 0.8 on a
    // layer scaled 0.5, the menu gets 1.6.
    menu->setScale(scale / layer.getScale());
    // Added at the origin first, because moveDropDownMenu needs the parent and the size as drawn
    // on the screen.
    auto& shown = ui::addChild(layer, std::move(menu), {}, anchor::TOP_LEFT);
    ui::moveDropDownMenu(shown, topLeft);
    return shown;
}

DropDownMenu& placeAbove(Vec2 bottomLeft, DropDownMenuOptions options, float scale) {
    auto menu = Node::make<DropDownMenu>(std::move(options));
    // The height is unscaled, while the point is on the screen: 440 at scale 0.5 puts the top left
    // corner 220 above the bottom left one.
    const float height = menu->getHeight() * scale;
    return placeOnTop(std::move(menu), bottomLeft + Vec2{0, height}, scale);
}
}  // namespace

void ui::moveDropDownMenu(DropDownMenu& menu, Vec2 topLeft) {
    const Node* layer = menu.getParent();
    if (!layer) return;
    const Size shown = menu.getWorldBox().size();
    const Rect screen = VisibleRect::getVisibleRect();
    // On a screen from 0 to 1000 across, a menu 160 wide asked for at x = 900 moves to 840. The
    // outer max and min win, so a menu larger than the screen keeps its left and top edges
    // visible.
    const Vec2 corner{std::max(screen.x, std::min(topLeft.x, screen.right() - shown.width)),
                      std::min(screen.top(), std::max(topLeft.y, screen.y + shown.height))};
    menu.setPosition(layer->convertToNodeSpace(corner));
}

DropDownMenu& ui::showDropDownMenu(Vec2 topLeft, DropDownMenuOptions options) {
    return placeOnTop(Node::make<DropDownMenu>(std::move(options)), topLeft, LayerManager::windowScale());
}

DropDownMenu& ui::showDropDownMenuAbove(Vec2 bottomLeft, DropDownMenuOptions options) {
    return placeAbove(bottomLeft, std::move(options), LayerManager::windowScale());
}

DropDownMenu& ui::showDropDownMenuUnder(const Node& opener, DropDownMenuOptions options) {
    const float scale = LayerManager::scaleAround(opener);
    auto menu = Node::make<DropDownMenu>(std::move(options));
    const Rect box = opener.getWorldBox();
    // Where the screen has no room below the opener for the whole list, it stands above it, rather than over it.
    const float height = menu->getHeight() * scale;
    const Rect screen = VisibleRect::getVisibleRect();
    // On a screen 640 high with the opener from y = 100 to 140, a list 220 high lacks room below
    // but has 500 above, so its top goes to 360. If neither side has room, it is placed below and
    // then pushed back onto the screen.
    const bool above = box.y - screen.y < height && screen.top() - box.top() >= height;
    return placeOnTop(std::move(menu), {box.x, above ? box.top() + height : box.y}, scale);
}

DropDownMenu& ui::showDropDownMenuAbove(const Node& opener, DropDownMenuOptions options) {
    const Rect box = opener.getWorldBox();
    return placeAbove({box.x, box.top()}, std::move(options), LayerManager::scaleAround(opener));
}
