#include "gallery/Samples.h"
#include "features/forge/ForgeEvents.h"
#include "gallery/Screen.h"
#include "ui/lists/TableView.h"

namespace gallery {
namespace {

/// The veteran's weapon chosen on the forge's gem tab: its holes, their gems and conditions, and their attributes.
const Samples slotGemsSamples{
    {.name = "ForgeBaseView.gems",
     .view = "ForgeBaseView",
     .request = {.index = FORGE_TAB_GEM},
     .then =
         [](LocalWorld&) {
             for (Node* node : screen::findAll("slots"))
                 if (auto* slots = dynamic_cast<TableView*>(node)) slots->select(1);
         }},
};

}  // namespace
}  // namespace gallery
