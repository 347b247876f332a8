/*
 * Builds the melee's windows on top of the shared contest views, mostly by handing a base class a
 * struct of texts, columns and rows. Both rankings take their rows from the list in
 * CrossFightModel while they are being constructed, so the server's reply must be in the model
 * before either is made. The side panel works the other way: it is built with zeros and then
 * refreshed through setCrossFightInfor.
 */
#include "features/crossEvents/melee/CrossFightViews.h"

#include "config/codes/BattleRankKinds.h"
#include "features/crossEvents/melee/CrossFightModel.h"
#include "game/role/RoleModel.h"
#include "proto/cross_fighting.send.h"
#include "tables/cross_fighting_reward.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t CROSS_FIGHT_VIEWS_PAGE_DESC = 113, CROSS_FIGHT_VIEWS_REWARD_DESC = 126, MELEE_ACTIVITY = 57;

// Refers to the model's own list, which each new ranking reply replaces whole, so neither the
// reference nor an entry in it may be kept past the current call.
const std::vector<moxproto::p_cross_fighting_rank>& crossFightViewsRanking() {
    return CrossFightModel::getInstance().getScoreRankData();
}

bool crossFightViewsIsOwn(const moxproto::p_cross_fighting_rank& entry) {
    return entry.role_id() == myRole().role_id();
}

std::string playerOf(const moxproto::p_cross_fighting_rank& entry) {
    return "[" + entry.server_name() + "]" + entry.role_name();
}

// Shows the rank that the server sent, so level roles share a place: ranks 1, 1, 3 stay so here,
// while SeeCrossFightRankView numbers the same rows 1, 2, 3. The cells must keep the order of the
// columns in CrossFightRankView.
std::vector<RankingRow> crossFightViewsFinalRows() {
    std::vector<RankingRow> rows;
    for (const auto& entry : crossFightViewsRanking())
        rows.push_back({.cells = {std::to_string(entry.rank()), playerOf(entry), std::to_string(entry.role_level()),
                                  std::to_string(entry.power()), std::to_string(entry.score())},
                        .color = crossFightViewsIsOwn(entry) ? ui::color::green : ui::color::white});
    return rows;
}

}  // namespace

void CrossFightInforView::build() {
    setText("timeCaption", "活动倒计时:");
    setText("scoreCaption", "我的积分:");
    setText("rankCaption", "我的排名:");
    // These zeros stand until the first report; the clock reads 00:00 and does not run.
    showRemainTime(0);
    setText("score", "0", ui::color::green);
    setText("rank", "0", ui::color::green);
    // The button only sends the request; the ranking window comes with the server's reply of this
    // kind.
    place("ranking", ui::newGreen3Button("查看排名", [] { send::m_cross_fighting_rank_tos(BATTLE_RANK_ON_DEMAND); }));
    place("rewards", ui::opensPanel(ui::newYellow3Button("奖励预览"), EventType::OPEN_CLOSE_CROSSFIGHTREWARD_VIEW));
}

void CrossFightInforView::setCrossFightInfor(const moxproto::m_cross_fighting_info_toc& info) {
    setText("score", std::to_string(info.score()));
    setText("rank", std::to_string(info.rank()));
    // Each report sets the clock anew, so the local count is corrected by the server: after 90 the
    // panel may read 01:29, and a report of 10 takes it straight to 00:10.
    showRemainTime(info.remain_time());
}

CrossFightCoutTimeView::CrossFightCoutTimeView(int count)
    : ContestCountView({.count = count, .digits = {"number/dwgxnum.png", {27, 38}, '0'}, .mapId = CROSS_MELEE_MAP_ID}) {
}

// The view is looked up by this name among the children of the UI layer, where several can stand
// at once, one for each regrouping.
void CrossFightCoutTimeView::build() {
    setName("CrossFightCoutTimeView");
    ContestCountView::build();
}

CrossFightView::CrossFightView()
    : ContestEntryPage({.descId = CROSS_FIGHT_VIEWS_PAGE_DESC,
                        .activityId = MELEE_ACTIVITY,
                        .mapId = CROSS_MELEE_MAP_ID,
                        .rewards = EventType::OPEN_CLOSE_CROSSFIGHTREWARD_VIEW,
                        .rewardsPicture = "#crossFight/rewardbg.png"}) {}

SeeCrossFightRankView::SeeCrossFightRankView()
    : ContestRankingView({.title = "积分排名",
                          .columns = {{"排名"}, {"玩家", 2.4f}, {"积分"}},
                          .rows = contestScoreRows(crossFightViewsRanking(), playerOf, crossFightViewsIsOwn),
                          .window = {.style = 2}}) {}

CrossFightRankView::CrossFightRankView()
    : ContestRankingView({.title = "大 乱斗 排 行榜",
                          .columns = {{"排名"}, {"角色名", 2}, {"等级"}, {"战斗力", 1.4f}, {"积分"}},
                          .rows = crossFightViewsFinalRows(),
                          .window = {}}) {}

CrossFightRewardView::CrossFightRewardView()
    : ContestRewardView({.layout = "CrossFightRewardView",
                         .descId = CROSS_FIGHT_VIEWS_REWARD_DESC,
                         .rows = contestRewardRows(gameconfig::cross_fighting_reward(), "crossFight",
                                                   [](const config::Item&) { return true; }),
                         .scrolls = true}) {}
