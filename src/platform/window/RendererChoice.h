#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Whether the window draws on the graphics card or with our own software renderer. The software renderer draws only
/// what changed from one frame to the next; a graphics driver draws the whole screen every frame, which pays on a
/// graphics card and costs most of a core where the processor does that drawing.
namespace renderer_choice {

/// Whether the machine has a graphics card that this program may draw with: on Linux, a render node among `devices`
/// that it may open. Elsewhere the system's graphics driver is taken at its word.
bool hasGraphicsCard(const std::filesystem::path& devices = "/dev/dri");

/// What the choice rests on.
struct Circumstances {
    /// The renderer that the player named (`SDL_RENDER_DRIVER`), or "" where none is named.
    std::string named;
    /// The window system shows the software renderer's picture as it is, with no graphics context of its own (X11).
    bool showsSoftwarePicture = false;
    bool graphicsCard = false;
    /// The display lets a program draw on the graphics card itself (X11's DRI3 or DRI2); without it OpenGL in its
    /// windows is Mesa's rasteriser, or the server's own through the display's connection. Read only where the
    /// machine has a graphics card, and taken as there on window systems other than X11.
    bool directRendering = true;

    /// As the environment, the window system that SDL opened and `hasGraphicsCard` say.
    static Circumstances ofThisMachine();
};

/// Whether the window tries a graphics driver's renderer first, or draws in software from the start: where the player
/// names software, or names nothing and the window system shows the software picture while no graphics card could
/// draw, or the display gives none to its programs (OpenGL there would be Mesa's rasteriser on the processor, and
/// the graphics stack that it loads would stay).
bool triesGraphicsDriver(const Circumstances& circumstances);

/// Whether the graphics driver that calls itself `driverRenderer` (OpenGL's GL_RENDERER) draws with the processor:
/// Mesa's rasterisers, as with an X server that has no graphics card on a machine that has one.
bool drawsOnTheProcessor(std::string_view driverRenderer);

/// Whether a graphics driver's renderer may yet be left for the software renderer, once it says what it is: where
/// the player named no renderer and the window system shows the software picture.
bool mayFallBackToSoftware(const Circumstances& circumstances);

/// Whether the window that opened a graphics driver's renderer called `driverRenderer` is to be left for a fresh one
/// that draws in software: where it may (`mayFallBackToSoftware`) and that driver draws on the processor.
bool fallsBackToSoftware(const Circumstances& circumstances, std::string_view driverRenderer);

}  // namespace renderer_choice
