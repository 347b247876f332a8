/*
 * Fills three panels of the holiday instances from the shared HolidayHudModel, which they read but
 * do not write. Each build() starts the countdown from the model's end time, then watches its own
 * wave field, whose changes redraw the texts. The rabbit panel also follows the bag, to show the
 * bombs held, and lets the player throw one at the locked target.
 */
#include "features/festival/holidayHuds/HolidayHuds.h"

#include "config/derived/Shops.h"
#include "features/festival/holidayHuds/HolidayHudModel.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "game/scene/LockedTarget.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri_nianshou.pb.h"
#include "proto/jieri_tylx.send.h"
#include "runtime/util/Durations.h"
#include "tables/monsterVO.h"
#include "ui/text/CountDownLabel.h"

namespace {

constexpr int64_t BOMB_ITEM = ItemId::HOLIDAY_BOMB;
constexpr double WAVE_WARNING_SECONDS = 1;

std::string monsterName(int64_t typeId) {
    const auto row = gameconfig::monsterVO().find(typeId);
    // An unknown monster gives an empty name, so the caller's line keeps its count without one.
    return row ? row->displayName() : "";
}

HolidayHudModel& holidayHudsModel() {
    return HolidayHudModel::getInstance();
}

}  // namespace

void KillBigBossFBInfoView::build() {
    placeTimeLine({.prefix = "剩余时间：", .format = GameUtil::getFormatTimes2});
    updateTime(*holidayHudsModel().endTime);
    setText("wave", "波数：当前第一波 (1/5)");
    watch(holidayHudsModel().endTime, &FbBaseView::updateTime);
    watch(holidayHudsModel().bigBoss, [this](const HolidayWaves& waves) {
        // The next wave is announced by a count of three once the first has been shown.
        if (hadRows_ && waves.curWave > waves_.curWave && waves_.curWave > 0) {
            // Going from wave 1 to 2 shows "3" at once, "2" after one second and "1" after two.
            for (int second = 0; second < 3; ++second) {
                after(second * WAVE_WARNING_SECONDS,
                      [left = 3 - second] { ui::showTip(HtmlUtil::format("下一波的怪物来袭:{}", left)); });
            }
        }
        // The old state is replaced only after the comparison above, which needs the previous wave
        // number. hadRows_ also changes afterwards, so the first update with rows announces
        // nothing; once true it stays true, even if a later update has no rows.
        waves_ = waves;
        hadRows_ = hadRows_ || !waves.rows.empty();
        show();
    });
}

void KillBigBossFBInfoView::show() {
    // While the wave number is 0 the text set in build() stays; the kill lines are redrawn either
    // way.
    if (waves_.curWave != 0) {
        setText("wave", fmt::format("波数：当前第{}波 ({}/{})", waves_.curWave, waves_.curWave, waves_.totalWave));
    }
    setHtml("kills", killLines(waves_.rows, {.caption = "击杀"}));
}

void TuYeBossInfoView::build() {
    placeTimeLine({.prefix = "剩余时间：", .format = GameUtil::getFormatTimes2});
    updateTime(*holidayHudsModel().endTime);
    watch(holidayHudsModel().endTime, &FbBaseView::updateTime);
    auto& bomb = place("bomb", ui::newGoodsIcon({BOMB_ITEM, 0}));
    bomb.setClickCallback([](const GoodsPtr&) { throwBomb(); });
    watch(holidayHudsModel().rabbit, [this](const HolidayWaves& waves) {
        waves_ = waves;
        // The sum starts afresh on each update, because the rows carry totals and not changes:
        // rows with 4 of 10 and 5 of 5 killed leave 6 + 0 = 6.
        remaining_ = 0;
        for (const MonsterProgress& row : waves.rows) remaining_ += row.totalNum - row.dieNum;
        show();
    });
    listenAny({EventType::BAG_GOODS_CHANGE}, [this] { refreshBomb(); });
    // The listener reacts only to later changes of the bag, so the first count, in place of the
    // icon's 0, is set here.
    refreshBomb();
}

void TuYeBossInfoView::show() {
    setText("wave", fmt::format("{}/{}", waves_.curWave, waves_.totalWave));
    // The label takes its name from the first row, so without rows the previous text stays.
    if (!waves_.rows.empty()) {
        setText("remaining", fmt::format("剩余{}：{}", monsterName(waves_.rows.front().monsterType), remaining_));
    }
}

// With no bombs held the icon turns grey and "buy" appears; both follow the same count, so they
// switch together.
void TuYeBossInfoView::refreshBomb() {
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(BOMB_ITEM);
    auto& bomb = get<GoodsItem>("bomb");
    bomb.setItemNum(held);
    bomb.setGrey(held <= 0);
    setShown({"buy"}, held <= 0);
}

void TuYeBossInfoView::throwBomb() {
    // Stock is checked before the target, so a player without bombs is offered the purchase, if
    // the shop has a row for them, whether or not a target is locked.
    if (BagModel::getInstance().getAllGoodsBy410(BOMB_ITEM) <= 0) {
        ui::showTip("炸弹不足");
        if (const auto* row = gameconfig::quickbuyshop2().find(BOMB_ITEM)) {
            openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*row));
        }
        return;
    }
    // Only the target's id is sent and no count is lowered here; the icon changes when the bag
    // reports its new contents.
    if (SceneElement* target = ElementsManager::getLockTarget()) return send::m_jieri_tylx_boom_tos(target->id);
    ui::showTip("请选中目标");
}

void KillYearMonsterFbInfoView::build() {
    placeTimeLine({.prefix = "剩余时间：", .format = GameUtil::getFormatTimes2});
    // The end time is taken once: later ones do not reach this panel.
    updateTime(*holidayHudsModel().endTime);
    watch(holidayHudsModel().nianWave, &KillYearMonsterFbInfoView::updateView);
}

void KillYearMonsterFbInfoView::updateView(const moxproto::m_jieri_nianshou_wave_toc& wave) {
    // A message with all three of these at zero describes no wave and leaves the panel as it is.
    // One nonzero value is enough to draw: wave 2 of 5 with num 12 and max_num 30 shows "2/5" and
    // "12/30".
    if (wave.max_wave() == 0 && wave.max_num() == 0 && wave.wave() == 0) return;
    setText("waveCaption", "怪物波数：");
    setText("wave", fmt::format("{}/{}", wave.wave(), wave.max_wave()));
    setText("leftCaption", "剩余怪物数量：");
    setText("left", fmt::format("{}/{}", wave.num(), wave.max_num()));
}
