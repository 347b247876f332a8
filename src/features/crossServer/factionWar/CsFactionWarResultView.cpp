/*
 * Shows how the faction war ended and previews what it pays. The result view has no drawing of its
 * own: it turns the finish message in the open request into options for ResultPanel. The preview
 * has three tabs, and each builds its own list by asking rowsOf for the titles and rewards of one
 * config table.
 */
#include "features/crossServer/factionWar/CsFactionWarResultView.h"

#include <fmt/format.h>

#include "features/crossServer/factionWar/FactionWarEvents.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/cross_faction_finish_reward.h"
#include "tables/cross_faction_rank_reward.h"
#include "tables/cross_faction_score_reward.h"
#include "ui/basics/Stack.h"
#include "ui/lists/ScrollView.h"
#include "ui/tabs/TabHost.h"

namespace {

// Counted from 1. The value travels as a plain int through pageOf to RewardList and on to rowsOf.
enum RewardTab { SCORE = 1, RANK, OUTCOME };
constexpr Size STRIP_SIZE{440, 80};

// A free function, because its result is needed for the base class's constructor, before the view
// itself exists.
ResultPanelOptions resultOf(const OpenCloseRequest& request) {
    const auto finish = optionsOf<EventType::OPEN_CLOSE_FACTIONWAR_RESULT_VIEW>(request);
    const auto number = [](int64_t value) { return std::to_string(value); };
    return {.isWin = finish.is_win(),
            .layout = "CsFactionWarResultView",
            .lines = {{"魔族积分：", number(finish.total_score1())},
                      {"神族积分：", number(finish.total_score2())},
                      {"个人排名：", number(finish.my_rank())},
                      {"个人积分：", number(finish.my_score())}},
            .rewards = GameUtil::toItems(finish.rewards())};
}

struct RewardRow {
    std::string title;
    ItemList rewards;
};

// Rows keep the order of their table. A tab that is neither OUTCOME nor RANK gets the score bands.
std::vector<RewardRow> rowsOf(int tab) {
    std::vector<RewardRow> rows;
    if (tab == OUTCOME) {
        // Both sides' rewards are columns of the single row 1; without that row the tab stays
        // empty.
        if (const auto row = gameconfig::cross_faction_finish_reward().find(1)) {
            rows.push_back({"胜方奖励", row->win_rewards()});
            rows.push_back({"败方奖励", row->lose_rewards()});
        }
    } else if (tab == RANK) {
        for (const auto& row : gameconfig::cross_faction_rank_reward()) {
            // A band of one place shows one number: 1 to 1 gives "第1名", while 2 to 3 gives
            // "第2-3名".
            const std::string places = row.rank1() == row.rank2() ? std::to_string(row.rank1())
                                                                  : fmt::format("{}-{}", row.rank1(), row.rank2());
            rows.push_back({"第" + places + "名", row.rewards()});
        }
    } else {
        for (const auto& row : gameconfig::cross_faction_score_reward())
            rows.push_back({fmt::format("积分：{}-{}", row.score1(), row.score2()), row.rewards()});
    }
    return rows;
}

/// One tab's list: a title and a strip of rewards on each row.
class RewardList : public BaseLayer {
public:
    explicit RewardList(int tab) : BaseLayer({.layout = "CsFactionWarRewardShowView.list"}), tab_(tab) {}

protected:
    // The scroll view and its column are placed first, then each row's card is filled and moved
    // into the column, which owns it from there; the card must not be used after the move.
    void build() override {
        auto& column = place("rows", ui::newScrollview()).setContent(ui::newColumn(6));
        for (const RewardRow& row : rowsOf(tab_)) {
            auto card = ui::newView("CsFactionWarRewardShowView.row");
            card->setText("title", row.title);
            card->place("rewards", ui::newRewardPreview(STRIP_SIZE, {.scale = 0.8f})).show(row.rewards);
            column.addItem(std::move(card));
        }
    }

private:
    int tab_;
};

}  // namespace

CsFactionWarResultView::CsFactionWarResultView(const OpenCloseRequest& request) : ResultPanel(resultOf(request)) {}

void CsFactionWarRewardShowView::build() {
    setTitleTxt("奖励展示");
    // Each page is given its tab's number, which is all that tells the three lists apart.
    ui::placeTabs(*this,
                  {{"积分奖励", ui::pageOf<RewardList>(int(SCORE))},
                   {"排名奖励", ui::pageOf<RewardList>(int(RANK))},
                   {"胜负奖励", ui::pageOf<RewardList>(int(OUTCOME))}},
                  {.style = ui::MENU_TABS});
}
