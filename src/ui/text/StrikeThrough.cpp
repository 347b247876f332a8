/*
 * Lays a coloured bar or a stretched picture over a price as a child with a fixed name, by which
 * the next call finds and removes it.
 */
#include "ui/text/StrikeThrough.h"

#include "ui/basics/Nodes.h"

namespace ui {
namespace {

constexpr std::string_view STRIKE = "strikeThrough";
constexpr int OVER_THE_PRICE = 1;

}  // namespace

Node& strikeThrough(Node& price, StrikeStyle style) {
    price.removeChildByName(STRIKE);
    const Size size = price.getContentSize();
    std::unique_ptr<Node> line;
    if (style.picture.empty()) {
        line = newLayer(style.color, {size.width, style.thickness});
    } else {
        auto picture = newSpr(style.picture);
        // A picture 50 wide on a price 120 wide is scaled by 2.4; one without a width keeps its
        // scale, since it cannot be divided by.
        if (picture->getWidth() > 0) picture->setScaleX(size.width / picture->getWidth());
        line = std::move(picture);
    }
    line->setName(std::string(STRIKE));
    return addChild(price, std::move(line), {0, size.height / 2}, anchor::LEFT, OVER_THE_PRICE);
}

}  // namespace ui
