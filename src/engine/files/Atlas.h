#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/Texture.h"

/// What an atlas file says: where each frame lies in its texture.
struct Atlas {
    std::map<std::string, SpriteFrame, std::less<>> frames;  // without their texture
    std::string textureName;                                 // in the atlas file's folder
    Size extent;                                             // the least size that the texture must have

    /// A file is parsed once for as long as it stays as it is. Throws when it is damaged.
    static std::shared_ptr<const Atlas> load(const std::filesystem::path& file);

    const SpriteFrame* find(std::string_view name) const;
};
