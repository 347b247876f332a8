#include "gallery/Samples.h"
#include "config/MissionConstant.h"
#include "config/derived/Forge.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "features/forge/ForgeEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "proto/equip.pb.h"
#include "proto/equip_slot_foster.pb.h"

namespace gallery {
namespace {

/// The sublimation levels of the ten slots apart, the first at the last level, with the powers of their rows.
void sublimated(LocalWorld& world) {
    moxproto::m_equip_slot_foster_info_toc slots;
    constexpr int64_t LEVELS[] = {300, 48, 45, 40, 36, 30, 24, 20, 16, 12};
    int64_t position = 101;
    for (const int64_t level : LEVELS) {
        auto& slot = *slots.add_datas();
        slot.set_slot(position++);
        slot.set_reinforce_lv(5);
        slot.set_shenghua_lv(level);
        if (const auto* row = gameconfig::equipSlotShenghuaBySlot()[slot.slot()].find(level))
            slot.set_shenghua_power(row->combat_power());
    }
    world.push(slots);
}

/// The worn weapon becomes the role's class's of 35 rebirths, the lowest grade that takes luck, raised to +6, with the
/// blessing oil of its next step in the bag.
void luckyWeapon(LocalWorld& world) {
    constexpr int64_t WEAPON = 101, KIND_STEP = 10000, CLASS_STEP = 1000, LUCK_TIER = 27, LUCK = 6;
    constexpr int64_t BLESSING_OIL = 1222110;
    devserver::Player& role = world.player();
    const int64_t weapon = WEAPON * KIND_STEP + devserver::Roles::of(role).attr().category() * CLASS_STEP + LUCK_TIER;
    for (auto& piece : devserver::Equipment::worn(role)) {
        if (piece.loadposition() != WEAPON) continue;
        piece.set_typeid_(weapon);
        piece.set_lucky_level(LUCK);
    }
    moxproto::m_equip_list_toc worn;
    *worn.mutable_equips() = devserver::Equipment::worn(role);
    world.push(worn);
    andLanded(commanding({"give " + std::to_string(BLESSING_OIL) + " 3"}))(world);
}

constexpr int64_t DEFENCE_GEM = 28610401;

const Samples forgeSamples{
    // The compose tab with its second category unfolded, as a jump opens it.
    {.name = "ForgeBaseView.compose", .request = {.index = FORGE_TAB_COMPOSE, .data = 2}},
    {.name = "ForgeBaseView.tiers", .request = {.index = FORGE_TAB_COMPOSE, .data = 7}},
    // Opened by the main screen's compose push with defence gems to spare: the tab opens their category, not the
    // first. Opened from its tab button alone the tab unfolds no category and its right side stays empty.
    {.name = "ForgeBaseView.push",
     .prepare = andLanded(commanding({"give " + std::to_string(DEFENCE_GEM) + " 5"})),
     .request = {.index = FORGE_TAB_COMPOSE, .options = ForgeOpenOptions{.isdefault = true}}},
    // The weapon chosen at its last level: the next side says so.
    {.name = "ForgeBaseView.sublimated",
     .prepare = sublimated,
     .request = {.index = FORGE_TAB_SUBLIMATE},
     .then = [](LocalWorld& world) { world.tap("武器"); }},
    // A weapon that takes luck, part of the way up: its stars, its next chance and the oil it costs.
    {.name = "ForgeBaseView.luck", .prepare = luckyWeapon, .request = {.index = FORGE_TAB_LUCKY}},
    // A main-line goal of strengthening: the tab points at 强化.
    {.name = "ForgeBaseView.strengthenGuide",
     .prepare =
         [](LocalWorld&) { missionModel().holdMainGoal(MissionConstant::MODEL_8, {.current_num = 3, .need_num = 9}); },
     .request = {.index = FORGE_TAB_STRENGTHEN}},
};

}  // namespace
}  // namespace gallery
