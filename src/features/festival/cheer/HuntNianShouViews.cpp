/*
 * Draws the hunt in two places: the event's tab, which explains it and counts today's hunts, and
 * the side panel inside the instance. Both read their data from the shared model and redraw when
 * its signals fire. The tab asks the server for its record, while the side panel starts from
 * whatever the model already holds. Leaving the instance runs on a second countdown, separate from
 * the clock shown.
 */
#include "features/festival/cheer/HolidayCheerModel.h"
#include "features/festival/cheer/HuntNianShouFbView.h"
#include "features/festival/cheer/HuntNianShouView.h"
#include "features/festival/cheer/ServerCells.h"
#include "game/animation/Figures.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/copy.send.h"
#include "proto/jieri2.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "tables/monsterVO.h"
#include "ui/lists/ScrollView.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/Labels.h"

namespace {

constexpr float REWARD_GAP = 96 - 76;
constexpr float MONSTER_LINE = 28;
// The exit notice is renewed each second, so each one is held for just that long.
constexpr float EXIT_NOTICE_SECONDS = 1;

HolidayCheerModel& huntNianShouViewsModel() {
    return HolidayCheerModel::getInstance();
}

void announceExit(int64_t seconds) {
    NotifyOnScreen::add(HtmlUtil::format("{}秒后退出副本", seconds), {.holdSeconds = EXIT_NOTICE_SECONDS});
}

}  // namespace

void HuntNianShouView::build() {
    // Stands until the first hunt record arrives.
    setText("count", "今日已狩猎年兽数量：0/0");
    place("rewards",
          std::make_unique<RewardPreview>(Size{384, 96}, RewardStripOptions{.gap = REWARD_GAP, .showNum = false}));
    watch(huntNianShouViewsModel().HolidayCheerInfo_Request, [this] { updateView(); });
    send::m_jieri2_nianshou_info_tos();
}

void HuntNianShouView::updateView() {
    const auto* info = huntNianShouViewsModel().huntNianShou(id_);
    // The signal is shared with rare treasures, so it can fire before any hunt record has come.
    if (!info) return;
    showRules(info->start_date(), info->end_date(), info->depict());
    if (const auto picture = ui::ownPicture("#huntnianshou/", info->picture())) setPicture("picture", *picture);
    const auto monster = festival::numbersIn(info->copy_montser_show());
    // A fresh node on each update keeps figures from piling up. It stays empty if the record names
    // no monster or one that the table lacks.
    auto& figure = place("figure", ui::newNode());
    if (!monster.empty() && gameconfig::monsterVO().find(monster.front()))
        ui::creatMonsterAnimation(monster.front(), figure, {});
    ItemList rewards;
    // The record lists only item types, so each gets a count of 1, which the strip is told not to
    // show.
    for (const int64_t typeId : festival::numbersIn(info->rewards_str())) rewards.push_back({typeId, 1});
    get<RewardPreview>("rewards").show(rewards);
    setText("count", fmt::format("今日已狩猎年兽数量：{}/{}", info->today_kill_times(), info->kill_times_limit()));
}

void HuntNianShouFbView::build() {
    setText("clock", Helper::int2time(0), ui::color::green);
    auto& monsters = place("monsters", ui::newScrollview());
    monsters.setContent(ui::newColumn(0));
    // The enter reply may come before the map: what the model holds is shown at once.
    watch(huntNianShouViewsModel().HuntNianShouFbInfo_update, [this] { refresh(); });
    refresh();
}

void HuntNianShouFbView::refresh() {
    const auto& info = huntNianShouViewsModel().getHuntNianShouFbInfo();
    // Without an end time the clock and `end_` stay as they are, but the monster list is still
    // rebuilt.
    if (info.act_end_time() > 0) {
        end_ = info.act_end_time();
        // Past its end the clock shows 0.
        const auto show = [this](int64_t left) {
            setText("clock", Helper::int2time(std::max<int64_t>(left, 0)), ui::color::green);
        };
        clock_.until(end_, {.onSecond = show, .onEnd = [show] { show(0); }});
    }
    auto column = ui::newColumn(0);
    for (const int64_t typeId : festival::numbersIn(info.cur_monster())) {
        const auto row = gameconfig::monsterVO().find(typeId);
        // A monster missing from the table is skipped and takes up no line.
        if (!row) continue;
        auto line = ui::newNode({155, MONSTER_LINE});
        ui::addChild(*line, ui::newLabel(row->displayName(), 18, ui::color::white), {0, MONSTER_LINE / 2},
                     anchor::LEFT);
        column->addItem(std::move(line));
    }
    get<ScrollView>("monsters").setContent(std::move(column));
}

void HuntNianShouFbView::finishCountdown(int64_t seconds) {
    const int64_t now = gameGlobal().serverTime;
    // With 10 seconds given at time 95 and an end at 100, the exit is at 100. With no end known it
    // is at 105.
    const int64_t exitAt = end_ > 0 ? std::min(end_, now + seconds) : now + seconds;
    // Each second announces what is left, and the quit request goes out only when the countdown
    // ends.
    exit_.until(exitAt, {.onSecond = announceExit, .onEnd = [] { send::m_copy_quit_tos(); }});
}
