/*
 * Draws the children half of the marriage panel and turns its taps into requests or further
 * panels. Each change of the marriage info rebuilds the whole content, so nothing drawn there
 * outlives a rebuild except the figure's direction. The rebuild picks one of three looks: a notice
 * for the unmarried, an empty picture for a couple without children, or the cells with the figure
 * of the selected child. The fight state is refreshed on its own by an event, without a rebuild.
 * The selected child is shared state: the buttons read it when tapped, not when they are made.
 */
#include "features/marriage/marriage/MarriageChildrenView.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "features/marriage/children/ChildrenEvents.h"
#include "features/marriage/children/ChildrenModel.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/Animations.h"
#include "proto/children.send.h"
#include "runtime/state/DataGlobal.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/ProgressBar.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t CHILDREN_RULES_ID = 147;
constexpr int MARRIAGE_CHILDREN_VIEW_DIRECTIONS = 8;
// Handed to the fight button as its cooling time, to space out the battle and rest requests.
constexpr float FIGHT_COOLING_SECONDS = 2;

MarriageModel& marriageChildrenViewModel() {
    return MarriageModel::getInstance();
}

// The limit is tested before the love value, so a couple with all their children hears of the
// limit even when their love is also too low. The three numbers are those of the last rebuild,
// captured by the button; love equal to the need is enough.
void giveBirth(int children, int64_t intimacy, int64_t need) {
    if (children >= ChildrenModel::getMaxChildrenNum()) return ui::showTip("您已拥有了二胎，少生优生，幸福一生！");
    if (intimacy < need) return ui::showTip("爱意值不足，相亲相爱才能生育宝宝");
    openPanel(EventType::OPEN_CLOSE_CHILDREN_BORN_VIEW);
}

void raise(int children) {
    if (children == 0) return ui::showTip("请先生育子女");
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
}

}  // namespace

void MarriageChildrenView::build() {
    place("help", ui::newHelpButton(CHILDREN_RULES_ID));
    watch(marriageChildrenViewModel().marriage_info, &MarriageChildrenView::rebuild);
    listen<EventType::CHILDREN_CHANGE_NAME_SUCC>([this](const ChildRename& rename) {
        if (auto* content = find<BaseLayer>("content")) content->setText("name", rename.name, ui::color::white);
    });
    listen<EventType::CHILDREN_BATTLE_AND_RESET>([this] {
        showFightMarks();
        captionFightButton();
    });
}

void MarriageChildrenView::rebuild() {
    // Needed before the content is drawn anew: select() returns at once for the child already
    // selected, so with the old choice kept the new figure would stay on the default skin and the
    // name on its sample text.
    selected_.reset();
    auto& content = place("content", ui::newView("MarriageChildrenView.contentView"));
    const int children = marriageChildrenViewModel().getChildrenNum();
    // Both conditions must hold. A player who is not married but has children still gets the full
    // view; only one with neither stops here, without the love bar, birth or raise buttons. Code
    // that looks up those parts later must therefore cope with their absence.
    if (marriageChildrenViewModel().status() != MARRIAGE_STATUS_MARRIED && children == 0) {
        content.setPicture("empty", "#marriage/children.png");
        content.setText("unmarried", "已婚玩家才可开启生育子女的功能\n现在马上找个对象完婚吧！", ui::color::white);
        return;
    }
    content.setText("flowerHint", "献花可快速增加爱意值哦", ui::color::white);
    if (children == 0) {
        content.setPicture("empty", "#marriage/children.png");
    } else {
        showChildren(content);
    }
    showLove(content, children);
    content.place("raise", ui::newGreen1Button("培养", [children] { raise(children); })).kind(ButtonKind::Changes);
}

// Called only when the child count is not zero, since it ends by selecting the first child. Places
// count from 1: "cell1" belongs to children[0], and select() and showFightMarks() rely on the same
// numbering and the same sorted list.
void MarriageChildrenView::showChildren(BaseLayer& content) {
    const std::vector<ChildRecord> children = marriageChildrenViewModel().getChildrenList();
    for (int place = 1; place <= ChildrenModel::getMaxChildrenNum(); ++place) {
        auto& cell = content.place(content, fmt::format("cell{}", place), ui::newView("MarriageChildrenView.cell"));
        const ChildRecord* child = nth(children, place);
        // Places beyond the number of children show a lock and get no tap handler. With a maximum
        // of 2 and one child, cell1 is filled and cell2 locked.
        if (!child) {
            cell.setPicture("lock", "#common/lockItem.png");
            continue;
        }
        // Only head1 and head2 are ever asked for: a sex of 0 gives head1, a sex of 3 gives head2.
        cell.setPicture("head", fmt::format("#marriage/head{}.png", std::clamp(child->children_sex(), 1, 2)));
        cell.setText("level", text::number(child->children_level()));
        cell.setPicture("fightMark", "#marriage/fight_icon.png");
        cell.setPicture("selected", "#marriage/goodsBjSelected3.png").setVisible(false);
        // The record is captured by value because the list is local to this method and is gone by
        // the time of a tap.
        ui::onTap(cell, [this, record = *child] { select(record); });
    }
    content.setPicture("figureBg", "#marriage/children_bg.png");
    auto figure = Animations::create(AnimationManager::TYPE_PLAYER);
    figure->setBaseInfo(1, 1);
    figure->updateSkin(ChildrenModel::getChildrenDefaultSkin());
    figure->startPlay(AnimationManager::ACTION_STAND, direction_, true);
    content.place("figure", std::move(figure));
    content.place("left", ui::newCustomButton("#marriage/arrow_left.png", [this] { turn(-1); }));
    content.place("right", ui::newCustomButton("#marriage/arrow_right.png", [this] { turn(1); }));
    // One button serves both actions. The selected id is compared with the fighting one at the
    // moment of the tap: equal sends the rest request, different sends the battle request. The
    // caption follows later, through the battle event.
    auto& fight = content.place("fight", ui::newGreen1Button("出战", [this] {
                                    if (!selected_) return;
                                    const int64_t id = selected_->children_id();
                                    id == *marriageChildrenViewModel().battleChildrenId
                                        ? send::m_children_rest_tos(id)
                                        : send::m_children_battle_tos(id);
                                }));
    fight.setCoolingTime(FIGHT_COOLING_SECONDS);
    content.place("discard", ui::newYellow1Button("化灵", [this] {
                      // The check shows its own tip when the child fights or wears equipment, so a
                      // refusal needs no message here.
                      if (selected_ && marriageChildrenViewModel().checkChildrenCanDiscard(selected_->children_id()))
                          openPanel<EventType::OPEN_CLOSE_CHILDREN_DISCARD_VIEW>(*selected_);
                  }));
    content.place("nameBg", ui::new9Spr("#marriage/name_bg.png", {200, 40}));
    // Sample text that select() overwrites with the real name before this method returns.
    content.setText("name", "名字五个字", ui::color::white);
    content.place("rename", ui::newCustomButton("#marriage/change_name.png", [this] {
                      if (!selected_) return ui::showTip("请选择需要改名的子女");
                      openPanel<EventType::OPEN_CLOSE_CHILDREN_CHANGE_NAME_VIEW>(*selected_);
                  }));
    // The marks come first and the selection last, when all that select() touches has been placed:
    // cells, figure, name and fight button.
    showFightMarks();
    select(children.front());
}

void MarriageChildrenView::showLove(BaseLayer& content, int children) {
    // The bar measures the next child's need, held at the last one once the maximum is reached.
    // With a maximum of 2, one child gives 2, and two children give min(3, 2) = 2.
    const int next = std::min(children + 1, ChildrenModel::getMaxChildrenNum());
    const int64_t need = ChildrenModel::getNeedAiyizhi(next).value_or(0);
    const int64_t intimacy = marriageChildrenViewModel().getMarriageInfo().intimacy();
    content.setPicture("loveTitle", "#marriage/aiyizhi.png");
    // The cast keeps the division from being done in integers: 300 of 1200 gives 0.25 * 100 = 25,
    // where whole numbers would give 0. Without a configured need the value is 0, and the bar is
    // shown full instead of dividing by it.
    content.place("love", ui::newProgress()).setPercentage(need > 0 ? static_cast<float>(intimacy) / need * 100 : 100);
    content.setText("loveValue", fmt::format("{}/{}", intimacy, need), ui::color::white);
    content.place("birth",
                  ui::newGreen1Button("生育", [children, intimacy, need] { giveBirth(children, intimacy, need); }));
}

void MarriageChildrenView::select(const ChildRecord& child) {
    // A tap on the child already shown changes nothing, so the skin is not loaded again.
    if (selected_ && selected_->children_id() == child.children_id()) return;
    selected_ = child;
    auto& content = get<BaseLayer>("content");
    content.setText("name", child.children_name(), ui::color::white);
    const std::vector<ChildRecord> children = marriageChildrenViewModel().getChildrenList();
    for (int place = 1; place <= std::ssize(children); ++place) {
        // Each cell is set, not just the new one, which also takes the frame off the child
        // selected before.
        if (auto* cell = content.find<BaseLayer>(fmt::format("cell{}", place)))
            cell->setShown({"selected"}, children[place - 1].children_id() == child.children_id());
    }
    auto& figure = content.get<Animations>("figure");
    figure.setBaseInfo(child.children_sex(), child.children_sex());
    figure.updateSkin(ChildrenModel::getChildrenSkin(child.children_id(), true));
    captionFightButton();
}

void MarriageChildrenView::turn(int step) {
    // Adding 8 before the second remainder keeps the result in 0 to 7, since % keeps the sign in
    // C++. From 0, a step of -1 gives -1, then 7; from 7, a step of 1 gives 8, then 0.
    direction_ = ((direction_ + step) % MARRIAGE_CHILDREN_VIEW_DIRECTIONS + MARRIAGE_CHILDREN_VIEW_DIRECTIONS) %
                 MARRIAGE_CHILDREN_VIEW_DIRECTIONS;
    if (auto* figure = get<BaseLayer>("content").find<Animations>("figure"))
        figure->startPlay(AnimationManager::ACTION_STAND, direction_, true);
}

void MarriageChildrenView::showFightMarks() {
    auto* content = find<BaseLayer>("content");
    // The battle event may come while no content is placed; there is then nothing to mark.
    if (!content) return;
    const std::vector<ChildRecord> children = marriageChildrenViewModel().getChildrenList();
    for (int place = 1; place <= std::ssize(children); ++place) {
        if (auto* cell = content->find<BaseLayer>(fmt::format("cell{}", place)))
            cell->setShown({"fightMark"},
                           children[place - 1].children_id() == *marriageChildrenViewModel().battleChildrenId);
    }
}

void MarriageChildrenView::captionFightButton() {
    auto* content = find<BaseLayer>("content");
    // The button exists only when children are drawn. With no child selected the caption is the
    // one for sending to battle.
    auto* fight = content ? content->find<UIButton>("fight") : nullptr;
    if (!fight) return;
    const bool fighting = selected_ && selected_->children_id() == *marriageChildrenViewModel().battleChildrenId;
    fight->setString(fighting ? "休息" : "出战");
}
