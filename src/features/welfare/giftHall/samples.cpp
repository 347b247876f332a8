#include "gallery/Samples.h"

namespace gallery {
namespace {

// Nothing in the game opens the gift hall.
const Samples giftHallSamples{
    {.name = "OpenServerGiftView", .role = {.level = 100}},
};

}  // namespace
}  // namespace gallery
