#include "gallery/Samples.h"

namespace gallery {
namespace {

constexpr int64_t BONFIRE_ELEMENT = 9001;

const Samples bonfireSamples{
    {.name = "BonFireView", .request = {.id = BONFIRE_ELEMENT}},
};

}  // namespace
}  // namespace gallery
