/*
 * Runs the children panel: a column of rows for the children, and tabs that show the selected one.
 * Opening it requests the list, and the answer draws the rows and selects the first. From then on
 * a tap on a row passes a copy of that child to the visible tab and publishes its id through
 * curSelectChildren, while changes reported by the model redraw the rows and are passed on to the
 * same tab. The figure with its worn pieces is a shared part that tabs derived from
 * ChildrenFigureTab place and refresh.
 */
#include "features/marriage/children/ChildrenMainView.h"

#include "features/marriage/children/ChildrenEquipViews.h"

#include "features/marriage/children/ChildrenGrowthViews.h"
#include "features/marriage/children/ChildrenSkillView.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/Animations.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/children.send.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/MultiLabel.h"

namespace {

// Directions run from 0 to 7, and turn wraps around at both ends.
constexpr int CHILDREN_MAIN_VIEW_DIRECTIONS = 8;

ChildrenModel& childrenMainViewModel() {
    return ChildrenModel::getInstance();
}

/// The children by id, lowest first: row r of the list shows the r-th.
std::vector<ChildRecord> childrenById() {
    // Sorts a copy, so the model's own order stays as it is. drawList and selectRow both go
    // through here, which keeps the row tapped and the child selected in agreement.
    std::vector<ChildRecord> children(childrenMainViewModel().getChildrenList().begin(),
                                      childrenMainViewModel().getChildrenList().end());
    std::ranges::sort(children, {}, &ChildRecord::children_id);
    return children;
}

std::string slotName(int loadposition) {
    return fmt::format("slot{}", loadposition);
}

}  // namespace

// Starts with a default skin and empty slots, since no child is known yet; updateView puts the
// real ones in.
void ChildrenAnimationView::build() {
    auto figure = Animations::create(AnimationManager::TYPE_PLAYER);
    figure->setBaseInfo(1, 1);
    figure->updateSkin(ChildrenModel::getChildrenDefaultSkin());
    figure->startPlay(AnimationManager::ACTION_STAND, direction_, true);
    place("figure", std::move(figure));
    place("left", ui::newCustomButton("#children/arrow_left.png", [this] { turn(-1); }));
    place("right", ui::newCustomButton("#children/arrow_right.png", [this] { turn(1); }));
    place("name", ui::newMultiLabel({{"", ui::color::white}, {"", ui::color::white}}));
    for (const ChildWearPosition& position : ChildrenModel::getLoadpositionConfig()) {
        const auto open = [this](const GoodsPtr& goods) {
            // An empty slot still carries a goods model, with type id 0, so the pointer alone does
            // not tell whether a piece is worn.
            if (goods && goods->typeId() != 0) GoodsTip::showGoodsTip(goods, {.noCompare = true, .opener = this});
        };
        place(
            slotName(position.loadposition),
            Node::make<GoodsItem>(GoodsModel::create(), GoodsItemOptions{.clickEnable = true, .clickCallback = open}));
    }
}

void ChildrenAnimationView::updateView(const ChildRecord* child) {
    if (!child) return;
    childrenData_ = *child;
    // The label was built with two parts, numbered from 1: the name, then the level.
    auto& name = get<MultiLabel>("name");
    name.setString(child->children_name(), 1);
    name.setString(" LV." + text::number(child->children_level()), 2);
    slots_.clear();
    for (const ChildWearPosition& position : ChildrenModel::getLoadpositionConfig()) {
        auto slot = GoodsModel::createWithPGoods(
            childrenMainViewModel().getPgoodsByLoadposition(child->children_id(), position.loadposition));
        // Runs for positions without a piece too, so a piece taken off disappears from its slot.
        // The model has to be handed over before the move below, which leaves slot empty.
        get<GoodsItem>(slotName(position.loadposition)).setModel(slot);
        slots_.push_back(std::move(slot));
    }
    auto& figure = get<Animations>("figure");
    figure.setBaseInfo(child->children_sex(), child->children_sex());
    figure.updateSkin(ChildrenModel::getChildrenSkin(child->children_id()));
}

void ChildrenAnimationView::turn(int step) {
    // In C++ the remainder of a negative number is negative, so 8 is added before the second
    // remainder. From 0, a step of -1 gives -1, then 7; from 7, a step of 1 gives 8, then 0.
    direction_ = ((direction_ + step) % CHILDREN_MAIN_VIEW_DIRECTIONS + CHILDREN_MAIN_VIEW_DIRECTIONS) %
                 CHILDREN_MAIN_VIEW_DIRECTIONS;
    get<Animations>("figure").startPlay(AnimationManager::ACTION_STAND, direction_, true);
}

void ChildrenFigureTab::build() {
    place("animation", Node::make<ChildrenAnimationView>());
}

// Notes the id so that updateChildrenInfo can fetch the same child again later.
void ChildrenFigureTab::updateView(const ChildRecord* child) {
    if (!child) return;
    shownId_ = child->children_id();
    get<ChildrenAnimationView>("animation").updateView(child);
}

void ChildrenFigureTab::updateChildrenInfo(const ChildRecord*) {
    // Id 0 means that no child has been shown yet. Otherwise the call to updateView is virtual, so
    // a derived tab redraws all its own figures, not just the animation. A child no longer in the
    // list leaves the display unchanged.
    if (shownId_ == 0) return;
    if (const ChildRecord* now = childrenMainViewModel().getChildrenDataByID(shownId_)) updateView(now);
}

// A request that names no tab opens on the attributes.
ChildrenMainView::ChildrenMainView(const OpenCloseRequest& request)
    : BasePanel({.style = 1}), index_(request.index.value_or(PROPERTY_TAB)) {}

void ChildrenMainView::build() {
    setTitleTxt("子女养育");
    // A tab that comes into view gets the current selection here, since onChildrenInfo and
    // selectRow address only the visible one. It receives null while no child is selected.
    const auto selected = [this](int) {
        if (auto* tab = shownTab()) tab->updateView(selectData_ ? &*selectData_ : nullptr);
    };
    tabs_ = &ui::placeTabs(*this,
                           {{"属性", ui::pageOf<ChildrenPropertyView>()},
                            {"资质", ui::pageOf<ChildrenZiZhiView>()},
                            {"技能", ui::pageOf<ChildrenSkillView>()},
                            {"装备", ui::pageOf<ChildrenEquipView>()}},
                           {.index = index_, .onSelect = selected});
    // The list waits for the answer to this panel's own request.
    watch(childrenMainViewModel().children_info, [this] {
        if (requested_) onChildrenInfo(nullptr);
    });
    // Set after the watch above, so a call made while registering it is ignored, and before the
    // request is sent, so its answer counts.
    requested_ = true;
    watch(childrenMainViewModel().childChanged,
          [this](const std::optional<ChildRecord>& changed) { onChildrenInfo(changed ? &*changed : nullptr); });
    send::m_children_info_tos();
}

void ChildrenMainView::onExit() {
    // Clears the published selection, with 0 standing for no child.
    childrenMainViewModel().curSelectChildren.set(0);
    BasePanel::onExit();
}

// Answers null until tabs_ is assigned, which covers a selection callback that runs while
// placeTabs is still working.
ChildrenTab* ChildrenMainView::shownTab() const {
    return tabs_ ? tabs_->getPage<ChildrenTab>() : nullptr;
}

// Null means that the list as a whole was refreshed, not one child. The first row is selected on
// the first call only, so later news does not move the player's selection.
void ChildrenMainView::onChildrenInfo(const ChildRecord* changed) {
    const bool first = !std::exchange(listBuilt_, true);
    drawList();
    if (first) selectRow(1);
    // selectData_ is a copy, so it has to be replaced when its child changes; otherwise the next
    // tab opened would show the old figures.
    if (changed && selectData_ && changed->children_id() == selectData_->children_id()) {
        selectData_ = *changed;
        childrenMainViewModel().curSelectChildren.set(changed->children_id());
    }
    if (auto* tab = shownTab()) tab->updateChildrenInfo(changed);
}

void ChildrenMainView::drawList() {
    const std::vector<ChildRecord> children = childrenById();
    // Draws a row for each possible child. With two children, row 3 and those after it show a
    // lock, and tapping them does nothing because selectRow finds no child there.
    for (int row = 1; row <= ChildrenModel::getMaxChildrenNum(); ++row) {
        auto& cell = place(fmt::format("row{}", row), ui::newView("ChildrenMainView.row"));
        const ChildRecord* child = nth(children, row);
        if (!child) {
            cell.setPicture("lock", "#common/lockItem.png");
        } else {
            // Head pictures are chosen by 1 or 2, so any other value is pulled to the nearer one:
            // 0 uses head1, 3 uses head2.
            cell.setPicture("head", fmt::format("#children/head{}.png", std::clamp(child->children_sex(), 1, 2)));
            cell.setText("level", text::number(child->children_level()), ui::color::white);
            cell.setPicture("fightMark", "#children/fight_icon.png")
                .setVisible(child->children_id() == *MarriageModel::getInstance().battleChildrenId);
            cell.setPicture("selected", "#children/row_selected.png").setVisible(row == selectIndex_);
        }
        ui::onTap(cell, [this, row] { selectRow(row); });
    }
}

void ChildrenMainView::selectRow(int row) {
    if (row == selectIndex_) return;
    const std::vector<ChildRecord> children = childrenById();
    const ChildRecord* child = nth(children, row);
    if (!child) return;
    // The index is set before drawList, which reads it to place the highlight. The early returns
    // above leave the previous selection whole when the row is empty or already selected.
    selectIndex_ = row;
    selectData_ = *child;
    childrenMainViewModel().curSelectChildren.set(child->children_id());
    drawList();
    if (auto* tab = shownTab()) tab->updateView(&*selectData_);
}
