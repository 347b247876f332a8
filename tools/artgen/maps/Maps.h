#pragma once

#include "artgen/Jobs.h"

namespace artgen {

/// A job for each grid in the folder: the map's slices and its small picture.
void addMapJobs(const fs::path& folder, std::vector<Job>& jobs);

}  // namespace artgen
