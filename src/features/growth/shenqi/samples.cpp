/*
 * Lists the requests with which the gallery can open the shenqi panels; a suffix after the dot
 * tells apart several states of one panel.
 */
#include "gallery/Samples.h"
#include "features/growth/shenqi/ShenQiEvents.h"

namespace gallery {
namespace {

// The discount pop-up needs a type alone, while the system panel also takes options with an end
// point and a skill id or a zizhi.
const Samples shenqiSamples{
    {.name = "ShenQiSystemOpenView",
     .request = {.type = SHOW_SKILL_UNLOCK, .options = ShenQiShowOptions{.endPoint = {200, 300}, .skillId = 1601}}},
    {.name = "ShenQiSystemOpenView.grade",
     .request = {.type = SHOW_HIGH_GRADE, .options = ShenQiShowOptions{.endPoint = {200, 300}, .zizhi = 5}}},
    {.name = "ShenQiZheKouBuyView", .request = {.type = 14}},
    {.name = "ShenQiZheKouBuyView.skillBooks", .request = {.type = 201}},
    {.name = "ShenQiZheKouBuyView.talent", .request = {.type = 200}},
    {.name = "ShenQiZheKouBuyView.tipin", .request = {.type = 16}},
};

}  // namespace
}  // namespace gallery
