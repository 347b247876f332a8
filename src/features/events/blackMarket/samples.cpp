/*
 * Registers the market's panel for the gallery, with the reason why a reopened one looks
 * different.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples blackMarketSamples{
    {.name = "BlackmarketView",
     .differsOnReopening = "the local server holds the market every day, dated from the day it is asked on: the one "
                           "left open has ended"},
};

}  // namespace
}  // namespace gallery
