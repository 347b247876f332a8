/*
 * Turns the server's map messages into the plain structures that the scene's elements keep. Both
 * `ElementData::of` overloads start from `sharedFields`, which converts the cell and the skin
 * through `cellOf` and `skinOf`, and then add what their own kind of message has.
 */
#include "game/scene/elements/ElementData.h"

#include "game/scene/Grid.h"
#include "proto/map.pb.h"

Cell cellOf(const moxproto::p_pos& pos) {
    return toCell(pos.tx(), pos.ty());
}

// Copies field by field. The designated initialisers must follow the order in which `RoleSkin`
// declares its members, so a new field goes at the matching place here.
RoleSkin skinOf(const moxproto::p_skin& skin) {
    return {.skinid = skin.skinid(),
            .weapon = skin.weapon(),
            .clothes = skin.clothes(),
            .mounts = skin.mounts(),
            .assis_weapon = skin.assis_weapon(),
            .fashion_wing = skin.fashion_wing(),
            .stone_effect = skin.stone_effect(),
            .reinforce_effect = skin.reinforce_effect(),
            .seal = skin.seal(),
            .xfire = skin.xfire(),
            .light_code = {skin.light_code().begin(), skin.light_code().end()},
            .footmark = skin.footmark(),
            .zhenling_jin = skin.zhenling_jin(),
            .zhenling_mu = skin.zhenling_mu(),
            .zhenling_huo = skin.zhenling_huo(),
            .zhenling_shui = skin.zhenling_shui(),
            .zhenling_tu = skin.zhenling_tu(),
            .hat = skin.hat(),
            .longhun_level = skin.longhun_level(),
            .shield = skin.shield(),
            .knife = skin.knife(),
            .guanwei_title = skin.guanwei_title(),
            .stamp = skin.stamp()};
}

namespace {

// The two messages are separate classes, so a template reads them by their accessors' names. A
// field belongs here only if both messages have it; otherwise one of the two instantiations fails
// to compile.
template <class Record>
ElementData sharedFields(const Record& record) {
    ElementData data;
    data.pos = cellOf(record.pos());
    data.skin = skinOf(record.skin());
    data.category = record.category();
    data.sex = record.sex();
    data.hp = record.hp();
    data.max_hp = record.max_hp();
    data.battle_team = record.battle_team();
    // Copies the buffs into the vector, so the result does not depend on how long the message
    // lives.
    data.state_buffs.assign(record.state_buffs().begin(), record.state_buffs().end());
    return data;
}

}  // namespace

// The monsters' fields keep their defaults here, so `typeid_` and `roleid` are 0 for a player.
ElementData ElementData::of(const moxproto::p_map_role& role) {
    ElementData data = sharedFields(role);
    data.role_id = role.role_id();
    data.role_name = role.role_name();
    data.level = role.level();
    data.grade = role.grade();
    data.neigong = role.neigong();
    data.max_neigong = role.max_neigong();
    data.move_speed = role.move_speed();
    data.team_id = role.team_id();
    data.family_id = role.family_id();
    data.family_name = role.family_name();
    data.faction_id = role.faction_id();
    data.pk_point = role.pk_point();
    data.is_mirror = role.is_mirror();
    data.is_king = role.is_king();
    data.server_name = role.server_name();
    data.title_id = role.title_id();
    return data;
}

// Leaves `level` at 0, since it is not taken from the message; `MonsterElement::updateData` sets
// it from the monster table.
ElementData ElementData::of(const moxproto::p_map_monster& monster) {
    ElementData data = sharedFields(monster);
    data.typeid_ = monster.typeid_();
    data.monster_name = monster.monster_name();
    data.monster_type = monster.monster_type();
    data.roleid = monster.roleid();
    data.owner_name = monster.owner_name();
    data.children_quality = monster.children_quality();
    return data;
}
