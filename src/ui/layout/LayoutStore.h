#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "ui/layout/Placement.h"

/// The named elements of one view, in the order of its file.
struct ViewLayout {
    struct Element {
        std::string name;
        Placement placement;
        bool moved = false;  ///< differs from the file
    };

    std::string viewName;
    Size size;
    std::vector<Element> elements;
    bool inFile = false;

    Element* find(std::string_view name);
    const Element* find(std::string_view name) const;
};

/// The layout files, layouts/**/<View>.json: the shared ones of data/ and those of the feature folders, linked into
/// features/ at build time. Each is read when first needed and shared by all its views.
/// "View.row" is the section "row" of the file of "View". A run shares the views of an installed file as the process
/// read them, and copies one only when it is changed (`editable`), so a file's views are held once however often it is
/// read. A file's reading is held by those who place from its views (`LayoutUtil`); of those that nobody holds, the
/// lately wanted are kept to a bound (`UNHELD_BOUND`) and the rest read again when next wanted, so that the layouts of
/// panels closed long ago take nothing.
class LayoutStore : public Singleton<LayoutStore> {
public:
    /// A node that was placed by name, remembered for the editor.
    struct Tracked {
        Handle<Node> node;
        ViewLayout* view;
        std::string name;
    };

    /// Of the files' readings that nobody holds, those wanted lately are kept to this bound, some dozens of files.
    static constexpr size_t UNHELD_BOUND = 192 * 1024;

    LayoutStore();

    /// An empty entry for a view that no file has. What it gives stays as it is for as long as it is held; this run's
    /// own entries (`editable`, `define`) are never dropped.
    std::shared_ptr<const ViewLayout> view(const std::string& viewName);
    /// The view as `view` gives it, made this run's own to change: the layout editor's, and a name that code asks for
    /// and the file lacks.
    ViewLayout& editable(const std::string& viewName);
    /// Reads layouts from a text in place of the file of that name.
    void define(const std::string& fileName, std::string_view json);
    /// Writes the moved elements of the view's file back to the source tree; throws when that fails.
    void save(const std::string& viewName);
    /// The names of all layout files, without folder and extension.
    std::vector<std::string> fileNames() const;

    void track(Tracked placed);
    /// Those that still exist, in the order of placing.
    const std::vector<Tracked>& tracked();

private:
    using Views = std::map<std::string, ViewLayout>;

    struct File {
        std::string resource;
        /// Its views stand in `views_`: defined from a text, or the file is missing or damaged.
        bool defined = false;
        /// The file's views as the process parsed them, shared with every run that reads the file unchanged while
        /// someone holds them, and the path that they were read from.
        std::weak_ptr<const Views> parsed;
        std::string path;  // a text: a `std::filesystem::path` keeps its parts apart besides
    };

    struct Index;

    /// The file of that name, or null when there is none.
    File* fileOf(const std::string& fileName);
    /// The file of that name, or a new entry for it.
    File& entryOf(const std::string& fileName);
    /// Reads the views of a file, or takes them as the process read them before; null where it defines them instead.
    std::shared_ptr<const Views> read(File& file, const std::string& fileName);
    /// The view as the file's shared reading has it, or null.
    std::shared_ptr<const ViewLayout> sharedView(const std::string& viewName);

    /// The install's files, where the download folder adds none.
    std::shared_ptr<const Index> installed_;
    /// The files that this run has read, defined or saved, and all of them where the install's index is not used.
    std::map<std::string, File> files_;
    /// This run's own views: those changed, defined from a text, and those that no file has.
    std::map<std::string, ViewLayout> views_;
    std::vector<Tracked> tracked_;
};
