/*
 * Registers the gallery samples of the alchemist's panels, each run with a role that the
 * development server has prepared as an adept.
 */
#include "gallery/Samples.h"
#include "features/growth/alchemist/AlchemistEvents.h"
#include "features/growth/alchemist/server/Alchemy.h"
#include "proto/alchemist.pb.h"

namespace gallery {
namespace {

const RoleChoice ADEPT{.prepare = [](devserver::Server& server, devserver::Player& player) {
    devserver::Alchemy::prepareAdept(server, player);
}};

// Key 100 is the segment mark, here segment 6; the other entries carry an attribute id, its value
// and, in value2, the rolled division.
AlchemistResult rolled() {
    return {.prop_list = {{.key = 100, .value = 6},
                          {.key = 1, .value = 52000, .value2 = 17},
                          {.key = 9, .value = 1250, .value2 = 9}}};
}

/// The answer that comes three seconds after entering, at once.
const auto INFO = pushing<moxproto::m_alchemist_info_toc>("level: 3 exp: 52000 major: 1 score: 900");

// The detail sample opens specialisation 2 while INFO says 1 is chosen, so it shows one that the
// role could switch to.
const Samples alchemistSamples{
    {.name = "AlchemistView", .role = ADEPT, .prepare = INFO},
    {.name = "SpecializationDetailView", .role = ADEPT, .prepare = INFO, .request = {.index = 2}},
    {.name = "AlchemistResultView",
     .role = ADEPT,
     .open = [](LocalWorld&) { openPanel<events::OPEN_CLOSE_CHEMISTRESULT_VIEW>(rolled()); }},
    {.name = "AlchemistResetView", .role = ADEPT, .prepare = INFO},
};

}  // namespace
}  // namespace gallery
