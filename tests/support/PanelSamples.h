#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gallery/Samples.h"
#include "gallery/Tour.h"
#include "support/ForkServer.h"

/// The panel sweep's samples, listed once a run. Listing them boots a client, so that when EMBERSONG_PANEL_SAMPLES
/// names a file, the first process writes their names there and the others read them (`./test` has its processes
/// share one). Runs before any test does, so it makes and removes a sandbox of its own.
const std::vector<gallery::Sample>& panelSamples();

/// The sample of that name; throws where there is none.
const gallery::Sample& panelSample(const std::string& name);

/// How long one child of an arrival's server may take before it counts as hung (`SWEEP_TOUR_SECONDS`, 300).
double tourSeconds();

/// A server that brings a world once to the arrival that samples share (`Tour::sharedArrival`) and then runs
/// `work(sample, world)` in a child forked from there for each sample's name that it is given.
std::unique_ptr<ForkServer> arrivalServer(gallery::Tour::Shared point,
                                          std::function<void(const gallery::Sample&, gallery::LocalWorld&)> work);
