/*
 * Shows one hint in the gallery through its open event, so GirlTipsController builds the view from
 * the message.
 */
#include "gallery/Samples.h"
#include "features/crossServer/girlTips/GirlTipsController.h"

namespace gallery {
namespace {

const Samples girlTipsSamples{
    {.name = "GirlTipsView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_GIRL_TIPS_VIEW>(
                 {"获得势力积分越多，奖励越丰厚哦！为了钻石元宝，勇士们冲吧！"});
         }},
};

}  // namespace
}  // namespace gallery
