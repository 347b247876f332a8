#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "ChengZhanView.rules", .view = "ChengZhanView", .then = [](LocalWorld& world) { world.tap("rules"); }},
};

}  // namespace
}  // namespace gallery
