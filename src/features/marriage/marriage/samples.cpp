/*
 * Prepares the marriage screens for the gallery, with a local server behind them. Role choices
 * bring a role to the right status before a view opens, by calling the same server domain that
 * handles real requests. The proposal sample goes further and sends a true request from a second
 * session, while the flower sample just pushes a ready-made notice.
 */
#include "gallery/Samples.h"
#include "config/codes/MarriageKinds.h"
#include "devserver/core/Session.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "features/marriage/marriage/server/Marriages.h"
#include "proto/marriage.pb.h"

namespace gallery {
namespace {

constexpr int MARRIAGE_GRADE = 8;

void reachMarriageGrade(devserver::Server&, devserver::Player& player) {
    devserver::Roles::of(player).mutable_attr()->set_grade(MARRIAGE_GRADE);
}

void engaged(devserver::Server& server, devserver::Player& player) {
    reachMarriageGrade(server, player);
    auto& marriages = server.domain<devserver::Marriages>();
    marriages.engage(player, marriages.suitorOf(player));
    // Set after engage, which puts the love of both back to 0. The fiancé's record keeps that 0.
    devserver::Marriages::of(player).set_intimacy(1314);
}

/// The role's intended, logged in by a client of its own, proposes through the local server, and the proposal waits
/// for the role's answer. Each opening brings a fresh one.
void proposedTo(LocalWorld& world) {
    constexpr int64_t ENOUGH_GOLD = 1'000'000;
    devserver::Server& server = world.server();
    // For a role without a partner this may also create the suitor and link the two, so that the
    // suitor's own proposal finds its way back to this role.
    devserver::Player& suitor = world.domain<devserver::Marriages>().suitorOf(world.player());
    // Paid in beforehand, since the server refuses a proposal whose price cannot be met and
    // nothing would then wait for the role.
    world.domain<devserver::Roles>().addMoney(suitor, MONEY_TYPE_GOLD, ENOUGH_GOLD);
    devserver::Session& session = server.openSession();
    server.logIn(session, suitor);
    moxproto::m_marriage_propose_tos proposal;
    proposal.set_op(PROPOSE_KIND_LOW_KEY);
    proposal.set_text("山无棱，天地合，乃敢与君绝。");
    server.dispatch(session, proposal);
    session.close();
    LocalWorld::settle();
}

const RoleChoice married{.prepare = reachMarriageGrade};
// The veteran is switched off here and for the fiancé because a veteran is created already
// married.
const RoleChoice single{.veteran = false, .level = 200, .prepare = reachMarriageGrade};
const RoleChoice fiance{.veteran = false, .level = 200, .prepare = engaged};

const Samples marriageSamples{
    {.name = "MarriageView", .role = married},
    {.name = "MarriageView.single", .role = single},
    {.name = "MarriageView.engaged", .role = fiance},
    {.name = "MarriageNPCView", .role = married},
    {.name = "MarriageNPCView.single", .role = single},
    {.name = "MarriageNPCView.engaged", .role = fiance},
    {.name = "MarriageProposeView", .role = single},
    {.name = "MarriageReceiveProposeView", .role = single, .open = proposedTo},
    {.name = "MarriageReceiveFlowerView",
     .open = pushing<moxproto::m_marriage_flower_toc>(R"(role_name: "知音1" typeid: 20051702 intimacy: 999)")},
};

}  // namespace
}  // namespace gallery
