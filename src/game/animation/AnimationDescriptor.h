#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AnimationFrame {
    std::string name;
    /// From the figure's feet to the picture's top left corner, y downwards.
    int x = 0, y = 0;
    /// 0 in older skins, whose frames have the size that the sheet gives them.
    int width = 0, height = 0;
    double seconds = 0;
    /// Counts through all frames of the skin.
    size_t serial = 0;
};

struct AnimationEntry {
    std::vector<AnimationFrame> frames;
    /// Of one play.
    double seconds = 0;
};

/// The frames to show for an action and a direction.
struct AnimationClip {
    const AnimationEntry* entry = nullptr;
    bool mirrored = false;
};

/// What a skin consists of: its sheets and the frames of each action. See docs/animation.md for the file.
class AnimationDescriptor {
public:
    /// Throws when the text is not a descriptor.
    static std::shared_ptr<const AnimationDescriptor> parse(std::string_view json);
    /// The skins of the older form's single table.
    static std::map<std::string, std::shared_ptr<const AnimationDescriptor>> parseTable(std::string_view json);

    /// Of the skins' descriptors that nothing holds, those wanted lately are kept to this bound, some dozens.
    static constexpr size_t UNHELD_BOUND = 128 * 1024;

    /// What it takes of the heap, about.
    static size_t bytesOf(const AnimationDescriptor& descriptor);

    /// What the skin lacks is made up for by a like action or the nearest direction. No entry only in an empty skin.
    AnimationClip find(std::string_view action, int dir) const;

    bool considerDir = false;
    int sheetCount = 0;
    size_t frameCount = 0;

private:
    friend class DescriptorReader;
    std::optional<AnimationClip> findExactly(std::string_view action, int dir) const;

    std::map<std::string, AnimationEntry, std::less<>> entries_;
    /// Every key that can be played: the entries' own, and aliases and mirror records.
    std::map<std::string, AnimationClip, std::less<>> clips_;
};

namespace AnimationManager {

/// Read once and shared while held, or wanted lately (`AnimationDescriptor::UNHELD_BOUND`). Null when the skin has
/// none, or a damaged one.
std::shared_ptr<const AnimationDescriptor> descriptorOf(std::string_view typeName, std::string_view skin);

}  // namespace AnimationManager
