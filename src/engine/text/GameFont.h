#pragma once

#include <string>

/// The file of the one font: the resource "fonts/default.ttf" when there is one, else the system's.
const std::string& gameFontFile();
