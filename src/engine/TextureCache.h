#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "engine/Texture.h"

class ImageLoader;

/// Textures by resource path. "x.pvr.ccz" and "x.png" are one texture, read from the PNG.
class TextureCache : public Singleton<TextureCache> {
public:
    TextureCache();
    ~TextureCache();

    /// Null, and reported, when the file is missing or damaged.
    TexturePtr addImage(std::string_view path);
    /// Decodes in the background and calls `done` in a later frame, unless `owner` has ended. A missing file gives
    /// null and is left to the caller to report. Without a window nothing is decoded and the call comes next frame.
    void addImageAsync(std::string_view path, Owner& owner, std::function<void(TexturePtr)> done);
    /// Null when it is not in the cache.
    TexturePtr getTextureForKey(std::string_view path) const;
    /// Its holders (sprites, loaded frames), the cache included: 1 means unused, 0 not cached.
    int getReferenceCount(std::string_view path) const;
    /// Whoever still shows the texture keeps it alive.
    void removeTextureForKey(std::string_view path);
    /// Removes it as `removeTextureForKey` does, but keeps it, decoded and uploaded, for a load of the same picture
    /// soon after: the atlas of a panel that is opened again. The most recently released are kept, within a bound.
    void release(std::string_view path);
    void removeIfUnused(std::string_view path);
    void removeUnusedTextures();
    /// In megabytes of decoded pixels.
    double getCachedTextureSize() const;
    int getTextureCount() const { return static_cast<int>(textures_.size()); }
    /// Whether the picture's file exists.
    static bool exists(std::string_view path);

private:
    TexturePtr open(const std::string& key, const std::string& file);

    std::map<std::string, TexturePtr, std::less<>> textures_;
    /// By key, the most recently released last.
    std::list<std::pair<std::string, TexturePtr>> released_;
    size_t releasedBytes_ = 0;
    std::unique_ptr<ImageLoader> loader_;
};
