#include "ui/layout/LayoutStore.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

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

const ViewLayout* LayoutStore::sharedView(const std::string& viewName) {
    File* file = fileOf(fileNameOf(viewName));
    if (!file) return nullptr;
    if (!file->read) read(*file, fileNameOf(viewName));
    return file->parsed ? findIn(*file->parsed, viewName) : nullptr;
}

const ViewLayout& LayoutStore::view(const std::string& viewName) {
    const ViewLayout* shared = sharedView(viewName);
    if (const ViewLayout* own = findIn(views_, viewName)) return *own;
    return shared ? *shared : views_.try_emplace(viewName, ViewLayout{.viewName = viewName}).first->second;
}

ViewLayout& LayoutStore::editable(const std::string& viewName) {
    const ViewLayout* shared = sharedView(viewName);
    if (ViewLayout* own = findIn(views_, viewName)) return *own;
    return views_.try_emplace(viewName, shared ? *shared : ViewLayout{.viewName = viewName}).first->second;
}

/// What the earlier runs of the process read outlives the singletons: a file whose text is unchanged (by its length and
/// digest) is not parsed again, and its views are shared, so that a run that moves an element changes only its own
/// copy.
void LayoutStore::read(File& file, const std::string& fileName) {
    using Views = std::map<std::string, ViewLayout>;
    static KeptReadings<std::pair<size_t, size_t>, std::shared_ptr<const Views>> parsedBefore;

    const auto path = Files::getInstance().find(file.resource);
    if (!path) return define(fileName, "");
    const std::string text = files::read(*path).value_or("");
    try {
        file.parsed = parsedBefore.get(*path, std::pair(text.size(), std::hash<std::string>{}(text)), [&] {
            Views read;
            readSection(fileName, Json::parse(text), read);
            return std::make_shared<const Views>(std::move(read));
        });
    } catch (const std::exception&) {
        // Read the usual way, which reports the damage and keeps what came before it.
        return define(fileName, text);
    }
    file.read = true;
}

void LayoutStore::define(const std::string& fileName, std::string_view json) {
    entryOf(fileName).read = true;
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
