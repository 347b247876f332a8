#include "config/InstanceMaps.h"
#include "devserver/domains/Instances.h"
#include "game/items/ItemConstant.h"
#include "proto/jieri_nianshou.pb.h"

namespace devserver {
namespace {

/// The Nian beast's waves: its guards twice, then the guards with their chief.
constexpr int64_t GUARD = 40000701, CHIEF = 40000602;
constexpr int64_t NIAN_SECONDS = 600;
constexpr int64_t BOMB_GOODS = 20010094;
const Cell ARENA{24, 30};

/// The Nian-beast instance on map 400009: three waves within ten minutes, the bombs that the skill bar offers, and a
/// push of the wave and the monsters left at its start and after each kill.
class HolidayInstances : public Domain {
    void init() override {
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return mapId == BOMB_MAP_ID; },
            .plan =
                [](Player&, InstanceRun& run) {
                    run.waves = {{{GUARD, 4, ARENA}}, {{GUARD, 6, ARENA}}, {{GUARD, 4, ARENA}, {CHIEF, 1, ARENA}}};
                    run.seconds = NIAN_SECONDS;
                },
            .started =
                [](Player& player, InstanceRun& run) {
                    moxproto::m_jieri_nianshou_info_toc bombs;
                    auto& bomb = *bombs.add_item_list();
                    bomb.set_key(ItemId::HOLIDAY_BOMB);
                    bomb.set_val(BOMB_GOODS);
                    bomb.set_three("bomb");
                    player.send(bombs);
                    sendWave(player, run);
                },
            .killed = [](Player& player, InstanceRun& run, int64_t) { sendWave(player, run); },
            .waveCame = [](Player& player, InstanceRun& run) { sendWave(player, run); },
        });
    }

    static void sendWave(Player& player, const InstanceRun& run) {
        const size_t shown = std::clamp<size_t>(run.wave, 1, run.waves.size());
        int64_t left = 0, total = 0;
        for (const MonsterGroup& group : run.waves.at(shown - 1)) {
            total += group.count;
            left += group.count - group.killed;
        }
        moxproto::m_jieri_nianshou_wave_toc wave;
        wave.set_wave(static_cast<int32_t>(shown));
        wave.set_max_wave(static_cast<int32_t>(run.waves.size()));
        wave.set_num(left);
        wave.set_max_num(total);
        player.send(wave);
    }
};

}  // namespace

DEVSERVER_DOMAIN(HolidayInstances);

}  // namespace devserver
