/*
 * Shows the time left in the boss copy and the monsters still to kill, and asks to leave when the
 * time is up. The end time comes from an event or, failing that, from BossModel; a tick each
 * second compares it with the server's time. The counts are rebuilt when KuafuModel's field
 * changes.
 */
#include "features/crossServer/kuafu/KuafuBossCopyView.h"

#include <fmt/format.h>

#include "features/crossServer/kuafu/KuafuController.h"
#include "features/crossServer/kuafu/KuafuModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/scene/SceneEvents.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Stack.h"

namespace {

constexpr int64_t LAST_WARNED_SECOND = 9;
constexpr int COLUMNS = 2;

}  // namespace

void KuafuBossCopyView::build() {
    // Stands at zero until a tick finds an end time.
    setText("time", "剩余时间：" + Helper::int2time(0), ui::color::green);
    listen<EventType::UPDATE_SPARE_TIME>([this](const SpareTime& time) { endTime_ = time.countdown; });
    watch(KuafuModel::getInstance().copyMonsters, &KuafuBossCopyView::updateCopyInfo);
    every(1, &KuafuBossCopyView::tick);
}

void KuafuBossCopyView::tick() {
    // Without an end time the stay is not over: it waits for the server to tell one.
    if (!endTime_) endTime_ = BossModel::getInstance().getSpareTime();
    if (!endTime_) return;
    // With an end at 1000, a server time of 991 leaves 9 and starts the warnings; at 1000 nothing
    // is left and the quit request goes out.
    const int64_t left = *endTime_ - gameGlobal().serverTime;
    setText("time", "剩余时间：" + Helper::int2time(left), ui::color::green);
    if (left >= 1 && left <= LAST_WARNED_SECOND) ui::showTip(HtmlUtil::format("跨服活动倒计时：{}秒", left));
    if (left <= 0) KuafuController::sendQuitMap();
}

void KuafuBossCopyView::updateCopyInfo() {
    auto grid = ui::newCustomContainer(COLUMNS, 6);
    for (const auto& count : KuafuModel::getInstance().copyMonsters.get()) {
        // The server counts up, the panel down: 3 of 10 is shown as 7/10.
        const int64_t left = count.max_num() - count.cur_num();
        grid->addItem(ui::newMultiLabel({{count.monster_name() + "：", ui::color::white},
                                         {fmt::format("{}/{}", left, count.max_num()), ui::color::green}},
                                        {.fontSize = 18}));
    }
    place("counts", std::move(grid));
}
