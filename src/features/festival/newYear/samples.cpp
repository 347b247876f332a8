/*
 * Lists the gallery's New Year samples, opened by a request or, for the damage ranking, by scripts
 * played on a local world.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

// Each sub-activity by its place in the menu.
const Samples newYearSamples{
    {.name = "NewYearActivityView.wish", .request = {.index = 2}},
    {.name = "NewYearActivityView.treasure", .request = {.index = 3}},
    {.name = "NewYearActivityView.beast", .request = {.index = 4}},
    {.name = "NewYearActivityView.sale", .request = {.index = 5}},
    {.name = "NewYearActivityView.ranking", .request = {.index = 6}},
    {.name = "NewYearActivityView.welfare", .request = {.index = 7}},
    {.name = "NewYearActivityView.celebration", .request = {.index = 8}},
    {.name = "UseXuYuanItemView", .request = {.data = 5}},
    {.name = "MonsterDamageRankingView",
     .open =
         [](LocalWorld& world) {
             // The script that NewYearBeasts also plays to a role entering the beast's map; the
             // ranking's script follows it.
             world.play("newYearBeast");
             world.play("newYearBeastRanking");
         }},
};

}  // namespace
}  // namespace gallery
