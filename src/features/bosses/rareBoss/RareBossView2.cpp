/*
 * Fills the rare bosses' tab from the config tables, the recharge data and the boss hooks.
 * Choosing a category goes through `updateMonsterTable`, which swaps the boss list and then calls
 * `updateContentView` to draw the chosen boss. News of bosses, hunts or recharges redraws only
 * that content and leaves both lists alone. Entering works out the condition again from the same
 * `standing_` that the drawing uses. List indices count from 1 while the vectors count from 0, and
 * a `monsterIndex_` of 0 means that no boss is chosen.
 */
#include "features/bosses/rareBoss/RareBossView2.h"

#include "features/bosses/BossDrops.h"
#include "features/bosses/BossHooks.h"
#include "features/bosses/BossLooks.h"
#include "features/bosses/BossTravel.h"
#include "game/items/GoodsModel.h"
#include "game/recharge/RechargeEvents.h"
#include "game/recharge/RechargeModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/svip_map.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/basics/FaceFrames.h"
#include "ui/lists/TableView.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t RARE_BOSS_VIEW_2_RARE_KIND_TYPE = 2;
constexpr int64_t SUPER_VIP_ENTRY = 1;
constexpr int RARE_BOSS_VIEW2_ROWS_IN_VIEW = 7;
// The frame grows by a row's height per boss up to its limit: six bosses need 45 * 6 + 6 = 276,
// while seven would need 321 and are held at 306.
constexpr float ROW_HEIGHT = 45, FRAME_PADDING = 6, FRAME_MOST = 306, FRAME_WIDTH = 196;
constexpr float RARE_BOSS_VIEW2_DROP_SCALE = 0.8f, RARE_BOSS_VIEW2_DROP_STEP = 75, RARE_BOSS_VIEW2_ICON_SIZE = 80;
constexpr size_t RARE_BOSS_VIEW2_DROPS_IN_VIEW = 6;

// Returns a copy, and an empty list when the table has no such type, so callers test for emptiness
// and not for null.
std::vector<gameconfig::chuangshiboss_typeRow> categories() {
    const auto* kinds = gameconfig::chuangshiboss_type3().find(RARE_BOSS_VIEW_2_RARE_KIND_TYPE);
    return kinds ? *kinds : std::vector<gameconfig::chuangshiboss_typeRow>{};
}

std::vector<gameconfig::chuangshiboss_monsterRow> bossesOf(int64_t kind) {
    const auto* bosses = gameconfig::chuangshiboss_monster3().find(kind);
    return bosses ? *bosses : std::vector<gameconfig::chuangshiboss_monsterRow>{};
}

/// A row of either list: its name within the row's face, and its red dot.
void showRow(TableCell& cell, const std::string& name, bool notice) {
    ui::fitCaption(cell.setText("name", name), cell.get<Sprite>("bg"));
    ui::setRedPoint(cell, notice);
}

void rareBossView2CloseHall() {
    closePanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
}

}  // namespace

RareBossView2::RareBossView2() : BaseLayer({.touches = Touches::Inside}) {}

// Must choose as the view itself does, which is category 1 and then boss 1. If the default in
// `build` or the reset in `updateMonsterTable` changes, this has to change with it, or the wrong
// pictures are prepared. Without a category or a boss there is nothing to prepare.
std::vector<std::string> RareBossView2::firstBossPictures() {
    // The first category's first boss, as the tables choose them first.
    const auto kinds = categories();
    const auto bosses = kinds.empty() ? std::vector<Boss>{} : bossesOf(kinds.front().kind());
    if (bosses.empty()) return {};
    std::vector<std::string> icons = BossLooks::figureSheets(bosses.front().monster_type_id());
    GoodsModel::addLooseIcons(icons, BossDrops::asItemRows(bosses.front().drop_show()));
    return icons;
}

// The recharge figures and the two value lines come before the category list, because a selection
// leads to `updateContentView`, which reads the figures and looks both lines up by name.
void RareBossView2::build() {
    readRecharge();
    typelist_ = categories();
    place("refresh", ui::newValueLabel("刷新时间：", "", ui::color::green)).getPart(1).setTextColor(ui::color::white);
    place("condition", ui::newValueLabel("进入条件：", "")).getPart(1).setTextColor(ui::color::white);
    place("enter", ui::newRed1Button("前往挑战", [this] { enter(); }));
    place("types", ui::newSimpleTableview({
                       .cell = "RareBossView2.type",
                       .count = static_cast<int>(typelist_.size()),
                       .defaultIndex = 1,
                       .updateCell =
                           [this](TableCell& cell, int index) {
                               const auto& type = typelist_.at(index - 1);
                               showRow(cell, type.name(), callHook(bossHooks().getNoticeTab, type.kind()));
                           },
                       .onSelect =
                           [this](int index) {
                               curIndex_ = index;
                               updateMonsterTable();
                           },
                   }));
    watch(bossHooks().creationBossesChanged, &RareBossView2::updateContentView);
    // Hunts count as 0 until this news comes, and also when it comes without a number.
    watch(bossHooks().huntInfoCame, [this] {
        standing_.huntsToday = bossHooks().todayHuntTimes().value_or(0);
        updateContentView();
    });
    listen<EventType::PAY_RECHARGE_INFO_CHANGE>([this] {
        readRecharge();
        updateContentView();
    });
    // Asked last, when the watcher for the answer is already in place.
    bossHooks().m_hunt_info_tos();
}

// Money spent on direct purchases is taken out of the second sum: 30 paid today with 10 of it for
// purchases leaves 30 and 20, so a condition of 30 can be met by one measure and not by the other.
void RareBossView2::readRecharge() {
    const auto& paid = RechargeModel::getInstance().getRechargeData();
    standing_.diamondsToday = paid.today_pay_gold();
    standing_.moneyToday = paid.today_pay_money();
    standing_.moneyTodayNotBought = paid.today_pay_money() - paid.today_buy_money();
}

void RareBossView2::updateMonsterTable() {
    // `lastIndex_` starts at 0, which no category has, so the first selection also begins at boss
    // 1. Choosing the same category again keeps the boss.
    if (curIndex_ != lastIndex_) monsterIndex_ = 1;
    lastIndex_ = curIndex_;
    auto bosses = bossesOf(typelist_.at(curIndex_ - 1).kind());
    if (bosses.empty()) {
        // The list keeps the last category's bosses, of which none is chosen.
        monsterIndex_ = 0;
        return;
    }
    // The new bosses must be in place before the table is made or flushed, since its cells read
    // `monsterList_` by index. The swap also ends the life of any pointer that `chosen` gave out
    // before.
    monsterList_ = std::move(bosses);
    const int count = static_cast<int>(monsterList_.size());
    if (monsterIndex_ < 1 || monsterIndex_ > count) monsterIndex_ = 1;
    const float frame = std::min(FRAME_MOST, ROW_HEIGHT * count + FRAME_PADDING);
    // The frame lies behind the list, so a category with more or fewer bosses stretches it rather than making a
    // new one over the rows.
    if (auto* back = find<NineSlice>("monsterBg")) {
        back->setContentSize(FRAME_WIDTH, frame);
    } else {
        place("monsterBg", ui::new9Spr("#common/middleBj.png", {FRAME_WIDTH, frame}));
    }
    // The table is made once and then flushed with the new count; its callbacks read the member
    // list, so they need no rebinding for another category.
    if (!monsters_) {
        monsters_ =
            &place("monsters", ui::newSimpleTableview({
                                   .cell = "RareBossView2.monster",
                                   .count = count,
                                   .updateCell =
                                       [this](TableCell& cell, int index) {
                                           const auto& boss = monsterList_.at(index - 1);
                                           showRow(cell, boss.monster_name(),
                                                   callHook(bossHooks().getNoticeMonster, boss.chuangshiboss_id()));
                                       },
                                   .onSelect =
                                       [this](int index) {
                                           monsterIndex_ = index;
                                           updateContentView();
                                       },
                               }));
    } else {
        monsters_->flushView(count);
    }
    monsters_->setItemSelected(monsterIndex_);
    // Scrolls to the boss only when it lies past the seventh row; otherwise the list goes back to
    // its top.
    monsters_->scrollToIndex(monsterIndex_ > RARE_BOSS_VIEW2_ROWS_IN_VIEW ? monsterIndex_ : 1);
    updateContentView();
}

// The pointer leads into `monsterList_` and holds only until the next category replaces that list,
// so use it at once and do not store it. Null covers both no choice and an index past the end.
const RareBossView2::Boss* RareBossView2::chosen() const {
    if (monsterIndex_ < 1 || monsterIndex_ > static_cast<int>(monsterList_.size())) return nullptr;
    return &monsterList_.at(monsterIndex_ - 1);
}

void RareBossView2::updateContentView() {
    const Boss* boss = chosen();
    if (!boss) return;
    // Stops the previous boss's count-down first, or it would go on writing its time into the line
    // that now belongs to this boss.
    refresh_.stop();
    const auto drops = BossDrops::asItemRows(boss->drop_show());
    // The strip is as wide as its drops up to six: two drops give 150, and nine give 450. All
    // drops are still handed to it. The gap of 75 - 80 * 0.8 = 11 makes each icon take one full
    // step.
    const size_t shown = std::min(drops.size(), RARE_BOSS_VIEW2_DROPS_IN_VIEW);
    place("drops", ui::newRewardPreview(
                       {RARE_BOSS_VIEW2_DROP_STEP * static_cast<float>(shown), RARE_BOSS_VIEW2_DROP_STEP},
                       {.scale = RARE_BOSS_VIEW2_DROP_SCALE,
                        .gap = RARE_BOSS_VIEW2_DROP_STEP - RARE_BOSS_VIEW2_ICON_SIZE * RARE_BOSS_VIEW2_DROP_SCALE,
                        .showNum = false}))
        .show(drops);
    // A boss without a rate picture hides both the badge and its background, so that the last
    // boss's rate does not stay beside this one.
    const auto badge = ui::ownPicture("#rareBoss/", boss->rate_icon());
    setShown({"rateBg"}, badge.has_value());
    if (badge) setPicture("rate", *badge);
    if (auto* rate = find<Node>("rate")) rate->setVisible(badge.has_value());
    BossLooks::showFigure(*this, "figure", boss->monster_type_id());

    const RareBossCondition condition = getCond(boss->conditions(), standing_);
    auto& line = get<MultiLabel>("condition");
    line.setString(condition.text, 2);
    line.setTextColor(ui::metColor(condition.met), 2);

    auto& refresh = get<MultiLabel>("refresh");
    const auto state = callHook(bossHooks().getOneInfo, boss->chuangshiboss_id());
    // No state counts as time 0, which has passed, so a boss that nothing is known of shows as 已刷新
    // and starts no count-down.
    const int64_t endTime = state ? state->born_time : 0;
    const auto showUp = [&refresh] {
        refresh.setString("已刷新", 2);
        refresh.setTextColor(ui::color::green, 2);
    };
    if (endTime <= gameGlobal().serverTime) return showUp();
    refresh.setTextColor(ui::color::red, 2);
    refresh_.until(endTime,
                   {.onSecond = [&refresh](int64_t left) { refresh.setString(GameUtil::getBuffTimeFormat2(left), 2); },
                    .onEnd = showUp});
}

// Judges the condition at the moment of the tap, since the role may have changed after the line
// was drawn. An unmet condition without a tip stops the entry silently.
void RareBossView2::enter() {
    const Boss* boss = chosen();
    if (!boss) return;
    const RareBossCondition condition = getCond(boss->conditions(), standing_);
    if (!condition.met) {
        if (!condition.tip.empty()) ui::showTip(HtmlUtil::escape(condition.tip));
        return;
    }
    if (boss->enter_type() == SUPER_VIP_ENTRY) {
        send::m_svip_map_enter_tos(boss->map_id());
        return rareBossView2CloseHall();
    }
    // The panel closes only when a route to the boss was found; with `BossRoute::None` it stays
    // open for another choice.
    if (goToCreationBoss(boss->map_id(), callHook(bossHooks().getOneInfo, boss->chuangshiboss_id())) != BossRoute::None)
        rareBossView2CloseHall();
}
