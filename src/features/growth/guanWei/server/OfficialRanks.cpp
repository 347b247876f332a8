#include "devserver/core/Domain.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "proto/guanwei.pb.h"
#include "proto/guanxi.pb.h"
#include "tables/cfg_guanwei.h"
#include "tables/cfg_guanxi.h"

namespace devserver {
namespace {

constexpr int64_t VETERAN_RANK = 6, VETERAN_RENOWN = 60'000, VETERAN_MERIT = 300'000;
/// The renown tokens of the rank tab's quick buy, and the renown that one of each gives: the item table leaves it to
/// the server.
struct RenownToken {
    int64_t typeId, renown;
};
constexpr RenownToken RENOWN_TOKENS[] = {{20000721, 1'000}, {20000722, 5'000}};
/// The seal's table keeps its life bonus in hundredths of a point of life.
constexpr int64_t SEAL_LIFE_SCALE = 100;

/// The official rank, reached with renown that it keeps, and the seal, exchanged for merit behind a rank. A step
/// is answered by its result and then by the new record. The rank adds its row's attack, defences and life, the seal
/// its row's life bonus. A renown token used from the bag adds its renown.
class OfficialRanks : public Domain {
    void init() override {
        for (const RenownToken& token : RENOWN_TOKENS) {
            domain<ItemUse>().setEffectOf(token.typeId, [renown = token.renown](const ItemUse::Use& use) {
                auto& record = rank(use.player);
                record.set_mingwang(record.mingwang() + renown * use.count);
                use.player.send(record);
                return 0;
            });
        }
        on(&OfficialRanks::rankInfo);
        on(&OfficialRanks::rankUp);
        on(&OfficialRanks::sealInfo);
        on(&OfficialRanks::sealUp);
        using Line = AttributeLine;
        domain<Roles>().addLine({
            .columns = {{"attack", attribute::ATTACK}, {"defense", attribute::BOTH_DEFENCES}, {"hp", attribute::LIFE}},
            .rows = [](Player& player) { return Line::only(gameconfig::cfg_guanwei().find(rank(player).level())); },
        });
        domain<Roles>().addLine({
            .gains =
                [](Player& player) {
                    const auto row = gameconfig::cfg_guanxi().find(seal(player).level());
                    return row ? std::vector<Line::Gain>{{attribute::LIFE, row->hp() / SEAL_LIFE_SCALE}}
                               : std::vector<Line::Gain>{};
                },
        });
    }

    void onCreateVeteran(Player& player) override {
        rank(player).set_level(VETERAN_RANK);
        rank(player).set_mingwang(VETERAN_RENOWN);
        seal(player).set_gongxun(VETERAN_MERIT);
        domain<Roles>().refresh(player);
    }

    static moxproto::m_guanwei_info_toc& rank(Player& player) {
        return player.saved<moxproto::m_guanwei_info_toc>("guanwei");
    }
    static moxproto::m_guanxi_info_toc& seal(Player& player) {
        return player.saved<moxproto::m_guanxi_info_toc>("guanxi");
    }

    void rankInfo(Player& player, const moxproto::m_guanwei_info_tos&) { player.send(rank(player)); }
    void sealInfo(Player& player, const moxproto::m_guanxi_info_tos&) { player.send(seal(player)); }

    void rankUp(Player& player, const moxproto::m_guanwei_upgrade_tos&) {
        using Reply = moxproto::m_guanwei_upgrade_toc;
        auto& record = rank(player);
        const auto next = gameconfig::cfg_guanwei().find(record.level() + 1);
        if (!next) return refuse<Reply>(player, ERR_MAX_LEVEL);
        if (record.mingwang() < next->mingwang()) return refuse<Reply>(player, ERR_RENOWN_NOT_ENOUGH);
        record.set_level(record.level() + 1);
        domain<Roles>().refresh(player);
        player.send(Reply{});
    }

    void sealUp(Player& player, const moxproto::m_guanxi_upgrade_tos&) {
        using Reply = moxproto::m_guanxi_upgrade_toc;
        auto& record = seal(player);
        const auto next = gameconfig::cfg_guanxi().find(record.level() + 1);
        if (!next) return refuse<Reply>(player, ERR_MAX_LEVEL);
        if (rank(player).level() < next->guanwei_lv()) return refuse<Reply>(player, ERR_RANK_NOT_ENOUGH);
        if (record.gongxun() < next->gongxun()) return refuse<Reply>(player, ERR_MERIT_NOT_ENOUGH);
        record.set_gongxun(record.gongxun() - next->gongxun());
        record.set_level(record.level() + 1);
        domain<Roles>().refresh(player);
        player.send(Reply{});
    }
};

}  // namespace

DEVSERVER_DOMAIN(OfficialRanks);

}  // namespace devserver
