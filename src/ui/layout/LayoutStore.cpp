#include "ui/layout/LayoutStore.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "base/ByteSize.h"
#include "base/Containers.h"
#include "base/Failure.h"
#include "base/Kept.h"
#include "base/Text.h"
#include "platform/Files.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr char FOLDER[] = "layouts";
constexpr char EXTENSION[] = ".json";
constexpr char SIZE_KEY[] = "size";

std::string fileNameOf(const std::string& viewName) {
    return viewName.substr(0, viewName.find('.'));
}

void readSection(const std::string& viewName, const Json& section, std::map<std::string, ViewLayout>& views) {
    ViewLayout& view = views[viewName] = {.viewName = viewName, .inFile = true};
    for (const auto& [name, value] : section.items()) {
        if (value.is_object()) {
            readSection(viewName + "." + name, value, views);
        } else if (name == SIZE_KEY) {
            view.size = Placement::parse(value.get<std::string>()).sizeWithin({});
        } else {
            view.elements.push_back({name, Placement::parse(value.get<std::string>())});
        }
    }
}

size_t bytesOf(const std::map<std::string, ViewLayout>& views) {
    // A map's node holds its key and value beside three links and a colour.
    constexpr size_t NODE = 4 * sizeof(void*);
    size_t bytes = 0;
    // By name rather than a structured binding, over which clang-tidy's optional check crashes.
    for (const auto& entry : views) {
        const std::string& name = entry.first;
        const ViewLayout& view = entry.second;
        bytes += NODE + sizeof(name) + sizeof(view) + heapBytesOf(name) + heapBytesOf(view.viewName) +
                 view.elements.capacity() * sizeof(ViewLayout::Element);
        for (const ViewLayout::Element& element : view.elements) {
            bytes += heapBytesOf(element.name) + heapBytesOf(element.placement.picture) +
                     (element.placement.text ? heapBytesOf(*element.placement.text) : 0);
        }
    }
    return bytes;
}

/// What the earlier runs of the process read outlives the singletons, as what this run still holds or wanted lately.
SharedReadings<std::pair<size_t, size_t>, std::map<std::string, ViewLayout>>& parsedBefore() {
    static SharedReadings<std::pair<size_t, size_t>, std::map<std::string, ViewLayout>> readings(
        LayoutStore::UNHELD_BOUND, &bytesOf);
    return readings;
}

/// The line with its position, which is its first word, replaced.
std::string withPosition(const std::string& line, const Placement& placement) {
    const size_t rest = std::min(line.find(' '), line.size());
    return placement.x.toString() + "," + placement.y.toString() + line.substr(rest);
}

void writeMoved(const ViewLayout& view, Json& file) {
    for (const auto& element : view.elements) {
        if (!element.moved) continue;
        Json* section = &file;
        const auto path = text::split(view.viewName, ".");
        for (size_t depth = 1; depth < path.size(); ++depth) section = &(*section)[path[depth]];
        Json& line = (*section)[element.name];
        line = withPosition(line.is_string() ? line.get<std::string>() : "", element.placement);
    }
}

}  // namespace

ViewLayout::Element* ViewLayout::find(std::string_view name) {
    return findIf(elements, [&](const Element& element) { return element.name == name; });
}

const ViewLayout::Element* ViewLayout::find(std::string_view name) const {
    return findIf(elements, [&](const Element& element) { return element.name == name; });
}

/// The layout files by name, and what to report of each that has the name of another.
struct LayoutStore::Index {
    std::map<std::string, std::string> resources;
    std::vector<std::string> clashes;

    explicit Index(const std::vector<std::string>& listing) {
        for (const std::string& resource : listing) {
            const auto [file, added] = resources.emplace(std::filesystem::path(resource).stem().string(), resource);
            if (!added) clashes.push_back(resource + " has the name of " + file->second);
        }
    }
};

/// The install's files do not change while the program runs, so their index outlives the singletons, and a run
/// whose download folder adds no layout uses it as it is; one that adds some indexes all of them again.
LayoutStore::LayoutStore() {
    static KeptReadings<std::vector<std::string>, std::shared_ptr<const Index>> installedBefore;

    const Files::Listing listing = Files::getInstance().listApart(FOLDER, EXTENSION);
    if (listing.added.empty()) {
        installed_ = installedBefore.get(FOLDER, listing.installed,
                                         [&] { return std::make_shared<const Index>(listing.installed); });
        for (const std::string& clash : installed_->clashes) Failures::report(Failure::Kind::DamagedFile, clash);
        return;
    }
    std::vector<std::string> all;
    std::ranges::merge(listing.installed, listing.added, std::back_inserter(all));
    const Index index(all);
    for (const auto& [name, resource] : index.resources) files_.emplace(name, File{resource});
    for (const std::string& clash : index.clashes) Failures::report(Failure::Kind::DamagedFile, clash);
}

LayoutStore::File* LayoutStore::fileOf(const std::string& fileName) {
    if (File* file = findIn(files_, fileName)) return file;
    const std::string* resource = installed_ ? findIn(installed_->resources, fileName) : nullptr;
    return resource ? &files_.emplace(fileName, File{*resource}).first->second : nullptr;
}

LayoutStore::File& LayoutStore::entryOf(const std::string& fileName) {
    File* file = fileOf(fileName);
    return file ? *file : files_[fileName];
}

std::shared_ptr<const ViewLayout> LayoutStore::sharedView(const std::string& viewName) {
    const std::string fileName = fileNameOf(viewName);
    File* file = fileOf(fileName);
    if (!file || file->defined) return nullptr;
    std::shared_ptr<const Views> parsed = file->parsed.lock();
    if (parsed) {
        parsedBefore().want(file->path);
    } else {
        parsed = read(*file, fileName);
    }
    const ViewLayout* view = parsed ? findIn(*parsed, viewName) : nullptr;
    return view ? std::shared_ptr<const ViewLayout>(std::move(parsed), view) : nullptr;
}

std::shared_ptr<const ViewLayout> LayoutStore::view(const std::string& viewName) {
    std::shared_ptr<const ViewLayout> shared = sharedView(viewName);
    // This run's own views live as long as the store, which outlives what places from them.
    if (const ViewLayout* own = findIn(views_, viewName)) return {std::shared_ptr<const void>(), own};
    if (shared) return shared;
    return {std::shared_ptr<const void>(),
            &views_.try_emplace(viewName, ViewLayout{.viewName = viewName}).first->second};
}

ViewLayout& LayoutStore::editable(const std::string& viewName) {
    const std::shared_ptr<const ViewLayout> shared = sharedView(viewName);
    if (ViewLayout* own = findIn(views_, viewName)) return *own;
    return views_.try_emplace(viewName, shared ? *shared : ViewLayout{.viewName = viewName}).first->second;
}

/// What the earlier runs of the process read outlives the singletons: a file whose text is unchanged (by its length and
/// digest) is not parsed again, and its views are shared, so that a run that moves an element changes only its own
/// copy.
std::shared_ptr<const LayoutStore::Views> LayoutStore::read(File& file, const std::string& fileName) {
    const auto path = Files::getInstance().find(file.resource);
    if (!path) {
        define(fileName, "");
        return nullptr;
    }
    const std::string text = files::read(*path).value_or("");
    try {
        std::shared_ptr<const Views> parsed =
            parsedBefore().get(*path, std::pair(text.size(), std::hash<std::string>{}(text)), [&] {
                Views read;
                readSection(fileName, Json::parse(text), read);
                return std::make_shared<const Views>(std::move(read));
            });
        file.parsed = parsed;
        file.path = path->native();
        return parsed;
    } catch (const std::exception&) {
        // Read the usual way, which reports the damage and keeps what came before it.
        define(fileName, text);
        return nullptr;
    }
}

void LayoutStore::define(const std::string& fileName, std::string_view json) {
    entryOf(fileName).defined = true;
    try {
        readSection(fileName, Json::parse(json), views_);
    } catch (const std::exception& error) {
        Failures::report(Failure::Kind::DamagedFile, "layout " + fileName + ": " + error.what());
    }
}

void LayoutStore::save(const std::string& viewName) {
    const std::string fileName = fileNameOf(viewName);
    std::string& resource = entryOf(fileName).resource;
    if (resource.empty()) resource = std::string(FOLDER) + "/" + fileName + EXTENSION;
    const auto& resources = Files::getInstance();
    const auto path = resources.find(resource).value_or(resources.installFolder() / resource);

    Json file = Json::parse(files::read(path).value_or("{}"));
    for (const auto& [name, view] : views_) {
        if (fileNameOf(name) == fileName) writeMoved(view, file);
    }
    if (!files::write(path, file.dump(2) + "\n")) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> LayoutStore::fileNames() const {
    std::set<std::string> names;
    for (const auto& [name, file] : files_) names.insert(name);
    if (installed_) {
        for (const auto& [name, resource] : installed_->resources) names.insert(name);
    }
    return {names.begin(), names.end()};
}

void LayoutStore::track(Tracked placed) {
    if (tracked_.size() == tracked_.capacity()) tracked();
    tracked_.push_back(std::move(placed));
}

const std::vector<LayoutStore::Tracked>& LayoutStore::tracked() {
    std::erase_if(tracked_, [](const Tracked& placed) { return !placed.node; });
    return tracked_;
}
