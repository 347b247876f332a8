#pragma once

#include "ui/lists/TableView.h"

struct RankingColumn {
    std::string title;
    float weight = 1;              ///< its share of the width
    std::optional<Color> color{};  ///< of its texts, over the row's
};

struct RankingRow {
    std::vector<std::string> cells;  ///< plain texts, so a player's name is safe
    bool mine = false;
    int place = 0;  ///< for the medal of `medalPicture`; 0 takes its position
    std::optional<Color> color;
};

struct RankingOptions {
    std::vector<RankingColumn> columns;
    bool colorsTopThree = true;
    float rowHeight = 44;
    int fontSize = 20;
    std::string emptyText = "暂无数据";
    /// A picture name with "{}" for the place: the first three rows show it in their first column, over the text.
    std::string medalPicture{};
    std::function<void(int row)> onSelect;
    /// With it, the last column of each row shows what it builds for the row (from 1), such as the rewards of a
    /// place, in place of a text.
    std::function<std::unique_ptr<Node>(int row)> lastCell;
};

/// A table of texts under a header, for rankings, member lists and logs; anchored at its bottom left.
class RankingList : public Node {
public:
    explicit RankingList(RankingOptions options);

    void show(std::vector<RankingRow> rows);
    /// One row for each entry of a range; `toRow` gets the entry and its place, from 1.
    template <class Range, class ToRow>
    void show(const Range& entries, ToRow toRow) {
        std::vector<RankingRow> rows;
        if constexpr (std::ranges::sized_range<const Range>) rows.reserve(std::ranges::size(entries));
        for (const auto& entry : entries) rows.push_back(toRow(entry, static_cast<int>(rows.size()) + 1));
        show(std::move(rows));
    }

protected:
    void onResize() override;

private:
    void writeCells(Node& line, const std::vector<std::string>& texts, std::optional<Color> color, int place = 0) const;
    void fillRow(TableCell& cell, int index) const;

    RankingOptions options_;
    std::vector<RankingRow> rows_;
    Handle<TableView> list_;
};

namespace ui {
std::unique_ptr<RankingList> newRankingList(RankingOptions options);
}
