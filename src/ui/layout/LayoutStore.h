#pragma once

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
/// read.
class LayoutStore : public Singleton<LayoutStore> {
public:
    /// A node that was placed by name, remembered for the editor.
    struct Tracked {
        Handle<Node> node;
        ViewLayout* view;
        std::string name;
    };

    LayoutStore();

    /// An empty entry for a view that no file has. Entries are never dropped.
    const ViewLayout& view(const std::string& viewName);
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
    struct File {
        std::string resource;
        bool read = false;
        /// The file's views as the process parsed them, shared with every run that reads the file unchanged.
        std::shared_ptr<const std::map<std::string, ViewLayout>> parsed;
    };

    struct Index;

    /// The file of that name, or null when there is none.
    File* fileOf(const std::string& fileName);
    /// The file of that name, or a new entry for it.
    File& entryOf(const std::string& fileName);
    /// Reads the views of a file, or takes them as an earlier run of the process read them.
    void read(File& file, const std::string& fileName);
    /// The view as the file's shared reading has it, or null.
    const ViewLayout* sharedView(const std::string& viewName);

    /// The install's files, where the download folder adds none.
    std::shared_ptr<const Index> installed_;
    /// The files that this run has read, defined or saved, and all of them where the install's index is not used.
    std::map<std::string, File> files_;
    /// This run's own views: those changed, defined from a text, and those that no file has.
    std::map<std::string, ViewLayout> views_;
    std::vector<Tracked> tracked_;
};
