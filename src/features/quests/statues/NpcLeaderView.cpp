/*
 * Shows the leader statues: one button per seat, the chosen leader's figure and name, and a list
 * with a line for each seat. Seats and texts come from config, while the leaders come from
 * StatueModel, which may still be empty when the panel opens. In that case build asks the server,
 * and the list is filled again when the model changes. Choosing a seat goes through select, which
 * moves the marker and then updates the figure.
 */
#include "features/quests/statues/NpcLeaderView.h"

#include <fmt/format.h>
#include "base/Text.h"

#include "config/derived/Guild.h"
#include "features/quests/statues/StatueController.h"
#include "features/quests/statues/StatueModel.h"
#include "game/animation/Figures.h"
#include "game/scene/SceneModule.h"
#include "proto/city_lingxiu.send.h"
#include "ui/lists/TableView.h"

namespace {

using Seat = gameconfig::city_lingxiu_rewardRow;

// Null means that the seat has no leader; the callers use this to tell taken seats from free ones.
const StatueModel::Leader* leaderOf(int64_t seat) {
    return StatueModel::getInstance().getLeaderInfo(seat);
}

std::string buttonOf(int64_t seat) {
    return fmt::format("btn{}", seat);
}

void fillSeatLine(TableCell& cell, const Seat& seat) {
    const auto* leader = leaderOf(seat.lingxiu_id());
    // A taken seat uses the text with a gap for the leader's name, a free one the separate text2.
    cell.setHtml("text", leader ? HtmlUtil::fill(HtmlUtil::fromDesign(seat.text()), {leader->role_name()})
                                : HtmlUtil::fromDesign(seat.text2()));
}

ui::Outfit outfitOf(const moxproto::p_lingxiu_look& look) {
    const auto& skin = look.role_info().skin();
    return {.category = look.role_info().category(),
            .sex = look.role_base().sex(),
            .weapon = skin.weapon(),
            .clothes = skin.clothes(),
            .wing = skin.fashion_wing(),
            .hat = skin.hat(),
            .longhun_level = look.role_fight().longhun_level()};
}

}  // namespace

NpcLeaderView::NpcLeaderView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .bgImg = "#npcleader/bg.png"}), npcId_(request.npcid.value_or(0)) {}

void NpcLeaderView::build() {
    setTitleTxt("领袖雕像");
    placeTravel();
    placeSeatButtons();
    auto& list = place("list", ui::newList<Seat>({.cell = "NpcLeaderView.row"}, fillSeatLine));
    // The list is filled from here, so later changes to the leaders reach its lines too.
    watch(StatueModel::getInstance(), [&list] { list.show(gameconfig::city_lingxiu_reward()); });
    if (!StatueModel::getInstance().isLeaderInit()) send::m_city_lingxiu_info_tos();
}

void NpcLeaderView::placeTravel() {
    const Seat* seat = gameconfig::city_lingxiu_reward2().find(npcId_);
    // Without a row or a positive target map there is neither a description nor a travel button.
    if (!seat || seat->to_map_id() <= 0) return;
    setHtml("desc", HtmlUtil::fromDesign(seat->desc()));
    place("enterBtn", ui::newGreen2Button(seat->name(), [this, mapId = seat->to_map_id()] {
              SceneModule::startChangeMap(mapId);
              close();
          }));
}

void NpcLeaderView::placeSeatButtons() {
    bool anyLeader = false;
    for (const Seat row : gameconfig::city_lingxiu_reward()) {
        const int64_t seat = row.lingxiu_id();
        const bool taken = leaderOf(seat) != nullptr;
        const std::string icon = fmt::format("#npcleader/icon{}.png", seat);
        // The button is placed before the possible select below, which looks it up by name to
        // position the marker.
        place(buttonOf(seat), ui::newCustomButton(icon, [this, seat] { select(seat); })).setGrey(!taken);
        // Opens on the seat of the NPC that was talked to, provided it is taken. Otherwise nothing
        // is selected yet.
        if (taken && row.npcId() == npcId_) select(seat);
        anyLeader = anyLeader || taken;
    }
    if (!anyLeader) setText("txttip", "等待排行榜刷新……\n将战力第一名玩家作为传奇大陆领袖");
}

void NpcLeaderView::select(int64_t seat) {
    // A second tap on the same seat does not build the figure again.
    if (seat == selectedSeat_) return;
    selectedSeat_ = seat;
    get("select").setPosition(get(buttonOf(seat)).getPosition());
    setShown({"select"}, true);
    updateContent(seat);
}

void NpcLeaderView::updateContent(int64_t seat) {
    const auto* leader = leaderOf(seat);
    // A seat without a leader gets an empty node and a blank name, so that nothing of the
    // previously chosen leader remains.
    place("figure", leader ? ui::createPlayerManager(outfitOf(leader->role_data())) : ui::newNode());
    setText("leaderName", leader ? leader->role_data().role_base().role_name() : "");
}
