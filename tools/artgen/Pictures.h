#pragma once

#include "artgen/Cookbook.h"
#include "artgen/Jobs.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

Canvas drawPicture(const Recipe& recipe);
/// A job for each atlas and each loose file.
void addPictureJobs(const Cookbook& book, std::vector<Job>& jobs);

}  // namespace artgen
