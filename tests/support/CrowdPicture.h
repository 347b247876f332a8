#pragma once

#include <filesystem>
#include <fstream>

#include "platform/window/Image.h"

/// Writes a PNG whose header alone gives its size, 6,000 x 6,000 unless told (137 MiB once decoded, which it never is).
/// Held, it stands for the pictures of a crowd.
inline void saveCrowdPicture(const std::filesystem::path& file, int width = 6000) {
    Image(1, 1).savePng(file);
    std::fstream header(file, std::ios::in | std::ios::out | std::ios::binary);
    header.seekp(16);
    for (const int side : {width, 6000}) {
        const char bytes[] = {0, 0, static_cast<char>(side >> 8), static_cast<char>(side & 0xFF)};
        header.write(bytes, sizeof bytes);
    }
}
