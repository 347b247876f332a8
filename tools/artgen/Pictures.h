#pragma once

#include "artgen/Cookbook.h"
#include "artgen/Jobs.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

Canvas drawPicture(const Recipe& recipe);
/// A job for each atlas and each loose file.
void addPictureJobs(const Cookbook& book, std::vector<Job>& jobs);
/// All pictures whose names begin with the prefix, side by side, for a look at them.
Canvas contactSheet(const Cookbook& book, std::string_view prefix);

}  // namespace artgen
