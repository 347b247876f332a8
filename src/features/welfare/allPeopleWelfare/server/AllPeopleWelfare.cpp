#include <algorithm>
#include <map>

#include "base/Containers.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/org_activity.pb.h"
#include "tables/quanminfuli.h"

namespace devserver {
namespace {

/// The highest super VIP level that the other players of this server have reached: the first two tiers are open.
constexpr int32_t SERVERS_SUPER_VIP = 9;
/// How many of the other players have claimed each tier so far.
const std::map<int64_t, int64_t> CLAIMED_BY_OTHERS = {{101, 37}, {102, 12}};
constexpr const char* NOT_OPEN_YET = "该福利尚未开启";

std::string claimedMark(int64_t activityId) {
    return "allPeople." + std::to_string(activityId);
}

/// The all-people welfare: a tier opens once a player of the server has reached its super VIP level, and each role
/// that has the tier's level may claim it once while claims are left. A tier says it is open only to a role that may
/// claim it now, which is what lights the welfare hall's dot; the client tells a role below the level by itself.
class AllPeopleWelfare : public Domain {
    void init() override {
        on(&AllPeopleWelfare::sendInfo);
        on(&AllPeopleWelfare::claim);
        // A level or a super VIP level reached may open a tier to the role.
        domain<Roles>().changed.connect(*this, [this](Player& player, const moxproto::m_role_attr_change_toc& change) {
            if (player.session && (change.attr().has_level() || change.attr().has_super_vip_level()))
                sendInfo(player, {});
        });
    }

    static int32_t highestSuperVip(Player& player) {
        return std::max(SERVERS_SUPER_VIP, Roles::of(player).attr().super_vip_level());
    }
    static int64_t claimants(Player& player, const gameconfig::quanminfuliRow& row) {
        return valueOr(CLAIMED_BY_OTHERS, row.activity_id()) + (player.marks.contains(claimedMark(row.activity_id())));
    }
    static bool isReached(Player& player, const gameconfig::quanminfuliRow& row) {
        return row.vipLevel() <= highestSuperVip(player);
    }
    static bool hasClaimed(Player& player, const gameconfig::quanminfuliRow& row) {
        return player.marks.contains(claimedMark(row.activity_id()));
    }
    /// 0 when the role may claim the tier now, else the code of the refusal.
    static int whyNot(Player& player, const gameconfig::quanminfuliRow& row) {
        if (hasClaimed(player, row)) return ERR_ALREADY_FETCHED;
        if (!isReached(player, row)) return ERR_ACTIVITY_NOT_OPEN;
        if (Roles::of(player).attr().level() < row.role_lv_required()) return ERR_LEVEL_NOT_ENOUGH;
        if (claimants(player, row) >= row.max()) return ERR_TIMES_NOT_ENOUGH;
        return 0;
    }

    void sendInfo(Player& player, const moxproto::m_org_activity_info_tos&) {
        moxproto::m_org_activity_info_toc info;
        info.set_max_vip_lv(highestSuperVip(player));
        for (const auto& row : gameconfig::quanminfuli()) {
            auto& entry = *info.add_datas();
            entry.set_activity_id(row.activity_id());
            entry.set_is_fetched(hasClaimed(player, row));
            entry.set_is_opened(hasClaimed(player, row) || whyNot(player, row) == 0);
            entry.set_fetched_amount(claimants(player, row));
        }
        player.send(info);
    }

    void claim(Player& player, const moxproto::m_org_activity_fetch_tos& request) {
        using Reply = moxproto::m_org_activity_fetch_toc;
        const auto row = gameconfig::quanminfuli().find(request.activity_id());
        if (!row) return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN, NOT_OPEN_YET);
        if (const int code = whyNot(player, *row))
            return code == ERR_ACTIVITY_NOT_OPEN ? refuse<Reply>(player, code, NOT_OPEN_YET)
                                                 : refuse<Reply>(player, code);
        player.marks.insert(claimedMark(row->activity_id()));
        Roles& roles = domain<Roles>();
        // The one reward that the tier's row shows: its experience, else its ingots, else its diamonds.
        if (row->exp() > 0) {
            roles.addExp(player, row->exp());
        } else if (row->silver() > 0) {
            roles.addMoney(player, MONEY_TYPE_SILVER, row->silver());
        } else if (row->gold() > 0) {
            roles.addMoney(player, MONEY_TYPE_GOLD, row->gold());
        }
        Reply reply;
        reply.set_activity_id(row->activity_id());
        player.send(reply);
        sendInfo(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(AllPeopleWelfare);

}  // namespace devserver
