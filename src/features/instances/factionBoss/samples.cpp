#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "FactionFbMsgView", .map = 920001},
};

}  // namespace
}  // namespace gallery
