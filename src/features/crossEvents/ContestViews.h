#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Label.h"
#include "game/util/Rewards.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/time/Deadline.h"
#include "ui/basics/Colors.h"
#include "ui/lists/RankingList.h"
#include "ui/windows/BasePanel.h"

// The views that the timed cross-server contests share: the melee battlefield, the guild flag battle and their kind.

/// "活动时间：每周 二、四，20:10:00-20:40:00" from a row of `activity`; empty, and logged, without the row.
std::string weeklyTimeLine(int64_t activityId);

/// Where a contest's in-map panel of that height stands: on the window layer at the left edge of the screen, its foot
/// 125 below the screen's middle, so that it keeps clear of the main screen's top icons on a short screen.
PanelRules contestInfoRules(float height);

/// A contest's in-map panel: the time left in minutes and seconds at "time", counted down by itself.
class ContestInfoView : public FbBaseView {
public:
    using FbBaseView::FbBaseView;

protected:
    /// Shows the seconds left. At none a count that runs stops; a count that runs goes on from the new time.
    void showRemainTime(int64_t seconds);

private:
    void showTime(int64_t seconds);

    Deadline countdown_;
};

struct ContestCountOptions {
    int64_t count = 5;
    DigitStrip digits;
    int64_t mapId = 0;  ///< the count goes when the role leaves it
};

/// A count of seconds over the map, from `count` down to 1; it removes itself at 0. Several may stand at once.
class ContestCountView : public BaseLayer {
public:
    explicit ContestCountView(ContestCountOptions options) : options_(std::move(options)) {}

protected:
    void build() override;

private:
    ContestCountOptions options_;
    Deadline countdown_;
};

/// Shows a count over the middle of the map's screen, with the atlas that its pictures are in; nothing without it.
void showContestCount(std::unique_ptr<ContestCountView> view, const std::string& atlas);

struct ContestPageOptions {
    int64_t descId = 0;  ///< `gameDesc` row of the contest's description
    int64_t activityId = 0;
    int64_t mapId = 0;    ///< entered by "进入战场"
    EventType rewards{};  ///< opens the reward preview
    /// A picture button for the rewards; without one, the button "奖励预览".
    std::string rewardsPicture{};
};

/// A contest's page in the hub: its description, its weekly time, the reward preview and the way in. The layout gives
/// the banner.
class ContestEntryPage : public BaseLayer {
public:
    explicit ContestEntryPage(ContestPageOptions options) : options_(std::move(options)) {}

protected:
    void build() override;

private:
    ContestPageOptions options_;
};

struct ContestRankingOptions {
    std::string title;
    std::vector<RankingColumn> columns;
    std::vector<RankingRow> rows;
    WindowOptions window{};
};

/// A ranking of a contest in a window of its own, as it stood when the window opened.
class ContestRankingView : public BasePanel {
public:
    explicit ContestRankingView(ContestRankingOptions options);

protected:
    void build() override;

private:
    ContestRankingOptions options_;
};

/// One row of a contest's reward preview: its title picture and what it gives.
struct ContestRewardRow {
    std::string picture;
    ItemList rewards;
};

/// The rows of a contest's score ranking: the place by position, the entry's name and its score, the own entry green.
template <class Entry, class Name, class IsOwn>
std::vector<RankingRow> contestScoreRows(const std::vector<Entry>& ranking, Name name, IsOwn isOwn) {
    std::vector<RankingRow> rows;
    rows.reserve(ranking.size());
    for (const Entry& entry : ranking)
        rows.push_back({.cells = {std::to_string(rows.size() + 1), name(entry), std::to_string(entry.score())},
                        .color = isOwn(entry) ? ui::color::green : ui::color::white});
    return rows;
}

/// The reward preview's rows from a contest's reward table, in the table's `order`: the row's picture in `atlas`,
/// named by its id, and its rewards, bound as `bound` says.
template <class Table, class Bound>
std::vector<ContestRewardRow> contestRewardRows(const Table& table, const std::string& atlas, Bound bound) {
    std::vector<std::decay_t<decltype(*table.begin())>> sorted(table.begin(), table.end());
    std::ranges::stable_sort(sorted, {}, [](const auto& row) { return row.order(); });
    std::vector<ContestRewardRow> rows;
    for (const auto& row : sorted) {
        ItemList items = row.rewards();
        for (auto& item : items) item.bind = bound(item);
        rows.push_back({"#" + atlas + "/" + std::to_string(row.id()) + ".png", std::move(items)});
    }
    return rows;
}

struct ContestRewardOptions {
    std::string layout;  ///< the view's, whose "row" lays out a row
    int64_t descId = 0;  ///< `gameDesc` row of the text above the list
    std::vector<ContestRewardRow> rows;
    /// Three icons at a time, the rest scrolling sideways; otherwise all in one line.
    bool scrolls = false;
    /// From one icon to the next.
    float iconStep = 85;
};

/// A contest's rewards by place and by deed.
class ContestRewardView : public BasePanel {
public:
    explicit ContestRewardView(ContestRewardOptions options);

protected:
    void build() override;

private:
    ContestRewardOptions options_;
};
