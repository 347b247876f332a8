#include "game/battle/BattleController.h"

#include "config/StrikingCells.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/battle/Targeting.h"
#include "game/role/RoleModel.h"
#include "game/role/SkillModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SkillModule.h"
#include "game/scene/elements/DropElement.h"
#include "game/settings/SettingModel.h"
#include "proto/drop.pb.h"
#include "proto/drop.send.h"
#include "runtime/Helper.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/monsterVO.h"
#include "ui/notices/Tips.h"

namespace {

constexpr double THINK_SECONDS = 0.05;
/// The least time between two casts of any skills.
constexpr int64_t COMMON_COOL_DOWN_MS = 600;
/// How far auto-fight on a field strays for other monsters while those that it hunts are dead.
constexpr int STRAY_RANGE = 6;
/// Longest that a field's kind takes to come back (in seconds) for the role to wait for it.
constexpr int64_t WAITS_FOR_A_KIND = 60;
constexpr char PICK_FIRST_OPTION[] = "auto_pick21";
/// The refusal of a pick from a cell that the server has not seen the role reach yet; the others (a protected drop,
/// a full bag) would refuse again, so their drops are left where they lie.
constexpr int32_t ERR_MAP_TOO_FAR = 303;
constexpr int PICK_RETRIES = 3;

SceneElement* lockedEnemy() {
    SceneElement* locked = ElementsManager::getLockTarget();
    return locked && ElementsManager::canAttack(*locked) ? locked : nullptr;
}

int distanceTo(const SceneElement& element) {
    return getGridDistance(ElementsManager::getMyPlayer().lastCell, element.mdata.pos);
}

bool isSlowToReturn(int64_t typeId) {
    const auto row = gameconfig::monsterVO().find(typeId);
    return row && row->rebirthTime() > WAITS_FOR_A_KIND;
}

}  // namespace

void BattleController::init() {
    SceneHooks& hooks = sceneHooks();
    hooks.isAutoFight = BattleModule::isAutoFight;
    hooks.elementPicked.connect(*this, [this](SceneElement& element) { onElementPicked(element); });
    hooks.manualControl.connect(*this, [this] {
        stopEverything();
        walksByHand_ = true;
    });
    hooks.cellReached.connect(*this, [this](Cell cell) {
        if (!walksByHand_) return;
        for (const auto& [id, drop] : ElementsManager::getAllDrops()) {
            if (drop->gridPosition() == cell) pickUp(*drop);
        }
    });

    listen<EventType::TO_AUTO_FIGHT>([this](const AutoFightSwitch& request) { switchAutoFight(request.value); });
    listen<EventType::SKILL_START>(&BattleController::startSkill);
    listen<EventType::SELECT_ELEMENT_CHANGED>([this] { announced_ = ElementsManager::lockedTarget(); });
    listen<EventType::UNSELECT_ELEMENT_CHANGED>([this] { announced_.reset(); });
    listen<EventType::MAP_ENTER>([this] {
        mapEnteredAt_ = getTimer();
        refusedPicks_.clear();
        stopEverything();
    });
    onMessage<moxproto::m_map_dropthing_pick_toc>(
        [this](const moxproto::m_map_dropthing_pick_toc& reply) {
            onPickAnswered(reply.err_code());
            Helper::errorHandler(reply);
        },
        Refusal::Handled);
    // A teleport to another map has ended everything already, and that map may have switched auto-fight on again.
    listen<EventType::MAP_TRANSFER_SUCC>([this] {
        if (getTimer() - mapEnteredAt_ > COMMON_COOL_DOWN_MS) stopEverything();
    });
    every(THINK_SECONDS, &BattleController::think);
    every(1, &BattleController::reportBareGround);
}

// --- What the player and the features ask for

void BattleController::switchAutoFight(bool on) {
    if (on == autoFight_) return;
    autoFight_ = on;
    huntedType_ = 0;
    stopAttack();
    if (on) {
        takeOverWalk();
    } else {
        dataGlobal().isFightWithMonsterId = false;
        dataGlobal().firstKillTarget.reset();
    }
    refreshTip();
}

void BattleController::stopAttack() {
    attacking_ = false;
    asked_.reset();
    if (!ownWalk_.expired()) ElementsManager::getMyPlayer().forceWay();
}

void BattleController::stopEverything() {
    if (autoFight_) BattleModule::setAutoFight(false);
    stopAttack();
}

void BattleController::takeOverWalk() {
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    if (me && me->isUnderWay() && ownWalk_.expired()) SkillModule::forceWay();
}

void BattleController::aimAt(SceneElement& target) {
    if (ElementsManager::getLockTarget() != &target || announced_.get() != &target) ElementsManager::lockTarget(target);
}

void BattleController::attackByHand(SceneElement& target) {
    aimAt(target);
    dataGlobal().firstKillTarget.reset();
    if (!ElementsManager::canAttack(target)) {
        if (target.eletype == ElementsManager::TYPE_PLAYER && !target.isDead) ui::showTip("当前无法攻击该玩家");
        return;
    }
    takeOverWalk();
    attacking_ = true;
}

void BattleController::startSkill(int64_t sid) {
    const auto skill = gameconfig::skillVO().find(sid);
    const LearntSkill* learnt = SkillModel::getInstance().skill_list.find(sid);
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    if (!skill || !learnt || !me || me->isDead) return;
    if (dataGlobal().isCouldNotFight) return ui::showTip("当前无法攻击");

    if (Casting::needsTarget(*skill) && !ElementsManager::getOneTargetForSkillFight()) {
        if (!skill->canclose()) {
            // The role aimed at is one that the PK mode or the map spares.
            const SceneElement* aimed = ElementsManager::getLockTarget();
            const bool sparedRole =
                aimed && aimed != me && aimed->eletype == ElementsManager::TYPE_PLAYER && !aimed->isDead;
            return sparedRole ? ui::showTip("当前无法攻击该玩家") : ui::showTip("附近没有可攻击的目标");
        }
        // With nobody to strike, the press works the skill's switch.
        const bool opened = !learnt->opened;
        ui::showTip(HtmlUtil::escape(fmt::format("{}：自动施放已{}", skill->name(), opened ? "开启" : "关闭")));
        return dispatchEvent<EventType::SKILL_OPEN>({sid, opened});
    }
    if (Casting::lacksMana(*skill)) return ui::showTip("魔法值不足");
    if (Casting::needsTarget(*skill)) {
        takeOverWalk();
        attacking_ = true;
    }
    if (!Casting::isCooling(*skill)) asked_ = skill;
    think();
}

void BattleController::onElementPicked(SceneElement& element) {
    if (element.eletype == ElementsManager::TYPE_DROP) {
        // It may have been refused before, for want of room.
        ElementsManager::alreadyPickUpGoodsid().erase(element.id);
        if (element.gridPosition() == ElementsManager::getMyPlayer().lastCell)
            pickUp(static_cast<DropElement&>(element));
    } else if (element.eletype != ElementsManager::TYPE_PLAYER && ElementsManager::canAttack(element) &&
               !sceneHooks().asksFirst(element)) {
        attackByHand(element);
    } else {
        attacking_ = false;
    }
}

// --- The loop

void BattleController::think() {
    MyPlayer* me = ElementsManager::justGetMyPlayer();
    if (!me || !gameGlobal().alreadyEnterGame) return;
    watchWalk(*me);
    if (me->isDead) return stopEverything();
    if (me->frozen || me->isLockSelf || dataGlobal().isCouldNotFight || getTimer() < restsUntil_) return;

    if (asked_ || attacking_) {
        fightByHand();
    } else if (autoFight_) {
        fightAutomatically();
    }
}

void BattleController::watchWalk(MyPlayer& me) {
    if (!me.isUnderWay() && !me.isWalkOrRun()) walksByHand_ = false;
    const bool travels = me.isUnderWay() && !walksByHand_ && ownWalk_.expired();
    if (travels && (autoFight_ || attacking_)) stopEverything();
    if (travels != std::exchange(travels_, travels)) showWayTip(travels);
}

void BattleController::fightByHand() {
    SceneElement* target = lockedEnemy();
    if (asked_ && (target || !Casting::needsTarget(*asked_))) {
        if (use(*asked_, target)) asked_.reset();
    } else if (!target) {
        stopAttack();
    } else if (const auto skill = Casting::choose(!autoFight_)) {
        use(*skill, target);
    }
}

void BattleController::fightAutomatically() {
    const bool picksFirst = SettingModel::getInstance().isOn(PICK_FIRST_OPTION);
    if (picksFirst && !lockedEnemy() && fetchDrop()) return;
    SceneElement* target = chooseTarget();
    if (!target) {
        if (!picksFirst) fetchDrop();
        return;
    }
    aimAt(*target);
    if (const auto skill = Casting::choose(false)) use(*skill, target);
}

SceneElement* BattleController::chooseTarget() {
    if (const auto wanted = std::exchange(dataGlobal().firstKillTarget, std::nullopt)) {
        SceneElement* element = ElementsManager::getElement(wanted->type, wanted->id);
        if (element && ElementsManager::canAttack(*element)) return element;
    }
    SceneElement* target = lockedEnemy();
    if (!target) target = choosePrey();
    if (target && huntedType_ == 0 && !GameUtil::isCopyFBMap()) huntedType_ = target->mdata.typeid_;
    return target;
}

/// On a field, and when a quest has named a type, the role keeps to one kind of monster instead of drifting over the
/// map. A kind that the role chose itself and that comes back slowly, as the lone guard of a boss's map, holds only
/// while one of it is in sight: once the last has fallen, the role goes on to the nearest monster of any kind rather
/// than standing idle until it returns.
SceneElement* BattleController::choosePrey() {
    const bool named = dataGlobal().isFightWithMonsterId;
    const int64_t typeId = named ? dataGlobal().fightMonsterId : huntedType_;
    if (typeId != 0) {
        bool inSight = false;
        MonsterElement* hunted = ElementsManager::getNearestMonster([&](auto& each) {
            if (each.mdata.typeid_ != typeId || each.isDead) return false;
            inSight = true;
            return ElementsManager::canAttack(each);
        });
        if (hunted) return hunted;
        if (!GameUtil::isCopyFBMap()) {
            MonsterElement* near = ElementsManager::getNearestMonster(
                [](auto& each) { return ElementsManager::canAttack(each) && distanceTo(each) <= STRAY_RANGE; });
            if (near || named || inSight || !isSlowToReturn(typeId)) return near;
            huntedType_ = 0;
        }
    }
    ElementsManager::clearLockedTarget();
    if (SceneElement* monster = ElementsManager::getOneTargetToAttackByAutoFight().ele) return monster;
    // Nobody is attacked unasked on a field.
    return GameUtil::isCopyFBMap()
               ? ElementsManager::getOnePlayerToAttackByAutoFight(ElementsManager::getFuncByPkmode(myRole().pk_mode()))
                     .ele
               : nullptr;
}

bool BattleController::use(Casting::Skill skill, SceneElement* target) {
    MyPlayer& me = ElementsManager::getMyPlayer();
    if (Casting::needsTarget(skill)) {
        const int reach = static_cast<int>(skill.distance());
        if (distanceTo(*target) > reach) {
            if (!approach(target->mdata.pos, reach, Errand::Strike)) {
                stopAttack();
                ElementsManager::clearLockedTarget();
            }
            return false;
        }
        // Within reach in its column, one figure would stand over the other: it steps aside first, where it can. A
        // walk up to it goes on past the cells diagonally next to it, where the names would meet, to the cell that
        // it chose.
        const Cell foe = target->mdata.pos;
        if (!standsAside(me.lastCell, foe)) {
            if (approach(foe, reach, Errand::StepAside)) return false;
        } else if (isDiagonallyNext(me.lastCell, foe) && isWalkingUpTo(foe)) {
            return false;
        }
    }
    if (!ownWalk_.expired()) me.forceWay();
    if (Casting::isCooling(skill)) return false;
    restsUntil_ = getTimer() + COMMON_COOL_DOWN_MS;
    hasFought_ = true;
    Casting::cast(skill, target);
    return true;
}

bool BattleController::isWalkingUpTo(Cell cell) const {
    const auto goal = ownWalk_.lock();
    return goal && *goal == cell && ElementsManager::getMyPlayer().isUnderWay();
}

bool BattleController::approach(Cell cell, int within, Errand errand) {
    if (const auto goal = ownWalk_.lock(); goal && *goal == cell) return true;
    const auto goal = std::make_shared<Cell>(cell);
    ownWalk_ = goal;
    const auto walked = [&] {
        switch (errand) {
            case Errand::Strike: return SkillModule::walkUpTo(cell, within, [goal] {});
            case Errand::StepAside: return SkillModule::walkAside(cell, within, [goal] {});
            case Errand::PickUp: break;
        }
        return ElementsManager::getMyPlayer().runToPoint(cell, {.onArrive = [goal] {}, .within = within});
    }();
    if (walked) return true;
    // A search that fails covers the whole map, so it is not repeated at once.
    restsUntil_ = getTimer() + COMMON_COOL_DOWN_MS;
    return false;
}

// --- Drops

bool BattleController::fetchDrop() {
    DropElement* drop = GameUtil::isCanAutoPick() ? ElementsManager::getOneDropByDistance() : nullptr;
    if (!drop) return false;
    // From the next cell, so that a drop on a portal does not carry the role off.
    const Cell cell = drop->gridPosition();
    if (getGridDistance(ElementsManager::getMyPlayer().gridPosition(), cell) <= 1) {
        pickUp(*drop);
    } else if (!approach(cell, 1, Errand::PickUp)) {
        ElementsManager::alreadyPickUpGoodsid().insert(drop->id);
    }
    return true;
}

void BattleController::pickUp(const DropElement& drop) {
    if (!ElementsManager::alreadyPickUpGoodsid().insert(drop.id).second) return;
    pendingPicks_.push_back(drop.id);
    send::m_map_dropthing_pick_tos(drop.id);
}

void BattleController::onPickAnswered(int64_t errCode) {
    if (pendingPicks_.empty()) return;
    const int64_t id = pendingPicks_.front();
    pendingPicks_.pop_front();
    if (errCode != ERR_MAP_TOO_FAR || !ElementsManager::getAllDrops().contains(id)) return;
    if (++refusedPicks_[id] <= PICK_RETRIES) ElementsManager::alreadyPickUpGoodsid().erase(id);
}

void BattleController::reportBareGround() {
    if (!(autoFight_ || hasFought_) || !ElementsManager::justGetMyPlayer() || lockedEnemy()) return;
    if (GameUtil::isCanAutoPick() && ElementsManager::getOneDropByDistance()) return;
    hasFought_ = false;
    dispatchEvent<EventType::NO_DROP_PICKUP>();
}

// --- The tip

void BattleController::showWayTip(bool shown) {
    wayTip_ = shown;
    refreshTip();
}

void BattleController::refreshTip() {
    tip_.show(autoFight_ ? "自动战斗中…" : wayTip_ ? "自动寻路中…" : "");
}

FEATURE_ENTRY(BattleController);
