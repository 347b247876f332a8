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

/// Gives the client's role a level, and nothing else.
inline void setLevel(int level) {
    RoleModel::getInstance().setModel(
        [level](moxproto::p_role_detail& role) { role.mutable_attr()->set_level(level); });
}

/// Gives the client's role a grade, and nothing else.
inline void setGrade(int grade) {
    RoleModel::getInstance().setModel(
        [grade](moxproto::p_role_detail& role) { role.mutable_attr()->set_grade(grade); });
}

/// Gives the client's role diamonds and bound diamonds.
inline void setDiamonds(int64_t gold, int64_t bound = 0) {
    RoleModel::getInstance().setModel([=](moxproto::p_role_detail& role) {
        role.mutable_attr()->set_gold(gold);
        role.mutable_attr()->set_gold_bind(bound);
    });
}

/// Gives the client's role ingots and bound ingots.
inline void setIngots(int64_t silver, int64_t bound = 0) {
    RoleModel::getInstance().setModel([=](moxproto::p_role_detail& role) {
        role.mutable_attr()->set_silver(silver);
        role.mutable_attr()->set_silver_bind(bound);
    });
}

/// Lets a celebration be on, under which rewards are claimed five times over.
inline void celebrate() {
    MultipleReward::Hooks::getInstance().isHaveCeleBrationActivity = [] { return true; };
}
