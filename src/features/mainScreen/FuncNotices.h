#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"

struct FuncNotice {
    bool shown = false;
    /// What each rule of the key has counted; a bar tells by it that there is something new.
    std::vector<int64_t> counts;

    bool operator==(const FuncNotice&) const = default;
};

/// The red dots of the function buttons, by the `key` of `funcIcons`. A feature adds its rules in its `init`:
///     FuncNotices::add("forge", [] { return ForgeModel::getInstance().isNotice1(); });
class FuncNotices : public Singleton<FuncNotices> {
public:
    /// Counts what waits for the player. A button has a dot while one of its rules is above 0.
    using Rule = std::function<int64_t()>;

    static void add(const std::string& key, Rule rule);
    static FuncNotice get(const std::string& key);
    /// Has the bars ask these keys again. `renewed` makes a dot that shows already count as news.
    static void refresh(std::initializer_list<const char*> keys, bool renewed = false);

    Signal<const std::string& /*key*/, bool /*renewed*/> refreshed;

private:
    std::map<std::string, std::vector<Rule>> rules_;
};
