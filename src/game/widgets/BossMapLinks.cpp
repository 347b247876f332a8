/*
 * Builds a label of map links and handles the taps on them. Each link carries its map's NPC id as
 * its target; a tap turns the target back into a number and asks in an alert how to travel. The
 * options are copied into the callbacks, which run long after the caller's own may be gone.
 */
#include "game/widgets/BossMapLinks.h"

#include <string_view>

#include "base/Text.h"
#include "game/scene/Travel.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

namespace {

struct BossMap {
    const char* text;
    int64_t npcId;
};
constexpr BossMap BOSS_MAPS[] = {
    {"至尊VIP打宝地图", 10000222},
    {"转生神殿一层", 10000224},
    {"新手打宝地图", 10000223},
};
/// What a link's target begins with, before its body.
constexpr std::string_view LINK_SCHEME = "event:";

void offerTravel(int64_t npcId, const BossMapLinksOptions& options) {
    const auto& closePanel = options.closePanel;
    ui::createAlertView({.desc = "是否前往？",
                         .btns = {{.label = "自动寻路",
                                   .action =
                                       [npcId, closePanel] {
                                           // Walking closes the panel first; teleporting passes
                                           // the callback on instead of calling it here.
                                           closePanel();
                                           GameUtil::findNpcAndOpen(npcId);
                                       },
                                   .face = options.buttonFace},
                                  {.label = "立刻传送",
                                   .action = [npcId, closePanel] { GameUtil::carryToNpcAndOpen(npcId, closePanel); },
                                   .face = options.buttonFace}},
                         .alertTag = options.alertTag,
                         .needCheckBox = false});
}

}  // namespace

namespace ui {

std::unique_ptr<HtmlLabel> newBossMapLinks(const BossMapLinksOptions& options) {
    Markup links = options.caption;
    for (const auto& map : BOSS_MAPS) {
        // The gap only follows something, so with an empty caption the line begins with the first
        // link.
        if (!links.str().empty()) links += Markup("  ");
        links += HtmlUtil::link(HtmlUtil::colored(std::string(map.text), options.color), text::number(map.npcId), true);
    }
    return ui::newHtmlLabel(
        links, {.width = options.width, .fontSize = options.fontSize, .onLink = [options](const std::string& target) {
                    std::string_view body = target;
                    // The target is taken with or without the scheme: "event:10000222" and
                    // "10000222" give the same id. One that is not a number opens no question.
                    if (body.starts_with(LINK_SCHEME)) body.remove_prefix(LINK_SCHEME.size());
                    if (const auto npcId = text::toInt(body)) offerTravel(*npcId, options);
                }});
}

}  // namespace ui
