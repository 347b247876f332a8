/*
 * Lays out one row of activity icons from right to left and folds those without room into a last
 * button. refresh takes the open icons from MainUIModel, drops the buttons that lost their place,
 * then reuses or adds the others and positions them. buttonOf and refreshIcon answer from the list
 * kept by the last refresh, and isOutdated compares that list with the model's present one.
 * Buttons are keyed by the address of their entry, so an entry must stay in place while its button
 * stands.
 */
#include "features/mainScreen/icons/IconFloor.h"

#include "config/derived/Icons.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconButton.h"
#include "game/role/RoleModel.h"

namespace {

constexpr char SPECIAL_BOSS[] = "speboss";
constexpr Vec2 SPECIAL_BOSS_PLACE{72, 63};  // from the floor's bottom right corner
constexpr float ICON_HEIGHT = 30;

struct Metrics {
    Size cell;
    float extraWidth;
    float firstCentre;  ///< from the right edge
};

// extraWidth is room kept free at the right, and except in row 4 the first centre lies 35 beyond
// it. With three icons row 1 is 145 + 3 * 72 = 361 wide, and the centres lie at x 181, 109 and 37.
Metrics metricsOf(int row) {
    constexpr Size CELL{72, 65};
    if (row == 4) return {{105, 96}, 0, 66};
    if (row == 1) return {CELL, 145, 180};
    if (!IconFloor::isHaveSpeBoss()) return {CELL, 0, 35};
    return row == 2 ? Metrics{CELL, 145, 180} : Metrics{CELL, 73, 108};
}

IconList openIconsOf(int floor) {
    return MainUIModel::getInstance().getRightTopConfigByFloor2(floor);
}

}  // namespace

IconFloor::IconFloor(int number, std::function<void()> onIconTapped)
    : number_(number), onIconTapped_(std::move(onIconTapped)) {
    setAnchorPoint(anchor::TOP_RIGHT);
    more_.key = "more" + std::to_string(number);
    more_.getIconPathFunc = [] { return "#mainui/mainui_more.png"; };
    more_.isNotice = [this] {
        return std::ranges::any_of(more_.childrenConfig, [](const auto* child) { return callHook(child->isNotice); });
    };
    more_.isNeedFloatWindow = true;
}

int IconFloor::capacityOf(int number) {
    // Floor 4 hangs so low that it must end before the broadcast banner and the player's own figure.
    if (number == 4) return 4;
    // The fold arrow needs room beside these.
    return isOneOf(number, {3, 5}) ? 8 : 10;
}

bool IconFloor::isHaveSpeBoss() {
    const auto* row = gameconfig::activityIconsByKey().find(SPECIAL_BOSS);
    return row && myRole().level() >= row->openlv().value_or(1);
}

void IconFloor::refresh() {
    const IconList shown = takeShownIcons();
    std::erase_if(buttons_, [&shown](const auto& held) {
        if (contains(shown, held.first)) return false;
        held.second->removeFromParent();
        return true;
    });
    const Metrics metrics = metricsOf(row());
    // The size must be set before the buttons are placed, because getPosXY measures from the right
    // edge through getWidth.
    setContentSize(metrics.extraWidth + metrics.cell.width * shown.size(), metrics.cell.height);
    for (int index = 0; const auto* entry : shown) {
        auto& button = buttons_[entry];
        if (button) {
            button->refresh();
        } else {
            button = addButton(*entry);
        }
        button->setPosition(getPosXY(index++, *entry));
    }
}

IconList IconFloor::takeShownIcons() {
    open_ = openIconsOf(number_);
    // Cleared before the early return, or icons folded earlier would stay behind the button when
    // all have room again.
    more_.childrenConfig.clear();
    const int capacity = capacityOf(number_);
    if (std::ssize(open_) <= capacity) return open_;

    // The last place goes to more_: with room for 10 and 12 open icons, 9 are shown and 3 wait
    // behind it, while exactly 10 are all shown.
    const auto firstWithoutRoom = open_.begin() + capacity - 1;
    more_.childrenConfig.assign(firstWithoutRoom, open_.end());
    IconList shown(open_.begin(), firstWithoutRoom);
    shown.push_back(&more_);
    return shown;
}

IconButton& IconFloor::addButton(const MainUIIconEntry& entry) {
    auto& button = add<IconButton>(entry, onIconTapped_);
    if (!isFoldedSet()) callHook(mainUIHooks().setGuideObject, "MainUIActivityView", button, entry.key);
    return button;
}

Vec2 IconFloor::getPosXY(int index, const MainUIIconEntry& entry) const {
    if (entry.key == SPECIAL_BOSS) return {getWidth() - SPECIAL_BOSS_PLACE.x, SPECIAL_BOSS_PLACE.y};
    const Metrics metrics = metricsOf(row());
    return {getWidth() - metrics.firstCentre - index * metrics.cell.width, ICON_HEIGHT};
}

bool IconFloor::hasButtonAt(Vec2 point) const {
    return std::ranges::any_of(buttons_, [point](const auto& held) {
        const IconButton* button = held.second.get();
        return button && button->isShown() && button->hitTest(point);
    });
}

bool IconFloor::isOutdated() const {
    return open_ != openIconsOf(number_);
}

void IconFloor::refreshIcon(const std::string& key) {
    if (auto* button = buttonOf(key)) button->refresh();
}

IconButton* IconFloor::buttonOf(const std::string& key) const {
    const auto* entry = findIf(open_, [&key](const auto* open) { return open->key == key; });
    if (!entry) return nullptr;
    // After a refresh, an open icon without a button of its own has been folded, so more_ has a
    // button then.
    return buttons_.at(buttons_.contains(*entry) ? *entry : &more_).get();
}
