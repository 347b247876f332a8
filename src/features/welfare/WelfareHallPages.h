#pragma once

#include <functional>
#include <map>
#include <memory>

#include "base/Containers.h"
#include "base/Singleton.h"

class Node;

/// The tabs of the welfare hall, as open requests number them.
enum class WelfareTab { CheckIn = 1, OnlineGifts, AllPeopleWelfare, ResourceDownload, GiftCode, FindBack };

/// The pages of the welfare hall's tabs. Each feature that fills a tab adds its page from its `init`; a tab without a
/// page is not shown.
class WelfareHallPages : public Singleton<WelfareHallPages> {
public:
    using Page = std::function<std::unique_ptr<Node>()>;

    static void add(WelfareTab tab, Page page) { getInstance().pages_[tab] = std::move(page); }
    /// The seven-day login page, the only one of the hall in its seven-day form.
    static void addSevenDayLogin(Page page) { getInstance().sevenDayLogin_ = std::move(page); }
    static const Page* find(WelfareTab tab) { return findIn(getInstance().pages_, tab); }
    static const Page& sevenDayLogin() { return getInstance().sevenDayLogin_; }

private:
    std::map<WelfareTab, Page> pages_;
    Page sevenDayLogin_;
};
