/*
 * Builds the four rebirth-boss windows: the hall page, the side panel inside the map, the claim
 * box and the result window. Their boss data comes from a zhuansheng_boss row found by map id, but
 * the id has different sources: the server's assignment for the page, the current map for the side
 * panel and the box, and BossFBController's curMapId for the result window. The entry and claim
 * buttons only dispatch requests; the answers come back through the models and
 * GradeBossController.
 */
#include "features/bosses/gradeBoss/GradeBossViews.h"

#include <fmt/format.h>

#include <utility>

#include "base/Text.h"
#include "config/ConfigEventConstants.h"
#include "config/derived/Bosses.h"
#include "features/bosses/BossDrops.h"
#include "features/bosses/BossEvents.h"
#include "features/bosses/BossLooks.h"
#include "features/bosses/bossFB/BossFBController.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/gradeBoss/GradeBossEvents.h"
#include "features/bosses/gradeBoss/GradeBossModel.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int DROP_ICONS = 12;
constexpr int64_t EXP_ITEM = 22800100;
// Indexed by the role's category less one.
constexpr const char* RECOMMENDED[] = {"推荐攻击：", "推荐仙力：", "推荐巫力："};
/// The panels that a shortcut of the result window opens, by its number.
constexpr int64_t SHORTCUT_JUMPS[] = {
    ConfigEventConstants::MOUNT,  ConfigEventConstants::OPEN_WING_PANEL,  ConfigEventConstants::OPEN_TH_PANEL,
    ConfigEventConstants::FORGE,  ConfigEventConstants::OPEN_HUNQI_PANEL, ConfigEventConstants::OPEN_GODSTONE_PENEL,
    ConfigEventConstants::JINGJIE};

// Gives a copy of the row, or nothing for a map without one, so callers must check before they
// read it.
std::optional<gameconfig::zhuansheng_bossRow> gradeBossViewsRowOf(int64_t mapId) {
    const auto* row = gameconfig::zhuansheng_bossByMap().find(mapId);
    return row ? std::optional(*row) : std::nullopt;
}

std::string expText(std::optional<gameconfig::zhuansheng_bossRow> row) {
    return row ? "经验 " + text::number(row->reward_exp()) : "";
}

}  // namespace

void GradeBossView::build() {
    if (!ui::usePlist(*this, "gradeBoss")) return;
    // Shown until the server's reply names the assigned boss.
    setPicture("bossName", fmt::format("#gradeBoss/name_{}.png", GRADE_BOSS_DEFAULT_MAP_ID));
    setPicture("grade", fmt::format("#gradeBoss/grade_{}.png", GRADE_BOSS_DEFAULT_MAP_ID));
    place("times", ui::newValueLabel("剩余次数：", ""));
    // Keeps the index within the three captions whatever the role holds: 0 becomes 1 and picks the
    // first, 5 becomes 3 and picks the last.
    const int category = std::clamp(myRole().category(), 1, 3);
    place("recommend", ui::newValueLabel(RECOMMENDED[category - 1], ""));
    place("raise", ui::opensPanel(ui::newTextButton("提升"), EventType::OPEN_CLOSE_NEWER_GUIDE_VIEW, {.index = 4}));
    place("reward", ui::newValueLabel("通关奖励：", ""));
    place("enter", ui::newCustomButton("#gradeBoss/enterBtn.png", [] {
              dispatchEvent<EventType::REQUEST_COMMON_FB_ENTER>({GradeBossModel::getInstance().entryMap});
          }));
    watch(BossFBModel::getInstance().gradeBossInfo, &GradeBossView::gradeBossInfo);
    dispatchEvent<EventType::REQUEST_GRADE_BOSS_INFO>();
}

// Redraws the page from the last reply. Without a reply, or with a map that has no row, it returns
// before the first change, so the page and entryMap keep what they had.
void GradeBossView::gradeBossInfo() {
    const auto& info = *BossFBModel::getInstance().gradeBossInfo;
    if (!info) return;
    const auto row = gradeBossViewsRowOf(info->map_id);
    if (!row) return;
    // The model outlives the page, so when the page is opened again its first button already leads
    // to this map.
    GradeBossModel::getInstance().entryMap = row->map();
    if (const int64_t boss = ofMyClass(row->boss_id())) BossLooks::showFigure(*this, "figure", boss);
    const auto enter = [] {
        dispatchEvent<EventType::REQUEST_COMMON_FB_ENTER>({GradeBossModel::getInstance().entryMap});
    };
    // With no challenge left only the look and the caption change: the button still asks for
    // entry, and the server decides.
    if (info->left_times == 0) {
        place("enter", ui::newYellow1Button("今日已挑战", enter));
    } else {
        place("enter", ui::newCustomButton("#gradeBoss/enterBtn.png", enter));
    }
    get<MultiLabel>("times").setString(text::number(info->left_times), 2);
    setPicture("bossName", fmt::format("#gradeBoss/name_{}.png", row->map()));
    setPicture("grade", fmt::format("#gradeBoss/grade_{}.png", row->map()));
    get<MultiLabel>("reward").setString(expText(row), 2);
    // A recommendation of 0 is shown as one; a row without any shows none.
    const bool recommends = !row->recommend_attack().empty();
    get<MultiLabel>("recommend").setString(recommends ? text::number(ofMyClass(row->recommend_attack())) : "", 2);
    const auto drops = BossDrops::boundUnlessEquipment(row->drop_show());
    // Goes over all twelve places and not just the drops: with 11 drops, drop12 is hidden in case
    // an earlier row filled it. Drops beyond the twelfth are not shown.
    for (int i = 1; i <= DROP_ICONS; ++i) {
        const auto name = fmt::format("drop{}", i);
        if (i <= static_cast<int>(drops.size())) {
            place(name, ui::newGoodsIcon(drops[i - 1]));
        } else {
            BossLooks::hideIfPlaced(*this, name);
        }
    }
}

void GradeBossMsgView::build() {
    placeTimeLine({.prefix = "剩余时间："});
    watch(DungeonModel::getInstance().endTime, &GradeBossMsgView::updateTime);
    watch(GradeBossModel::getInstance().killed, &GradeBossMsgView::checkResult);
}

// Redraws the kill line as 0/1 or 1/1. On a map without a row the experience text is emptied,
// while the kill line and the "done" mark stay as they were.
void GradeBossMsgView::checkResult(bool killed) {
    const int64_t mapId = gameGlobal().map.mapId;
    setText("exp", expText(gradeBossViewsRowOf(mapId)), ui::color::green);
    const auto row = gradeBossViewsRowOf(mapId);
    if (!row) return;
    place("kill", ui::newMultiLabel({{"击杀", ui::color::white},
                                     {row->boss_name(), ui::color::yellow},
                                     {"（"},
                                     {killed ? "1" : "0", ui::metColor(killed)},
                                     {"/1）"}}));
    setShown({"done"}, killed);
}

void GradeBossFetchView::build() {
    // Serves as a picture only: the amount stands in "exp", so the count of 1 is not the reward,
    // and touches are turned off.
    place("icon", ui::newGoodsIcon(config::Item{EXP_ITEM, 1})).setTouchEnabled(false);
    if (const auto row = gradeBossViewsRowOf(gameGlobal().map.mapId)) {
        setText("exp", expText(row), ui::color::green);
        setText("cost", fmt::format("消耗{}元宝", row->jieri_mult()), ui::color::yellow);
    }
    place("fetch", ui::newGreen1Button(
                       "领取奖励", [] { dispatchEvent<EventType::REQUEST_GRADE_BOSS_FETCH>({GradeBossFetch::PLAIN}); }))
        .kind(ButtonKind::Claims);
    // The caption is settled when the box is built: five times in a celebration, three otherwise.
    // The request says only MULTIPLIED and names no factor.
    place("multiple", ui::newYellow1Button(MultipleReward::isCelebration() ? "五倍领取" : "三倍奖励", [] {
              dispatchEvent<EventType::REQUEST_GRADE_BOSS_FETCH>({GradeBossFetch::MULTIPLIED});
          }));
}

/// The box waits in the middle of the screen until the reward is taken, and the toasts, the kill's among them, rise
/// beside it rather than over its buttons. Where the screen has no room for it, it stays where it stands, shown all
/// the same: the reward is taken only here.
void GradeBossFetchView::onEnter() {
    BasePanel::onEnter();
    // The first entry sets the flag and goes on to ask for room; later entries stop here, so the
    // room is asked for once.
    if (std::exchange(holdsRoom_, true)) return;
    ScreenRoom::getInstance().hold(
        *this, {.wish = ScreenRoom::inTheMiddle(*this), .rank = RoomRank::Offer, .onRoom = [](bool) {}});
}

// Reminds the player and leaves the box open; the fetch reply or the closing of the side panel
// takes it away.
void GradeBossFetchView::onCloseClickedHandler() {
    ui::showTip("您还未领取奖励");
}

GradeBossFinishView::GradeBossFinishView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .closeButton = false}),
      isWin_(optionsOf<EventType::OPEN_CLOSE_GRADEBOSS_FINISH_VIEW>(request).isWin) {}

void GradeBossFinishView::build() {
    const auto close = [] { closePanel(EventType::OPEN_CLOSE_GRADEBOSS_FINISH_VIEW); };
    if (isWin_) {
        setPicture("result", "#gradeBossFinish/win.png");
        place("confirm", ui::newGreen1Button("确 定", close));
        return;
    }
    setPicture("result", "#gradeBossFinish/lose.png");
    setText("comfort", "胜败乃兵家常事，少侠可从头来过", ui::color::def1);
    setText("ways", "可以通过以下方式提升实力：", ui::color::def1);
    place("closeLoss", ui::newCustomButton("#gradeBossFinish/closeBtn.png", close));
    const int64_t mapId = BossFBController::getInstance().curMapId;
    const auto row = gradeBossViewsRowOf(mapId != 0 ? mapId : GRADE_BOSS_DEFAULT_MAP_ID);
    // The texts and the close button already stand, so a missing row costs only the shortcuts.
    if (!row) return;
    const int64_t shortcuts[] = {row->icon1(), row->icon2(), row->icon3(), row->icon4()};
    for (int i = 1; const int64_t shortcut : shortcuts) {
        // The number goes up before the check, so a skipped shortcut leaves its own place empty
        // and the rest do not move: icons 3, 0, 1 and 6 fill shortcut1, shortcut3 and shortcut4.
        const auto name = fmt::format("shortcut{}", i++);
        // Keeps the index shortcut - 1 within the table's seven entries: 1 to 7 pass, 0 and 8 are
        // skipped.
        if (shortcut < 1 || shortcut > static_cast<int64_t>(std::size(SHORTCUT_JUMPS))) continue;
        place(name, ui::newCustomButton(fmt::format("#gradeBossFinish/icon{}.png", shortcut), [shortcut] {
                  dispatchEvent<EventType::DO_CONFIG_EVENT>({SHORTCUT_JUMPS[shortcut - 1]});
              }));
    }
}

void GradeBossFinishView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_GRADEBOSS_FINISH_VIEW);
}
