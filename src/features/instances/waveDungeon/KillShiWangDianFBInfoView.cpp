/*
 * Fills the side panel of the wave dungeon. build() places the widgets and then ties them to the
 * models: the run gives the wave and the kills, the end time the clock, and the next wave its own
 * count-down. Server messages reach the panel only through these fields.
 */
#include "features/instances/waveDungeon/KillShiWangDianFBInfoView.h"

#include <fmt/format.h>

#include "config/derived/Instances.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/waveDungeon/WaveDungeonModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/Helper.h"
#include "ui/lists/ScrollText.h"

namespace {

constexpr float REWARD_SCALE = 0.7f;
// The strip takes the space between items, not the distance from one to the next; subtracting the
// scaled width makes each item start 70 after the one before.
constexpr float REWARD_GAP = 70 - GoodsItem::SIZE * REWARD_SCALE;

ItemList rewardsOf(int64_t mapId) {
    ItemList items;
    if (const auto* instance = gameconfig::allEveryDayFBVO().find(mapId)) {
        for (const int64_t typeId : instance->award_item()) items.push_back({typeId, 1});
    }
    return items;
}

std::string waveLine(const InstanceRun& run) {
    // Until the server has given a wave number the line shows a fixed first wave of five.
    if (run.curWave <= 0) return "波数：当前第一波 (1/5)";
    return fmt::format("波数：当前第{0}波 ({0}/{1})", run.curWave, run.totalWave);
}

}  // namespace

void KillShiWangDianFBInfoView::build() {
    place("rewards", ui::newRewardStrip(rewardsOf(gameGlobal().map.mapId),
                                        {.scale = REWARD_SCALE, .gap = REWARD_GAP, .showNum = false}));
    placeTimeLine({.prefix = "活动剩余时间：", .format = Helper::int2time}).setString(Helper::int2time(0), 2);
    auto& nextWave =
        place("nextWave", CountDownLabel::lasting(0, {.prefix = "下波刷新时间：", .format = Helper::int2time}));
    place("kills", ui::newScrollText());
    watch(DungeonModel::getInstance().endTime, &KillShiWangDianFBInfoView::updateTime);
    watch(DungeonModel::getInstance().run, &KillShiWangDianFBInfoView::initMon);
    watch(WaveDungeonModel::getInstance().nextWaveAt, [&nextWave](int64_t at) {
        // The field goes back to 0 when the panel closes; that is no time to count to, so the
        // label is left alone.
        if (at > 0) nextWave.startUntil(at);
    });
}

void KillShiWangDianFBInfoView::initMon(const InstanceRun& run) {
    setText("wave", waveLine(run));
    get<ScrollText>("kills").setString(killLines(run.monsters, {.caption = "击杀", .nameColor = ui::color::blue}));
}
