#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Singleton.h"
#include "runtime/events/EventType.h"
#include "ui/windows/PanelsAhead.h"

/// One icon of the activity area.
struct MainUIIconEntry {
    // What the icon is and does.
    std::function<std::string()> getIconPathFunc;
    std::function<bool()> openFunc;  ///< empty: open
    std::function<void()> clickEventFunc;
    std::optional<PanelOpening> panel;  ///< what a tap opens, decoded ahead while the icon is on screen
    std::function<bool()> isNotice;
    std::string noticeText = "N";
    std::function<bool()> isNeedRedPointFunc;  ///< the dot inside a floating window
    std::function<bool()> lightonFunc;
    std::function<int64_t()> getEndTime;

    // Where and when it stands, from its row of `activityIcons2`.
    std::string key;
    int floor = 0;
    int64_t weight = 0;
    int64_t openlv = 1;
    int64_t shopenlv = 1;  ///< on a review server
    std::string proxy;     ///< the only channel that has it; empty for all
    std::string icon;
    int show_floor = 0;
    std::string eff;
    bool needbend = false;
    bool isEffKeep = false;
    std::optional<Size> iconSize;
    bool isNeedFloatWindow = false;
    std::vector<const MainUIIconEntry*> childrenConfig;

    /// The whole gate: level, channel and `openFunc`.
    bool openFuncWithLv() const;

private:
    friend class IconFloors;
    bool ofThisChannel_ = true;
};

/// One button of the left column.
struct LeftIconEntry {
    std::string key;  ///< of the row of `activityIcons2` that gives its weight
    std::function<std::string()> getIconPathFunc;
    std::function<void()> clickEventFunc;
    std::optional<PanelOpening> panel;  ///< what a tap opens, decoded ahead while the icon is on screen
    std::function<bool()> isNotice;
    std::function<bool()> lightonFunc;
    std::string eff;  ///< the glow; empty for the usual one
};

/// Every icon that the main screen can show. It is filled while the features start, before the floors are first read.
struct MainUIConfig : Singleton<MainUIConfig> {
    std::map<std::string, MainUIIconEntry, std::less<>> rightTop;
    std::map<int64_t, LeftIconEntry> left;  ///< by activity icon id
};
