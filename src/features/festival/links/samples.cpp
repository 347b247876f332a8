#include "gallery/Samples.h"
#include "features/festival/FestivalEvents.h"

namespace gallery {
namespace {

// The tip shows what a reward gave: a prayer box's few items, and a feast's two rows.
const Samples linkSamples{
    {.name = "RewardFullScreenTip",
     .request = {.options = HolidayRewardTip{.type = 1, .itemList = {{22700101, 5, true}, {32700001, 1, false}}}}},
    {.name = "RewardFullScreenTip.feast",
     .request = {.options = HolidayRewardTip{.type = 2,
                                             .itemList = {{22700101, 5, true},
                                                          {22700102, 2, true},
                                                          {32700001, 1, false},
                                                          {22700101, 10, false},
                                                          {22700102, 3, false},
                                                          {32700001, 2, true},
                                                          {22700101, 1, true}}}}},
};

}  // namespace
}  // namespace gallery
