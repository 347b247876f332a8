#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples citySiegeSamples{
    {.name = "ChengZhanView.rules", .view = "ChengZhanView", .then = [](LocalWorld& world) { world.tap("rules"); }},
    // The role's guild applies, and the applicants are shown.
    {.name = "ChengZhanView.joinList",
     .view = "JoinListView",
     .prepare = commanding({"guild"}),
     .open = openingThen(EventType::OPEN_CLOSE_CHENGZHAN_VIEW,
                         [](LocalWorld& world) {
                             world.tap("join");
                             world.settle();
                             world.tap("join");
                         })},
};

}  // namespace
}  // namespace gallery
