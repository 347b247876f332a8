/*
 * Builds the faction war's top bar, its ranking panel and its page in the hub. The first two watch
 * the info and rank fields of FactionWarModel, which the controller fills from the server's
 * messages and empties as the panels close, so both pass over an empty report. The bar's first
 * report with an end time starts a one-second timer; from then on the timer reads the times from
 * the model and asks the server for new rankings, whose replies reach the ranking panel through
 * the same model. The page depends on config tables instead and asks to enter the map.
 */
#include "features/crossServer/factionWar/CsFactionWarFbViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/crossServer/factionWar/FactionWarModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "game/role/RoleModel.h"
#include "proto/cross_faction.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/activity.h"
#include "tables/gameDesc.h"
#include "ui/basics/Nodes.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// The counter starts at 1 and goes back to 1, so it reaches 10 on each ninth tick.
constexpr int RANK_EVERY_TICKS = 10;
constexpr int64_t RANK_RULES = 178, PAGE_RULES = 179, FACTION_WAR_ACTIVITY = 80;
// The captions stand in the order in which countsOf returns its values; the two are matched by
// position alone, so a change to one needs the same change in the other.
constexpr const char* COUNTS[] = {"宝箱：", "巡逻士兵：", "BOSS：", "击杀敌人："};

const FactionWarModel& csFactionWarFbViewsModel() {
    return FactionWarModel::getInstance();
}

// Negative once the time has passed; tick clamps it before showing it.
int64_t secondsUntil(int64_t time) {
    return time - gameGlobal().serverTime;
}

std::vector<int64_t> countsOf(const moxproto::p_faction_info& side) {
    return {side.collect_num(), side.monster_num(), side.boss_num(), side.role_num()};
}

// Days run from 1 for Monday to 7 for Sunday: {2, 5} gives "二、五". A day outside that range adds an
// empty name, and its separator stays.
std::string weekdays(const std::vector<int64_t>& days) {
    static const char* const NAMES[] = {"一", "二", "三", "四", "五", "六", "日"};
    std::vector<std::string> names;
    for (int64_t day : days) names.push_back(day >= 1 && day <= 7 ? NAMES[day - 1] : "");
    return text::join(names, "、");
}

// The player's own row is told by its role id and stands out in green.
void fillContributor(TableCell& row, const moxproto::p_faction_rank& entry) {
    const Color color = entry.role_id() == myRole().role_id() ? ui::color::green : ui::color::white;
    row.setText("rank", std::to_string(entry.rank()), color);
    row.setText("name", "[" + FactionWarModel::factionName2(entry.faction_id()) + "]" + entry.role_name(), color);
    row.setText("score", std::to_string(entry.score()), color);
}

}  // namespace

void CsFactionWarFbTopView::build() {
    place("total", ui::newValueLabel("积分总比：", "100 vs 100"));
    place("endTime", ui::newValueLabel("副本倒计时：", "00:00:00"));
    place("refreshTime", ui::newValueLabel("宝箱刷新时间：", "00:00:00"));
    for (int faction : {FactionWarModel::DEMONS, FactionWarModel::GODS}) {
        setPicture(fmt::format("emblem{}", faction), fmt::format("#crossFactionFb/faction{}.png", faction));
        // Lines are numbered from 1 in the node's name, as in "count2_4" for the kills of the
        // gods; the watcher below builds the same names to find the labels again.
        for (int line = 1; const char* caption : COUNTS)
            place(fmt::format("count{}_{}", faction, line++), ui::newValueLabel(caption, "1"));
    }
    watch(csFactionWarFbViewsModel().info, [this](const moxproto::m_cross_faction_info_toc& info) {
        // The controller sets an empty report as the bar closes. Without this return it would
        // write zeros over the labels.
        if (!info.has_info1() && !info.has_info2() && info.end_time() == 0) return;
        // The gods' total, info2, comes first, as their column stands on the left: 120 for the
        // demons and 80 for the gods read "80 vs 120".
        get<MultiLabel>("total").setString(
            fmt::format("{} vs {}", info.info2().total_score(), info.info1().total_score()), 2);
        for (int faction : {FactionWarModel::DEMONS, FactionWarModel::GODS}) {
            const auto counts = countsOf(faction == FactionWarModel::DEMONS ? info.info1() : info.info2());
            for (int line = 1; line <= std::ssize(counts); ++line)
                get<MultiLabel>(fmt::format("count{}_{}", faction, line))
                    .setString(std::to_string(counts[line - 1]), 2);
        }
        // While the timer runs, tick takes the times from the model, so a later report needs to
        // change only the totals and counts here. A report without an end time starts no
        // count-down.
        if (timer_.running() || info.end_time() == 0) return;
        get<MultiLabel>("endTime").setString(Helper::int2time(secondsUntil(info.end_time())), 2);
        get<MultiLabel>("refreshTime").setString(Helper::int2time(secondsUntil(info.refresh_time())), 2);
        timer_ = every(1, &CsFactionWarFbTopView::tick);
    });
}

// Reads the model afresh each second, so an end or refresh time changed by a later report counts
// from the next tick.
void CsFactionWarFbTopView::tick() {
    const auto& info = csFactionWarFbViewsModel().info.get();
    const int64_t remaining = std::max<int64_t>(0, secondsUntil(info.end_time()));
    get<MultiLabel>("endTime").setString(Helper::int2time(remaining), 2);
    // The chests' refresh may lie in the past while the war still runs, hence its own clamp to
    // zero.
    get<MultiLabel>("refreshTime")
        .setString(Helper::int2time(std::max<int64_t>(0, secondsUntil(info.refresh_time()))), 2);
    // The server's own pace: a request every ninth second.
    if (++ticks_ == RANK_EVERY_TICKS) {
        ticks_ = 1;
        send::m_cross_faction_rank_tos();
    }
    // Stopping comes after the labels are written, so the bar is left at 00:00:00, and the ranking
    // requests end with the timer.
    if (remaining == 0) timer_.stop();
}

void CsFactionWarFbInfoView::build() {
    setText("myScore", "000", ui::color::green);
    place("list", ui::newList<moxproto::p_faction_rank>({.cell = "CsFactionWarFbInfoView.row"}, fillContributor));
    watch(csFactionWarFbViewsModel().rank, &CsFactionWarFbInfoView::updateRank);
    place("rules",
          ui::opensPanel(ui::newGreen3Button("玩法说明"), EventType::OPEN_CLOSE_RULE_DESC_VIEW, {.data = RANK_RULES}));
}

void CsFactionWarFbInfoView::updateRank(const moxproto::m_cross_faction_rank_toc& rank) {
    // The clearing of the model as the panel closes arrives here as a message of no bytes.
    if (rank.ByteSizeLong() == 0) return;
    setText("myScore", std::to_string(rank.my_score()), ui::color::green);
    // A reply may bring the own score without any rows; the list shown before then stays.
    if (rank.rank_list_size() > 0) get<ListView<moxproto::p_faction_rank>>("list").show(rank.rank_list());
}

void CsFactionWarView::build() {
    // Without its row the description is empty, and without the activity's row below the time is
    // left unset; the buttons are placed either way.
    const auto rules = gameconfig::gameDesc().find(PAGE_RULES);
    place("desc", ui::newScrollText(rules ? HtmlUtil::fromDesign(rules->desc()) : Markup(), {.width = 540}));
    if (const auto activity = gameconfig::activity().find(FACTION_WAR_ACTIVITY)) {
        setText("time",
                fmt::format("活动时间：每周 {}，{}-{}", weekdays(activity->openDay()),
                            GameUtil::secondFormatTime(activity->startTime().secondsOfDay()),
                            GameUtil::secondFormatTime(activity->endTime().secondsOfDay())),
                ui::color::green);
    }
    place("rewards",
          ui::opensPanel(ui::newYellow1Button("奖励预览"), EventType::OPEN_CLOSE_FACTIONWAR_REWARDSHOW_VIEW));
    place("enter",
          ui::newGreen1Button("进入战场", [] { KuafuController::m_cross_server_enter_tos(CROSS_FACTION_WAR_MAP_ID); }));
}
