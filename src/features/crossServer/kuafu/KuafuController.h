#pragma once

#include <cstdint>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class KuafuBossCopyPanel;
class KuafuBossCopyView;

namespace moxproto {
class m_cross_server_enter_toc;
class m_cross_server_quit_toc;
class m_map_monster_statistic_toc;
}  // namespace moxproto

/// Takes the role onto the cross-server maps and off them: one request and one reply each, whichever page asked.
/// It also runs the boss copy "勇闯皇陵": its entry panel, its side panel, and the guild names of other servers there.
class KuafuController : public Controller<KuafuController> {
public:
    void init();

    /// Enters a map and remembers it, so that `sendQuitMap` leaves that one.
    static void sendEnterMap(int64_t mapId);
    /// Leaves the remembered map, or the current one, and forgets it.
    static void sendQuitMap();
    /// Enters without remembering; `type` 1 is the paid transfer to a random place of the devil-island field.
    static void m_cross_server_enter_tos(int64_t mapId, int type = 0);
    static void m_cross_server_quit_tos(int64_t mapId);

private:
    void m_cross_server_enter_toc(const moxproto::m_cross_server_enter_toc& reply);
    void cross_server_quitHandler(const moxproto::m_cross_server_quit_toc& reply);
    void map_monster_statisticHandler(const moxproto::m_map_monster_statistic_toc& reply);
    void arriveInBossCopy();
    void changMapEntryFunc();

    PanelOpener<KuafuBossCopyPanel> panel_;
    PanelOpener<KuafuBossCopyView> hud_;
    /// From the arrival in the boss copy until the role is on another map.
    bool watchingMaps_ = false;
};
