#pragma once

#include <functional>
#include <map>
#include <memory>

#include "base/Containers.h"
#include "base/Singleton.h"

class Node;

/// The pages of the server-opening celebration's tabs, 1 to 13. Each feature that fills a tab adds its page from its
/// `init`; a tab without a page is not shown. A page is made with its tab's number.
class PassionServicePages : public Singleton<PassionServicePages> {
public:
    using Page = std::function<std::unique_ptr<Node>(int tab)>;

    static constexpr int SEVEN_DAY_LOGIN = 1, ARTIFACT_PACK = 2, KING_CITY = 3, TOP_THREE = 4, FIRST_RACE = 5,
                         LAST_RACE = 13;

    /// The race type of a race tab, 0 for another tab.
    static constexpr int raceType(int tab) {
        constexpr int RACE_TYPES[] = {1, 3, 5, 6, 10, 2, 7, 4, 9};
        return tab >= FIRST_RACE && tab <= LAST_RACE ? RACE_TYPES[tab - FIRST_RACE] : 0;
    }

    static void add(int tab, Page page) { getInstance().pages_[tab] = std::move(page); }
    static const Page* find(int tab) { return findIn(getInstance().pages_, tab); }

private:
    std::map<int, Page> pages_;
};
