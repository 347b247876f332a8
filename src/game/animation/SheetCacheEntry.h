#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "engine/Texture.h"

class AnimationView;

/// The sheets of one skin in the registry.
struct SheetCacheEntry {
    struct Part {
        std::string url;
        std::string plist;
        bool rsValid = false;
    };

    std::vector<Part> urls;
    bool rsValid = false;
    int reference = 0;
    std::vector<Handle<AnimationView>> wait;
    /// When the last view left.
    std::optional<int64_t> validtime;
    /// Since the last view left, a sprite outside the views was found showing one of its sheets, which kept it.
    bool shownElsewhere = false;
    /// The frames looked up so far, by their serial number: a crowd changes frames too often to search by name.
    std::vector<SpriteFrame> frames;
};
