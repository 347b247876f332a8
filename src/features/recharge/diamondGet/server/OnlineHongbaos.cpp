#include <array>
#include <utility>

#include "config/codes/RoleConstants.h"
#include "devserver/core/Server.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/online_hongbao.pb.h"

namespace devserver {
namespace {

constexpr int SECONDS_AN_HOUR = 3600;
constexpr int64_t LEVEL = 80, DIAMONDS = 88;
/// The collection windows in seconds after midnight; a packet of each waits for the role of level 80 from half an
/// hour into it, so that a role that enters at a window's start (as the sandbox's clock stands at noon) is not
/// greeted by the packet's panel.
constexpr int HANDED_OUT_AFTER = SECONDS_AN_HOUR / 2;
constexpr std::array<std::pair<int, int>, 2> WINDOWS{{
    {12 * SECONDS_AN_HOUR + HANDED_OUT_AFTER, 14 * SECONDS_AN_HOUR},
    {18 * SECONDS_AN_HOUR + HANDED_OUT_AFTER, 20 * SECONDS_AN_HOUR},
}};

/// The online diamond red packets on the local server: one in each collection window, claimed once.
class OnlineHongbaos : public Domain {
    void init() override {
        on(&OnlineHongbaos::sendInfo);
        on(&OnlineHongbaos::claim);
    }

    /// The packet of the window that runs now, 1 or 2; 0 outside them.
    int windowNow() const {
        const int now = server().calendar().secondsOfDay();
        for (int n = 0; n < std::ssize(WINDOWS); ++n)
            if (WINDOWS[n].first <= now && now <= WINDOWS[n].second) return n + 1;
        return 0;
    }

    int64_t waiting(Player& player) const {
        const int window = windowNow();
        if (window == 0 || Roles::of(player).attr().level() < LEVEL) return 0;
        return player.daily("hongbao.claimed." + std::to_string(window)) > 0 ? 0 : window;
    }

    void sendInfo(Player& player, const moxproto::m_online_hongbao_info_tos&) {
        moxproto::m_online_hongbao_info_toc info;
        info.set_can_fetch_id(waiting(player));
        player.send(info);
    }

    void claim(Player& player, const moxproto::m_online_hongbao_fetch_tos&) {
        const int64_t packet = waiting(player);
        if (packet == 0) return refuse<moxproto::m_online_hongbao_fetch_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        ++player.daily("hongbao.claimed." + std::to_string(packet));
        domain<Roles>().addMoney(player, MONEY_TYPE_GOLD, DIAMONDS);
        player.send(moxproto::m_online_hongbao_fetch_toc());
    }
};

}  // namespace

DEVSERVER_DOMAIN(OnlineHongbaos);

}  // namespace devserver
