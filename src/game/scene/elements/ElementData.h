#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "game/animation/RoleSkin.h"
#include "proto/role.pb.h"

namespace moxproto {
class p_map_role;
class p_map_monster;
}  // namespace moxproto

/// What the server has told of an element. Fields that its kind lacks stay 0.
struct ElementData {
    static ElementData of(const moxproto::p_map_role& role);
    static ElementData of(const moxproto::p_map_monster& monster);

    /// Where the server has it: during a step, the cell that the step leads to.
    Cell pos;
    RoleSkin skin;
    int category = 0, sex = 0, level = 0;
    int64_t hp = 0, max_hp = 0, family_id = 0, battle_team = 0;
    std::vector<moxproto::p_actor_buf> state_buffs;

    // Players.
    int64_t role_id = 0, team_id = 0, title_id = 0, pk_point = 0, neigong = 0, max_neigong = 0;
    std::string role_name, family_name, server_name;
    int grade = 0, faction_id = 0, move_speed = 0;
    bool is_mirror = false, is_king = false;

    // Monsters.
    int64_t typeid_ = 0;
    int64_t roleid = 0;  ///< whom it serves; 0 for nobody
    std::string monster_name, owner_name;
    int monster_type = 0, children_quality = 0;
};

/// Always a cell that a map could have, whatever the message says.
Cell cellOf(const moxproto::p_pos& pos);
RoleSkin skinOf(const moxproto::p_skin& skin);
