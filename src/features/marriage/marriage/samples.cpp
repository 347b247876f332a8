#include "gallery/Samples.h"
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
    devserver::Marriages::of(player).set_intimacy(1314);
}

const RoleChoice married{.prepare = reachMarriageGrade};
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
    {.name = "MarriageReceiveProposeView",
     .role = single,
     .open = pushing<moxproto::m_marriage_propose_toc>(
         R"(is_show: true info { op: 2 role_id: 900001 role_name: "云中客" text: "山无棱，天地合，乃敢与君绝。" timestamp: 1715745600 })")},
    {.name = "MarriageReceiveFlowerView",
     .open = pushing<moxproto::m_marriage_flower_toc>(R"(role_name: "知音1" typeid: 20051702 intimacy: 999)")},
};

}  // namespace
}  // namespace gallery
