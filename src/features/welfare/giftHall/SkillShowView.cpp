/*
 * Plays a looping demonstration by letting two timed steps schedule each other. build creates the
 * figure and starts its action, playSkill adds the effect 0.3 seconds later, and replayFigure
 * restarts the action 3 seconds after that. The role's class selects the row of constants that the
 * steps use.
 */
#include "features/welfare/giftHall/SkillShowView.h"

#include "base/Text.h"
#include "game/animation/AnimationConstants.h"
#include "game/animation/Animations.h"
#include "game/animation/CombatText.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"

namespace {

constexpr double BEFORE_SKILL = 0.3, AFTER_SKILL = 3;
constexpr int FIGURE_DIR = 2, EFFECT_DIR = 4;
/// The parts of the third class's ultimate, which end by themselves.
constexpr const char* THIRD_ULTIMATE_PARTS[] = {"nongyanjueaoyi_mubiao", "nongyanjueaoyi_ziji_xia",
                                                "nongyanjueaoyi_ziji_shang"};

}  // namespace

const SkillShowView::Showcase& SkillShowView::showcaseOf(int category) {
    using namespace AnimationManager;
    // The table is static because the function returns a reference into it. Row 0 belongs to class
    // 1, so the order of the rows must follow the class numbers.
    static const Showcase SHOWCASES[] = {
        {1, ACTION_ATTACK, 1011009, 1021009, "liehuojianfa", 1101, "qingmujianjueaoyi_2"},
        {2, ACTION_MAGIC, 1012009, 1022009, "fentianhuo", 1201, "lei_dian_shu_aoyi"},
        {2, ACTION_MAGIC, 1013009, 1023009, "zhongjijineng", 1301, "nongyanjueaoyi"},
    };
    return SHOWCASES[std::clamp(category, 1, 3) - 1];
}

void SkillShowView::build() {
    setAnchorPoint(anchor::CENTER);
    const int category = std::clamp(myRole().category(), 1, 3);
    const Showcase& showcase = showcaseOf(category);
    auto figure = Animations::create(AnimationManager::TYPE_PLAYER);
    figure->setBaseInfo(showcase.sex, category);
    figure->updateSkin(RoleSkin{.weapon = showcase.weapon, .clothes = showcase.clothes});
    figure->startPlay(showcase.action, FIGURE_DIR, false);
    // The view is 400 wide, so the figure stands at x 200. playSkill reads this position for its
    // effects, so the figure must be added before the first timer fires.
    figure_ = &ui::addChild(*this, std::move(figure), {getContentSize().width / 2, 30});
    after(BEFORE_SKILL, &SkillShowView::playSkill);
}

void SkillShowView::playSkill() {
    // The effect kept from the previous round is removed first, otherwise a new one would be
    // stacked on it in each cycle.
    if (kept_) kept_->removeFromParent();
    const int category = std::clamp(myRole().category(), 1, 3);
    const Showcase& showcase = showcaseOf(category);
    const Vec2 at = figure_->getPosition();
    const AnimationManager::EffectOptions once{.position = at, .loop = false, .dir = EFFECT_DIR};
    if (kind_ == 1) {
        kept_ = &AnimationManager::showEffect(showcase.skill, *this, once);
    } else {
        AnimationManager::showSkillWordEffect(text::number(showcase.word), *this, at + Vec2{0, 150});
        // Only the first class's ultimate is kept for removal in the next round; the effects of
        // the other two are left to end by themselves.
        if (category == 1) {
            kept_ = &AnimationManager::showEffect(showcase.ultimate, *this, once);
        } else if (category == 2) {
            AnimationManager::showEffect(showcase.ultimate, *this, once);
        } else {
            for (const char* part : THIRD_ULTIMATE_PARTS) AnimationManager::showEffect(part, *this, once);
        }
    }
    after(AFTER_SKILL, &SkillShowView::replayFigure);
}

void SkillShowView::replayFigure() {
    // The class comes from the figure, which got it in build, so the action matches the body on
    // screen.
    figure_->startPlay(showcaseOf(figure_->category()).action, FIGURE_DIR, false);
    after(BEFORE_SKILL, &SkillShowView::playSkill);
}
