#pragma once

#include "artgen/Cookbook.h"
#include "artgen/Jobs.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

/// A job for each animation skin: its sheets and, beside them, its descriptor.
void addSkinJobs(const Cookbook& book, std::vector<Job>& jobs);
/// A few telling frames of a skin.
std::vector<Canvas> samplesOf(const Recipe& skin);

}  // namespace artgen
