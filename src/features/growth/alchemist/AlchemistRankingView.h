#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/windows/BaseLayer.h"

struct AlchemistRanking;
class TableCell;
class TableView;

/// The ranking tab: the alchemists by achievement points, the first of them the guild master of alchemy, and the
/// player's own place and points.
class AlchemistRankingView : public BaseLayer {
public:
    AlchemistRankingView() : BaseLayer({.layout = "AlchemistRankingView"}) {}

    /// The fields of one text of the ranking, or none when it is cut short or its numbers are not numbers.
    static std::optional<std::vector<std::string>> parseEntry(const std::string& text);

protected:
    void build() override;

private:
    void onRanking(const AlchemistRanking& ranking);
    void fillRow(TableCell& cell, int index);

    std::vector<std::vector<std::string>> rank_;
    TableView* list_ = nullptr;
};
