#pragma once

#include "config/CellValues.h"
#include "devserver/core/Domain.h"
#include "proto/mission.pb.h"

namespace gameconfig {
class missionRow;
}

namespace devserver {

/// A role's quests: offered when the one before is done, counted, handed in and paid. Each has one goal.
class Quests : public Domain {
public:
    /// Null when the role does not hold it.
    static moxproto::p_mission_info* find(Player& player, int64_t id);
    /// Counts towards the running quests of a model, for goals that another domain sees being reached.
    void advance(Player& player, int model, int64_t amount = 1);
    /// Puts the role before a quest of the main line, as if it had done those before it. Nothing is paid or told.
    void skipTo(Player& player, int64_t id);

private:
    using Quest = moxproto::p_mission_info;
    using Update = moxproto::m_mission_update_toc;
    using Row = gameconfig::missionRow;

    void init() override;
    void onCreate(Player& player) override;
    void onCreateVeteran(Player& player) override;

    void list(Player& player, const moxproto::m_mission_list_tos&);
    void act(Player& player, const moxproto::m_mission_do_tos& request);
    void raiseStar(Player& player, const moxproto::m_mission_star_tos& request);

    int accept(Player& player, Quest& quest, int option, Update& update);
    // By value: the quest leaves the role's list on the way, and what follows still reads it.
    int handIn(Player& player, Quest quest, int option, Update& update);
    void give(Player& player, const config::Item& item);
    void count(Player& player, const std::function<int64_t(Row, const Quest&)>& gained);
    void onLevelChanged(Player& player);
    void offerPracticeAgain(Player& player);
};

}  // namespace devserver
