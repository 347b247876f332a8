#pragma once

#include <vector>

#include "game/widgets/hall/EventHall.h"
#include "tables/jieri_all2.h"

/// The festival panel: a menu of the festivals that run, and the content of the chosen one under a header of its
/// time left, its dates and its rules. The tabs are those of the list known when it opens.
class JieRiView : public EventHall {
public:
    explicit JieRiView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    /// Each menu cell shows its festival's picture, which words the tab.
    void showMenuPictures();

    std::vector<gameconfig::jieri_all2Row> rows_;
};
