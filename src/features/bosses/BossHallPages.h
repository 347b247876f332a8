#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "features/bosses/BossEvents.h"

class Node;

/// The two boss panels: the all-bosses panel and the boss instance panel.
enum class BossHall { All, Instance };

/// The tabs of the all-bosses panel, as open requests number them.
enum class AllBossTab { CreationGod = 1, Rare, Score };
/// The tabs of the boss instance panel, as open requests number them.
enum class InstanceBossTab {
    HighExplosive = 1,
    Score,
    Personal,
    Prerogative,
    Rebirth,
    FieldBosses,
    BossLevels,
    TeamBoss
};

/// One tab of a boss panel: its label, its page and its red dot.
struct BossHallPage {
    std::string label;
    std::function<std::unique_ptr<Node>(const BossTabOptions&)> page;
    std::function<bool()> badge{};
    /// Reads what the page's first showing reads of what the client knows now, such as its first boss's figure,
    /// while an opener of its panel is on screen (`ui::readsAhead`).
    std::function<void()> readAhead{};
    /// The loose pictures that the page's first showing draws of what the client knows now, such as its first boss's
    /// drops: decoded ahead while an opener of its panel is on screen (`PanelRules::picturesAhead`).
    std::function<std::vector<std::string>()> picturesAhead{};
};

/// The pages of the boss panels' tabs. Each feature that fills a tab adds its page from its `init`; a tab without a
/// page is not shown.
class BossHallPages : public Singleton<BossHallPages> {
public:
    static void add(AllBossTab tab, BossHallPage page) {
        getInstance().pages_[BossHall::All][int(tab)] = std::move(page);
    }
    static void add(InstanceBossTab tab, BossHallPage page) {
        getInstance().pages_[BossHall::Instance][int(tab)] = std::move(page);
    }
    /// By tab number.
    static const std::map<int, BossHallPage>& of(BossHall hall) { return getInstance().pages_[hall]; }

    /// What every page of the panel reads ahead.
    static void readAhead(BossHall hall) {
        for (const auto& [tab, page] : getInstance().pages_[hall]) {
            if (page.readAhead) page.readAhead();
        }
    }

    /// What the pages of the panel name to be decoded ahead, in the order of the tabs.
    static std::vector<std::string> picturesAhead(BossHall hall) {
        std::vector<std::string> pictures;
        for (const auto& [tab, page] : getInstance().pages_[hall]) {
            if (!page.picturesAhead) continue;
            std::ranges::move(page.picturesAhead(), std::back_inserter(pictures));
        }
        return pictures;
    }

    /// What a feature asks the server for each time the panel opens, such as the states that its tab shows.
    static void whenOpened(BossHall hall, std::function<void()> ask) {
        getInstance().asks_[hall].push_back(std::move(ask));
    }
    static void opened(BossHall hall) {
        for (const auto& ask : getInstance().asks_[hall]) ask();
    }

private:
    std::map<BossHall, std::map<int, BossHallPage>> pages_;
    std::map<BossHall, std::vector<std::function<void()>>> asks_;
};
