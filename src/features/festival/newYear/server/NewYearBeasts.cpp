#include "config/InstanceMaps.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Maps.h"

namespace devserver {
namespace {

/// The New Year beast's fight on its map: a role that comes onto the map is told the fight's time, the buffs on sale
/// and the damage ranking (the script's rule), which its side panel shows while it stays.
class NewYearBeasts : public Domain {
    void init() override {
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& map) {
            if (map.mapId == NEW_YEAR_BEAST_MAP_ID) server().scripts().play(player, "newYearBeast");
        });
    }
};

}  // namespace

DEVSERVER_DOMAIN(NewYearBeasts);

}  // namespace devserver
