/*
 * Gives the gallery one sample, prepared with the command "spend 3000".
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples crossConsumeSamples{
    {.name = "CrossConsumeView", .prepare = commanding({"spend 3000"})},
};

}  // namespace
}  // namespace gallery
