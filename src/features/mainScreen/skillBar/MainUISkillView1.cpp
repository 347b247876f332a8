/*
 * Builds the skill bar from a table of fixed positions instead of named places. `arrange` gives
 * each element the next position of the chosen row, so the order in which elements are handed over
 * decides where they stand. The class's first skill sits on a centre button that is not one of the
 * numbered slots, which is why it is created, and its cooling shown, separately from them.
 */
#include "features/mainScreen/skillBar/MainUISkillView1.h"

#include "features/mainScreen/skillBar/ShortcutSlot.h"
#include "game/battle/Targeting.h"
#include "game/role/SkillModel.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr int SKILLS_OF_A_CLASS = 7;
constexpr int CLASS_WITHOUT_REVIEW_ICON = 3;

/// The centre button, slots 1 to 8 and the auto-fight button. What lies left of the bar keeps its distance from the
/// middle of the screen, and is given for the design width.
// clang-format off
constexpr Vec2 REVIEW_SKILL_LAYOUTS[][SkillBar::SLOT_COUNT + 2] = {
    {{255, 107}, {176, 59}, {174, 132}, {223, 185}, {297, 183}, {106, 59}, {106, 132}, {-123, 55}, {-54, 55}, {297, 256}},
    {{265, 100}, {174, 59}, {174, 132}, {174, 205}, {106, 205}, {106, 59}, {106, 132}, {38, 59}, {38, 132}, {265, 205}},
    {{268, 132}, {174, 59}, {174, 132}, {174, 205}, {106, 205}, {106, 59}, {106, 132}, {38, 59}, {38, 132}, {38, 205}},
    {{268, 74}, {284, 159}, {284, 232}, {284, 305}, {216, 305}, {216, 159}, {216, 232}, {148, 159}, {148, 232}, {148, 305}},
    {{218, 74}, {284, 159}, {284, 232}, {284, 305}, {216, 305}, {216, 159}, {216, 232}, {148, 159}, {148, 232}, {148, 305}},
    {{268, 74}, {284, 159}, {284, 232}, {148, 232}, {148, 159}, {216, 159}, {216, 232}, {216, 305}, {284, 305}, {148, 305}},
    {{268, 74}, {284, 159}, {284, 232}, {148, 232}, {148, 159}, {216, 159}, {216, 232}, {116, 86}, {184, 86}, {48, 86}},
    {{268, 74}, {284, 159}, {284, 232}, {216, 305}, {284, 305}, {216, 159}, {216, 232}, {116, 86}, {184, 86}, {48, 86}},
    {{268, 74}, {284, 159}, {284, 232}, {148, 159}, {284, 305}, {216, 159}, {216, 232}, {116, 86}, {184, 86}, {48, 86}},
    {{268, 74}, {284, 159}, {116, 76}, {148, 159}, {48, 76}, {216, 159}, {184, 76}, {216, 232}, {284, 232}, {284, 305}},
    {{55, 74}, {39, 159}, {207, 76}, {175, 159}, {275, 76}, {107, 159}, {139, 76}, {107, 232}, {39, 232}, {175, 232}},
    {{55, 74}, {39, 159}, {107, 232}, {175, 159}, {175, 232}, {107, 159}, {39, 232}, {139, 76}, {207, 76}, {275, 76}},
    {{55, 74}, {284, 59}, {284, 132}, {148, 132}, {148, 59}, {216, 59}, {216, 132}, {148, 205}, {216, 205}, {284, 205}},
    {{55, 132}, {284, 59}, {284, 132}, {148, 132}, {148, 59}, {216, 59}, {216, 132}, {148, 205}, {216, 205}, {284, 205}},
    {{55, 142}, {175, 59}, {284, 142}, {148, 142}, {39, 59}, {107, 59}, {216, 142}, {39, 225}, {107, 225}, {175, 225}},
    {{81, 107}, {160, 59}, {162, 132}, {111, 185}, {39, 183}, {230, 59}, {230, 132}, {300, 59}, {370, 59}, {39, 256}},
};
// clang-format on

int ownClass() {
    // A category of 0 counts as class 1, so the first skill is then 101 and not 1.
    return std::max(1, dataGlobal().myCategory);
}

int64_t firstSkill() {
    return ownClass() * 100 + 1;
}

}  // namespace

// The stored index stays 1-based and is checked only here; `arrange` subtracts 1 and reads the
// table without a further check.
MainUISkillView1::MainUISkillView1(int layoutIndex)
    : SkillBar("MainUISkillView1"), layoutIndex_(nth(REVIEW_SKILL_LAYOUTS, layoutIndex) ? layoutIndex : 1) {}

void MainUISkillView1::build() {
    // Must come before the base's build, because the first position of each row belongs to the
    // centre button. In the other order every element would stand in its neighbour's place.
    createCenterButton();
    SkillBar::build();
}

void MainUISkillView1::arrange(std::unique_ptr<Node> element) {
    // A row holds `SLOT_COUNT + 2` positions, and no more elements than that may be handed over in
    // the life of the bar.
    Vec2 position = REVIEW_SKILL_LAYOUTS[layoutIndex_ - 1][arranged_++];
    // With a design width of 1280 and a screen of 1600 the shift is -160, so -123 becomes -283; at
    // 960 it is +160 and gives 37.
    if (position.x < 0) position.x += (GameGlobal::designResolutionW - VisibleRect::width()) / 2;
    ui::addChild(*this, std::move(element), position);
}

void MainUISkillView1::createCenterButton() {
    const SlotLook look{
        .frame = "#common/skillbj.png", .iconMargin = 20, .pressedScale = 0.9f, .pressEffect = "skillpressbig"};
    auto button = Node::make<ShortcutSlot>(look, [this](int64_t sid) { castSkill(sid); });
    // Class 3 keeps the ordinary icon even on a review server. The ordinary path is written out
    // below because `skillIcon` here gives only the platform pictures.
    const bool review = dataGlobal().isShenHeFu() && ownClass() != CLASS_WITHOUT_REVIEW_ICON;
    button->show(firstSkill(), review ? skillIcon(firstSkill()) : fmt::format("icon/skill/2110{}.png", firstSkill()),
                 false);
    button->setName("centerBtn");
    // The plain pointer is taken while `button` still owns the node, which `arrange` then passes
    // to the bar as its child. Nothing may use `button` after that move.
    centerBtn_ = button.get();
    resumeCooling(*button);
    arrange(std::move(button));
}

std::string MainUISkillView1::skillIcon(int64_t sid) const {
    return fmt::format("platform/2110{}.png", sid);
}

void MainUISkillView1::castSkill(int64_t sid) {
    // A target is sought before the base casts; the result is not needed here.
    ElementsManager::getOneTargetForSkillFight();
    SkillBar::castSkill(sid);
}

// A button that is already cooling is left alone, so its running count does not start over. The
// centre button and a slot holding the same skill both show the cooling.
void MainUISkillView1::updateSkillCD(const CoolingStart& cooling) {
    const auto showOn = [&](ShortcutSlot& button) {
        if (button.id() == cooling.sid && !button.isCooling()) button.showCooling(cooling.totalTime, cooling.hasGoTime);
    };
    showOn(*centerBtn_);
    for (int index = 1; isSkillSlot(index); ++index) showOn(slot(index));
}

// For class 2 these are the skills 201 to 207.
bool MainUISkillView1::hearsSwitchOf(int64_t sid) const {
    return sid >= firstSkill() && sid < firstSkill() + SKILLS_OF_A_CLASS;
}

void MainUISkillView1::updateAutoEffect() {
    for (int index = 1; isSkillSlot(index); ++index) {
        const int64_t sid = slot(index).id();
        const LearntSkill* skill = SkillModel::getInstance().skill_list.find(sid);
        // Set for every skill slot, on or off, so a slot whose skill was switched off or replaced
        // loses its effect. A skill not yet learnt has no entry and counts as off.
        slot(index).showSwitchedOn(isSwitchSkill(sid) && skill && skill->opened);
    }
}
