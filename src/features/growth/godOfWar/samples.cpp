#include "gallery/Samples.h"
#include "features/growth/godOfWar/SummonZhanshenView.h"

namespace gallery {
namespace {

const Samples godOfWarSamples{
    {.name = "SummonZhanshenView", .open = [](LocalWorld&) { SummonZhanshenView::show(); }},
};

}  // namespace
}  // namespace gallery
