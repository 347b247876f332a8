#include "gallery/Samples.h"
#include "proto/thunder.pb.h"

namespace gallery {
namespace {

// Each tab of the window by its place; the boss count, in a boss instance, as the answer to the first entry shows it.
const Samples thunderSamples{
    {.name = "RizAvoJiangShiView.boss", .request = {.index = 2}},
    {.name = "RizAvoJiangShiView.consume", .request = {.index = 3}},
    {.name = "RizAvoJiangShiView.sale", .request = {.index = 4}},
    {.name = "RizAvoJiangShiView.collect", .request = {.index = 5}},
    {.name = "RizAvoJiangShiView.flop", .request = {.index = 6}},
    {.name = "RizAvoBossInfoView", .map = 920001, .open = pushing<moxproto::m_thunder_enter_toc>("num: 2 max_num: 3")},
};

}  // namespace
}  // namespace gallery
