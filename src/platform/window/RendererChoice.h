#pragma once

#include <filesystem>

/// Whether the window draws on the graphics card or with our own software renderer. The software renderer draws only
/// what changed from one frame to the next; a graphics driver draws the whole screen every frame, which pays on a
/// graphics card and costs most of a core where the processor does that drawing.
namespace renderer_choice {

/// Whether the machine has a graphics card that this program may draw with: on Linux, a render node among `devices`
/// that it may open. Elsewhere the system's graphics driver is taken at its word.
bool hasGraphicsCard(const std::filesystem::path& devices = "/dev/dri");

}  // namespace renderer_choice
