#pragma once

#include <string>
#include <vector>

#include "game/widgets/hall/EventHall.h"
#include "tables/jieri_all2.h"

/// The festival panel: a menu of the festivals that run, and the content of the chosen one under a header of its
/// time left, its dates and its rules. The tabs are those of the list known when it opens.
class JieRiView : public EventHall {
public:
    explicit JieRiView(const OpenCloseRequest& request);

    /// The loose pictures that the page of the tab that the request opens shows: the goods' icons of the login gift's,
    /// the draws' digits of the draw page's. Decoded ahead with the atlas.
    static std::vector<std::string> picturesAhead(const OpenCloseRequest& request);
    /// Has the glyphs of what its first frame writes rasterised in spare time: the title, the menu, and the header
    /// and rules of the tab that the request opens.
    static void prepareTextsAhead(const OpenCloseRequest& request = {});

protected:
    void build() override;

private:
    /// Each menu cell shows its festival's picture, which words the tab.
    void showMenuPictures();

    std::vector<gameconfig::jieri_all2Row> rows_;
};
