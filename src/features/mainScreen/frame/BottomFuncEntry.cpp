/*
 * Turns rows of the icon tables into the entries of the bottom bar and carries out the taps on
 * them. `bottomFuncEntries` takes the listed rows first and then folds the whole top strip into
 * one last entry with children. A tap goes through `run`, which either jumps or opens a floating
 * window of the children.
 */
#include "features/mainScreen/frame/BottomFuncEntry.h"

#include "config/derived/Icons.h"
#include "game/jump/ConfigEvents.h"
#include "game/jump/PanelJumps.h"
#include "game/role/RoleModel.h"
#include "game/widgets/FloatingWindow.h"
#include "runtime/state/DataGlobal.h"
#include "ui/notices/Tips.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// Only a filter: the order of the entries is that of the table's rows.
constexpr std::string_view BOTTOM_KEYS[] = {"role",        "practice", "forge",    "skill", "family",
                                            "achievement", "guzhou",   "marriage", "suit"};

BottomFuncEntry entryOf(const gameconfig::funcIconsRow& row) {
    return {.key = row.key(),
            .name = row.name(),
            .picture = "#mainui/" + row.icon() + ".png",
            .clickEventFunc = [row] { jumpTo(row.opera()); },
            .openlv = row.openlv(),
            .openjj = row.opengrade(),
            .openday = row.opendays(),
            .opendays = row.opendays(),
            .panel = openingOfJump(ConfigEventArgs::of(row.opera()))};
}

}  // namespace

bool BottomFuncEntry::checkLevel() const {
    // The opening level itself passes: with `openlv` 30, level 30 is accepted and level 29 gets
    // the tip.
    if (openlv <= myRole().level()) return true;
    ui::showTip(HtmlUtil::escape(fmt::format("{}系统{}级开放！", name, openlv)));
    return false;
}

void BottomFuncEntry::run(const Node& button) const {
    if (childrenConfig.empty() || (key == "setting" && dataGlobal().isShenHeFu())) return clickEventFunc();

    constexpr float WINDOW_OFFSET = 40;
    std::vector<FloatingIcon> icons;
    for (const auto& child : childrenConfig) {
        icons.push_back({.key = child.key,
                         .pictures = {child.picture},
                         .clickEventFunc = child.clickEventFunc,
                         .panel = child.panel});
    }
    ui::createFloatingWindow(
        icons, WINDOW_OFFSET,
        {.parentPos = button.convertToWorldSpace(button.getCenter()), .tItemSize = {70, 65}, .hGap = 3, .vGap = 3});
}

void BottomFuncEntry::offerAhead(Node& button) const {
    // A group opens a window of icons, so the panel that `entryOf` decoded for it is not offered.
    if (childrenConfig.empty() && panel) PanelsAhead::mayOpen(button, *panel);
}

std::vector<BottomFuncEntry> bottomFuncEntries() {
    std::vector<BottomFuncEntry> entries;
    for (const auto& row : gameconfig::funcBottomIcons()) {
        if (contains(BOTTOM_KEYS, row.key())) entries.push_back(entryOf(row));
    }
    // The top strip of the menu, which begins with the settings, becomes one group.
    const auto& strip = gameconfig::funcTopIcons();
    // `front()` below needs at least one row.
    if (strip.empty()) return entries;
    // The reference stays valid because nothing more is added to `entries`; the loop below grows
    // only the children.
    BottomFuncEntry& setting = entries.emplace_back(entryOf(strip.front()));
    setting.key = "setting";
    // The first row serves twice, as the face of the group and, under its own key, as its first
    // child.
    for (const auto& row : strip) setting.childrenConfig.push_back(entryOf(row));
    return entries;
}
