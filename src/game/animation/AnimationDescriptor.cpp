/*
 * Turns a skin's JSON into a table of clips, and answers which clip plays for an action and a
 * direction. `DescriptorReader` fills the table in three passes; `find` then searches it with
 * fallbacks, so that a skin lacking a pose still shows another. `Descriptors` looks for a skin in
 * two files and then in a common table, and remembers what it found by weak pointers, so that it
 * does not itself keep a skin's own file in memory. A damaged file is reported and treated like an
 * absent one.
 */
#include "game/animation/AnimationDescriptor.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/ByteSize.h"
#include "base/Containers.h"
#include "base/Failure.h"
#include "base/Kept.h"
#include "game/animation/AnimationConstants.h"
#include "game/animation/AnimationManager.h"
#include "platform/Files.h"

using nlohmann::json;
using DescriptorPtr = std::shared_ptr<const AnimationDescriptor>;

namespace {

// An interval counts sixtieths of a second: 6 ticks last 0.1 seconds.
constexpr double TICK = 1.0 / 60;
constexpr int MAX_SHEETS = 64;

struct ActionTraits {
    std::string_view name;
    double gap;
    /// What is played by a skin that lacks the action.
    std::string_view like;
};

constexpr ActionTraits ACTIONS[] = {
    {AnimationManager::ACTION_STAND, AnimationManager::STAND_GAP, AnimationManager::ACTION_WALK},
    {AnimationManager::ACTION_WALK, AnimationManager::WALK_GAP, AnimationManager::ACTION_RUN},
    {AnimationManager::ACTION_RUN, AnimationManager::RUN_GAP, AnimationManager::ACTION_WALK},
    {AnimationManager::ACTION_ATTACK, AnimationManager::ATTACK_GAP, AnimationManager::ACTION_MAGIC},
    {AnimationManager::ACTION_MAGIC, AnimationManager::MAGIC_GAP, AnimationManager::ACTION_ATTACK},
    {AnimationManager::ACTION_SHOOT, AnimationManager::ATTACK_GAP, AnimationManager::ACTION_ATTACK},
    {AnimationManager::ACTION_HURT, AnimationManager::HURT_GAP, AnimationManager::ACTION_STAND},
    {AnimationManager::ACTION_DEAD, AnimationManager::DEAD_GAP, AnimationManager::ACTION_STAND},
};

// An action that is not listed, such as `default`, gets 0.1 seconds a frame and falls back to
// standing.
ActionTraits traitsOf(std::string_view action) {
    const auto* traits = findIf(ACTIONS, [&](const ActionTraits& known) { return known.name == action; });
    return traits ? *traits : ActionTraits{action, AnimationManager::DEAULT_GAP, AnimationManager::ACTION_STAND};
}

// `run_d3` gives `run`; a key without a direction comes back whole.
std::string_view actionOf(std::string_view key) {
    return key.substr(0, key.rfind("_d"));
}
std::string keyOf(std::string_view action, int dir) {
    return fmt::format("{}_d{}", action, dir);
}

}  // namespace

class DescriptorReader {
public:
    static DescriptorPtr read(const json& document) {
        auto descriptor = std::make_shared<AnimationDescriptor>();
        // The older form has `suffix`, one sheet, and directions throughout.
        const bool older = document.contains("suffix");
        descriptor->considerDir = document.value("considerDir", older);
        descriptor->sheetCount = older ? 1 : std::min<int>(document.value("files", json::array()).size(), MAX_SHEETS);
        // The order of the passes matters: a reference is dropped if its target is not in the
        // table yet, so clips with frames go first, then names for other clips, then mirrored
        // ones.
        for (const auto& [key, value] : document.items()) {
            if (value.contains("frames") && !value["frames"].empty()) addEntry(*descriptor, key, value["frames"]);
        }
        for (const auto& [key, value] : document.items()) {
            // Other top-level strings, such as a `suffix`, pass through here too and add nothing
            // unless they name a clip.
            if (value.is_string()) addReference(*descriptor, key, value.get<std::string>(), false);
        }
        for (const auto& [key, value] : document.items()) {
            // Under `run_d5`, a `flip` of 3 plays `run_d3` mirrored.
            if (value.contains("flip")) addReference(*descriptor, key, keyOf(actionOf(key), value["flip"]), true);
        }
        return descriptor;
    }

private:
    static void addEntry(AnimationDescriptor& descriptor, const std::string& key, const json& frames) {
        AnimationEntry& entry = descriptor.entries_[key];
        for (const json& frame : frames) {
            const int ticks = frame.value("interval", 0);
            // A frame without a name or a position throws, which ends the reading of the whole
            // document. A missing or zero interval takes the action's own gap, 0.2 seconds for
            // `stand_d4`. Serials run on through all the entries of the descriptor, so no two
            // frames share one.
            entry.frames.push_back({.name = frame.at("name"),
                                    .x = frame.at("x"),
                                    .y = frame.at("y"),
                                    .width = frame.value("width", 0),
                                    .height = frame.value("height", 0),
                                    .seconds = ticks > 0 ? ticks * TICK : traitsOf(actionOf(key)).gap,
                                    .serial = descriptor.frameCount++});
            entry.seconds += entry.frames.back().seconds;
        }
        // The clip points at the entry and does not copy it, so entries must stay where they are
        // for as long as the descriptor lives.
        descriptor.clips_[key] = {&entry};
    }

    static void addReference(AnimationDescriptor& descriptor, const std::string& key, const std::string& target,
                             bool mirrored) {
        // A missing target leaves the key out, and `find` falls back as it does for any absent
        // clip.
        if (const auto* clip = findIn(descriptor.clips_, target)) descriptor.clips_[key] = {clip->entry, mirrored};
    }
};

// An estimate of the memory held, by which the cache of skins weighs each one against its bound.
size_t AnimationDescriptor::bytesOf(const AnimationDescriptor& descriptor) {
    // A map's node holds its key and value beside three links and a colour.
    constexpr size_t NODE = 4 * sizeof(void*) + sizeof(std::string);
    size_t bytes = sizeof(AnimationDescriptor);
    for (const auto& [key, entry] : descriptor.entries_) {
        // The capacity is counted, not the size, since that is what the vector has allocated.
        bytes += NODE + sizeof(entry) + heapBytesOf(key) + entry.frames.capacity() * sizeof(AnimationFrame);
        for (const AnimationFrame& frame : entry.frames) bytes += heapBytesOf(frame.name);
    }
    for (const auto& [key, clip] : descriptor.clips_) bytes += NODE + sizeof(clip) + heapBytesOf(key);
    return bytes;
}

DescriptorPtr AnimationDescriptor::parse(std::string_view text) {
    return DescriptorReader::read(json::parse(text));
}

// Each top-level key is a skin and its value a full document, read just as a skin's own file is.
// One malformed document throws and loses the whole table.
std::map<std::string, DescriptorPtr> AnimationDescriptor::parseTable(std::string_view text) {
    std::map<std::string, DescriptorPtr> skins;
    const json table = json::parse(text);
    for (const auto& [skin, document] : table.items()) skins[skin] = DescriptorReader::read(document);
    return skins;
}

std::optional<AnimationClip> AnimationDescriptor::findExactly(std::string_view action, int dir) const {
    // Brings any number into 0 to 7, negative ones included: -1 becomes 7 and 9 becomes 1.
    dir = (dir % AnimationManager::DIRECTION_COUNT + AnimationManager::DIRECTION_COUNT) %
          AnimationManager::DIRECTION_COUNT;
    if (const auto* clip = findIn(clips_, keyOf(action, dir))) return *clip;
    // Directions 5, 6 and 7 are the mirror images of 3, 2 and 1. Straight up and straight down
    // have no other side to borrow from.
    const auto* opposite = dir > AnimationManager::DIR_DOWN
                               ? findIn(clips_, keyOf(action, AnimationManager::DIRECTION_COUNT - dir))
                               : nullptr;
    if (!opposite) return std::nullopt;
    // Turned over rather than set: a clip that is itself mirrored becomes plain again.
    return AnimationClip{opposite->entry, !opposite->mirrored};
}

AnimationClip AnimationDescriptor::find(std::string_view action, int dir) const {
    if (considerDir) {
        for (std::string_view candidate :
             {action, traitsOf(action).like, std::string_view(AnimationManager::ACTION_STAND)}) {
            // The nearest directions come first. Four steps either way reach the same direction,
            // so these eight turns cover them all.
            for (int turn : {0, 1, -1, 2, -2, 3, -3, 4}) {
                if (const auto clip = findExactly(candidate, dir % AnimationManager::DIRECTION_COUNT + turn))
                    return *clip;
            }
        }
    }
    // Skins without directions are keyed by the bare action. Failing that, whichever clip comes
    // first is played, and a descriptor with no clips gives a default one.
    if (const auto* clip = findIn(clips_, action)) return *clip;
    return clips_.empty() ? AnimationClip{} : clips_.begin()->second;
}

namespace {

class Descriptors : public Singleton<Descriptors> {
public:
    DescriptorPtr get(std::string_view typeName, std::string_view skin) {
        const std::string besideSheets = fmt::format("{}{}.json", typeName, skin);
        if (const auto* known = findIn(mcconfig_, besideSheets)) {
            if (DescriptorPtr held = known->descriptor.lock()) {
                // Tells the cache that the skin is still in demand, since this path does not read
                // it through the cache.
                if (!known->path.empty()) skinsBefore().want(known->path);
                return held;
            }
        }
        std::string path;
        // The file under `movieauto/` wins over the one beside the sheets, and the common table
        // comes last.
        DescriptorPtr descriptor = readSkin(fmt::format("movieauto/{}.json", skin), path);
        if (!descriptor) descriptor = readSkin(besideSheets, path);
        if (!descriptor) {
            descriptor = valueOr(animConfig_, std::string(skin));
            // A file that was found but could not be parsed has left its path here; it must not be
            // recorded for a skin from the table.
            path.clear();
        }
        // A skin that is absent now may come with a later download.
        if (descriptor) mcconfig_[besideSheets] = {descriptor, path};
        return descriptor;
    }

    // Loads nothing: a skin once read but since released counts as not read.
    bool isRead(std::string_view typeName, std::string_view skin) const {
        const auto* known = findIn(mcconfig_, fmt::format("{}{}.json", typeName, skin));
        return known && !known->descriptor.expired();
    }

private:
    using Table = std::map<std::string, DescriptorPtr>;

    /// What the earlier runs of the process parsed outlives the singletons: a file whose text is unchanged (by its
    /// length and digest) is not parsed again. A descriptor never changes once made, so no run can see another
    /// through it.
    template <class Readings, class Result>
    static Result read(Readings& parsedBefore, const std::string& file, Result (*parse)(std::string_view),
                       std::string* found = nullptr) {
        const auto path = Files::getInstance().find(file);
        if (!path) return {};
        if (found) *found = path->native();
        const auto text = files::read(*path);
        if (!text) return {};
        const std::pair version(text->size(), std::hash<std::string>{}(*text));
        try {
            return parsedBefore.get(*path, version, [&] { return parse(*text); });
        } catch (const json::exception& error) {
            // The empty result lets `get` go on to the next place where the skin may be.
            Failures::report(Failure::Kind::DamagedFile, fmt::format("{}: {}", file, error.what()));
            return {};
        }
    }
    /// A skin's own file, kept while something shows it, or it was wanted lately.
    static SharedReadings<std::pair<size_t, size_t>, AnimationDescriptor>& skinsBefore() {
        static SharedReadings<std::pair<size_t, size_t>, AnimationDescriptor> readings(
            AnimationDescriptor::UNHELD_BOUND, &AnimationDescriptor::bytesOf);
        return readings;
    }
    static DescriptorPtr readSkin(const std::string& file, std::string& path) {
        return read(skinsBefore(), file, AnimationDescriptor::parse, &path);
    }
    static Table readTable(const std::string& file) {
        static KeptReadings<std::pair<size_t, size_t>, Table> parsedBefore;
        return read(parsedBefore, file, AnimationDescriptor::parseTable);
    }

    /// A skin read, held by what shows it, and the file that it was read from (none for the table's).
    struct Known {
        std::weak_ptr<const AnimationDescriptor> descriptor;
        std::string path;  // a text, which costs a tenth of a path's parts
    };
    std::map<std::string, Known> mcconfig_;
    // Read once with the singleton. It owns its skins, so the weak pointers to them in `mcconfig_`
    // stay good for as long as it lives.
    Table animConfig_ = readTable("animConfig.json");
};

}  // namespace

DescriptorPtr AnimationManager::descriptorOf(std::string_view typeName, std::string_view skin) {
    return Descriptors::getInstance().get(typeName, skin);
}

bool AnimationManager::isDescriptorRead(std::string_view typeName, std::string_view skin) {
    // Only asks: where no `Descriptors` exists yet the answer is no, and none is made, which would
    // read the table.
    const auto* descriptors = Descriptors::existing();
    return descriptors && descriptors->isRead(typeName, skin);
}
