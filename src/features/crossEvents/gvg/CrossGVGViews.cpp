/*
 * Fills the flag battle's panels: the side panel on its map, its hub page, two guild rankings and
 * the reward preview. The side panel changes as info messages come, and its buttons ask the server
 * for flags or a ranking. The rankings take their rows from the model as they are constructed, so
 * the model must hold a ranking before either is opened. Layout and drawing are left to the shared
 * contest views, which get their texts, columns and rows from here.
 */
#include "features/crossEvents/gvg/CrossGVGViews.h"

#include "config/codes/BattleRankKinds.h"
#include "features/crossEvents/gvg/CrossGVGModel.h"
#include "game/role/RoleModel.h"
#include "proto/cross_gvg.send.h"
#include "tables/cross_gvg_reward.h"
#include "tables/itemVO.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t CROSS_GVG_VIEWS_PAGE_DESC = 121, CROSS_GVG_VIEWS_REWARD_DESC = 127, FLAG_BATTLE_ACTIVITY = 70;
constexpr size_t FINAL_RANK_SHOWN = 10;

const std::vector<moxproto::p_cross_gvg_rank>& crossGVGViewsRanking() {
    return CrossGVGModel::getInstance().getCrossGVGRankData();
}

// Id 0 means no guild. The server's entries carry real guild ids, so a role without a guild finds
// no row of its own.
bool crossGVGViewsIsOwn(const moxproto::p_cross_gvg_rank& entry) {
    return entry.family_id() == myRole().family_id();
}

// Server "S2" and guild "霜原帮" give "[S2]霜原帮", which tells apart guilds of the same name on
// different servers.
std::string guildOf(const moxproto::p_cross_gvg_rank& entry) {
    return "[" + entry.server_name() + "]" + entry.family_name();
}

// Keeps the server's order and its place numbers without sorting. The five cells must stay in the
// order of the columns that CrossGVGRankView declares.
std::vector<RankingRow> crossGVGViewsFinalRows() {
    std::vector<RankingRow> rows;
    for (const auto& entry : crossGVGViewsRanking()) {
        // Checked before adding, so 15 entries give 10 rows, while 3 entries or none pass through
        // whole.
        if (rows.size() == FINAL_RANK_SHOWN) break;
        rows.push_back({.cells = {std::to_string(entry.rank()), guildOf(entry), entry.owner_name(),
                                  std::to_string(entry.owner_power()), std::to_string(entry.score())},
                        .color = crossGVGViewsIsOwn(entry) ? ui::color::green : ui::color::white});
    }
    return rows;
}

}  // namespace

// Zeros stand in the panel until the first info message reaches setCrossFightInfor.
void CrossGVGInforView::build() {
    setText("timeCaption", "活动倒计时:");
    setText("hint", "占领旗帜获取积分", ui::color::yellow);
    setText("scoreCaption", "我的帮派积分:");
    setText("rankCaption", "我的帮派排名:");
    showRemainTime(0);
    setText("score", "0", ui::color::green);
    setText("rank", "0", ui::color::green);
    place("flags", ui::newGreen3Button("旗帜信息", send::m_cross_gvg_flag_list_tos));
    place("ranking", ui::newGreen3Button("排行", [] { send::m_cross_gvg_rank_tos(BATTLE_RANK_ON_DEMAND); }));
    place("rewards", ui::opensPanel(ui::newYellow3Button("奖励"), EventType::OPEN_CLOSE_CROSS_GVG_LOOKREWARD_VIEW));
    // Connected as this panel is built, so a ranking that comes while no side panel stands opens
    // nothing.
    CrossGVGModel::getInstance().scoreDatal_change.connect(
        *this, [] { openPanel(EventType::OPEN_CLOSE_CROSS_GVG_CHECKOUT_RANG_VIEW); });
}

// Overwrites all three values each time; a field the message leaves out reads as 0, as for a role
// without a guild.
void CrossGVGInforView::setCrossFightInfor(const moxproto::m_cross_gvg_info_toc& info) {
    setText("score", std::to_string(info.score()));
    setText("rank", std::to_string(info.rank()));
    showRemainTime(info.remain_time());
}

CrossGVGView::CrossGVGView()
    : ContestEntryPage({.descId = CROSS_GVG_VIEWS_PAGE_DESC,
                        .activityId = FLAG_BATTLE_ACTIVITY,
                        .mapId = CROSS_GVG_MAP_ID,
                        .rewards = EventType::OPEN_CLOSE_CROSS_GVG_LOOKREWARD_VIEW}) {}

CheckOutCrossGVGRankView::CheckOutCrossGVGRankView()
    : ContestRankingView({.title = "积分排名",
                          .columns = {{"排名"}, {"帮派", 2.4f}, {"积分"}},
                          .rows = contestScoreRows(crossGVGViewsRanking(), guildOf, crossGVGViewsIsOwn),
                          .window = {.style = 2}}) {}

CrossGVGRankView::CrossGVGRankView()
    : ContestRankingView({.title = "跨 服 帮 派 排 行",
                          .columns = {{"排行"}, {"帮派", 2}, {"帮主", 1.4f}, {"帮主战力", 1.4f}, {"积分"}},
                          .rows = crossGVGViewsFinalRows(),
                          .window = {}}) {}

CrossGVGLookRewardView::CrossGVGLookRewardView()
    : ContestRewardView({.layout = "CrossGVGLookRewardView",
                         .descId = CROSS_GVG_VIEWS_REWARD_DESC,
                         .rows = contestRewardRows(gameconfig::cross_gvg_reward(), "crossGVGReward",
                                                   [](const config::Item& item) {
                                                       // An item that the table lacks is shown as unbound;
                                                       // the lookup is tested before bind() is read from
                                                       // it.
                                                       const auto goods = gameconfig::itemVO().find(item.typeid_);
                                                       return goods && goods->bind();
                                                   }),
                         .iconStep = 90}) {}
