/*
 * Builds the row of buttons that stands in for the icons while the role is in an instance.
 * `rebuild` empties the row and fills it afresh from the current map's id; every button goes
 * through `addToNextSlot`, so the order of the calls is the order on screen. `setFbBtnsIsVisable`
 * then shows or hides the row as a whole and decides about the leave button separately. A tap on
 * leave asks first, and only a confirmed dialog hands over to `LeaveRules`.
 */
#include "features/mainScreen/icons/InstanceButtons.h"

#include "base/Containers.h"
#include "config/InstanceMaps.h"
#include "config/MissionConstant.h"
#include "config/WorldConstants.h"
#include "features/mainScreen/ScreenMaps.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "features/mainScreen/skillBar/SkillBarEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/MapFamilies.h"
#include "game/scene/MapRules.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapServerVO.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t INSTANCE_BUTTONS_PK_MODE_NOT_FORCED = -1;
constexpr float SLOT_WIDTH = 72, BUTTON_HEIGHT = 62;
constexpr int GUIDE_Z = 100;

int64_t currentMap() {
    return gameGlobal().map.mapId;
}

/// The safe house and the new player's instance are left by their own ways, not by the button.
bool showsLeaveButton() {
    return !isOneOf(currentMap(), {DEVIL_ISLAND_MAP_ID, MissionConstant::NEW_FB_ID});
}

// The checks run from the strongest to the weakest: an excluded map never gets the button,
// whatever its table row says.
bool wantsTeamButton() {
    const int64_t map = currentMap();
    if (isOneOf(map, {QUIZ_MAP_ID, ANCIENT_BATTLEFIELD_MAP_ID, DEVIL_ABYSS_MAP_ID}) ||
        callHook(iconHooks().getIsTreasureHunterMap))
        return false;
    // A map without a row falls through to the last line, which goes by the map id alone.
    const auto row = gameconfig::mapServerVO().find(map);
    if (row && isOneOf(row->force_pk_mode(), {INSTANCE_BUTTONS_PK_MODE_NOT_FORCED, PK_MODE_TEAM})) return true;
    // In a shared instance that forces some other mode, the button shows only to a role that is
    // already in a team.
    if (row && row->is_copy() == MAP_KIND_SHARED_INSTANCE && map != BATTLE_OF_HONOR_MAP_ID)
        return myRole().team_id() > 0;
    return isOneOf(map, {DEVIL_ISLAND_MAP_ID, DEVIL_ISLAND_FIELD_MAP_ID});
}

const char* leaveText() {
    switch (currentMap()) {
        case TOWER_DEFENCE_MAP_ID: return "阻击任务进行中，退出副本将损失大量经验，确定离开？";
        case BATTLE_OF_HONOR_MAP_ID: return "是否退出当前活动地图？活动开始后将不能再次进入！";
        case RUNE_TOWER_MAP_ID: return "你确定要离开副本么?(中途离开视为挑战失败，无法获得奖励)";
        // These three maps share one question, which speaks of going back to the safe house
        // instead of leaving an instance.
        case DEVIL_ISLAND_FIELD_MAP_ID:
        case DEVIL_ABYSS_MAP_ID:
        case THUNDER_LAND_MAP_ID: return "确定是否回到安全屋？";
        default: return "你确定要离开副本么?";
    }
}

}  // namespace

bool InstanceButtons::isInSelfFuben() {
    const int64_t map = currentMap();
    return MapFamilies::is(MapFamily::SoloChallenge, map) || GameUtil::isInPlotFBMap(map) ||
           ScreenMaps::isAwayFromHomeServer();
}

void InstanceButtons::build() {
    slots_ = add();
    // The tip and the question belong to the map just left; the question's text was chosen by that
    // map's id.
    listen<EventType::CHANGED_MAP>([this] {
        ui::removeSelf(guideAni_);
        ui::removeSelf(leaveAlertView_);
    });
}

void InstanceButtons::rebuild(bool inInstance) {
    slots_->removeAllChildren();
    // Outside an instance the row stays empty and hidden, and `SHOW_GUAJI_BUTTON` is not sent.
    if (!inInstance) return setFbBtnsIsVisable(false);

    // The first button added takes the rightmost slot. That is the leave button in tower defence
    // and the team button, if there is one, elsewhere.
    const bool leaveFirst = currentMap() == TOWER_DEFENCE_MAP_ID;
    if (leaveFirst) addLeaveButton();
    if (wantsTeamButton()) addTeamButton();
    if (!leaveFirst) addLeaveButton();
    // Only the fold arrow leads back from the icons, and a review server has none.
    if (!isInSelfFuben() && !dataGlobal().isShenHeFu()) {
        auto arrow = ui::newCustomButton("#mainui/mainui_arrowup.png", showIcons_);
        arrow->setRotation(180);
        addToNextSlot("showIconsBtn", std::move(arrow));
    }
    // The new leave button may sit in another slot than the old one, as the team button came or
    // went, so a guide still on screen moves along.
    if (guideAni_) guideAni_->setPosition(leaveBtn_->getPosition());
    // Runs after the buttons are made, since it sets the state of the new `leaveBtn_`.
    setFbBtnsIsVisable(true);
    dispatchEvent<EventType::SHOW_GUAJI_BUTTON>({.isShow = !GameUtil::isInPlotFBMap(currentMap())});
}

void InstanceButtons::setFbBtnsIsVisable(bool visible) {
    setVisible(visible);
    // On a map that `showsLeaveButton` rules out, the button exists and keeps its slot but is
    // neither seen nor touchable.
    if (leaveBtn_) leaveBtn_->setVisibleEnable(visible && showsLeaveButton());
}

// Slots run leftwards by the number of children already there: the first button lands at x 0, the
// second at -72, the third at -144. A button 124 high is scaled to 0.5 to fit 62; one 50 high
// keeps its size, for the scale never exceeds 1.
void InstanceButtons::addToNextSlot(std::string name, std::unique_ptr<Node> button) {
    button->setName(std::move(name));
    button->setScale(std::min(1.f, BUTTON_HEIGHT / button->getHeight()));
    ui::addChild(*slots_, std::move(button), {-SLOT_WIDTH * slots_->getChildrenCount(), 0});
}

void InstanceButtons::addTeamButton() {
    addToNextSlot("teamButton",
                  ui::opensPanel(ui::newCustomButton("#mainui/mainui_team.png"), EventType::OPEN_CLOSE_TEAM_VIEW));
}

void InstanceButtons::addLeaveButton() {
    auto button = ui::newCustomButton("#common/leave.png", [this] { askToLeave(); });
    // Kept before the next line moves the button away.
    leaveBtn_ = *button;
    addToNextSlot("leaveBtn", std::move(button));
}

void InstanceButtons::askToLeave() {
    if (currentMap() == MAIN_CITY_MAP_ID) return;
    const auto leave = guard([this] {
        LeaveRules::leaveCurrentMap();
        ui::removeSelf(guideAni_);
    });
    // The first button carries no action, so choosing it leaves the role where it is; only the
    // second one runs `leave`.
    leaveAlertView_ = ui::createAlertView(
        {.desc = HtmlUtil::escape(leaveText()), .btns = {{}, {.action = leave}}, .alertTag = "sureBtn"});
}

// Does nothing while a guide is up or the leave button is absent or hidden, so repeated events do
// not stack tips.
void InstanceButtons::showLeaveGuide() {
    if (guideAni_ || !leaveBtn_ || !leaveBtn_->isVisible()) return;
    guideAni_ =
        ui::addChild(*this, ui::newGuideTip({.dir = 1, .say = "点击离开", .keepsClear = true, .target = leaveBtn_}),
                     leaveBtn_->getPosition(), anchor::CENTER, GUIDE_Z);
}
