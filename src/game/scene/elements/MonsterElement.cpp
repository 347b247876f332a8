/*
 * Keeps a monster's data, its looks and its entry in the manager's table of occupied cells in
 * step. `updateData` merges the message with the monster table, decides what kind of element this
 * is, and then places and redraws it. Walking, being placed and dying all pass through
 * `onLeaveCell` or `toDie`, which correct the table of cells.
 */
#include "game/scene/elements/MonsterElement.h"

#include "config/WorldConstants.h"
#include "config/derived/Monsters.h"
#include "game/animation/Animations.h"
#include "game/animation/Figures.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "proto/map.pb.h"
#include "tables/monsterVO.h"
#include "ui/basics/Colors.h"

namespace {

// A fake player counts as a helper only if it serves somebody; with `roleid` 0 it is an ordinary
// monster.
ElementsManager::Kind kindOf(const ElementData& data) {
    if (data.monster_type == MONSTER_CLASS_GOD_OF_WAR) return ElementsManager::TYPE_GOD_OF_WAR;
    if (data.monster_type == MONSTER_CLASS_CHILD) return ElementsManager::TYPE_CHILDREN;
    return data.monster_type == MONSTER_CLASS_FAKE_PLAYER && data.roleid > 0 ? ElementsManager::TYPE_HELP_NPC
                                                                             : ElementsManager::TYPE_MONSTER;
}

}  // namespace

void MonsterElement::updateData(const moxproto::p_map_monster& monster, bool keepPlace) {
    const Cell standing = mdata.pos;
    id = monster.monsterid();
    mdata = ElementData::of(monster);
    // Puts the old cell back into the fresh data. `placeAt` can then report the cell that was
    // really left, and with `keepPlace` a walk in progress goes on undisturbed.
    const Cell told = std::exchange(mdata.pos, standing);
    if (const auto type = gameconfig::monsterVO().findSent(mdata.typeid_)) {
        if (mdata.monster_name.empty()) mdata.monster_name = type->displayName();
        // Must be settled before `kindOf` and the flags below, which read the type.
        if (mdata.monster_type == 0) mdata.monster_type = static_cast<int>(type->type());
        mdata.level = static_cast<int>(type->level());
        displayColor_ = static_cast<int>(type->displayColor());
        boss_ = gameconfig::isBoss(*type);
        // The table holds milliseconds: 400 becomes a pace of 0.4 seconds.
        if (type->moveInterval() > 0) pace_ = static_cast<float>(type->moveInterval()) / 1000;
    }
    eletype = kindOf(mdata);
    m_bIsBonFire = monster.is_bonfire();
    m_bIsTimeTraval = monster.is_time_travel();
    isCollect = mdata.monster_type == MONSTER_CLASS_COLLECTABLE;
    isRealMonster = eletype == ElementsManager::TYPE_MONSTER && !isCollect && !m_bIsBonFire && !m_bIsTimeTraval &&
                    mdata.monster_type != MONSTER_CLASS_SPIRIT;
    if (!keepPlace) {
        // Set before `placeAt`, because `onLeaveCell` enters only the living. A record without a
        // maximum does not count as dead.
        isDead = isRealMonster && mdata.hp <= 0 && mdata.max_hp > 0;
        face(monster.pos().dir());
        placeAt(told);
    }
    redraw();
}

void MonsterElement::updateOwner(const std::string& ownerName) {
    mdata.owner_name = ownerName;
    if (hasAppeared()) updateHead();
}

void MonsterElement::toDie() {
    Actor::toDie();
    handleEementEffect(true);
    // `Actor::toDie` may have moved it to its last queued cell, so the cell is read afterwards.
    // The entry is removed only if it is this monster's.
    if (ElementsManager::getMonsterByPos(mdata.pos) == id) ElementsManager::deleteMonsterPosition(mdata.pos);
}

void MonsterElement::dress() {
    // A monster with a category is drawn with a player's body and skin, the others by their type.
    if (mdata.category > 0) {
        Animations& body = figureOf(AnimationManager::TYPE_PLAYER);
        body.setBaseInfo(mdata.sex, mdata.category);
        body.updateSkin(mdata.skin);
    } else {
        figureOf(AnimationManager::TYPE_MONSTER).updateSkin(ui::monsterSkin(mdata.typeid_));
    }
    // The figure may be new, so it has to be told what the monster is doing.
    showState();
}

void MonsterElement::updateHead() {
    ElementHeadCharacterNode& head = *headCharacterNode;
    const Color friendly = isCollect ? ui::color::green : ui::color::blue;
    constexpr float widest = ElementHeadCharacterNode::LESSER_LINE_WIDTH;
    head.showName(mdata.monster_name, isRealMonster ? ui::bossColor(displayColor_) : friendly, widest);
    if (!isRealMonster) return head.showFamily(mdata.owner_name, ElementHeadCharacterNode::FAMILY_COLOR, widest);
    // An empty text takes the line away, so a boss that loses its owner loses the line too.
    head.showFamily(isBoss() && !mdata.owner_name.empty() ? "归属：" + mdata.owner_name : "",
                    ElementHeadCharacterNode::FAMILY_COLOR, widest);
    head.showLife(mdata.hp, mdata.max_hp, ui::color::red);
    // An ordinary monster's bar shows once it is hurt or selected: 80 of 100 shows it, 100 of 100
    // does not.
    head.setLifeVisible(isBoss() || isSelected() || mdata.hp < mdata.max_hp);
}

void MonsterElement::onLeaveCell(Cell left) {
    // An element that the manager does not hold under this id leaves the table alone.
    if (ElementsManager::alreadyHaveMonster(id) != this) return;
    // The entry may belong to another monster, which must keep it. Removing comes before adding:
    // if the monster is placed on its own cell, the other order would delete the new entry.
    if (ElementsManager::getMonsterByPos(left) == id) ElementsManager::deleteMonsterPosition(left);
    if (!isDead) ElementsManager::addMonsterPosition(mdata.pos, id);
}
