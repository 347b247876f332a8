#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Texture.h"

/// What the art says of a frame besides where it lies, for placing things on it. Art that says nothing leaves it empty.
struct FrameMarks {
    /// How deep a face's frame is at its left and right edges, in its picture's pixels; 0: not said.
    float faceFrame = 0;
    /// Where a speech bubble's tail ends, in its picture's pixels from the top left.
    std::optional<Vec2> tailTip;

    bool empty() const { return faceFrame == 0 && !tailTip; }
};

/// What an atlas file says: where each frame lies in its texture.
struct Atlas {
    std::vector<std::pair<std::string, SpriteFrame>> frames;  // ordered by name, without their texture
    std::string textureName;                                  // in the atlas file's folder
    Size extent;                                              // the least size that the texture must have
    /// The atlases beside it that hold the rest of its frames, one large picture each, loaded with it: the art cuts
    /// a very large atlas so, that its small pictures can be decoded ahead without its pages' backdrops. Plain file
    /// names in its folder.
    std::vector<std::string> parts;
    /// Of the frames whose entries have any, ordered by name.
    std::vector<std::pair<std::string, FrameMarks>> marks;

    /// Of the atlases that nothing holds, those wanted lately are kept to this bound, about ten large ones.
    static constexpr size_t UNHELD_BOUND = 256 * 1024;

    /// A file is parsed once for as long as it stays as it is and something holds what it gave, or it was wanted
    /// lately (`UNHELD_BOUND`). Throws when it is damaged.
    static std::shared_ptr<const Atlas> load(const std::filesystem::path& file);
    /// What it takes of the heap, about.
    static size_t bytesOf(const Atlas& atlas);

    const SpriteFrame* find(std::string_view name) const;
    /// Empty for a frame without marks.
    FrameMarks findMarks(std::string_view name) const;
};
