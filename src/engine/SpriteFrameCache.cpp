/*
 * Maps atlas paths to their frames and texture with a count of loads, and looks frames up by name
 * among the loaded ones. addSpriteFrames loads an atlas and then its parts through addOne, and
 * takes back what it added if one fails. The two public removals count the parts and then the
 * atlas down through removeOne, which drops an entry at zero. texturePathOf, partTexturesOf and
 * regionsIn read the files instead and leave the loaded map alone.
 */
#include "engine/SpriteFrameCache.h"

#include <fmt/format.h>

#include "base/Failure.h"
#include "engine/TextureCache.h"
#include "engine/files/Atlas.h"
#include "engine/files/PropertyList.h"
#include "engine/render/DrawList.h"
#include "platform/Files.h"

const SpriteFrameCache::Loaded* SpriteFrameCache::addOne(std::string_view plist) {
    if (const auto found = loaded_.find(plist); found != loaded_.end()) {
        ++found->second.count;
        return &found->second;
    }
    const auto file = Files::getInstance().find(plist);
    if (!file) {
        Failures::report(Failure::Kind::MissingPicture, fmt::format("missing atlas {}", plist));
        return nullptr;
    }
    try {
        // The entry goes into the map after the last check, so a failure on the way leaves nothing
        // to undo there.
        Loaded entry{.atlas = Atlas::load(*file), .count = 1};
        entry.texturePath = besideResource(plist, entry.atlas->textureName);
        entry.texture = TextureCache::getInstance().addImage(entry.texturePath);
        if (!entry.texture) return nullptr;
        // An extent of 300 by 200 does not fit a texture of 256 by 256, and the throw turns that
        // into the damaged-file report below.
        if (!Rect({}, entry.texture->getSize()).contains(Rect({}, entry.atlas->extent))) {
            throw std::runtime_error("a frame lies outside its texture");
        }
        for (const std::string& part : entry.atlas->parts) entry.parts.push_back(besideResource(plist, part));
        // The pointer stays good while other atlases are added, since a std::map does not move its
        // entries; erasing this one ends it.
        return &loaded_.emplace(plist, std::move(entry)).first->second;
    } catch (const std::runtime_error& error) {
        Failures::report(Failure::Kind::DamagedFile, fmt::format("cannot read the atlas {}: {}", plist, error.what()));
        return nullptr;
    }
}

bool SpriteFrameCache::addSpriteFrames(std::string_view plist) {
    const Loaded* const loaded = addOne(plist);
    if (!loaded) return false;
    const std::vector<std::string> parts = loaded->parts;
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        if (addOne(*part)) continue;
        // With parts a, b and c, where c fails, a and b are counted down once each, then the
        // atlas. An entry that was loaded before keeps its earlier count.
        for (auto added = parts.begin(); added != part; ++added) removeOne(*added, false);
        removeOne(plist, false);
        return false;
    }
    return true;
}

std::string SpriteFrameCache::texturePathOf(std::string_view plist) {
    const auto file = Files::getInstance().find(plist);
    if (!file) return {};
    try {
        return besideResource(plist, Atlas::load(*file)->textureName);
    } catch (const std::runtime_error&) {
        return {};  // reported when it is loaded
    }
}

std::vector<std::string> SpriteFrameCache::partTexturesOf(std::string_view plist, std::string_view frame) {
    const auto file = Files::getInstance().find(plist);
    if (!file) return {};
    std::vector<std::string> textures;
    try {
        for (const std::string& name : Atlas::load(*file)->parts) {
            const std::string part = besideResource(plist, name);
            const auto partFile = Files::getInstance().find(part);
            if (!partFile) continue;  // reported when it is loaded
            const std::shared_ptr<const Atlas> atlas = Atlas::load(*partFile);
            if (frame.empty() || atlas->find(frame)) textures.push_back(besideResource(part, atlas->textureName));
        }
    } catch (const std::runtime_error&) {
        // One damaged part discards the textures gathered so far, while a missing part is merely
        // skipped.
        return {};  // reported when it is loaded
    }
    return textures;
}

std::vector<PixelRect> SpriteFrameCache::regionsIn(std::string_view plist, const std::vector<std::string>& names) {
    const auto file = Files::getInstance().find(plist);
    if (!file) return {};
    std::vector<PixelRect> regions;
    try {
        const std::shared_ptr<const Atlas> atlas = Atlas::load(*file);
        for (const std::string& name : names) {
            // Names without a frame add nothing, so the result can be shorter than the names and
            // its positions need not match theirs.
            if (const SpriteFrame* frame = atlas->find(name)) regions.push_back(regionOf(*frame));
        }
    } catch (const std::runtime_error&) {
        return {};  // reported when it is loaded
    }
    return regions;
}

void SpriteFrameCache::removeOne(std::string_view plist, bool release) {
    const auto found = loaded_.find(plist);
    if (found == loaded_.end()) return;
    // The texture is released before the count drops, because its path lives in the entry that is
    // then erased. With a count of 2 the texture stays, as another load still holds the atlas.
    if (release && found->second.count == 1) {
        if (auto* textures = TextureCache::existing()) textures->release(found->second.texturePath);
    }
    if (--found->second.count == 0) loaded_.erase(found);
}

void SpriteFrameCache::removeSpriteFrames(std::string_view plist) {
    const auto found = loaded_.find(plist);
    if (found == loaded_.end()) return;
    for (const std::string& part : std::vector(found->second.parts)) removeOne(part, false);
    removeOne(plist, false);
}

void SpriteFrameCache::removeSpriteFramesAndTexture(std::string_view plist) {
    const auto found = loaded_.find(plist);
    if (found == loaded_.end()) return;
    // A part also added by its own name has a higher count, so it keeps its entry and its texture
    // is not released here.
    for (const std::string& part : std::vector(found->second.parts)) removeOne(part, true);
    removeOne(plist, true);
}

size_t SpriteFrameCache::heldBytesOf(std::string_view plist) const {
    const auto found = loaded_.find(plist);
    if (found == loaded_.end()) return 0;
    size_t bytes = Atlas::bytesOf(*found->second.atlas);
    // A part shared by two atlases counts in the sum of each, so such sums overlap.
    for (const std::string& part : found->second.parts) bytes += heldBytesOf(part);
    return bytes;
}

std::vector<std::string> SpriteFrameCache::getLoadedAtlases() const {
    std::vector<std::string> names;
    names.reserve(loaded_.size());
    for (const auto& [name, entry] : loaded_) names.push_back(name);
    return names;
}

SpriteFrame SpriteFrameCache::findFrame(std::string_view name) const {
    // The atlases are searched in the order of their paths, and the first that has the name wins.
    for (const auto& [plist, entry] : loaded_) {
        if (const SpriteFrame* found = entry.atlas->find(name)) {
            SpriteFrame frame = *found;
            frame.texture = entry.texture;
            return frame;
        }
    }
    return {};
}

FrameMarks SpriteFrameCache::marksOf(std::string_view picture) const {
    if (!picture.starts_with('#')) return {};
    const std::string_view name = picture.substr(1);
    // The same order as in findFrame, so the marks belong to the frame that it returns when two
    // atlases share a name.
    for (const auto& [plist, entry] : loaded_)
        if (entry.atlas->find(name)) return entry.atlas->findMarks(name);
    return {};
}

namespace {

SpriteFrame loosePicture(std::string_view picture) {
    TexturePtr texture = TextureCache::getInstance().addImage(picture);
    if (texture && TextureCache::isSmall(texture->getSize())) texture->allowSharing(PagePool::Pictures);
    return SpriteFrame::whole(std::move(texture));
}

}  // namespace

SpriteFrame SpriteFrameCache::getPicture(std::string_view picture) const {
    if (picture.empty()) return {};
    if (!picture.starts_with('#')) return loosePicture(picture);
    SpriteFrame frame = findFrame(picture.substr(1));
    if (!frame) Failures::report(Failure::Kind::MissingPicture, fmt::format("missing picture {}", picture));
    return frame;
}

PixelRect SpriteFrameCache::regionOf(const SpriteFrame& frame) {
    // A rotated frame of 40 by 20 lies in the texture as 20 wide and 40 high.
    const Size stored = frame.rotated ? Size(frame.rect.height, frame.rect.width) : frame.rect.size();
    return toPixels({frame.rect.origin(), stored});
}

std::vector<PixelRect> SpriteFrameCache::findRegions(const Texture& texture) const {
    std::vector<PixelRect> regions;
    for (const auto& [plist, entry] : loaded_) {
        if (entry.texture.get() != &texture) continue;
        for (const auto& [name, frame] : entry.atlas->frames) regions.push_back(regionOf(frame));
    }
    return regions;
}

bool SpriteFrameCache::hasPicture(std::string_view picture) const {
    if (picture.starts_with('#')) return static_cast<bool>(findFrame(picture.substr(1)));
    // The empty name is no picture here, though getPicture takes it without a report.
    return !picture.empty() && TextureCache::exists(picture);
}
