/*
 * Shows the ranking, whose entries arrive as texts with fields parted by "|". build sets the
 * starting texts and listens for the ranking event; onRanking then parses the entries, drops the
 * malformed ones, sorts the rest by place and redraws. The table is created with the first ranking
 * that has a usable entry and is flushed for each such ranking. Its rows read rank_ as they are
 * drawn, so rank_ must be complete and sorted before the flush.
 */
#include "features/growth/alchemist/AlchemistRankingView.h"

#include <algorithm>

#include "base/Text.h"
#include "features/growth/alchemist/AlchemistModel.h"
#include "game/ranking/RankingEvents.h"
#include "tables/alchemist_misc.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"

namespace {

constexpr int64_t ALCHEMIST_RANKING_VIEW_MISC_ROW = 1;
constexpr size_t FIELDS = 9;
constexpr int PICTURED_PLACES = 3;
/// Fields of an entry, counted from 1.
enum AlchemistRankingViewField {
    PLACE = 1,
    ALCHEMIST_RANKING_VIEW_NAME = 2,
    POINTS = 4,
    SPECIALIZATION = 8,
    SEGMENT = 9
};

// n counts from 1 and must lie within the entry; parseEntry lets through nothing shorter than
// FIELDS.
const std::string& field(const std::vector<std::string>& entry, int n) {
    return entry.at(n - 1);
}

}  // namespace

std::optional<std::vector<std::string>> AlchemistRankingView::parseEntry(const std::string& text) {
    std::vector<std::string> fields = text::split(text, "|");
    if (fields.size() < FIELDS) return std::nullopt;
    // onRanking dereferences the parsed place without a check and relies on this test. The
    // specialisation is not tested here, so fillRow handles a bad one.
    for (const int numeric : {PLACE, POINTS})
        if (!text::toInt(field(fields, numeric))) return std::nullopt;
    return fields;
}

void AlchemistRankingView::build() {
    setText("master", "炼金公会帮主：xxxx");
    setText("myRank", "我的炼金术师排行：20");
    setText("myPoints", "我的炼金术师成就：" + text::number(AlchemistModel::getInstance().getAchievement()));
    const auto misc = gameconfig::alchemist_misc().find(ALCHEMIST_RANKING_VIEW_MISC_ROW);
    place("hint", ui::newHtmlLabel(HtmlUtil::fromDesign(misc ? misc->hint() : ""), {.fontSize = 20}));
    listen<events::CHEMIST_RANK_VIEW>(&AlchemistRankingView::onRanking);
}

void AlchemistRankingView::onRanking(const AlchemistRanking& ranking) {
    rank_.clear();
    for (const std::string& text : ranking.ranking_list)
        if (auto entry = parseEntry(text)) rank_.push_back(std::move(*entry));
    // Places compare as numbers, so 9 comes before 10, which texts would reverse. Equal places
    // keep the order they arrived in.
    std::ranges::stable_sort(rank_, {}, [](const auto& entry) { return *text::toInt(field(entry, PLACE)); });
    setText("myRank", "我的炼金术师排行：" + text::number(ranking.self_ranking));
    setText("master",
            "炼金公会帮主：" + (rank_.empty() ? std::string() : field(rank_.front(), ALCHEMIST_RANKING_VIEW_NAME)));
    if (rank_.empty()) return;
    if (!list_)
        list_ = &place("list", ui::newSimpleTableview(
                                   {.cell = "AlchemistRankingView.row",
                                    .updateCell = [this](TableCell& cell, int index) { fillRow(cell, index); }}));
    list_->flushView(static_cast<int>(rank_.size()));
}

void AlchemistRankingView::fillRow(TableCell& cell, int index) {
    // Rows count from 1, so row 1 shows rank_.at(0).
    if (index < 1 || index > std::ssize(rank_)) return;
    const auto& entry = rank_.at(index - 1);
    const bool pictured = index <= PICTURED_PLACES;
    if (pictured) cell.setPicture("placePicture", "#alchemist/rank" + std::to_string(index) + ".png");
    // Picture and text are both set on each fill, so a cell filled before keeps nothing of its
    // former row.
    cell.setShown({"placePicture"}, pictured);
    cell.setText("place", pictured ? "" : field(entry, PLACE));
    cell.setText("name", field(entry, ALCHEMIST_RANKING_VIEW_NAME));
    cell.setText("segment", field(entry, SEGMENT));
    const auto specialization = text::toInt(field(entry, SPECIALIZATION));
    // The fallback is -1 because getTypeName takes 0 for the player's own specialisation.
    cell.setText("focus", AlchemistModel::getInstance().getTypeName(specialization.value_or(-1)).value_or(""));
    cell.setText("points", field(entry, POINTS));
}
