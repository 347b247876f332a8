/*
 * Builds the forge panel as a row of side tabs, each with a page factory and, where it needs them,
 * a badge and a gate that may refuse to open it. The soul bead and gem pages come from hooks that
 * other features fill, the rest are made here. `param_`, the opening request, is handed to the
 * pages when they are made. Events and signals that can alter a badge all lead to one refresh of
 * the badges.
 */
#include "features/forge/forge/ForgeBaseView.h"

#include "base/Text.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/ForgeHooks.h"
#include "features/forge/forge/CastingView.h"
#include "features/forge/forge/EquipLuckyView.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/forge/forge/ShenghuaView.h"
#include "features/forge/forge/StrengthView.h"
#include "features/forge/forge/TiPinView.h"
#include "game/items/ItemEvents.h"
#include "game/items/SuitModel.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabHost.h"

namespace {

constexpr int SOUL_BEAD_LEVEL = 30;
constexpr int64_t GEM_OPEN_SYSTEM = 12, TIPIN_OPEN_SYSTEM = 7;

// Gate of the soul bead tab: level 29 gets the level tip, and from 30 on an unfilled page hook
// gets the general one. The level comes first, so a low role is told what it can do about it.
bool isSoulBeadOpenOrTip() {
    if (myRole().level() < SOUL_BEAD_LEVEL) {
        ui::showTip("30级开启魂珠系统!");
        return false;
    }
    if (forgeHooks().soulBeadPage) return true;
    ui::showNotOpenTip();
    return false;
}

// The system's own opening conditions go first; the hook is looked at only once they hold.
bool isGemOpenOrTip() {
    if (!GameUtil::getOpenSysConditions(GEM_OPEN_SYSTEM).isOpenOrTip()) return false;
    if (forgeHooks().gemPage) return true;
    ui::showNotOpenTip();
    return false;
}

ForgeModel& forgeBaseViewModel() {
    return ForgeModel::getInstance();
}

}  // namespace

void ForgeBaseView::build() {
    setTitleTxt("锻 造");
    // Wraps a page maker so that `param_` is read when the page is made, not when the tabs are
    // listed. This matters because the soul bead tab changes `param_` in between.
    auto page = [this](auto make) { return [this, make] { return make(param_); }; };
    // The order of the entries decides which index a request has to give for a tab.
    tabs_ = &ui::placeTabs(
        *this,
        {
            {"强\n化", page([this](const OpenCloseRequest&) { return std::make_unique<StrengthView>(*this); }),
             [] { return forgeBaseViewModel().isNotice1(); }},
            {"幸\n运", page([](const OpenCloseRequest&) { return std::make_unique<EquipLuckyView>(); })},
            {"合\n成", page([](const OpenCloseRequest& request) { return std::make_unique<CastingView>(request); }),
             [] { return forgeBaseViewModel().isNotice3(); }},
            {"魂\n珠", page([this](const OpenCloseRequest& request) {
                 // `request` refers to `param_` itself, so the page has to be made before the
                 // reset below, or it would get the emptied options.
                 auto view = callHook(forgeHooks().soulBeadPage, request);
                 // The compose tab's defaults serve the first opening only.
                 param_.options = ForgeOpenOptions{};
                 param_.data = 0;
                 return view;
             }),
             [] { return callHook(forgeHooks().isSoulBeadNotice); }, isSoulBeadOpenOrTip},
            {"宝\n石", page([](const OpenCloseRequest& request) { return callHook(forgeHooks().gemPage, request); }),
             nullptr, isGemOpenOrTip},
            {"提\n品", page([](const OpenCloseRequest&) { return std::make_unique<TiPinView>(); }),
             TiPinView::hasCanTiPinEquip,
             [] { return GameUtil::getOpenSysConditions(TIPIN_OPEN_SYSTEM).isOpenOrTip(); }},
            {"升\n华", page([](const OpenCloseRequest&) { return std::make_unique<ShenghuaView>(); }),
             [] { return forgeBaseViewModel().isNotice2(); }},
        },
        {.style = ui::SIDE_TABS,
         .tabSize = {57, 78},
         .index = param_.index.value_or(FORGE_TAB_STRENGTHEN),
         .badgeText = "N"});

    // Asks every tab again rather than working out which one an event concerns.
    auto refresh = [this] { tabs_->refreshBadges(); };
    listenAny({EventType::BAG_GOODS_CHANGE, EventType::EQUIP_SLOT_UPDATE_SINGLE, EventType::ROLE_SILVER_CHANGED,
               EventType::ROLE_BSILVER_CHANGED, EventType::ROLE_BGOLD_CHANGED},
              refresh);
    watch(forgeBaseViewModel().slotsChanged, refresh);
    watch(forgeHooks().soulBeadChanged, refresh);
    watch(SuitModel::getInstance().slotInfoChanged, refresh);
}

void ForgeBaseView::addGuideCloseCatAni() {
    // A panel style may come without a close button, and then there is nothing to point at.
    Node* close = find<Node>("closeBtn");
    if (!close) return;
    // Centred on the button and raised by 10: on one of 40 by 40 the tip sits at 20, 30.
    ui::addChild(*close, ui::newGuideTip({.dir = 5, .say = "点击关闭"}),
                 {close->getContentSize().width / 2, close->getContentSize().height / 2 + 10}, anchor::CENTER, 1000);
}

void ForgeBaseView::setGuideObject() {
    // Passes the call to the open page, and does nothing while there are no tabs or no page.
    if (auto* page = tabs_ ? tabs_->getPage<BaseLayer>() : nullptr) page->setGuideObject();
}
