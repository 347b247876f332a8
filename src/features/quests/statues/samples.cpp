/*
 * Gives the gallery one sample of NpcLeaderView, for statue 10000322.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples statuesSamples{
    {.name = "NpcLeaderView", .request = {.npcid = 10000322}},
};

}  // namespace
}  // namespace gallery
