// The 3v3 arena's part of the cross-server model: the team, and the fighters of both sides in the arena.
#include "features/crossServer/CrossServerModel.h"

#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/SceneElement.h"
#include "ui/basics/Colors.h"

namespace {

/// Colours the name and guild lines of a fighter in view.
void colourFighter(int64_t roleId, bool mate) {
    // Only fighters in view have an element to colour; the rest are passed over and nothing is
    // kept for them, so changePersonNameColor has to run again once they appear.
    const SceneElement* player = ElementsManager::getElement(ElementsManager::TYPE_PLAYER, roleId);
    if (!player || !player->headCharacterNode) return;
    const Color colour = mate ? ui::color::green : ui::color::red;
    if (player->headCharacterNode->nameLabel) player->headCharacterNode->nameLabel->setTextColor(colour);
    if (player->headCharacterNode->familyName) player->headCharacterNode->familyName->setTextColor(colour);
}

/// One fewer of a side, never below none.
void lower(Field<int>& count) {
    if (count.get() > 0) count.set(count.get() - 1);
}

}  // namespace

void CrossServerModel::changeMySelfTeam(const moxproto::p_cross_4v4_team& team) {
    // Only the `self_team` part is overwritten; the rest of the last team report stays.
    teamInfo.edit([&team](auto& info) { *info.mutable_self_team() = team; });
}

void CrossServerModel::setCrossSeverMapInfo(const moxproto::m_cross_4v4_map_info_toc& roster) {
    // A later roster only lowers the counts. The stored roster and myTeamId_ stay those of the
    // first one, since changePersonNameColor, setTeamNum and isInMyTeam still look fighters up
    // there.
    if (!firstIn_) {
        for (const auto& fighter : roster.role_list()) {
            if (fighter.team_id() == 0) continue;
            lower(fighter.team_id() == myTeamId_ ? otherNum : myNum);
        }
        return rosterArrived.emit();
    }
    crossMapInfo_ = roster;
    // Cleared first, so that a roster without the role does not leave the team of an earlier entry
    // behind. The id must be known before the loop below can tell mates from enemies.
    myTeamId_ = 0;
    for (const auto& fighter : roster.role_list()) {
        if (fighter.team_id() != 0 && fighter.role_id() == myRole().role_id()) {
            myTeamId_ = fighter.team_id();
            break;
        }
    }
    // Entries with team 0 count for neither side. With own team 7 and listed teams 7, 7, 9, 0 this
    // gives two mates, the role included, and one enemy.
    int mates = 0, enemies = 0;
    for (const auto& fighter : roster.role_list()) {
        if (fighter.team_id() == 0) continue;
        const bool mate = fighter.team_id() == myTeamId_;
        ++(mate ? mates : enemies);
        colourFighter(fighter.role_id(), mate);
    }
    // Both counts are set before rosterArrived, so its listeners read the new numbers.
    myNum.set(mates);
    otherNum.set(enemies);
    rosterArrived.emit();
}

void CrossServerModel::changePersonNameColor() const {
    for (const auto& fighter : crossMapInfo_.role_list()) {
        if (fighter.team_id() != 0) colourFighter(fighter.role_id(), fighter.team_id() == myTeamId_);
    }
}

// The fighter stays in the stored roster, so a second call for the same role would count again;
// call it once for each departure. A role not listed changes nothing.
void CrossServerModel::setTeamNum(int64_t roleId) {
    for (const auto& fighter : crossMapInfo_.role_list()) {
        if (fighter.team_id() == 0 || fighter.role_id() != roleId) continue;
        lower(fighter.team_id() == myTeamId_ ? myNum : otherNum);
    }
}

std::optional<bool> CrossServerModel::isInMyTeam(int64_t roleId) const {
    // Looked up in the stored roster instead of taken from myTeamId_. If the role is not listed it
    // stays 0, and every listed fighter with a team is then reported as no mate.
    int64_t own = 0;
    for (const auto& fighter : crossMapInfo_.role_list()) {
        if (fighter.role_id() == myRole().role_id()) {
            own = fighter.team_id();
            break;
        }
    }
    for (const auto& fighter : crossMapInfo_.role_list()) {
        if (fighter.team_id() != 0 && fighter.role_id() == roleId) return fighter.team_id() == own;
    }
    return std::nullopt;
}
