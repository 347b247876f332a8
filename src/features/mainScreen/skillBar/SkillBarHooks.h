#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "runtime/Hook.h"

struct BombItem {
    int64_t typeId = 0;
    /// Its `shop3` row; 0 when it is not for sale.
    int64_t goodsId = 0;
    /// The stem of its pictures.
    std::string picture;
};

enum class GodOfWarState { Resting = 0, Summoned = 1, Merged = 2 };

/// What the skill bar asks of other features, which fill these in their `init`. Call them through `callHook`.
struct SkillBarHooks : Singleton<SkillBarHooks> {
    std::function<bool()> isComposeNotice;
    std::function<bool()> isRecycleNotice;
    Signal<> recycleNoticeChanged;

    std::function<std::optional<GodOfWarState>()> getGodOfWarState;
    std::function<bool()> getIsOpenHeTi;
    /// The summons is of the highest god of war that is activated, with `op_type` 0.
    std::function<void()> m_zhanshen_summon_tos, m_zhanshen_reset_tos, m_zhanshen_merge_start_tos,
        m_zhanshen_merge_end_tos;

    /// The role fights by itself as soon as it enters such an instance, without the guide's count-down.
    std::function<bool(int64_t mapId)> isInstanceWithoutCountDown;

    std::function<std::vector<BombItem>()> getBombItems;
    std::function<void(int64_t type_id, int64_t monster_id)> m_jieri_nianshou_bomb_tos;
};

inline SkillBarHooks& skillBarHooks() {
    return SkillBarHooks::getInstance();
}
