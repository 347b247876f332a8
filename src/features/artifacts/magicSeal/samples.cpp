#include "gallery/Samples.h"
#include "devserver/core/Player.h"
#include "proto/role.pb.h"

namespace gallery {
namespace {

/// The seals open from the thirty-fifth rebirth tier.
const RoleChoice MAGIC_SEAL_REBORN{.prepare = [](devserver::Server&, devserver::Player& player) {
    player.saved<moxproto::p_role_detail>().mutable_attr()->set_grade(40);
}};

const Samples magicSealSamples{
    {.name = "MagicSealView", .role = MAGIC_SEAL_REBORN},
    {.name = "MagicSealView.chosen",
     .view = "MagicSealView",
     .role = MAGIC_SEAL_REBORN,
     .request = {.index = 2},
     .then = [](LocalWorld& world) { world.tap("icon"); }},
};

}  // namespace
}  // namespace gallery
