/*
 * Keeps the player's hiding switches and turns them into what each scene element shows. A change
 * comes in by name, is stored, and is applied to the elements already in the scene if it makes a
 * visible difference. Elements added later pass through the same applyDisplaySwitches, so both
 * paths follow one set of rules. The title rules also take the current map into account.
 */
#include "game/scene/DisplaySwitches.h"

#include "base/Containers.h"
#include "config/WorldConstants.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/DropElement.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "ui/notices/Tips.h"

namespace ElementsManager {
namespace {

struct Switch {
    std::string_view kind;
    // A pointer to the member, so that one piece of code can read and write whichever flag the
    // name selects.
    bool DisplaySwitches::*flag;
    const char* hiddenTip;
    const char* shownTip;
};

constexpr Switch SWITCHES[] = {
    {"role", &DisplaySwitches::players, "您隐藏了周围的所有玩家", "您取消了隐藏周围的所有玩家"},
    {"monster", &DisplaySwitches::monsters, "您隐藏了周围的所有怪物", "您取消了隐藏周围的所有怪物"},
    {"roletitle", &DisplaySwitches::playerTitles, "您隐藏了周围的所有玩家的称号", "您取消了隐藏周围的所有玩家的称号"},
    {"selftitle", &DisplaySwitches::ownTitle, "您隐藏了自身的称号", "您取消了隐藏自身的称号"},
    {"skilleffect", &DisplaySwitches::sceneEffects, "您隐藏了场景特效", "您取消了隐藏场景特效"},
    {"godWar", &DisplaySwitches::warPets, "您隐藏了周围所有玩家的战宠", "您取消了隐藏周围所有玩家的战宠"},
    {"mapEffect", &DisplaySwitches::mapEffect, "", ""},
};

struct Switches : Singleton<Switches>, DisplaySwitches {};

// A map without a row in the table hides no titles.
bool mapHidesTitles() {
    const auto map = gameconfig::mapClientVO().find(gameGlobal().map.mapId);
    return map && !map->isShowTitle();
}

bool hidesPlayerTitles() {
    return mapHidesTitles() || displaySwitches().playerTitles || displaySwitches().mapEffect;
}

bool hidesOwnTitle() {
    return mapHidesTitles() || displaySwitches().ownTitle;
}

// The role's own monsters stay visible whatever the switches say, which is why the owner is
// compared first.
bool hidesMonster(const SceneElement& monster) {
    const DisplaySwitches& hidden = displaySwitches();
    const int64_t owner = monster.mdata.roleid;
    if (owner == dataGlobal().myId) return false;
    if (hidden.warPets && monster.mdata.monster_type == MONSTER_CLASS_GOD_OF_WAR) return true;
    // The conditional binds last: a monster with an owner above 0 follows the players switch. One
    // with owner 0 follows the monsters switch unless it is there to be collected, and a negative
    // owner hides nothing here.
    return owner > 0 ? hidden.players : hidden.monsters && owner == 0 && !monster.isCollect;
}

void applyToAll() {
    if (MyPlayer* me = justGetMyPlayer()) applyDisplaySwitches(*me);
    for (const auto& [id, player] : getAllPlayers()) applyDisplaySwitches(*player);
    for (const auto& [id, monster] : getAllMonsterCache()) applyDisplaySwitches(*monster);
    for (const auto& [id, drop] : getAllDrops()) applyDisplaySwitches(*drop);
}

/// What the player would notice of a switch.
bool effectOf(const Switch& which) {
    // Titles can be hidden for other reasons than their own flag. On a map that hides titles,
    // setting "selftitle" gives true before and after, so the flag is stored but neither a refresh
    // nor a tip follows.
    if (which.flag == &DisplaySwitches::playerTitles) return hidesPlayerTitles();
    if (which.flag == &DisplaySwitches::ownTitle) return hidesOwnTitle();
    return displaySwitches().*which.flag;
}

}  // namespace

const DisplaySwitches& displaySwitches() {
    return Switches::getInstance();
}

DisplaySwitches getAndHideRoleTiltleAndSkillEffect(std::string_view kind, bool hide, bool silent) {
    const Switch* which = findIf(SWITCHES, [kind](const Switch& each) { return each.kind == kind; });
    // An unknown name changes nothing and gives the present switches.
    if (!which) return displaySwitches();
    const bool before = effectOf(*which);
    Switches::getInstance().*which->flag = hide;
    // Scene effects are applied and told again even when the flag already had that value.
    if (effectOf(*which) != before || which->flag == &DisplaySwitches::sceneEffects) {
        applyToAll();
        if (!silent) ui::showTip(HtmlUtil::escape(hide ? which->hiddenTip : which->shownTip));
    }
    return displaySwitches();
}

void applyDisplaySwitches(SceneElement& element) {
    // The own role is recognised by address before its kind is looked at, so the players switch
    // hides others but never the own role.
    if (&element == justGetMyPlayer()) {
        element.hideTitle(hidesOwnTitle());
    } else if (element.eletype == TYPE_PLAYER) {
        element.hide(displaySwitches().players);
        element.hideTitle(hidesPlayerTitles());
    } else if (element.eletype == TYPE_DROP) {
        element.hide(displaySwitches().sceneEffects);
    } else if (alreadyHaveMonster(element.id) == &element) {
        // Reached only by an element registered as a monster under its id, so registration has to
        // come before this call.
        element.hide(hidesMonster(element));
    }
}

}  // namespace ElementsManager
