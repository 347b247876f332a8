/*
 * Keeps a role's learnt skills in one saved message, which is both the record searched and the
 * packet sent. Creation and level changes run the same pass over the skill table.
 */
#include "devserver/domains/Skills.h"

#include "base/Containers.h"
#include "config/derived/Combat.h"
#include "devserver/domains/Roles.h"
#include "proto/skill.pb.h"

namespace devserver {
namespace {

moxproto::m_skill_list_toc& listOf(Player& player) {
    return player.saved<moxproto::m_skill_list_toc>();
}

}  // namespace

void Skills::init() {
    domain<Roles>().levelChanged.connect(*this, [this](Player& player) { learnByLevel(player); });
}

void Skills::onEnterGame(Player& player) {
    player.send(listOf(player));
}

bool Skills::knows(Player& player, int64_t sid) {
    return findIf(listOf(player).skills(), [&](const auto& skill) { return skill.sid() == sid; }) != nullptr;
}

bool Skills::learn(Player& player, int64_t sid) {
    if (knows(player, sid)) return false;
    moxproto::p_role_skill& skill = *listOf(player).add_skills();
    skill.set_sid(sid);
    skill.set_level(1);
    // A role not yet in the game gets the list from `onEnterGame` instead.
    if (server().isInGame(player)) player.send(listOf(player));
    return true;
}

void Skills::learnByLevel(Player& player) {
    const moxproto::p_role_attr& attr = Roles::of(player).attr();
    for (const auto& skill : gameconfig::skillVO2()[attr.category()]) {
        // Tests every row, so a jump from level 1 to 10 also teaches a skill of level 5; `learn`
        // skips those known.
        if (skill.learn_level() <= attr.level()) learn(player, skill.sid());
    }
}

DEVSERVER_DOMAIN(Skills);

}  // namespace devserver
