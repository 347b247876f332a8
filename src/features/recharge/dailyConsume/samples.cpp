/*
 * Registers the panel's gallery sample, prepared by spending 1000.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples dailyConsumeSamples{
    {.name = "DailyConsumeView", .prepare = commanding({"spend 1000"})},
};

}  // namespace
}  // namespace gallery
