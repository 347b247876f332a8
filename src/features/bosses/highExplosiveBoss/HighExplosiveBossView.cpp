/*
 * Fills the super-VIP boss tab from the dungeon model's boss list and the config tables. Building
 * it places the labels first and the list last, since selecting a row writes to those labels. A
 * selection stores the map's row and condition, then asks for the role's figures. The answers
 * arrive later as events, and each colouring method checks the stored condition so that an answer
 * for another kind changes nothing. A repeating flush of the list keeps the birth stamps current.
 */
#include "features/bosses/highExplosiveBoss/HighExplosiveBossView.h"

#include "base/Text.h"
#include "features/bosses/BossDrops.h"
#include "features/bosses/BossHooks.h"
#include "features/bosses/BossLooks.h"
#include "game/recharge/RechargeEvents.h"
#include "game/vip/VipController.h"
#include "game/vip/VipEvents.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/svip_map.send.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "ui/lists/TableView.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/Labels.h"

namespace {

// The first number of a map's condition pair. In `showCondition` a kind other than the first two
// takes the recharge caption.
enum ConditionKind { SUPER_VIP_ONLY = 0, HIGH_EXPLOSIVE_BOSS_VIEW_HUNTS = 1, RECHARGE = 2 };
constexpr Size HIGH_EXPLOSIVE_BOSS_VIEW_DROPS_SIZE{630, 86};
/// Between a row's name and the stamp "已刷新" in its upper right corner, which a long name would run under.
constexpr float NAME_STAMP_GAP = 6;

// Empty for a map that the table does not list; the view then shows no drops for it and the
// colouring methods do nothing.
std::optional<gameconfig::svip_mapRow> highExplosiveBossViewRowOf(int64_t mapId) {
    for (auto row : gameconfig::svip_map())
        if (row.map_id() == mapId) return row;
    return std::nullopt;
}

// 0 for an unknown map, the same as for one without a demand, and `showCondition` hides the VIP
// line on 0.
int64_t superVipLevelOf(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map ? map->enter_super_vip_level() : 0;
}

// Measured from the name's position as its left edge: with the name at 100 and the stamp starting
// at 220, 220 - 100 - 6 leaves 114.
float roomBeforeStamp(TableCell& row, const Node& name) {
    return row.get<Node>("spawned").getBoundingBox().x - name.getPositionX() - NAME_STAMP_GAP;
}

// Strictly past: with a birth at 1000 this is false at 1000 and true from 1001.
bool isBorn(const SuperVipBoss& boss) {
    return boss.born_time - gameGlobal().serverTime < 0;
}

}  // namespace

HighExplosiveBossView::HighExplosiveBossView() : BaseLayer({.touches = Touches::Inside}) {}

// Does nothing until the server's boss list has come.
void HighExplosiveBossView::readAhead() {
    // The list selects its first boss.
    const auto& bosses = DungeonModel::getInstance().getMapInfo();
    if (!bosses.empty()) BossLooks::readFigureAhead(bosses.front().type_id);
}

void HighExplosiveBossView::build() {
    place("vip", ui::newValueLabel("至尊VIP：", "--"));
    // The line's own place is kept here, before `showCondition` can move it up to the VIP line's.
    secondHome_ = place("second", ui::newValueLabel("", "", ui::color::red)).getPosition();
    setShown({"second"}, false);
    place("countdown",
          std::make_unique<CountDownLabel>(CountDownOptions{
              .suffix = "后刷新", .format = GameUtil::getFormatTimes2, .timeColor = ui::color::red, .onEnd = [this] {
                  setShown({"countdown"}, false);
              }}));
    setShown({"countdown"}, false);
    place("enter", ui::newRed1Button("进 入", [this] {
              // Nothing is sent while no boss is selected, as with an empty list. The role's level
              // is not checked here: the server answers a refusal with its reason.
              if (const auto* boss = selected()) send::m_svip_map_enter_tos(boss->map_id);
          }));

    // These three bring the answers to what `showCondition` asks for, and may also fire while
    // another kind of map is selected.
    listen<EventType::GET_SUPER_VIP_INFO>([this](const SuperVipInfo& info) { colourVip(info.super_vip_level); });
    watch(bossHooks().huntInfoCame, &HighExplosiveBossView::colourHunts);
    listen<EventType::PAY_RECHARGE_INFO_CHANGE>(&HighExplosiveBossView::colourRecharge);

    // A copy of the tab's own, so the row indices and the pointer from `selected()` stay valid
    // when the model's list changes.
    bosses_ = DungeonModel::getInstance().getMapInfo();
    // Leaving here also skips the repeating flush below, which would otherwise use a null `list_`.
    if (bosses_.empty()) return;
    list_ = &place("list", ui::newSimpleTableview({
                               .cell = "HighExplosiveBossView.row",
                               .count = static_cast<int>(bosses_.size()),
                               .defaultIndex = 1,
                               .updateCell =
                                   [this](TableCell& cell, int index) {
                                       // The list counts its rows from 1, the vector from 0.
                                       const auto& boss = bosses_.at(index - 1);
                                       const auto monster = gameconfig::monsterVO().find(boss.type_id);
                                       auto& name = cell.setText("name", monster ? monster->displayName() : "");
                                       const bool born = isBorn(boss);
                                       cell.setShown({"spawned"}, born);
                                       // A long name ends before the stamp rather than under it.
                                       name.setScale(1);
                                       // The scale is set back to 1 first because the same cell is
                                       // filled again on each flush, and a name shrunk earlier
                                       // would otherwise be measured at its reduced size.
                                       if (born) ui::shrinkToFit(name, roomBeforeStamp(cell, name));
                                   },
                               .onSelect = [this](int index) { select(index); },
                           }));
    // The stamps follow the births.
    every(1, [this] { list_->flushView(); });
}

// Null while the index is 0, before a first selection. The pointer leads into `bosses_`.
const SuperVipBoss* HighExplosiveBossView::selected() const {
    return m_nIndex > 0 ? &bosses_.at(m_nIndex - 1) : nullptr;
}

// `row_` is set before the condition is shown, because the colouring methods read it when the
// answers come.
void HighExplosiveBossView::select(int index) {
    m_nIndex = index;
    const SuperVipBoss& boss = bosses_.at(index - 1);
    row_ = highExplosiveBossViewRowOf(boss.map_id);
    if (row_) showCondition(*row_);
    BossLooks::showFigure(*this, "figure", boss.type_id);
    const auto monster = gameconfig::monsterVO().find(boss.type_id);
    setText("name", monster ? monster->displayName() : "");
    auto& drops = place("drops", ui::newRewardPreview(HIGH_EXPLOSIVE_BOSS_VIEW_DROPS_SIZE));
    drops.show(BossDrops::asItemRows(row_ ? row_->DropShowId() : std::vector<int64_t>{}));
    showBirth(boss.born_time);
}

void HighExplosiveBossView::showCondition(const gameconfig::svip_mapRow& row) {
    const auto parts = row.conditions();
    // The pair is kind, then amount: {1, 500} means 500 hunts. A shorter list counts as kind 0,
    // the super-VIP level alone.
    condition_ = parts.size() >= 2 ? Condition{parts[0], parts[1]} : Condition{};
    const int64_t vipLevel = superVipLevelOf(row.map_id());
    auto& vip = get<MultiLabel>("vip");
    vip.setString(text::number(vipLevel), 2);
    setShown({"vip"}, vipLevel > 0);
    // Kind 0 needs one line only, so the second is hidden again in case the map selected before
    // had shown it.
    if (condition_.kind == SUPER_VIP_ONLY) {
        VipController::onRequestSuperVipInfo();
        setShown({"second"}, false);
        return;
    }
    if (condition_.kind == HIGH_EXPLOSIVE_BOSS_VIEW_HUNTS) {
        bossHooks().m_hunt_info_tos();
    } else {
        bossHooks().requestActivityRechargeInfo();
    }
    auto& second = get<MultiLabel>("second");
    // Part 1 is the caption and part 2 the value; the colouring methods touch part 2 alone.
    second.setString(condition_.kind == HIGH_EXPLOSIVE_BOSS_VIEW_HUNTS ? "探宝次数：" : "充值钻石：", 1);
    second.setString(text::number(condition_.amount), 2);
    // The line takes the VIP line's place when that is hidden.
    second.setPosition(vipLevel > 0 ? secondHome_ : vip.getPosition());
    setShown({"second"}, true);
}

void HighExplosiveBossView::showBirth(int64_t bornTime) {
    auto& countdown = get<CountDownLabel>("countdown");
    // Stopped first, so that the count-down of the boss selected before does not run on under a
    // boss already born.
    countdown.stop();
    const bool ahead = bornTime - gameGlobal().serverTime > 0;
    setShown({"countdown"}, ahead);
    if (ahead) countdown.startUntil(bornTime);
}

// The level is compared with the selected map's demand: on a map that asks for 2, level 1 is unmet
// and 2 is met. Maps with a second condition leave the VIP line's colour alone.
void HighExplosiveBossView::colourVip(int superVipLevel) {
    if (!row_ || condition_.kind != SUPER_VIP_ONLY) return;
    get<MultiLabel>("vip").setTextColor(ui::metColor(superVipLevel >= superVipLevelOf(row_->map_id())), 2);
}

void HighExplosiveBossView::colourHunts() {
    if (!row_ || condition_.kind != HIGH_EXPLOSIVE_BOSS_VIEW_HUNTS) return;
    // An unknown count is taken as 0, so a demand such as 500 shows as unmet until the hunts are
    // known.
    const int64_t hunts = bossHooks().todayHuntTimes().value_or(0);
    get<MultiLabel>("second").setTextColor(ui::metColor(hunts >= condition_.amount), 2);
}

// Compares the day's payment with the amount; reaching it exactly is enough.
void HighExplosiveBossView::colourRecharge() {
    if (!row_ || condition_.kind != RECHARGE) return;
    get<MultiLabel>("second").setTextColor(ui::metColor(bossHooks().dailyPay() >= condition_.amount), 2);
}
