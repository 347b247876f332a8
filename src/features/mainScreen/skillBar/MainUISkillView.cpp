/*
 * Puts the attack button, the target buttons, the side buttons and the festival's bombs into the
 * named places of the layout, and keeps them in step with level, map and bag. Side buttons are
 * made once, when their level is reached, and afterwards only shown, hidden or dotted, while the
 * bombs are removed and made anew at each update. The god of war's entry in the push strip is
 * looked after here too, through `MainUIModel`. Events, hooks and map changes all end in the same
 * few update methods, which may therefore be called repeatedly.
 */
#include "features/mainScreen/skillBar/MainUISkillView.h"

#include "config/InstanceMaps.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/NewsDot.h"
#include "features/mainScreen/skillBar/BombButton.h"
#include "features/mainScreen/skillBar/MainUISkillNormalBtn.h"
#include "features/mainScreen/skillBar/ShortcutSlot.h"
#include "features/mainScreen/skillBar/SkillBarEvents.h"
#include "game/animation/Effects.h"
#include "game/battle/Targeting.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/MapRules.h"
#include "game/util/Equipment.h"
#include "game/util/Numbers.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapServerVO.h"
#include "tables/misc_config_client.h"
#include "tables/systemOpenLevel.h"
#include "tables/zhanshen.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int SIDE_BUTTON_LEVEL = 100;
constexpr int ROLE_TAB_LEVEL_DRUGS = 3;
constexpr int64_t SYSTEM_GOD_OF_WAR_PUSH = 49;
constexpr int64_t BOMB_MAP = BOMB_MAP_ID;
/// A cross-server map on which the first item slot stays.
constexpr int64_t MEDICINE_MAP = DEVIL_ISLAND_FIELD_MAP_ID;
constexpr int FIRST_ITEM_SLOT = 7;
constexpr int BOMB_TAG_BASE = 1000;
constexpr int64_t REVIEW_ITEMS[] = {20200101, 20400101};

void addLoopingEffect(Node& button, const std::string& effect) {
    AnimationManager::showEffect(effect, button, {.position = {35, 35}, .zOrder = 1, .needblend = true});
}

// State and merging are read once before anything is sent, so one tap sends at most one request.
// Summoned starts the merge, or resets when merging is not open; Merged ends it only with merging
// open; Resting summons only without it. The remaining pairs send nothing.
void commandGodOfWar() {
    const SkillBarHooks& hooks = skillBarHooks();
    const auto state = callHook(hooks.getGodOfWarState);
    const bool merges = callHook(hooks.getIsOpenHeTi);
    if (state == GodOfWarState::Summoned)
        callHook(merges ? hooks.m_zhanshen_merge_start_tos : hooks.m_zhanshen_reset_tos);
    if (state == GodOfWarState::Merged && merges) callHook(hooks.m_zhanshen_merge_end_tos);
    if (state == GodOfWarState::Resting && !merges) callHook(hooks.m_zhanshen_summon_tos);
}

}  // namespace

void MainUISkillView::build() {
    place("centerBtn", Node::make<MainUISkillNormalBtn>(220.f));
    SkillBar::build();
    offerToGuide(autoFightBtn(), "autoFightBtn");
    if (!dataGlobal().isShenHeFu()) {
        place("selButton", ui::newCustomButton("#mainui/mainui_tab.png", ElementsManager::getOneTargetBySel));
    }
    place("pickButton",
          ui::opensPanel(ui::newCustomButton("#mainui/mainui_pick.png"), EventType::OPEN_CLOSE_SELECT_TARGET_VIEW));
    createSideButtons();
    // Without a row for the pet, no level is asked for here; `changeGodOfWarPush` still applies
    // the level of its own table.
    const auto pet = gameconfig::zhanshen().find(1);
    if (!pet || pet->open_lv() <= myRole().level()) openGodOfWar();

    // The push is tried again at each level until its level is reached; from then on only the map
    // decides, and `onMapChanged` sees to that. The side buttons can be asked for every time,
    // since those already made are skipped.
    listen<EventType::ROLE_LEVEL_CHANGED>([this] {
        if (!isGodOfWarPush_) changeGodOfWarPush();
        createSideButtons();
    });
    listen<EventType::NOTIFY_QUICK_JUMP_BTN>([this](const QuickJumpOffer& offer) { updateQuickJumpBtn(offer.state); });
    listen<EventType::BOMB_ITEM_CHAMGE>(&MainUISkillView::updateBombItems);
    listen<EventType::BAG_GOODS_CHANGE>(&MainUISkillView::refreshSideButtons);
    watch(skillBarHooks().recycleNoticeChanged, &MainUISkillView::refreshSideButtons);
    watch(MainUIModel::getInstance().godOfWarIconOpened, &MainUISkillView::openGodOfWar);
}

// The name is copied out first: the element is given away in the next call, where reading its name
// as another argument could come too late.
void MainUISkillView::arrange(std::unique_ptr<Node> element) {
    const std::string name = element->getName();
    place(name, std::move(element));
}

// Skill 101 gives "icon/skill/2110101.png", or "platform/2110101.png" if it is one of the review
// skills on a review server.
std::string MainUISkillView::skillIcon(int64_t sid) const {
    const bool review = dataGlobal().isShenHeFu() && GameUtil::isShenHeSkillId(sid);
    return fmt::format("{}2110{}.png", review ? "platform/" : "icon/skill/", sid);
}

std::string MainUISkillView::itemIcon(int64_t typeId) const {
    const bool review = dataGlobal().isShenHeFu() && contains(REVIEW_ITEMS, typeId);
    return review ? fmt::format("platform/{}.png", typeId) : SkillBar::itemIcon(typeId);
}

// Does nothing for goods without a `shop3` row, as `openQuickBuy` looks the row up first.
void MainUISkillView::onStoneMissing(int64_t goodsId) {
    openQuickBuy(goodsId);
}

void MainUISkillView::onMapChanged() {
    if (isgodOfWarOpen_) changeGodOfWarPush();
    SkillBar::onMapChanged();
    // The last offer is applied again, because crossing to or from a cross-server map changes
    // whether the button may show although no new offer arrives.
    updateQuickJumpBtn(quickJumpState_);
    updateBombItems();
}

void MainUISkillView::setKuaFuMap() {
    SkillBar::setKuaFuMap();
    // Comes after the base's own handling, so that this decision about the slot is the last one.
    if (gameGlobal().map.mapId == MEDICINE_MAP) slot(FIRST_ITEM_SLOT).setVisible(true);
    refreshSideButtons();
}

// --- Side buttons

UIButton& MainUISkillView::addSideButton(std::string_view name, const std::string& picture, EventType panel,
                                         const OpenCloseRequest& request) {
    // Panel and request are captured by value: the handler outlives this call, and the default
    // request is a temporary.
    return place(name, ui::newCustomButton(picture, [panel, request] { openPanel(panel, request); }));
}

void MainUISkillView::createSideButtons() {
    if (dataGlobal().isShenHeFu()) return;
    // This one handle stands for all three buttons of the group, which are made together or not at
    // all.
    if (!newGuideBtn_ && myRole().level() >= SIDE_BUTTON_LEVEL) {
        newGuideBtn_ =
            addSideButton("bagBtn", "#mainui/mainui_xinshouzhinan.png", EventType::OPEN_CLOSE_NEWCOMPOSE_VIEW);
        goldRecycleBtn_ =
            addSideButton("goldRecycleBtn", "#mainui/mainui_goldrecycle.png", EventType::OPEN_CLOSE_OPENRECYCLE_VIEW);
        lvdrugBtn_ = addSideButton("lvdrugBtn", "#mainui/shengji.png", EventType::OPEN_CLOSE_ROLE_VIEW,
                                   {.index = ROLE_TAB_LEVEL_DRUGS});
        // The hand leads only to a role panel that is there to open.
        if (Dispatcher::hasListener(EventType::OPEN_CLOSE_ROLE_VIEW)) ui::pointAtEmblem(*lvdrugBtn_);
    }
    // The berserk button has a level of its own from the configuration, so it is checked apart
    // from the group above and may come before or after it.
    const int64_t berserkLevel = gameconfig::misc_config_client().at("kuangbaozhiqi_open_level").value().asInt();
    if (!kbzqBtn_ && myRole().level() >= berserkLevel) {
        kbzqBtn_ = addSideButton("kbzqBtn", "#mainui/mainui_kbzl.png", EventType::OPEN_CLOSE_KUANGBAOZHILI_VIEW);
        addLoopingEffect(*kbzqBtn_, "shop_roll");
    }
    refreshSideButtons();
}

void MainUISkillView::refreshSideButtons() {
    // Bag and recycle signals also arrive before the group exists. Once this handle is set, the
    // other two used below are set as well.
    if (!newGuideBtn_) return;
    const bool atHome = !GameUtil::isKuaFuMap();
    newGuideBtn_->setVisibleEnable(atHome);
    goldRecycleBtn_->setVisibleEnable(atHome);
    lvdrugBtn_->setVisibleEnable(atHome && GameUtil::getLevelDrugNum() > 0);
    showNewsDot(*newGuideBtn_, callHook(skillBarHooks().isComposeNotice));
    showNewsDot(*goldRecycleBtn_, callHook(skillBarHooks().isRecycleNotice));
}

void MainUISkillView::updateQuickJumpBtn(bool state) {
    if (dataGlobal().isShenHeFu() || myRole().level() < SIDE_BUTTON_LEVEL) return;
    quickJumpState_ = state;
    // Made at the first call that gets this far, even with `state` false, as after a map change
    // without an offer; it is then hidden at once.
    if (!qjBtn_) {
        qjBtn_ = addSideButton("qjBtn", "#mainui/mainui_ts.png", EventType::OPEN_CLOSE_QUICK_JUMP_VIEW);
        addLoopingEffect(*qjBtn_, "tisheng1");
    }
    qjBtn_->setVisibleEnable(state && !dataGlobal().is_cross_server);
}

void MainUISkillView::updateBombItems() {
    // The list is emptied before the map is checked, so leaving the festival map clears the bombs,
    // and the numbering below starts again at 1.
    for (const Handle<Node>& button : std::exchange(bombBtns_, {})) ui::removeSelf(button);
    if (gameGlobal().map.mapId != BOMB_MAP) return;
    for (const BombItem& bomb : callHook(skillBarHooks().getBombItems)) {
        const int number = static_cast<int>(bombBtns_.size()) + 1;
        const std::string name = fmt::format("bombbtn{}", number);
        // The layout limits the number of bombs: with places up to "bombbtn3", a fourth bomb would
        // be left out.
        if (!layout().has(name)) break;
        bombBtns_.emplace_back(place(name, Node::make<BombButton>(bomb)))->setTag(BOMB_TAG_BASE + number);
    }
}

// --- The god of war's entry of the push strip

void MainUISkillView::openGodOfWar() {
    // Set before the level check in the next call, so that later map changes keep looking at the
    // entry even if it is refused now.
    isgodOfWarOpen_ = true;
    changeGodOfWarPush();
}

void MainUISkillView::changeGodOfWarPush() {
    if (myRole().level() < gameconfig::systemOpenLevel().at(SYSTEM_GOD_OF_WAR_PUSH).openLevel()) return;
    // Says that the level is reached, not that the entry is shown: it stays true on maps where the
    // entry is taken away.
    isGodOfWarPush_ = true;
    const auto map = gameconfig::mapServerVO().find(gameGlobal().map.mapId);
    // A map without a row counts as one that does not allow the god of war.
    if (map && map->zhanshen() == 1) {
        MainUIModel::getInstance().addPush({PUSH_TYPE_GOD_OF_WAR, commandGodOfWar});
    } else {
        MainUIModel::getInstance().removePush(PUSH_TYPE_GOD_OF_WAR);
    }
}
