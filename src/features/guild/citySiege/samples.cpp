#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples citySiegeSamples{
    // The siege reward is fetched once a day and its button stays as it is: the tip "领取成功" says that it came, and
    // a second tap is refused.
    {.name = "ChengZhanView", .tolerated = {"claim \"reward\" brings its reward, but its button stays"}},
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
                         }),
     .differsOnReopening = "the applicants are those of the day asked on; by the second turn their siege is over"},
};

}  // namespace
}  // namespace gallery
