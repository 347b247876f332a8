#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/Signal.h"
#include "base/Singleton.h"

/// What a feature knows about its icon. A member that is left out means a closed gate, no dot, no glow, no count-down
/// and the icon's usual picture.
struct IconRule {
    /// Asked after the level and the server's switch, for the icons that IconTable.cpp marks `Gate::Feature`.
    std::function<bool()> gate{};
    std::function<bool()> redDot{};
    /// For the icons marked `Glow::Feature`.
    std::function<bool()> glow{};
    /// In server seconds; see `GameUtil::daysConvertToEndSec` for a number of days.
    std::function<int64_t()> endTime{};
    /// A whole reference, such as "#mainui/mainui_ltjs.png".
    std::function<std::string()> picture{};
    /// Fetches what `endTime` needs. Runs once, two seconds after the icon is first found open.
    std::function<void()> firstRequest{};
};

/// The rules of the activity icons and the left buttons, by the `key` of `activityIcons2`. A feature adds its own in
/// its `init`, and says when an answer may have changed:
///     ActivityIcons::add("dailyconsume", {.redDot = [] { return DailyConsumeModel::getInstance().isNotice(); }});
///     ui::watch(this, model.rewards, [] { ActivityIcons::refresh({"dailyconsume"}); });
class ActivityIcons : public Singleton<ActivityIcons> {
public:
    /// Several features may share an icon: it has a dot while any of them says so. Of the other members the last wins.
    static void add(const std::string& key, IconRule rule);
    static const IconRule& ruleOf(const std::string& key);
    /// Has the screen ask these icons' rules again.
    static void refresh(std::initializer_list<const char*> keys);

    Signal<const std::string& /*key*/> iconChanged;

private:
    std::map<std::string, IconRule> rules_;
};
