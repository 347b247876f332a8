#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "DailyConsumeView", .prepare = commanding({"spend 1000"})},
};

}  // namespace
}  // namespace gallery
