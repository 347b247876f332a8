/*
 * Lays out the lines of a recycle result in one, two or three columns inside a scroll view. The
 * lines come with the open request or through updateView(), which keeps them and builds the
 * content anew. Their number also decides how touches work: a short list closes at any touch, a
 * long one only at a touch outside the picture.
 */
#include "features/inventory/recycle/EquipRecycleResultView.h"

#include <any>

#include "base/Text.h"
#include "game/animation/Effects.h"
#include "runtime/state/DataGlobal.h"
#include "ui/lists/ScrollView.h"
#include "ui/text/Labels.h"

namespace {

constexpr float LINE_GAP = 29, FIRST_LINE = 18, COLUMN_GAP = 155, SINGLE_X = 165, TWO_COLUMNS_X = 80;
constexpr float FIRST_HEIGHT = 36, VIEW_WIDTH = 456;
/// From this many lines on they stand in three columns.
constexpr size_t THREE_COLUMNS_FROM = 13;
/// Beyond this many a touch on the picture scrolls instead of closing.
constexpr size_t SCROLLS_BEYOND = 18;

}  // namespace

EquipRecycleResultView::EquipRecycleResultView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}) {
    // The pointer form of any_cast yields null for options of another type instead of throwing.
    if (const auto* lines = std::any_cast<std::vector<RecycleLine>>(&request.options)) lines_ = *lines;
}

void EquipRecycleResultView::build() {
    AnimationManager::showEffect("huishou", *this,
                                 {.position = get<Node>("resultPicture").getPosition() + Vec2{0, 120}, .dir = 4});
    list_ = place(get<Node>("resultPicture"), "list", ui::newScrollview());
    updateView(lines_);
}

void EquipRecycleResultView::updateView(const std::vector<RecycleLine>& lines) {
    // build() passes lines_ itself, so this can be a self-assignment, which a vector's copy allows
    // but a move would not.
    lines_ = lines;
    // Before build() there is no list to fill; the lines just kept are laid out then.
    if (!list_) return;
    const size_t count = lines.size();
    const size_t columns = count == 1 ? 1 : count >= THREE_COLUMNS_FROM ? 3 : 2;
    // Rows are rounded up and the first is part of FIRST_HEIGHT: 13 lines in three columns make 5
    // rows, so 36 + 4 * 29 = 152.
    const float height = FIRST_HEIGHT + static_cast<float>((count + columns - 1) / columns - 1) * LINE_GAP;
    auto content = ui::newNode({VIEW_WIDTH, std::max(height, list_->getHeight())});
    const float left = count == 1 ? SINGLE_X : columns == 3 ? 0 : TWO_COLUMNS_X;
    for (size_t index = 0; index < count; ++index) {
        // Lines fill a row from left to right and rows count down from the upper edge. As the
        // content is at least as tall as the view, a short list starts at the top.
        const Vec2 at{left + static_cast<float>(index % columns) * COLUMN_GAP,
                      content->getHeight() - FIRST_LINE - static_cast<float>(index / columns) * LINE_GAP};
        const RecycleLine& line = lines[index];
        ui::addChild(*content, ui::newLabel(line.name + "×" + text::number(line.val), 18, ui::color::green), at,
                     anchor::LEFT);
    }
    list_->setContent(std::move(content));
    list_->scrollToTop();
    // A list that fits takes no touch, so that a touch anywhere closes the view.
    list_->setTouchEnabled(count > SCROLLS_BEYOND);
}

bool EquipRecycleResultView::onTouchBegan(const Touch& touch) {
    const bool inside = get<Node>("resultPicture").hitTest(touch.location);
    if (!inside || lines_.size() <= SCROLLS_BEYOND) onCloseClickedHandler();
    return true;
}

void EquipRecycleResultView::onCloseClickedHandler() {
    removeFromParent();
}

void EquipRecycleResultView::onExit() {
    BaseLayer::onExit();
    // The layer may be gone already, in which case there is nothing to show again.
    if (Node* black = dataGlobal().blackLayer.get()) black->setVisible(true);
}
