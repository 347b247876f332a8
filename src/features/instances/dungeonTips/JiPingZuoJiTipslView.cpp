/*
 * Shows a dungeon's name and description in a small window, looked up by map id.
 */
#include "features/instances/dungeonTips/JiPingZuoJiTipslView.h"

#include "config/InstanceMaps.h"
#include "config/derived/Instances.h"
#include "ui/lists/ScrollText.h"

namespace {}  // namespace

JiPingZuoJiTipslView::JiPingZuoJiTipslView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .size = {480, 320}}), mapId_(request.id.value_or(PREMIUM_MOUNT_MAP_ID)) {}

void JiPingZuoJiTipslView::build() {
    // An id that isn't found gives null, and the window then shows a general title and no text.
    const auto* instance = gameconfig::allEveryDayFBVO().find(mapId_);
    setTitleTxt(instance ? instance->name() : "提 示");
    place("desc", ui::newScrollText()).setString(HtmlUtil::fromDesign(instance ? instance->desc() : ""));
    place("ok", ui::newGreen1Button("知道了", [this] { close(); }));
}
