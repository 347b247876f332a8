#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_dabao_fb_info_toc;
class m_team_boss_info_toc;
class p_dabao_boss;
}  // namespace moxproto

// The boss score.
DECLARE_EVENT(RECV_BOSS_SCORE_LEVEL_UP_TOC);

// The field bosses' states: the whole report, for the festival events, and the theme boss's record, when it is in it.
DECLARE_EVENT(FESTIVAL_BOSS_INFO, const moxproto::m_dabao_fb_info_toc&);
DECLARE_EVENT(THEME_BOSS_INFO, const moxproto::p_dabao_boss&);
/// `BossFBModel::getGoldBoss` has been told anew.
DECLARE_EVENT(UPDATE_GOLDBOSS_STATE);

// The team bosses.
struct TeamBossQuery {
    int64_t fb_id = 0;  ///< 0 for none
};
struct TeamBossCreation {
    int64_t fb_id = 0;
    bool auto_start = false;  ///< the challenge starts by itself once the team is full
    std::string password;     ///< digits, "" for none
    int64_t power = 0;        ///< least combat power to join, 0 for any
};
struct TeamBossJoin {
    int64_t team_id = 0;
    std::string password;
};
struct TeamBossKick {
    int64_t role_id = 0;
};
struct TeamBossOperation {
    enum OpType { READY = 1, CANCEL_READY = 2, LEAVE = 3, START = 4, CALL = 7 };
    int64_t fb_id = 0;
    int op_type = READY;
    int64_t role_id = 0;
};
DECLARE_EVENT(REQUEST_TEAM_BOSS_INFO, TeamBossQuery);
DECLARE_EVENT(REQUEST_TEAM_BOSS_CREATE, TeamBossCreation);
DECLARE_EVENT(REQUEST_TEAM_BOSS_JOIN, TeamBossJoin);
DECLARE_EVENT(REQUEST_TEAM_BOSS_KICK, TeamBossKick);
DECLARE_EVENT(REQUEST_TEAM_BOSS_OP, TeamBossOperation);
/// The day's team-boss counts, as the server has told them.
DECLARE_EVENT(TEAM_BOSS_FB_TIMES, const moxproto::m_team_boss_info_toc&);

/// The drops of a team boss to roll for, until `end_time` (server seconds).
struct TeamBossRolls {
    struct Roll {
        int64_t id = 0;
        int64_t typeid_ = 0;  ///< the dropped item
    };
    int64_t end_time = 0;
    std::vector<Roll> rolls;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_TEAM_BOSS_DROP_VIEW, TeamBossRolls);

// The rebirth boss.
struct GradeBossFetch {
    enum Type { PLAIN = 1, MULTIPLIED = 2 };
    int type = PLAIN;
};
DECLARE_EVENT(REQUEST_GRADE_BOSS_INFO);
DECLARE_EVENT(REQUEST_GRADE_BOSS_FETCH, GradeBossFetch);

/// What a boss hall's tab is built with.
struct BossTabOptions {
    bool needGuide = false;   ///< the tutorial points at the tab's main button
    int64_t offerbossid = 0;  ///< a boss to show first, 0 for none
};

/// The field-boss list's options: every tracked boss with its state, rather than those that the role may fight.
struct AliveBossOptions {
    bool showAllBoss = false;
};
