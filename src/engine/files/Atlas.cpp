#include "engine/files/Atlas.h"

#include <stdexcept>

#include "base/ByteSize.h"
#include "base/Containers.h"
#include "base/Kept.h"
#include "engine/files/PropertyList.h"

namespace {

SpriteFrame parseFrame(const PropertyList& entry) {
    const auto rect = entry["frame"].numbers(4), offset = entry["offset"].numbers(2);
    const auto source = entry["sourceSize"].numbers(2);
    if (entry["frame"].text.empty() || std::ranges::min(rect) < 0) throw std::runtime_error("bad frame " + entry.key);
    const Size size(source[0], source[1]);
    return {.rect = {rect[0], rect[1], rect[2], rect[3]},
            .offset = {offset[0], offset[1]},
            .size = size.empty() ? Size(rect[2], rect[3]) : size,
            .rotated = entry["rotated"].text == "true"};
}

/// The marks are the art's own measures, so they lie within the picture: a frame no deeper than half its width.
FrameMarks parseMarks(const PropertyList& entry, const SpriteFrame& frame) {
    FrameMarks marks{.faceFrame = entry["faceFrame"].number()};
    if (marks.faceFrame < 0 || marks.faceFrame > frame.size.width / 2)
        throw std::runtime_error("bad face " + entry.key);
    if (!entry["tailTip"].text.empty()) {
        const auto tip = entry["tailTip"].numbers(2);
        if (!Rect({}, frame.size).contains(Vec2(tip[0], tip[1]))) throw std::runtime_error("bad tail " + entry.key);
        marks.tailTip = Vec2(tip[0], tip[1]);
    }
    return marks;
}

Atlas parse(const std::filesystem::path& file) {
    const auto list = PropertyList::load(file);
    if (list["frames"].key.empty()) throw std::runtime_error("it has no frames");
    Atlas atlas{.textureName = list["metadata"]["textureFileName"].text};
    if (atlas.textureName.empty()) atlas.textureName = file.stem().string() + ".png";
    for (const PropertyList& part : list["metadata"]["parts"].entries) {
        // A part lies beside the atlas, and names no parts of its own.
        const std::filesystem::path name(part.key);
        if (name.filename() != name || name.extension() != ".plist" || name == file.filename())
            throw std::runtime_error("bad part " + part.key);
        atlas.parts.push_back(part.key);
    }
    for (const PropertyList& entry : list["frames"].entries) {
        const SpriteFrame& frame = atlas.frames.emplace_back(entry.key, parseFrame(entry)).second;
        if (FrameMarks marks = parseMarks(entry, frame); !marks.empty()) atlas.marks.emplace_back(entry.key, marks);
        const Rect& rect = frame.rect;
        atlas.extent = {std::max(atlas.extent.width, rect.x + (frame.rotated ? rect.height : rect.width)),
                        std::max(atlas.extent.height, rect.y + (frame.rotated ? rect.width : rect.height))};
    }
    sortKeepingLast(atlas.frames);
    sortKeepingLast(atlas.marks);
    return atlas;
}

}  // namespace

size_t Atlas::bytesOf(const Atlas& atlas) {
    size_t bytes = sizeof(Atlas) + atlas.frames.capacity() * sizeof(atlas.frames[0]) + heapBytesOf(atlas.textureName);
    for (const auto& [name, frame] : atlas.frames) bytes += heapBytesOf(name);
    for (const std::string& part : atlas.parts) bytes += sizeof(part) + heapBytesOf(part);
    return bytes;
}

std::shared_ptr<const Atlas> Atlas::load(const std::filesystem::path& file) {
    // What a loaded atlas holds is its own (`SpriteFrameCache`); of those no longer loaded, and of those only looked
    // into, the lately wanted are kept to this bound.
    static SharedReadings<std::pair<std::filesystem::file_time_type, uintmax_t>, Atlas> atlases(UNHELD_BOUND, &bytesOf);

    const std::pair version(last_write_time(file), file_size(file));
    return atlases.get(file, version, [&] { return std::make_shared<const Atlas>(parse(file)); });
}

const SpriteFrame* Atlas::find(std::string_view name) const {
    // An atlas's names share a prefix, so two comparisons turn most others away.
    if (frames.empty() || name < frames.front().first || name > frames.back().first) return nullptr;
    return findSorted(frames, name);
}

FrameMarks Atlas::findMarks(std::string_view name) const {
    const FrameMarks* found = findSorted(marks, name);
    return found ? *found : FrameMarks{};
}
