/*
 * Registers two gallery samples of the command panel, one as it opens and one scrolled to the end
 * of its list.
 */
#include "gallery/Samples.h"
#include "runtime/state/GameGlobal.h"
#include "ui/lists/ScrollView.h"
#include "ui/windows/PanelOpener.h"

namespace gallery {
namespace {

// The panel opens only while this flag is set.
void enableCommands(LocalWorld&) {
    gameGlobal().isDebug = true;
}

void scrollCommands(LocalWorld&) {
    dynamic_cast<ScrollView&>(*PanelRegistry::find("CmdView")->getNode()->findByName("list")).scrollToBottom();
}

const Samples gmSamples{
    {.name = "CmdView", .prepare = enableCommands},
    {.name = "CmdView.choices", .prepare = enableCommands, .then = scrollCommands},
};

}  // namespace
}  // namespace gallery
