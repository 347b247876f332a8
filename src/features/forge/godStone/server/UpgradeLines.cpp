/*
 * Keeps the server's side of the jade stone and the soul bead. Pills add soul value to the bead's
 * record, and an upgrade request checks the level, tops up the essence for diamonds if asked,
 * takes essence and ingots, then changes the worn piece. The level is worked out from the type of
 * the worn piece, while the essence lives in the role's upgrade record of that kind.
 */
#include "config/derived/Growth.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "proto/equip.pb.h"
#include "proto/equip_upgrade_request.pb.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

// Each number serves as the item type of a request, the type of the level rows and the position
// the piece is worn at.
constexpr int64_t JADE_STONE = 133, SOUL_BEAD = 283;
constexpr int OP_DISCOUNTED = 2;
constexpr int64_t ESSENCE_PER_PRICE = 100;
/// 魂值丹: each one used adds its item row's `attack` of soul value to the bead.
constexpr int64_t SOUL_VALUE_PILL = 20000511, LARGE_SOUL_SHARD = 23500603;
constexpr int64_t VETERAN_JADE = 1330003, VETERAN_ESSENCE = 5000, VETERAN_BEAD = 2830002, VETERAN_SOUL = 1500;

const gameconfig::mount2Row* rowAt(int64_t kind, int64_t level) {
    for (const auto& row : gameconfig::mount222())
        if (row.type() == kind && row.propLevel() == level) return &row;
    return nullptr;
}

// Adds the record on first use, so callers never meet a missing one.
moxproto::p_equip_upgrade_info& recordOf(Player& player, int64_t kind) {
    for (auto& info : *Roles::of(player).mutable_equip_upgrade_infos())
        if (info.item_type() == kind) return info;
    auto& info = *Roles::of(player).add_equip_upgrade_infos();
    info.set_item_type(static_cast<int32_t>(kind));
    return info;
}

/// The jade stone and the soul bead: a piece worn at its position a level, and the essence gathered towards the next.
class UpgradeLines : public Domain {
    void init() override {
        on(&UpgradeLines::upgrade);
        domain<ItemUse>().setEffectOf(SOUL_VALUE_PILL, [](const ItemUse::Use& use) {
            auto& record = recordOf(use.player, SOUL_BEAD);
            // Nine pills of 100 take a bead from 1500 to 2400; the sum has no upper bound here.
            record.set_exp(record.exp() + use.item.attack() * use.count);
            sendRecord(use.player, record);
            return 0;
        });
        // Sold in the bead's discount pack, but its row carries no soul value and no rule gives it one.
        domain<ItemUse>().refuseUseOf(LARGE_SOUL_SHARD, "该物品不能直接使用");
    }

    static void sendRecord(Player& player, const moxproto::p_equip_upgrade_info& record) {
        moxproto::m_role_upgrade_infos_toc infos;
        *infos.add_infos() = record;
        player.send(infos);
    }

    void onCreate(Player& player) override {
        recordOf(player, JADE_STONE);
        recordOf(player, SOUL_BEAD);
    }

    void onCreateVeteran(Player& player) override {
        Equipment::wearNew(player, VETERAN_JADE);
        recordOf(player, JADE_STONE).set_exp(VETERAN_ESSENCE);
        Equipment::wearNew(player, VETERAN_BEAD);
        recordOf(player, SOUL_BEAD).set_exp(VETERAN_SOUL);
    }

    Goods* wornAt(Player& player, int64_t kind) {
        for (Goods& goods : Equipment::worn(player))
            if (goods.loadposition() == kind) return &goods;
        return nullptr;
    }

    void upgrade(Player& player, const moxproto::m_equip_upgrade_request_tos& request) {
        using Reply = moxproto::m_equip_upgrade_request_toc;
        const int64_t kind = request.item_type();
        if (kind != JADE_STONE && kind != SOUL_BEAD) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        Goods* worn = wornAt(player, kind);
        // Nothing worn stays at level 0, for which a row must exist too, or the first piece would
        // be refused as if the top were reached.
        int64_t level = 0;
        if (worn) {
            for (const auto& row : gameconfig::mount222())
                if (row.type() == kind && row.id() == worn->typeid_()) level = row.propLevel();
        }
        // The costs come from the present level's row; the next row gives the piece to turn into,
        // and its absence means the top.
        const auto* current = rowAt(kind, level);
        const auto* next = rowAt(kind, level + 1);
        if (!current || !next) return refuse<Reply>(player, ERR_MAX_LEVEL);
        auto& record = recordOf(player, kind);
        if (request.op_type() == OP_DISCOUNTED) {
            const int64_t missing = std::max<int64_t>(current->needExp() - record.exp(), 0);
            // Each started hundred is charged: 101 missing gives (101 + 99) / 100 = 2 prices, and
            // 0 missing gives 99 / 100 = 0.
            const int64_t price = (missing + ESSENCE_PER_PRICE - 1) / ESSENCE_PER_PRICE * current->gold_exp();
            if (const int error = domain<Roles>().pay(player, MONEY_TYPE_GOLD, price))
                return refuse<Reply>(player, error);
            // Lifts the record to the need but keeps what already exceeds it.
            record.set_exp(std::max(record.exp(), current->needExp()));
        }
        if (record.exp() < current->needExp()) return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BSILVER, current->gold()))
            return refuse<Reply>(player, error);

        // The surplus carries over: 5000 − 4000 leaves 1000.
        record.set_exp(record.exp() - current->needExp());
        if (!worn) {
            Equipment::wearNew(player, next->id());
            // Looked up again, as the piece did not exist at the first search.
            worn = wornAt(player, kind);
        }
        worn->set_typeid_(next->id());
        if (const auto item = gameconfig::itemVO().find(next->id())) worn->set_name(item->name());
        worn->set_level(next->propLevel());
        // Success is told by the changed piece and the record; the Reply message is sent here only
        // to refuse.
        moxproto::m_equip_load_toc changed;
        *changed.mutable_equip() = *worn;
        player.send(changed);
        sendRecord(player, record);
        domain<Roles>().refresh(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(UpgradeLines);

}  // namespace devserver
