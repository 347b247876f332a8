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
struct SkillBarHooks : HooksOf<SkillBarHooks> {
    // Made and destroyed in one place: inline, every file that calls a hook would compile both.
    SkillBarHooks();
    ~SkillBarHooks();

    HOOK(isComposeNotice, bool());
    HOOK(isRecycleNotice, bool());
    Signal<> recycleNoticeChanged;

    HOOK(getGodOfWarState, std::optional<GodOfWarState>());
    HOOK(getIsOpenHeTi, bool());
    /// The summons is of the highest god of war that is activated, with `op_type` 0.
    HOOK(m_zhanshen_summon_tos, void());
    HOOK(m_zhanshen_reset_tos, void());
    HOOK(m_zhanshen_merge_start_tos, void());
    HOOK(m_zhanshen_merge_end_tos, void());

    /// The role fights by itself as soon as it enters such an instance, without the guide's count-down.
    HOOK(isInstanceWithoutCountDown, bool(int64_t mapId));

    HOOK(getBombItems, std::vector<BombItem>());
    HOOK(m_jieri_nianshou_bomb_tos, void(int64_t type_id, int64_t monster_id));
};

inline SkillBarHooks& skillBarHooks() {
    return SkillBarHooks::getInstance();
}
