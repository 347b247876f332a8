#include "gallery/Samples.h"
#include "features/growth/godOfWar/SummonZhanshenView.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "SummonZhanshenView", .open = [](LocalWorld&) { SummonZhanshenView::show(); }},
};

}  // namespace
}  // namespace gallery
