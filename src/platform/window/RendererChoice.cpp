#include "platform/window/RendererChoice.h"

#include <array>
#include <system_error>

#include <unistd.h>

#include "platform/window/Sdl.h"

namespace renderer_choice {

bool hasGraphicsCard(const std::filesystem::path& devices) {
#ifdef __linux__
    std::error_code error;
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

Circumstances Circumstances::ofThisMachine() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const char* video = SDL_GetCurrentVideoDriver();
    return {.named = named ? named : "",
            .showsSoftwarePicture = video && SDL_strcmp(video, "x11") == 0,
            .graphicsCard = hasGraphicsCard()};
}

bool triesGraphicsDriver(const Circumstances& circumstances) {
    if (!circumstances.named.empty()) return SDL_strcasecmp(circumstances.named.c_str(), "software") != 0;
    return circumstances.graphicsCard || !circumstances.showsSoftwarePicture;
}

bool drawsOnTheProcessor(std::string_view driverRenderer) {
    // Mesa's names for them: llvmpipe, softpipe, the older swrast ("Software Rasterizer").
    constexpr std::array RASTERISERS{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const std::string_view rasteriser : RASTERISERS) {
        if (driverRenderer.find(rasteriser) != std::string_view::npos) return true;
    }
    return false;
}

bool fallsBackToSoftware(const Circumstances& circumstances, std::string_view driverRenderer) {
    return circumstances.named.empty() && circumstances.showsSoftwarePicture && drawsOnTheProcessor(driverRenderer);
}

}  // namespace renderer_choice
