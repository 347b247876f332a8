#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Containers.h"
#include "base/Singleton.h"

class Node;

/// The tabs of the welfare hall, as open requests number them.
enum class WelfareTab { CheckIn = 1, OnlineGifts, AllPeopleWelfare, ResourceDownload, GiftCode, FindBack };

/// The pages of the welfare hall's tabs. Each feature that fills a tab adds its page from its `init`, with what the
/// page shows first of what the client knows; a tab without a page is not shown.
class WelfareHallPages : public Singleton<WelfareHallPages> {
public:
    using Page = std::function<std::unique_ptr<Node>()>;
    /// The loose pictures that a page shows first, such as its goods' icons: decoded ahead while an opener of the
    /// page is on screen (`PanelRules::picturesAhead`). Unsaid, none.
    using Pictures = std::function<std::vector<std::string>()>;

    static void add(WelfareTab tab, Page page, Pictures picturesAhead = {}) {
        getInstance().pages_[tab] = {std::move(page), std::move(picturesAhead)};
    }
    /// The seven-day login page, the only one of the hall in its seven-day form.
    static void addSevenDayLogin(Page page, Pictures picturesAhead = {}) {
        getInstance().sevenDayLogin_ = {std::move(page), std::move(picturesAhead)};
    }
    static const Page* find(WelfareTab tab) {
        const Entry* entry = findIn(getInstance().pages_, tab);
        return entry ? &entry->page : nullptr;
    }
    static const Page& sevenDayLogin() { return getInstance().sevenDayLogin_.page; }
    /// What the page of the tab shows first; without a tab, the seven-day login's.
    static std::vector<std::string> picturesAhead(std::optional<WelfareTab> tab) {
        const Entry* entry = tab ? findIn(getInstance().pages_, *tab) : &getInstance().sevenDayLogin_;
        return entry && entry->picturesAhead ? entry->picturesAhead() : std::vector<std::string>{};
    }

private:
    struct Entry {
        Page page;
        Pictures picturesAhead;
    };
    std::map<WelfareTab, Entry> pages_;
    Entry sevenDayLogin_;
};
