#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "YeWaiBossInfoView", .map = 810001},
};

}  // namespace
}  // namespace gallery
