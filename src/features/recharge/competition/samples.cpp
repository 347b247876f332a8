#include "gallery/Samples.h"

namespace gallery {
namespace {

/// Enough recharged for the first amount of every competition.
const auto recharged = commanding({"recharge 200"});

const Samples samples{
    {.name = "ChongZhiHuiKuiView", .prepare = recharged, .request = {.type = 1}},
    {.name = "ChongZhiHuiKuiView.suit", .prepare = recharged, .request = {.type = 2}},
    {.name = "ChongZhiHuiKuiView.warPet", .prepare = recharged, .request = {.type = 3}},
    {.name = "ChongZhiHuiKuiView.guZhou", .prepare = recharged, .request = {.type = 4}},
};

}  // namespace
}  // namespace gallery
