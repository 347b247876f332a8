/*
 * Builds the tower's page in the hub and the route panel. The page only shows the rules and sends
 * the request to enter the first floor. The route panel lays out a link and an exit direction for
 * each floor, then redraws the directions whenever the model's climbPoint changes. That same
 * watcher decides whether to offer the automatic climb, and both the offer and the links end in
 * ClimbTowerController::climbToward. Whether the offer has been settled is kept in the model's
 * guide flag, which outlives the panel.
 */
#include "features/crossServer/climbTower/CsClimbTowerView.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/Random.h"
#include "config/InstanceMaps.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/climbTower/ClimbTowerController.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "features/instances/runtime/BossController.h"
#include "proto/cross_climb.send.h"
#include "runtime/state/GameGlobal.h"
#include "tables/gameDesc.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"

namespace {

// Key of the gameDesc row that holds the rules' text.
constexpr int64_t TOWER_RULES = 191;
// The activity that must be open for the page to point at its enter button.
constexpr int64_t TOWER_ACTIVITY = 81;
// The grid's shape is part of the node names: build and showRoute both derive "dir{row}_{column}"
// from it and have to agree.
constexpr int FLOORS = 20, FLOORS_A_ROW = 4;
/// Between a floor's link and its exit's direction.
constexpr float DIR_GAP = 4;
constexpr int GUIDE_RIGHT = 2, CS_CLIMB_TOWER_VIEW_GUIDE_UPPER_RIGHT = 3;
constexpr size_t SEED_DIGITS = 6;

CrossServerModel& csClimbTowerViewModel() {
    return CrossServerModel::getInstance();
}

/// The server's short name: the piece between its first and second "_", or all of it.
std::string shortServerName(const std::string& name) {
    // "cn_S2_霜原" has its separators at 2 and 5, so two characters from 3 are taken: "S2". "cn_S3"
    // has no second one and gives "S3"; "S7" has none and comes back whole.
    const size_t first = name.find('_');
    if (first == std::string::npos) return name;
    const size_t second = name.find('_', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

/// The last six digits of the time, the last first.
uint64_t seedFromClock(int64_t now) {
    // Reversing puts the fastest-changing digits in front, so openings a second apart get widely
    // different seeds: 1700000123 becomes "3210000071", cut to 321000.
    std::string digits = std::to_string(now);
    std::ranges::reverse(digits);
    return std::stoull(digits.substr(0, SEED_DIGITS));
}

// A climber without a role name gets a blank name, not a server prefix with nothing after it.
void fillClimber(TableCell& row, const moxproto::p_climb_rank& climber) {
    const std::string name =
        climber.role_name().empty() ? "" : shortServerName(climber.server_name()) + "_" + climber.role_name();
    row.setText("rank", std::to_string(climber.rank()));
    row.setText("name", name);
    row.setText("floor", std::to_string(climber.floor()));
}

}  // namespace

void CsClimbTowerLayer::build() {
    const auto rules = gameconfig::gameDesc().find(TOWER_RULES);
    place("desc", ui::newScrollText(rules ? HtmlUtil::fromDesign(rules->desc()) : Markup(), {.width = 560}));
    auto& enter = place("enter", ui::newRed1Button("进入战场", [] {
                            KuafuController::m_cross_server_enter_tos(CROSS_TOWER_FIRST_MAP_ID);
                        }));
    if (BossController::isActivityOpenedById(TOWER_ACTIVITY))
        ui::pointAtRightEnd(enter,
                            {.dir = CS_CLIMB_TOWER_VIEW_GUIDE_UPPER_RIGHT, .say = "点击参加", .isTouchEnable = true});
}

void CsClimbTowerView::build() {
    setTitleTxt("正确路线");
    // Random is seeded through a static call, so this affects its other users too, not just this
    // panel.
    Random::seed(seedFromClock(gameGlobal().serverTime));
    auto& climbers =
        place("climbers", ui::newList<moxproto::p_climb_rank>({.cell = "CsClimbTowerView.climber"}, fillClimber));
    watch(csClimbTowerViewModel().climbRankInfo, [&climbers](const auto& list) { climbers.show(list); });
    for (int floor = 1; floor <= FLOORS; ++floor) {
        // Floor 7 gives row 6 / 4 + 1 = 2 and column 6 % 4 + 1 = 3, hence "floor2_3" and "dir2_3".
        const int row = (floor - 1) / FLOORS_A_ROW + 1, column = (floor - 1) % FLOORS_A_ROW + 1;
        auto& link = place(fmt::format("floor{}_{}", row, column),
                           Node::make<LblBtnLineView>(LblBtnLineOptions{
                               .text = fmt::format("神塔{}层", floor), .fontSize = 15, .onClick = [this, floor] {
                                   onClickText(floor);
                               }}));
        link.setName(fmt::format("floor{}", floor));
        const std::string dir = fmt::format("dir{}_{}", row, column);
        setText(dir, "-?");
        // Just after its floor's link, whose width grows with the floor's number.
        if (Node* label = find(dir)) label->setPositionX(link.getPositionX() + link.getWidth() + DIR_GAP);
    }
    // The callback also runs on registration when a route is already held, so the labels it writes
    // to have to be placed before this.
    watch(csClimbTowerViewModel().climbPoint, [this] {
        showRoute();
        checkGuide();
    });
    send::m_cross_climb_rank_tos();
    send::m_cross_climb_points_tos();
}

void CsClimbTowerView::showRoute() {
    for (int floor = 1; floor <= FLOORS; ++floor) {
        // A "?" stands both for a floor not yet published and for an exit id that the table lacks.
        const auto exit = csClimbTowerViewModel().climbPoint->find(floor);
        const auto row = exit == csClimbTowerViewModel().climbPoint->end()
                             ? std::nullopt
                             : gameconfig::crossClimbPoint().find(exit->second);
        setText(fmt::format("dir{}_{}", (floor - 1) / FLOORS_A_ROW + 1, (floor - 1) % FLOORS_A_ROW + 1),
                "-" + (row ? row->dir() : std::string("?")));
    }
}

void CsClimbTowerView::onClickText(int floor) {
    // The order decides which tip is seen: at the top every link gives this one, even the link of
    // the top itself.
    if (CrossServerModel::currentMap() == CROSS_TOWER_TOP_MAP_ID) return ui::showTip("你已经在神塔最顶层！");
    // Floors map to consecutive map ids: with the first at 60811, floor 7 is 60817.
    const int64_t target = CROSS_TOWER_FIRST_MAP_ID - 1 + floor;
    if (target == CrossServerModel::currentMap()) return ui::showTip("你已经在本地图内！");
    // Looks at the clicked floor's own exit, so with floors 1 to 7 published the link of floor 20
    // is still refused.
    if (!csClimbTowerViewModel().climbPoint->contains(floor)) return ui::showTip("未开启正确路线!");
    ClimbTowerController::climbToward(target);
}

void CsClimbTowerView::checkGuide() {
    if (!csClimbTowerViewModel().isCrossCrossLine() || csClimbTowerViewModel().getIsGuideFlag() || guideHandled_)
        return;
    // Set only once a route is there and the offer is still open, so an empty first answer does
    // not use up the panel's one chance, and a route delivered again adds no second pointer.
    guideHandled_ = true;
    // With nowhere left to climb, the offer is marked as settled instead of shown.
    if (CrossServerModel::currentMap() == CROSS_TOWER_TOP_MAP_ID) return csClimbTowerViewModel().setIsGuideFlag(true);
    setGuidePoint();
}

void CsClimbTowerView::setGuidePoint() {
    if (guide_) return;
    auto& anchor = place("guide", ui::newTextButton("自动登顶", [this] { guideCallBack(); }));
    guide_ = ui::pointAtRightEnd(anchor, {.dir = GUIDE_RIGHT, .say = "点击自动登顶"});
}

void CsClimbTowerView::guideCallBack() {
    // The model's flag keeps panels opened later from offering the climb again; the pointer and
    // button go now because this panel stays open during the walk.
    csClimbTowerViewModel().setIsGuideFlag(true);
    ui::removeSelf(guide_);
    setShown({"guide"}, false);
    ClimbTowerController::climbToward(CROSS_TOWER_TOP_MAP_ID);
}
