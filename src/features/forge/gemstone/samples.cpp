#include "gallery/Samples.h"
#include "gallery/Screen.h"
#include "ui/lists/TableView.h"

namespace gallery {
namespace {

/// The first realm-token instance, whose side panel stands in place of the quest tracker while the role is inside.
constexpr int64_t FIRST_REALM_MAP = 56011;

/// The attack gems' first recipe chosen on the synthesis tab.
const Samples gemstoneSamples{
    // No product is chosen when the synthesis tab opens, and until one is its button does nothing, as it should.
    {.name = "GemstonePanel", .tolerated = {"button \"合成\" changes nothing to be seen"}},
    {.name = "GemstonePanel.synthesis",
     .view = "GemstonePanel",
     .request = {.index = 1},
     .then =
         [](LocalWorld& world) {
             world.tap("kind1");
             for (Node* node : screen::findAll("list"))
                 if (auto* list = dynamic_cast<TableView*>(node)) list->select(1);
         }},
    // Entering the instance opens its side panel by itself. The warnings of its last seconds are tips, which outlast
    // the panel.
    {.name = "RealmCopyView", .map = FIRST_REALM_MAP, .tolerated = {"node Sprite  is left"}},
};

}  // namespace
}  // namespace gallery
