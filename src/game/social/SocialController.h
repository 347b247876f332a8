#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Controller.h"

struct OtherRole;
struct TeamApplication;
struct TeamInvitation;

/// Keeps SocialModel current and sends what the player asks of other roles wherever their names are shown: to
/// look one up, befriend or block one, to make a team, to invite one or ask to join. A look-up opens the other
/// role's panel with its answer, unless the asker wanted the details only; the team panel shows the role's team
/// and the teams it may join.
class SocialController : public Controller<SocialController> {
public:
    SocialController();
    ~SocialController() override;
    void init();

    static void m_friend_list_tos();
    static void m_team_info_tos();

private:
    static void deleteFriend(const OtherRole& role);
    static void inviteToTeam(const TeamInvitation& invitation);
    static void applyToTeam(const TeamApplication& application);
    void lookUp(const OtherRole& role);

    struct Panels;
    std::unique_ptr<Panels> panels_;
    /// The role whose answer opens its panel; 0 for none.
    int64_t opensOnAnswer_ = 0;
};
