/*
 * Builds the hub page, the side panel of a dragon map and the count to a birth. On the page, a tap
 * on a card stores its index and redraws the details, and entering reads the same index to check
 * the role before the request is sent. The side panel redraws from the model whenever the state
 * there changes, while the count is given its end time from outside and closes itself.
 */
#include "features/crossEvents/dragon/CsShenlongViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/derived/CrossServer.h"
#include "features/crossEvents/dragon/CsShenlongModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/monsterVO.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int64_t DRAGON_ACTIVITY = 85, DRAGON_RULES = 195;
constexpr Vec2 FIGURE_ANCHOR{180, 20};
// Widths in the drops row: the step from one icon to the next, the view of a long row that
// scrolls, and the part in which a short row is centred.
constexpr float DROP_STEP = 88, DROP_VIEW = 480, DROP_CENTRED = 400;
// Five drops are still centred; six already take the scrolling view.
constexpr size_t CENTRED_BELOW = 6;

// A monster without a row in the table gets its name from GameUtil instead.
std::string nameOf(int64_t monsterId) {
    const auto row = gameconfig::monsterVO().find(monsterId);
    return row ? row->displayName() : GameUtil::getMonsterName(monsterId);
}

// The index counts from 1 in table order, like the list's cells; 0 or an index past the end gives
// nullopt, which callers must check.
std::optional<gameconfig::cfg_cross_shenlong_mapRow> rowAt(int index) {
    const auto rows = gameconfig::cfg_cross_shenlong_map();
    int at = 1;
    for (const auto& row : rows)
        if (at++ == index) return row;
    return std::nullopt;
}

/// Why the role may not enter the map yet; none when it may. A merged server has passed every opening day.
std::optional<std::string> refusalOf(const gameconfig::cfg_cross_shenlong_mapRow& row) {
    // The opening day is tested before the tier, so a role that fails both is told about the day.
    if (!gameGlobal().isMerge && GameUtil::getFewDaysAfterOpenSever() < row.open_day()) return "开服天数不足";
    if (myRole().grade() < row.grade()) return "转生等级不足";
    return std::nullopt;
}

void fillCell(TableCell& cell, const gameconfig::cfg_cross_shenlong_mapRow& row) {
    const auto monster = gameconfig::monsterVO().find(row.call_monster_id());
    // The head is set only if the monster has a row and its picture is found; otherwise the cell's
    // picture is not touched.
    if (const auto head = monster ? ui::ownPicture("icon/head/boss/", monster->npcheadpicId()) : std::nullopt)
        cell.setPicture("head", *head).setVisible(true);
    const bool tierMet = myRole().grade() >= row.grade();
    const bool dayMet = GameUtil::getFewDaysAfterOpenSever() >= row.open_day();
    const std::string tier = GameUtil::getFlyRaiseName(row.grade()) + "挑战";
    std::string first, second;
    Color firstColor = ui::color::red, secondColor = ui::color::red;
    // On a merged server only an unmet tier is shown, in red. Elsewhere both conditions appear as
    // soon as one is unmet, each coloured by its own result: with the day reached but the tier too
    // low, the day line has the met colour and the tier line the unmet one. When both are met,
    // both lines are empty.
    if (gameGlobal().isMerge) {
        if (!tierMet) first = tier;
    } else if (!dayMet || !tierMet) {
        first = fmt::format("开服第{}天", row.open_day());
        firstColor = ui::metColor(dayMet);
        second = tier;
        secondColor = ui::metColor(tierMet);
    }
    // Both texts are set even when empty, so that a cell filled again for another row keeps no old
    // condition.
    cell.setText("condition1", first, firstColor);
    cell.setText("condition2", second, secondColor);
}

}  // namespace

void CsShenlongLayer::build() {
    // A placeholder that updateView replaces with the monster's name; it stays only if the table
    // has no row for the selected index.
    setText("name", "怪物", ui::color::yellow);
    setText("time", weeklyTimeLine(DRAGON_ACTIVITY), ui::color::green);
    place("help", ui::newHelpButton(DRAGON_RULES));
    place("enter", ui::newCustomButton("#csshenlong/btn.png", [this] { enter(); }));
    const auto& rows = gameconfig::cfg_cross_shenlong_map();
    auto& list = place("list", ui::newList<gameconfig::cfg_cross_shenlong_mapRow>(
                                   {.cell = "CsShenlongLayer.cell", .direction = ui::Direction::Horizontal}, fillCell));
    list.show(std::vector(rows.begin(), rows.end()));
    list.setItemSelected(selectIndex_);
    list.onSelect(
        [this, &list](const gameconfig::cfg_cross_shenlong_mapRow&) { itemClickedHandler(list.getSelectedIndex()); });
    // Draws the details of the card selected at the start, without waiting for a tap.
    updateView();
}

void CsShenlongLayer::itemClickedHandler(int index) {
    selectIndex_ = index;
    updateView();
}

void CsShenlongLayer::updateView() {
    const auto row = rowAt(selectIndex_);
    if (!row) return;
    auto& area = place("figure", ui::newNode());
    const config::GridPoint offset = row->pos();
    // The row's own offset is added to the common anchor, so each figure can be shifted in the
    // table.
    auto& figure = ui::creatMonsterAnimation(
        row->call_monster_id(), area, FIGURE_ANCHOR + Vec2(static_cast<float>(offset.x), static_cast<float>(offset.y)));
    figure.setScale(static_cast<float>(row->scale()));
    setText("name", nameOf(row->call_monster_id()));
    setHtml("intro", HtmlUtil::fromDesign(row->desc()));
    if (const auto icon = ui::ownPicture("#csshenlong/", fmt::format("facicon{}", row->battle_team())))
        setPicture("faction", *icon);
    const ItemList drops = GameUtil::tableItems(row->drop_show());
    // The gap is what remains of the step after 64 units of icon: 88 - 64 = 24.
    const RewardStripOptions look{.scale = 0.8f, .gap = DROP_STEP - 64, .showNum = false};
    // A few drops stand in the middle of the first part of the row; more start at its left edge and scroll.
    const bool few = drops.size() < CENTRED_BELOW;
    // For a few drops a strip is built just to measure it, and the preview gets that width, at
    // most 400. A preview of the full width would leave the icons at its left edge.
    const float width =
        few ? std::min(DROP_CENTRED, ui::newRewardStrip(drops, look)->getContentSize().width) : DROP_VIEW;
    auto& strip = place("drops", ui::newRewardPreview({width, 100}, look));
    strip.show(drops);
    // Half of the unused width is added on the left: a strip 100 wide moves by (400 - 100) / 2 =
    // 150, so its middle stands at 200.
    if (few) strip.setPositionX(strip.getPositionX() + (DROP_CENTRED - width) / 2);
}

void CsShenlongLayer::enter() const {
    const auto row = rowAt(selectIndex_);
    if (!row) return;
    // A refused role sees the reason as a tip, and no request is sent.
    if (const auto refusal = refusalOf(*row)) return ui::showTip(HtmlUtil::escape(*refusal));
    KuafuController::m_cross_server_enter_tos(row->map_id());
}

void CsShenlongFbView::build() {
    setText("timeCaption", "倒计时：");
    setText("time", Helper::int2time(0), ui::color::green);
    setText("dragonCaption", "当前：");
    setText("dropsCaption", "掉落奖励：");
    // The drops are chosen once, by the map the role is on when the panel is built; a map without
    // a row shows none.
    if (const auto* row = gameconfig::cfg_cross_shenlong_map2().find(gameGlobal().map.mapId))
        place("drops", ui::newRewardPreview({150, 60}, {.scale = 0.7f, .showNum = false}))
            .show(GameUtil::tableItems(row->drop_show()));
    watch(CsShenlongModel::getInstance().data, &CsShenlongFbView::showState);
}

void CsShenlongFbView::showState() {
    const auto& state = CsShenlongModel::getInstance().data.get();
    // A state without an end time is skipped whole, so the clock and the dragon line keep what
    // they showed.
    if (state.act_end_time() <= 0) return;
    const auto show = [this](int64_t left) { setText("time", Helper::int2time(std::max<int64_t>(0, left))); };
    // The clock stops at 0.
    endTime_.until(state.act_end_time(), {.onSecond = show, .onEnd = [show] { show(0); }});
    // A living dragon takes precedence over the next one: green means it stands now, red that it
    // is still to come.
    if (state.cur_monster() > 0) return (void)setText("dragon", nameOf(state.cur_monster()), ui::color::green);
    if (state.next_monster() > 0) return (void)setText("dragon", nameOf(state.next_monster()), ui::color::red);
    setText("dragon", "所有神龙已被击杀", ui::color::red);
}

void CsShenlongCountDownView::build() {
    place("digits", ui::newLabelAtlas("0", {"number/ryzznum.png"}));
}

// Needs the label placed by build. It may be called again on an open view to move the end of the
// count.
void CsShenlongCountDownView::setEndTime(int64_t endTime) {
    auto& digits = get<DigitLabel>("digits");
    const auto show = [&digits](int64_t left) { digits.setString(std::to_string(std::max<int64_t>(0, left))); };
    // It goes when a second or less is left.
    countdown_.until(endTime - 1, {.onSecond = [show](int64_t left) { show(left + 1); }, .onEnd = [this] { close(); }});
}
