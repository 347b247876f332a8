#include "engine/SpriteFrameCache.h"
#include "support/ClientTest.h"
#include "ui/basics/Atlases.h"
#include "ui/windows/PanelOpener.h"

namespace {

/// Every feature started, as in the window.
class PanelAtlases : public ClientTest {};

TEST_F(PanelAtlases, EveryPanelsAtlasesNameAPictureWhicheverWayTheyAreSpelt) {
    // An atlas whose picture is not found is never decoded ahead: its panel waits off screen for it after the tap.
    // Openers name them as loads take them, "forge" or "allPlist/forge.plist", and the lookup takes both.
    constexpr size_t FEWEST_PANELS = 100;
    const std::vector<PanelSlot*> slots = PanelRegistry::all();
    ASSERT_GE(slots.size(), FEWEST_PANELS) << "every feature's openers";
    size_t named = 0;
    for (const PanelSlot* slot : slots) {
        for (const auto* atlases : {&slot->getAtlases(), &slot->getPageAtlases()}) {
            for (const std::string& atlas : *atlases) {
                ++named;
                EXPECT_FALSE(ui::atlasTexture(atlas).empty()) << slot->getName() << " names " << atlas;
                EXPECT_EQ(slot->showsGrey(atlas), slot->showsGrey(ui::plistPath(atlas))) << slot->getName();
            }
        }
    }
    EXPECT_GE(named, FEWEST_PANELS);
}

TEST_F(PanelAtlases, EveryPictureThatAPanelNamesAsShownGreyLiesInOneOfItsAtlases) {
    // One that none holds would have its atlas decoded ahead without it: greyed whole in the frame that first shows it.
    // A panel whose pages have an atlas each may find it in more than one (the festival's two skin sales' buy button).
    size_t named = 0;
    for (const PanelSlot* slot : PanelRegistry::all()) {
        for (const std::string& picture : slot->getGreyPictures()) {
            ++named;
            size_t found = 0;
            for (const auto* atlases : {&slot->getAtlases(), &slot->getPageAtlases()}) {
                for (const std::string& atlas : *atlases)
                    found += SpriteFrameCache::regionsIn(ui::plistPath(atlas), {picture}).size();
            }
            EXPECT_GE(found, 1u) << slot->getName() << " names " << picture;
        }
    }
    EXPECT_GE(named, 3u) << "the lottery tower's, the opening gift's and the continent leaders'";
}

}  // namespace
