#include "config/codes/AwakeningStates.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/Domain.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Roles.h"
#include "features/forge/forge/server/SlotLevels.h"
#include "proto/disillusion.pb.h"
#include "tables/disillusion.h"

namespace devserver {
namespace {

enum Kind { KIND_REBIRTH = 1, KIND_REINFORCE = 2, KIND_SHENGHUA = 3 };

/// What the role has reached of a condition's kind: its rebirth tier, or the summed strengthening or sublimation of
/// its equipment slots; none for the kinds of lines that the local server does not keep (merit, mounts, wings, …).
std::optional<int64_t> reached(Player& player, int64_t kind) {
    switch (kind) {
        case KIND_REBIRTH: return Roles::of(player).attr().grade();
        case KIND_REINFORCE: return slotLevels(player).reinforce;
        case KIND_SHENGHUA: return slotLevels(player).shenghua;
        default: return std::nullopt;
    }
}

/// The awakenings of a role. The conditions of the kinds that `reached` knows are weighed; the others count as unmet.
/// An awakening paid for always succeeds.
class Awakenings : public Domain {
    void init() override {
        on(&Awakenings::info);
        on(&Awakenings::awaken);
        using Line = AttributeLine;
        domain<Roles>().addLine({
            .columns = {{"attack", attribute::ATTACK, Line::ByClass::LIST},
                        {"defense", attribute::DEFENCE},
                        {"mofang", attribute::MAGIC_DEFENCE},
                        {"hp", attribute::LIFE, Line::ByClass::LIST}},
            .rows = awakenedRows,
        });
    }

    /// Every awakening reached adds its row.
    static std::vector<config::Row> awakenedRows(Player& player) {
        std::vector<config::Row> rows;
        for (const auto row : gameconfig::disillusion()) {
            if (isAwakened(player, row.skillid())) rows.push_back(row);
        }
        return rows;
    }

    static moxproto::m_disillusion_info_toc& awakened(Player& player) {
        return player.saved<moxproto::m_disillusion_info_toc>("disillusion");
    }

    static bool isAwakened(Player& player, int64_t skill) {
        for (const auto& entry : awakened(player).list()) {
            if (entry.key() == skill) return true;
        }
        return false;
    }

    static int stateOf(Player& player, const gameconfig::disillusionRow& row) {
        if (isAwakened(player, row.skillid())) return AWAKENING_DONE;
        const auto measure = reached(player, row.arousal_type());
        const bool met = measure && *measure >= row.neednumber();
        return met ? AWAKENING_READY : AWAKENING_UNMET;
    }

    /// The states go out at login too, so the function bar marks a skill ready before the window is first opened.
    void onEnterGame(Player& player) override { sendStates(player); }

    void info(Player& player, const moxproto::m_disillusion_info_tos&) { sendStates(player); }

    static void sendStates(Player& player) {
        moxproto::m_disillusion_info_toc reply;
        reply.set_is_open(true);
        for (const auto row : gameconfig::disillusion()) {
            auto& entry = *reply.add_list();
            entry.set_key(static_cast<int32_t>(row.skillid()));
            entry.set_val(stateOf(player, row));
        }
        player.send(reply);
    }

    static MoneyType moneyOf(int64_t kind) {
        return kind == 1 ? MONEY_TYPE_SILVER : kind == 2 ? MONEY_TYPE_BGOLD : MONEY_TYPE_GOLD;
    }

    void awaken(Player& player, const moxproto::m_disillusion_active_tos& request) {
        moxproto::m_disillusion_active_toc reply;
        reply.set_skill_id(request.skill_id());
        for (const auto row : gameconfig::disillusion()) {
            if (row.skillid() != request.skill_id()) continue;
            if (stateOf(player, row) != AWAKENING_READY) break;
            const int refused = domain<Roles>().pay(player, moneyOf(row.consume_type()), row.consume_number());
            reply.set_error_code(refused);
            if (refused != 0) break;
            auto& entry = *awakened(player).add_list();
            entry.set_key(request.skill_id());
            entry.set_val(AWAKENING_DONE);
            reply.set_is_active_succ(true);
            domain<Roles>().refresh(player);
            break;
        }
        if (!reply.is_active_succ() && reply.error_code() == 0) reply.set_error_code(ERR_CONDITION_NOT_MET);
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(Awakenings);

}  // namespace devserver
