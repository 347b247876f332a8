#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gallery/Samples.h"

class Node;
class TabBar;

namespace gallery {

/// Takes a booted client through one sample: opens its view, turns to each of its tabs and closes it again.
class Tour {
public:
    /// Arrives in a world of its own.
    explicit Tour(Sample sample);
    /// Goes on in a world that `arriveAsMost` brought in, where the sample `arrivesAsMost`.
    Tour(Sample sample, LocalWorld& arrived);

    /// Whether the sample arrives as most do: the ready-made role, after the login, first in the main city.
    static bool arrivesAsMost(const Sample& sample);
    /// The part of the arrival that they share: up to the role's standing in the world. The rest of `arrive` (the
    /// map, the toasts, the preparation) is each sample's own, as in an arrival of its own.
    static void arriveAsMost(LocalWorld& world);

    /// Called while each page is on the screen, with a name for it: "BagView", "BagView-2", "BagView-2-3".
    std::function<void(const std::string& page)> onPage;

    /// What is wrong with the view: faults of layout, and whatever closing it left behind. Throws when it does not
    /// open. Caught errors and missing pictures or positions go to `Failures` as ever.
    std::vector<std::string> run();

    /// The first steps of `run` alone: to where the view can be opened, and the call that opens it.
    void arrive();
    void requestOpening();

private:
    struct Stock;

    std::string panelName() const { return sample_.name.substr(0, sample_.name.find('.')); }
    std::string viewName() const;
    Node* findView() const;
    void open();
    void close(Node& view);
    void visitTabs(const std::string& page, std::vector<Handle<TabBar>> passed);
    void show(const std::string& page);
    Stock closeAll(const Stock& before);
    void checkLeftovers(const Stock& before);
    void note(const std::string& page, const std::string& finding);

    Sample sample_;
    std::optional<LocalWorld> own_;
    LocalWorld& world_;
    bool arrived_ = false;
    Handle<Node> view_;
    std::vector<std::string> findings_;
};

}  // namespace gallery
