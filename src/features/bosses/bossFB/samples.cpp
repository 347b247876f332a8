#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "BossAllPanel", .request = {.index = 3}},
    {.name = "BossFBView", .request = {.index = 2}},
};

}  // namespace
}  // namespace gallery
