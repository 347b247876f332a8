#include "platform/window/RendererChoice.h"

#include <system_error>

#include <unistd.h>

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

}  // namespace renderer_choice
