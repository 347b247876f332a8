#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "engine/Texture.h"

struct Atlas;
struct FrameMarks;

/// The frames of the loaded atlases (.plist files), by name.
class SpriteFrameCache : public Singleton<SpriteFrameCache> {
public:
    /// Loads are counted: an atlas stays until it has been removed as often as it was added. False, and reported,
    /// when the atlas or its texture is missing or damaged. The parts that it names (`Atlas::parts`) are loaded and
    /// removed with it, each an atlas of its own.
    bool addSpriteFrames(std::string_view plist);
    /// The texture stays in the texture cache.
    void removeSpriteFrames(std::string_view plist);
    /// The same, and with the last load the texture leaves its cache too (sprites that show it keep it alive).
    void removeSpriteFramesAndTexture(std::string_view plist);
    bool isLoaded(std::string_view plist) const { return loaded_.contains(plist); }
    /// What a loaded atlas's frames hold of the heap, its parts' among them (`Atlas::bytesOf`); 0 when not loaded.
    size_t heldBytesOf(std::string_view plist) const;
    /// The picture that an atlas's frames lie in, as a resource path; empty when the atlas is missing or damaged. Of
    /// an atlas cut into parts, the picture of its own frames, which its parts' do not hold.
    static std::string texturePathOf(std::string_view plist);
    /// The pictures of the parts of an atlas cut into parts, as resource paths, read from its files: all of them, or
    /// that of the part that holds `frame` ("dir/name.png"). None where it is not cut.
    static std::vector<std::string> partTexturesOf(std::string_view plist, std::string_view frame = {});
    std::vector<std::string> getLoadedAtlases() const;
    /// Where these frames of an atlas, loaded or not, lie in its texture, as it stores them, read from its file; those
    /// that it lacks are left out (its parts' among them), and a missing or damaged atlas gives none.
    static std::vector<PixelRect> regionsIn(std::string_view plist, const std::vector<std::string>& names);

    /// A frame by its name, without "#". Empty when no loaded atlas has it.
    SpriteFrame findFrame(std::string_view name) const;
    /// "#dir/name.png" is a frame; any other name is a file. A missing picture is reported and gives an empty frame,
    /// as "" does without the report.
    SpriteFrame getPicture(std::string_view picture) const;
    bool hasPicture(std::string_view picture) const;
    /// What the art says of the frame "#dir/name.png" of a loaded atlas beyond its place (`FrameMarks`); empty for a
    /// loose file, a frame that no loaded atlas has, and art that says nothing.
    FrameMarks marksOf(std::string_view picture) const;
    /// Where the frame lies in its texture, as the texture stores it.
    static PixelRect regionOf(const SpriteFrame& frame);
    /// Where the frames of the loaded atlases lie in the texture, as it stores them.
    std::vector<PixelRect> findRegions(const Texture& texture) const;

private:
    struct Loaded {
        std::shared_ptr<const Atlas> atlas;
        TexturePtr texture;
        std::string texturePath;
        int count = 0;
        /// The paths of its parts, each loaded as often as it is.
        std::vector<std::string> parts;
    };

    /// Loads one atlas file, or counts one more load of it, without its parts.
    const Loaded* addOne(std::string_view plist);
    /// Counts one load of it less, without its parts; with `release`, its texture leaves the cache with the last.
    void removeOne(std::string_view plist, bool release);

    std::map<std::string, Loaded, std::less<>> loaded_;
};
