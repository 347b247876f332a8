/*
 * Fills a tabbed list with nearby players or monsters and attacks the one that is tapped. Building
 * it sends a search request, whose answer adds blacklisted roles to the player tab. Scene events
 * pass through refreshSoon, which gathers them into one delayed showTab, while a tab change or the
 * search answer calls showTab directly. showTab reads the rows afresh and touches the list only if
 * they differ from those it holds.
 */
#include "features/mainScreen/target/SelectTargetLayer.h"

#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/ScreenMaps.h"
#include "game/battle/BattleModule.h"
#include "game/battle/Targeting.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneEvents.h"
#include "proto/main_ui.send.h"
#include "runtime/state/DataGlobal.h"
#include "ui/controls/Buttons.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/BackKey.h"

namespace {

using SelectTargetLayerRow = SelectTargetLayer::Row;

constexpr int RANGE = 5;
constexpr float SELECT_TARGET_LAYER_NAME_WIDTH = 180, BLACKLISTED_NAME_WIDTH = 148;

// A cell keeps either the "name" or the "enemy" label, and the other is removed. Blacklisted names
// get less width, as the button shares their row.
void fillRow(TableCell& cell, const SelectTargetLayerRow& row) {
    if (row.blacklisted) {
        ui::shrinkToFit(cell.setText("enemy", ScreenMaps::maskedName("黑名单：" + row.name)), BLACKLISTED_NAME_WIDTH);
        // The id is copied into the callback because the row is only a reference, and the button
        // can be pressed long after this call.
        cell.place("fly",
                   ui::newCustomButton("#common/ffcs.png", [id = row.id] { send::m_search_around_skip_tos(id); }));
        cell.removeChildByName("name");
    } else {
        ui::shrinkToFit(cell.setText("name", ScreenMaps::maskedName(row.name)), SELECT_TARGET_LAYER_NAME_WIDTH);
        cell.removeChildByName("enemy");
        cell.removeChildByName("fly");
    }
}

// The element is looked up again at the tap, since it may have left the scene after the row was
// drawn. Blacklisted rows do nothing here; their button is the way to reach them.
void attack(const SelectTargetLayerRow& row) {
    SceneElement* element = row.blacklisted ? nullptr : ElementsManager::getElement(row.elementType, row.id);
    if (!element) return;
    // The target is noted in either mode, but the direct attack is left out while automatic
    // fighting is on.
    dataGlobal().firstKillTarget = {row.elementType, row.id};
    if (!BattleModule::isAutoFight()) SkillModule::manulAttack(*element);
}

/// From 1; the first when the locked target is not listed.
int rowOfLockedTarget(const std::vector<SelectTargetLayerRow>& rows) {
    const SceneElement* locked = ElementsManager::getLockTarget();
    const SelectTargetLayerRow* found = findIf(rows, [locked](const SelectTargetLayerRow& row) {
        // Type and id are compared together, so a player and a monster with the same id are not
        // confused.
        return locked && row.elementType == locked->eletype && row.id == locked->id;
    });
    return found ? static_cast<int>(found - rows.data()) + 1 : 1;
}

}  // namespace

void SelectTargetLayer::build() {
    send::m_search_around_info_tos();
    // It stands beside the panels, not among them: the back key closes it first.
    ui::closeOnBackKey(*this, [this] { close(); });
    // It stands where it opens, beside the skill bar, as the list that the player picks from now: a prompt of the
    // corner beside it makes way while it is shown.
    ScreenRoom::getInstance().hold(*this, {.rank = RoomRank::Dialog, .keepsItsPlace = true});
    addEnterListener([] { ScreenRoom::getInstance().moved(); });
    list_ =
        place("list", ui::newList<SelectTargetLayerRow>({.cell = "SelectTargetLayer.row"}, fillRow)).onSelect(attack);

    const SceneElement* locked = ElementsManager::getLockTarget();
    // The list opens on the monsters only if a monster is locked; a locked player or no lock at
    // all opens the players.
    const bool huntsMonster = locked && locked->eletype == ElementsManager::TYPE_MONSTER;
    place("tabs", ui::newTabBar({.labels = {"玩家", "怪物"},
                                 .tabSize = {98, 42},
                                 .defaultSelected = huntsMonster ? MONSTERS : PLAYERS,
                                 .onSelect = [this](int tab) { showTab(tab); }}));

    listen<EventType::NEAR_MONSTER_CHANGE>([this] { refreshSoon(MONSTERS); });
    listenAny({EventType::NEAR_PLAYER_CHANGE, EventType::NOTIFY_CHANGE_CELL}, [this] { refreshSoon(PLAYERS); });
    watch(MainUIModel::getInstance().updataMykilledRoleData, [this] {
        // The answer is remembered even while the monster tab is open, so the blacklisted roles
        // appear once the player changes tabs.
        hasBlacklist_ = true;
        if (nowindex_ == PLAYERS) showTab(PLAYERS);
    });
}

// Nearby targets come first and blacklisted roles after them. A role that is both near and
// blacklisted therefore has two rows, one to attack and one to fly to.
std::vector<SelectTargetLayerRow> SelectTargetLayer::readRows() const {
    const bool players = nowindex_ == PLAYERS;
    std::vector<SelectTargetLayerRow> rows;
    for (const auto& near :
         players ? ElementsManager::getPlayerTargets(RANGE) : ElementsManager::getMonsterTargets(RANGE))
        rows.push_back(
            {near.ele->eletype, near.ele->id, players ? near.ele->mdata.role_name : near.ele->mdata.monster_name});
    if (players && hasBlacklist_) {
        for (const auto& role : MainUIModel::getInstance().getKilledRoleName().list())
            rows.push_back({ElementsManager::TYPE_PLAYER, role.role_id(), role.role_name(), true});
    }
    return rows;
}

void SelectTargetLayer::showTab(int tab) {
    // This draw already covers whatever a waiting refresh would have shown.
    pendingRefresh_.stop();
    nowindex_ = tab;
    const std::vector<SelectTargetLayerRow> rows = readRows();
    setShown({"empty"}, rows.empty());
    // Equal rows leave the list alone, so a refresh without changes does not reset the selection.
    if (rows == list_->items()) return;
    list_->show(rows);
    list_->setItemSelected(rows.empty() ? 0 : rowOfLockedTarget(rows));
}

// The first event starts a one-second timer and later ones are dropped while it runs: ten changes
// within that second cause one redraw. Events for the hidden tab are ignored, as showTab reads
// everything anew when that tab is chosen.
void SelectTargetLayer::refreshSoon(Tab tab) {
    if (nowindex_ == tab && !pendingRefresh_.running()) pendingRefresh_ = after(1, [this] { showTab(nowindex_); });
}
