/*
 * Switches between the two sets and marks the ones with a notice. A press replaces the content
 * with the chosen set's view and then refreshes the strip, while changes of bag or equipment
 * refresh only the strip, gathered into one pass by a short timer.
 */
#include "features/forge/heirloom/HeirloomEquipView.h"

#include "features/forge/heirloom/HeirloomSetView.h"
#include "game/items/ItemEvents.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr double HEIRLOOM_EQUIP_VIEW_REFRESH_DELAY = 0.1;
constexpr int TYPES[] = {HEIRLOOM_ZHANSHEN, HEIRLOOM_SHENGMO};

std::unique_ptr<HeirloomSetView> setViewOf(int type) {
    if (type == HEIRLOOM_SHENGMO) return std::make_unique<HeirloomShengmoEquipView>();
    return std::make_unique<ZhanshenEquipView>();
}

bool isSetNotice(int type) {
    return HeirloomModel::isSetNotice(heirloomSet(type));
}

}  // namespace

void HeirloomEquipView::build() {
    for (const int type : TYPES) {
        const std::string name = "type" + std::to_string(type);
        // Each set is a page of the panel; the shown one's button takes no touch.
        place(name,
              ui::newCustomButton("#heirloom/set_" + std::to_string(type) + ".png", [this, type] { updateView(type); }))
            .leadsToAView();
    }
    // Comes after the loop, because updateItems() fetches both buttons by name.
    updateView(HEIRLOOM_ZHANSHEN);
    listenAny({EventType::BAG_GOODS_CHANGE, EventType::ROLE_EQUIP_CHANGED}, [this] { requestUpdate(); });
}

void HeirloomEquipView::updateView(int type) {
    if (type == selectIndex_) return;
    selectIndex_ = type;
    place("content", setViewOf(type));
    updateItems();
}

void HeirloomEquipView::updateItems() {
    for (const int type : TYPES) {
        auto& cell = get<UIButton>("type" + std::to_string(type));
        cell.enable(type != selectIndex_);
        auto* frame = cell.getChildByName("frame");
        // Made on the first pass and only shown or hidden later.
        if (!frame) {
            frame = &ui::addCentered(cell, ui::newSpr("#common/goodsBjSelected2.png"), 5);
            frame->setName("frame");
        }
        frame->setVisible(type == selectIndex_);
        ui::setRedPoint(cell, isSetNotice(type), "N");
    }
}

void HeirloomEquipView::requestUpdate() {
    // A running timer is left alone, so a stream of events cannot keep putting the refresh off;
    // updateItems() reads the state when it fires, so skipped events lose nothing.
    if (refresh_.running()) return;
    refresh_ = after(HEIRLOOM_EQUIP_VIEW_REFRESH_DELAY, &HeirloomEquipView::updateItems);
}
