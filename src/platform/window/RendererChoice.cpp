/*
 * Probes the machine once, then answers each question about the renderer by boolean rules over
 * those findings. `Circumstances::ofThisMachine` reads SDL's hint, its video driver, the render
 * nodes and the X display; the functions after it work from their arguments alone. SDL's video has
 * to be running before the probe, since the driver's name is null until then and X11 would go
 * unnoticed. `triesGraphicsDriver` can be asked before a renderer exists, while
 * `fallsBackToSoftware` needs the name that an opened one reports.
 */
#include "platform/window/RendererChoice.h"

#include <array>
#include <system_error>

#include <unistd.h>

#include "platform/window/Sdl.h"

namespace renderer_choice {

bool hasGraphicsCard(const std::filesystem::path& devices) {
#ifdef __linux__
    std::error_code error;
    // With `error` passed, a directory that cannot be opened gives an empty loop, and so false,
    // instead of an exception.
    for (const auto& device : std::filesystem::directory_iterator(devices, error)) {
        if (device.path().filename().string().starts_with("renderD") &&
            ::access(device.path().c_str(), R_OK | W_OK) == 0) {
            return true;
        }
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

namespace {

/// Whether the X display that `DISPLAY` names offers direct rendering. Asked on a connection of its own, through the
/// same library that SDL loads for the window, so that nothing links against it.
bool displayOffersDirectRendering() {
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return true;
    using Open = void* (*)(const char*);
    using Query = int (*)(void*, const char*, int*, int*, int*);
    using Close = int (*)(void*);
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the loader hands out functions untyped
    const auto open = reinterpret_cast<Open>(SDL_LoadFunction(library, "XOpenDisplay"));
    const auto query = reinterpret_cast<Query>(SDL_LoadFunction(library, "XQueryExtension"));
    const auto close = reinterpret_cast<Close>(SDL_LoadFunction(library, "XCloseDisplay"));
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    bool offers = true;
    // A missing function or a display that does not open leaves `offers` true, so only a display
    // that answered no to both extensions counts against the graphics driver.
    if (void* display = open && query && close ? open(nullptr) : nullptr) {
        int opcode = 0, event = 0, error = 0;
        offers = query(display, "DRI3", &opcode, &event, &error) != 0 ||
                 query(display, "DRI2", &opcode, &event, &error) != 0;
        close(display);
    }
    // Comes after `close`, whose code lies in this library.
    SDL_UnloadObject(library);
    return offers;
}

}  // namespace

Circumstances Circumstances::ofThisMachine() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const char* video = SDL_GetCurrentVideoDriver();
    const bool x11 = video && SDL_strcmp(video, "x11") == 0;
    const bool graphicsCard = hasGraphicsCard();
    // The display is asked only on X11 with a graphics card; without a card the true given here
    // changes nothing, as `triesGraphicsDriver` needs both.
    return {.named = named ? named : "",
            .showsSoftwarePicture = x11,
            .graphicsCard = graphicsCard,
            .directRendering = !x11 || !graphicsCard || displayOffersDirectRendering()};
}

bool triesGraphicsDriver(const Circumstances& circumstances) {
    if (!circumstances.named.empty()) return SDL_strcasecmp(circumstances.named.c_str(), "software") != 0;
    // X11 with a card but no direct rendering gives (true && false) || false, so software; another
    // window system gives true even without a card.
    return (circumstances.graphicsCard && circumstances.directRendering) || !circumstances.showsSoftwarePicture;
}

bool drawsOnTheProcessor(std::string_view driverRenderer) {
    // Mesa's names for them: llvmpipe, softpipe, the older swrast ("Software Rasterizer").
    constexpr std::array RASTERISERS{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const std::string_view rasteriser : RASTERISERS) {
        // Found anywhere in the name, as drivers add details after it; case counts.
        if (driverRenderer.find(rasteriser) != std::string_view::npos) return true;
    }
    return false;
}

bool mayFallBackToSoftware(const Circumstances& circumstances) {
    return circumstances.named.empty() && circumstances.showsSoftwarePicture;
}

bool fallsBackToSoftware(const Circumstances& circumstances, std::string_view driverRenderer) {
    return mayFallBackToSoftware(circumstances) && drawsOnTheProcessor(driverRenderer);
}

}  // namespace renderer_choice
