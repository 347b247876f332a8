#pragma once

#include <vector>

#include "proto/dabao_fb.pb.h"

/// A line of the boss list of the treasure maps: a boss, or the header of a floor when the list spans several maps.
struct TreasureMapBoss {
    enum State { WAITING = 1, ALIVE = 2, KILLED = 3 };

    int64_t typeId = 0;  ///< 0 for a header
    int state = 0;
    int64_t time = 0;  ///< when it returns, in server seconds
    int64_t mapId = 0;
    int64_t layer = 0;  ///< of a header, from 1

    bool isHeader() const { return typeId == 0; }
};

namespace TreasureMapBosses {

/// The server's list, a header above each map's bosses when there are several maps, in the order of the panel.
std::vector<TreasureMapBoss> listOf(const moxproto::m_dabao_fb_boss_toc& list);
/// Takes the news of one boss into the list, which stays in order. A boss that it lacks changes nothing.
void update(std::vector<TreasureMapBoss>& list, const moxproto::p_dabao_boss& boss);
/// The 0-based place of the current map's header; 0 when there is none.
int headerIndexOf(const std::vector<TreasureMapBoss>& list, int64_t mapId);

}  // namespace TreasureMapBosses
