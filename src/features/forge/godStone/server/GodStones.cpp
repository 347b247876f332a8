#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/Roles.h"

namespace devserver {
namespace {

constexpr int64_t VETERAN_WORN_STONE = 810004, VETERAN_BAG_STONE = 820002, VETERAN_ELITE = 3000;

/// What the veteran holds of the god stones: a worn stone, one in the bag and a stock of every elite currency.
class GodStones : public Domain {
    void onCreateVeteran(Player& player) override {
        Equipment::wearNew(player, VETERAN_WORN_STONE);
        domain<Bag>().addFitted(player, VETERAN_BAG_STONE);
        auto& attr = *Roles::of(player).mutable_attr();
        for (auto set : {&moxproto::p_role_attr::set_red_elite, &moxproto::p_role_attr::set_blue_elite,
                         &moxproto::p_role_attr::set_yellow_elite, &moxproto::p_role_attr::set_agate_elite,
                         &moxproto::p_role_attr::set_mystery_elite, &moxproto::p_role_attr::set_sun_elite,
                         &moxproto::p_role_attr::set_moon_elite, &moxproto::p_role_attr::set_star_elite,
                         &moxproto::p_role_attr::set_jade_elite})
            (attr.*set)(VETERAN_ELITE);
    }
};

}  // namespace

DEVSERVER_DOMAIN(GodStones);

}  // namespace devserver
