#pragma once

#include <string>
#include <vector>

/// The files of the game's font: the resource "fonts/default.ttf" when there is one, else the system's; then the
/// installed fonts that draw what it lacks, such as emoji.
const std::vector<std::string>& gameFontFiles();
