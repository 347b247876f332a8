/*
 * Draws casts, blows, buffs and level-ups from state that the callers have already updated; it
 * changes no life, buff list or lock itself. showCast plays the caster's movement, then the sound
 * and the skill's effect rows, which can play on the caster, on the target or as a ball between
 * them. showHurt tints the victim and floats a number, the latter just for fights that concern the
 * player. showBuffs keeps no list of its own: the named child nodes of the actor are its record of
 * what is running.
 */
#include "game/battle/CombatEffects.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Random.h"
#include "config/derived/Combat.h"
#include "game/animation/Animations.h"
#include "game/animation/CombatText.h"
#include "game/animation/Effects.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SceneView.h"
#include "proto/fight.pb.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/DataGlobal.h"

namespace CombatEffects {
namespace {

using namespace AnimationManager;
using moxproto::p_hurt;

constexpr int ATTACK_ACTION_MAGIC = 2;
constexpr float BULLET_SECONDS = 0.2f;
constexpr char BUFF_PREFIX[] = "buff";
// Serves as the modulus in zOrderOf and as the order of the numbers. Effects thus get 0 to 999,
// and the numbers at 1000 stay above them in the high layer.
constexpr int Z_NUMBERS = 1000;
constexpr int FLASH_TAG = 7001;
constexpr Color FLASH_COLOR{255, 130, 110}, PLAIN_COLOR{255, 255, 255};

bool isMe(const SceneElement* element) {
    return element == ElementsManager::justGetMyPlayer();
}

/// The own role, or the pet that fights for it: their fights are the player's.
bool isOwnSide(const SceneElement* element) {
    return isMe(element) || (element && element->eletype == ElementsManager::TYPE_GOD_OF_WAR &&
                             element->mdata.roleid == dataGlobal().myId);
}

// A point 55% of the way up to the top of the body box, measured from the element's position: a
// top of 100 gives 55. Balls fly between two such points.
Vec2 chestOf(const SceneElement& element) {
    return element.getPosition() + Vec2(0, element.bodyBox().top() * 0.55f);
}

/// Keeps the effects of one picture together, so that they are drawn in one call.
int zOrderOf(const std::string& effect) {
    return static_cast<int>(std::hash<std::string>()(effect) % Z_NUMBERS);
}

// A row with times of 0 still plays once. The direction counts just for effects that have needDir;
// the rest are drawn as DIR_DOWN.
void playAt(const gameconfig::mSkillEffectVO2Row& effect, const SceneElement& element, int dir, double delay) {
    SceneView& scene = SceneView::getInstance();
    showEffect(effect.effect(), effect.playLayer() == 0 ? scene.lowLayer() : scene.highLayer(),
               {.position = element.getPosition(),
                .loop = false,
                .times = static_cast<int>(std::max<int64_t>(1, effect.times())),
                .action = effect.effect_action(),
                .dir = effect.needDir() ? dir : DIR_DOWN,
                .zOrder = zOrderOf(effect.effect()),
                .needblend = effect.needAddMode(),
                .delay = delay});
}

void showSkillEffect(const gameconfig::mSkillEffectVO2Row& effect, const Actor& caster, const SceneElement* target) {
    // The table holds milliseconds, so 250 becomes 0.25 seconds. The ball below is started without
    // this delay.
    const double delay = effect.delay() / 1000.0;
    if (effect.effOnSelf()) playAt(effect, caster, caster.dir, delay);
    if (!target) return;
    // Uses the caster's direction, not the target's, so that the effect points along the blow.
    if (effect.effOnTarget()) playAt(effect, *target, caster.dir, delay);
    if (effect.needBall()) {
        showBullet2Effect(effect.effect(), SceneView::getInstance().highLayer(),
                          {.from = chestOf(caster),
                           .to = chestOf(*target),
                           .seconds = BULLET_SECONDS,
                           .action = effect.effect_action(),
                           .zOrder = zOrderOf(effect.effect())})
            .setAdditive(effect.needAddMode());
    }
}

// Dodges, heals and critical blows look the same on both sides. For the remaining kinds the style
// tells the player whether his own side was hit.
HurtText textOf(const p_hurt& hurt, const Actor& victim) {
    switch (hurt.kind()) {
        case p_hurt::DODGED: return {.prefix = "#hwn/shanbi.png", .kind = HURT_WORD_ONLY, .straightUp = true};
        case p_hurt::HEALED: return {.style = healStyle(), .straightUp = true};
        case p_hurt::CRITICAL: return {.prefix = "#hwn/baoji.png", .style = criticalStyle(), .straightUp = true};
        default: return {.style = isOwnSide(&victim) ? roleHurtStyle() : blowStyle()};
    }
}

void flash(Actor& victim) {
    Animations& figure = victim.mc();
    // A second blow within the quarter second must end the running fade first, or two fades would
    // set the colour at once.
    figure.stopActionByTag(FLASH_TAG);
    figure.setColor(FLASH_COLOR);
    figure.runAction(act::tintTo(0.25f, PLAIN_COLOR), FLASH_TAG);
}

}  // namespace

void showCast(Actor& caster, int64_t sid, SceneElement* target) {
    const auto skill = gameconfig::skillVO().findSent(sid);
    const int dir = target ? getDiretionByGrid(caster.gridPosition(), target->gridPosition(), caster.dir) : caster.dir;
    caster.playAction(skill && skill->attack_action() == ATTACK_ACTION_MAGIC ? ACTION_MAGIC : ACTION_ATTACK, dir);
    // The movement above has been played by now, so a skill without a row still shows a blow.
    // Effects and sound are spared for casters who are out of view or hidden.
    if (!skill || !caster.isInView() || caster.isHidden()) return;
    // Stands before the test for hidden skill effects, so the player still hears his own skills
    // with the effects turned off.
    if (isMe(&caster) && !skill->s5_sound_id().empty()) GameMusicManager::playEffect2(skill->s5_sound_id());
    if (SceneModule::isHideSkillEffect()) return;
    for (const auto& effect : gameconfig::mobileSkillEffVO()[sid]) showSkillEffect(effect, caster, target);
}

void showHurt(const p_hurt& hurt, Actor& victim, const SceneElement* source) {
    if (hurt.kind() == p_hurt::QUIET || !victim.isInView()) return;
    // Precedes the filter on numbers, so victims in other people's fights still flash.
    if (isOneOf(hurt.kind(), {p_hurt::HIT, p_hurt::CRITICAL})) flash(victim);
    // The numbers of other people's fights would bury the own.
    if (!isOwnSide(&victim) && !isOwnSide(source) && &victim != ElementsManager::lockedTarget().get()) return;

    HurtText text = textOf(hurt, victim);
    text.value = std::max<int64_t>(0, hurt.value());
    // The number rises from the victim's feet, below its name.
    text.position = victim.getPosition() + Vec2(Random::real(-12, 12), 0);
    // Upwards, and away from whoever struck.
    text.dir = !source ? 0 : source->getPositionX() > victim.getPositionX() ? 7 : 1;
    showHurtEffect(SceneView::getInstance().highLayer(), text).setZOrder(Z_NUMBERS);
}

// Compares the effects that run with those that are due, so that a lasting buff does not start
// over. With buff5 and buff7 running and a list of 7 and 9, buff5 is removed, buff7 runs on and
// buff9 is added.
void showBuffs(Actor& actor) {
    std::map<std::string, int64_t> wanted;
    for (const auto& buff : actor.mdata.state_buffs) {
        // A dead actor wants no effects, which makes the next loop remove what it has. Buffs
        // without an entry in the table are passed over, and two buffs with the same id share one
        // name and thus one holder.
        if (actor.isDead || !gameconfig::buff_eff_list().contains(buff.buff_id())) continue;
        wanted.emplace(fmt::format("{}{}", BUFF_PREFIX, buff.buff_id()), buff.buff_id());
    }
    for (Node* child : actor.getChildren()) {
        // erase does two jobs: it tells whether the effect is still due, and it strikes it from
        // what remains to be started. Other children of an actor must not have names that begin
        // with this prefix, or they are removed here.
        if (child->getName().starts_with(BUFF_PREFIX) && !wanted.erase(child->getName())) child->removeFromParent();
    }
    for (const auto& [name, buffId] : wanted) {
        // One holder carries the parts of a buff, so removing that single node ends them together.
        Node& holder = actor.addChild(Node::create(), SceneElement::Z_FRONT);
        holder.setName(name);
        for (const gameconfig::BuffEffectSpec& spec : gameconfig::buff_eff_list()[buffId]) {
            showEffect(spec.name, holder,
                       {.position = {spec.x, spec.y},
                        .loop = spec.loop,
                        .action = spec.action,
                        .dir = spec.dir,
                        .zOrder = spec.order,
                        .needblend = spec.needbend != 0,
                        .scale = static_cast<float>(spec.scale)});
        }
    }
}

void showLevelUp(Actor& actor) {
    showEffect("shengji", actor, {.loop = false, .zOrder = SceneElement::Z_FRONT, .needblend = true});
}

}  // namespace CombatEffects
