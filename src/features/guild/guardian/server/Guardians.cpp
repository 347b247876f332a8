#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "base/Containers.h"
#include "config/InstanceMaps.h"
#include "config/codes/GuildTitles.h"
#include "config/codes/RoleConstants.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "proto/family.pb.h"
#include "proto/family_defensor.pb.h"
#include "tables/family_defensor_attr.h"
#include "tables/family_defensor_kv.h"

namespace devserver {
namespace {

constexpr int64_t SETTINGS_ROW = 1;

struct Guardian {
    bool active = false;
    int64_t value = 0;
    /// The day up to which the daily upkeep has been taken; 0 before the first look.
    int64_t upkeepDay = 0;
};

gameconfig::family_defensor_kvRow settings() {
    return gameconfig::family_defensor_kv().at(SETTINGS_ROW);
}

/// The highest level whose protection value the guild has reached.
int32_t levelOf(int64_t value) {
    int32_t level = 0;
    for (const auto row : gameconfig::family_defensor_attr())
        if (row.need_value() <= value && row.level() > level) level = static_cast<int32_t>(row.level());
    return level;
}

/// The guild guardian of each guild: activated by a won challenge of its leader or deputy against the guardian in
/// the guild's instance map, raised by the ingots that members give and lowered by a daily upkeep. While it shelters
/// the guild, every member has the attributes and the power of its level.
class Guardians : public Domain {
    void init() override {
        domain<Roles>().addLine({
            .columns = {{"attack", attribute::WARRIOR_ATTACK},
                        {"magic", attribute::MAGIC_ATTACK},
                        {"daoshi", attribute::DAOSHU_ATTACK},
                        {"amplify", attribute::DAMAGE},
                        {"immune", attribute::DAMAGE_TAKEN_LESS}},
            .rows = [this](Player& player) { return AttributeLine::only(shelterOf(player)); },
            .power =
                [this](Player& player) {
                    const auto row = shelterOf(player);
                    return row ? row->power() : 0;
                },
        });
        domain<Guilds>().membershipChanged.connect(*this, [this](Player& player) { domain<Roles>().refresh(player); });
        domain<Guilds>().levelChanged.connect(*this,
                                              [this](const moxproto::p_family_info& guild) { refreshMembers(guild); });
        onNews({News::Day}, [this](Player& player) {
            if (domain<Guilds>().guildOf(player)) domain<Roles>().refresh(player);
        });
        domain<Guilds>().dissolved.connect(*this, [this](int64_t familyId) {
            guardians_.erase(familyId);
            // A challenge under way is for a guild that is no more: its fall activates nothing.
            for (auto& [role, challenge] : challengers_)
                if (challenge.familyId == familyId) challenge.familyId = 0;
        });
        on(&Guardians::info);
        on(&Guardians::activate);
        on(&Guardians::donate);
        on(&Guardians::quit);
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return mapId == GUILD_INSTANCE_MAP_ID; },
            .plan = [this](Player& player, InstanceRun& run) { plan(player, run); },
            .started =
                [this](Player& player, InstanceRun& run) {
                    if (Challenge* challenge = findIn(challengers_, player.id)) challenge->copy = run.copy;
                },
            .ended = [this](Player& player, InstanceRun& run) { ended(player, run); },
        });
        domain<Maps>().left.connect(*this, [this](Player& player, MapCopy& copy) { tellResult(player, copy); });
    }

    /// The guild's guardian, with the upkeep of every day since it was last looked at taken: each day the row of
    /// the level that the value reaches that day, down to no value. It is taken whether the guardian shelters or rests.
    Guardian& guardianOf(int64_t familyId) {
        Guardian& guardian = guardians_[familyId];
        const int64_t day = today();
        if (guardian.upkeepDay > 0)
            for (int64_t d = guardian.upkeepDay; d < day && guardian.value > 0; ++d) {
                const auto row = gameconfig::family_defensor_attr().find(levelOf(guardian.value));
                const int64_t upkeep = row ? row->day_consumes_value() : 0;
                if (upkeep <= 0) break;
                guardian.value = std::max<int64_t>(0, guardian.value - upkeep);
            }
        guardian.upkeepDay = day;
        return guardian;
    }

    /// Leaving the guild or a fall of its level below the guardian's puts the guardian to rest; its value stays.
    bool shelters(const moxproto::p_family_info& guild) {
        return guild.level() >= settings().family_level_limit() && guardianOf(guild.family_id()).active;
    }

    /// The row of the level that shelters the role; none outside a guild or while its guardian rests.
    std::optional<gameconfig::family_defensor_attrRow> shelterOf(Player& player) {
        const auto* guild = domain<Guilds>().guildOf(player);
        if (!guild || !shelters(*guild)) return std::nullopt;
        return gameconfig::family_defensor_attr().find(levelOf(guardianOf(guild->family_id()).value));
    }

    void refreshMembers(const moxproto::p_family_info& guild) {
        for (Player* member : domain<Guilds>().membersOf(guild)) domain<Roles>().refresh(*member);
    }

    void info(Player& player, const moxproto::m_family_defensor_info_tos&) {
        const auto* guild = domain<Guilds>().guildOf(player);
        if (!guild) return refuse<moxproto::m_family_defensor_info_toc>(player, ERR_CONDITION_NOT_MET);
        const Guardian& guardian = guardianOf(guild->family_id());
        moxproto::m_family_defensor_info_toc reply;
        reply.set_level(levelOf(guardian.value));
        reply.set_is_active(shelters(*guild));
        reply.set_current_value(guardian.value);
        player.send(reply);
    }

    void activate(Player& player, const moxproto::m_family_defensor_active_tos&) {
        const auto* guild = domain<Guilds>().guildOf(player);
        if (!guild) return refuse<moxproto::m_family_defensor_active_toc>(player, ERR_CONDITION_NOT_MET);
        if (guild->level() < settings().family_level_limit())
            return refuse<moxproto::m_family_defensor_active_toc>(player, ERR_LEVEL_NOT_ENOUGH);
        const int32_t post = Guilds::titleOf(*guild, player);
        if (post < 1 || post > FAMILY_TITLE_DEPUTY || guardianOf(guild->family_id()).active)
            return refuse<moxproto::m_family_defensor_active_toc>(player, ERR_CONDITION_NOT_MET);
        challengers_[player.id] = {.familyId = guild->family_id()};
        if (const int refusal = domain<Instances>().enter(player, GUILD_INSTANCE_MAP_ID)) {
            challengers_.erase(player.id);
            return refuse<moxproto::m_family_defensor_active_toc>(player, refusal);
        }
        player.send(moxproto::m_family_defensor_active_toc());
    }

    void donate(Player& player, const moxproto::m_family_defensor_donate_tos& request) {
        const auto* guild = domain<Guilds>().guildOf(player);
        if (!guild || !guardianOf(guild->family_id()).active || request.value() < 1)
            return refuse<moxproto::m_family_defensor_donate_toc>(player, ERR_CONDITION_NOT_MET);
        const int64_t ingots = request.value() * settings().donate_unit();
        // One kind of ingots pays the whole gift, unbound first.
        if (Roles::money(player, MONEY_TYPE_SILVER) >= ingots) {
            domain<Roles>().pay(player, MONEY_TYPE_SILVER, ingots);
        } else if (Roles::money(player, MONEY_TYPE_BSILVER) >= ingots) {
            domain<Roles>().pay(player, MONEY_TYPE_BSILVER, ingots);
        } else {
            return refuse<moxproto::m_family_defensor_donate_toc>(player, ERR_GOLD_NOT_ENOUGH);
        }
        guardianOf(guild->family_id()).value += request.value();
        refreshMembers(*guild);
        moxproto::m_family_defensor_donate_toc reply;
        reply.set_value(request.value());
        player.send(reply);
    }

    /// Leaving the challenge by this request or by any other way out tells its result.
    void quit(Player& player, const moxproto::m_family_defensor_quit_tos&) {
        const Challenge* challenge = findIn(challengers_, player.id);
        const bool inChallenge = challenge && challenge->copy.get() == domain<Maps>().copyOf(player);
        domain<Instances>().leave(player);
        if (!inChallenge) player.send(moxproto::m_family_defensor_quit_toc());
    }

    /// The guardian is activated as it falls.
    void ended(Player& player, const InstanceRun& run) {
        Challenge* challenge = findIn(challengers_, player.id);
        if (!challenge || challenge->familyId == 0 || run.state != InstanceRun::Won) return;
        challenge->won = true;
        guardianOf(challenge->familyId).active = true;
        if (const auto* guild = domain<Guilds>().guildById(challenge->familyId)) refreshMembers(*guild);
    }

    void tellResult(Player& player, const MapCopy& left) {
        const Challenge* challenge = findIn(challengers_, player.id);
        if (!challenge || challenge->copy.get() != &left) return;
        moxproto::m_family_defensor_quit_toc result;
        result.set_is_active(challenge->won);
        challengers_.erase(player.id);
        player.send(result);
    }

    /// The guardian alone, where the settings place it.
    void plan(Player& player, InstanceRun& run) {
        if (!findIn(challengers_, player.id)) return;
        const auto kv = settings();
        run.waves = {{{kv.boss_id(), 1, Cell{static_cast<int>(kv.boss_pos_x()), static_cast<int>(kv.boss_pos_y())}}}};
    }

    /// By guild.
    std::map<int64_t, Guardian> guardians_;
    struct Challenge {
        int64_t familyId = 0;
        /// The instance of the challenge, once the role is there.
        Handle<MapCopy> copy{};
        bool won = false;
    };
    /// By the challenging role.
    std::map<int64_t, Challenge> challengers_;
};

}  // namespace

DEVSERVER_DOMAIN(Guardians);

}  // namespace devserver
