#include "gallery/Samples.h"
#include "config/MissionConstant.h"
#include "features/growth/godOfWar/SummonZhanshenView.h"
#include "features/quests/mission/MissionModel.h"

namespace gallery {
namespace {

const Samples godOfWarSamples{
    {.name = "SummonZhanshenView", .open = [](LocalWorld&) { SummonZhanshenView::show(); }},
    // A main-line goal of the battle pet's grade: its page points at 升 级.
    {.name = "GodPetView.upgradeGuide",
     .prepare =
         [](LocalWorld&) {
             missionModel().holdMainGoal(MissionConstant::MODEL_69, {.current_num = 13, .need_num = 23});
         }},
};

}  // namespace
}  // namespace gallery
