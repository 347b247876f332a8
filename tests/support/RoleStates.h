#pragma once

#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"

/// Gives the client's role a level, a free VIP level and diamonds.
inline void setRole(int level, int freeVip = 0, int64_t gold = 0) {
    RoleModel::getInstance().setModel([=](moxproto::p_role_detail& role) {
        role.mutable_attr()->set_level(level);
        role.mutable_attr()->set_free_vip_level(freeVip);
        role.mutable_attr()->set_gold(gold);
    });
}

/// Lets a celebration be on, under which rewards are claimed five times over.
inline void celebrate() {
    MultipleReward::Hooks::getInstance().isHaveCeleBrationActivity = [] { return true; };
}
