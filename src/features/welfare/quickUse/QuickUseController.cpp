/*
 * Puts up and takes down the prompts of the bottom-right corner and the box of a call for support.
 * Panel events and level changes lead to the two openClose methods, which turn back while
 * isHeldBack() is true, stack a new prompt through showInCorner() and then tuck it beneath an open
 * chat. A prompt may also remove itself, which leaves its handle here empty, so handles are tested
 * before use. A prompt is visible only while ScreenRoom has room for it and the function menu is
 * folded.
 */
#include "features/welfare/quickUse/QuickUseController.h"

#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/reactions/BagReactions.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/recharge/crossWheel/CrossWheelController.h"
#include "features/welfare/quickUse/QuickUseViews.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemHooks.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingModel.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/PanelOpener.h"

namespace {

constexpr int64_t LEVEL_DRUG_LAST_LEVEL = 3000;
constexpr float CORNER_RIGHT = 220, CORNER_BOTTOM = 110;
/// Beyond this from their corner the prompts would stand among the icons or in the middle: they rather wait.
constexpr float PROMPT_REACH = 320;
constexpr int64_t SKILL_BOOK_KIND = 211;

/// The open panel that the event opens, or null.
const Node* panelOpenOn(EventType event) {
    // Several slots may share an event, so a closed one is passed over and the search goes on to
    // the first that is open.
    for (const PanelSlot* slot : PanelRegistry::all())
        if (slot->getEvent() == event && slot->isOpen()) return slot->getNode();
    return nullptr;
}

bool isPanelOpenOn(EventType event) {
    return panelOpenOn(event) != nullptr;
}

/// The unfolded function menu takes the corner: the prompts wait unseen behind it until it folds.
bool isMenuUnfolded() {
    return MainUIModel::getInstance().getMainUIState() == MAINUI_STATE_MENU;
}

/// The prompts stack in the corner, as near it as the screen's buttons and the windows that keep their place allow;
/// without room they wait unseen.
template <class View>
Handle<View> showInCorner(std::unique_ptr<View> view) {
    view->setAnchorPoint(anchor::BOTTOM_RIGHT);
    view->setPosition(QuickUseController::cornerPoint());
    auto& shown = LayerManager::windowLayer().addChild(std::move(view), PanelManager::getNextOrder());
    // Both callbacks keep a reference to the view, which the layer now owns. The wish asks for
    // cornerPoint() on each call, so it follows the visible rectangle. onRoom must test the menu
    // too, or a prompt that gains room would appear over the unfolded menu.
    ScreenRoom::getInstance().hold(
        shown, {.wish = [&shown] { return ScreenRoom::boxAt(shown, QuickUseController::cornerPoint()); },
                .rank = RoomRank::Prompt,
                .stacks = true,
                .reach = PROMPT_REACH,
                .onRoom = [&shown](bool room) { shown.setVisible(room && !isMenuUnfolded()); }});
    return Handle<View>(shown);
}

}  // namespace

FEATURE_ENTRY(QuickUseController)

void QuickUseController::init() {
    listenPanel(this, EventType::OPEN_CLOSE_QUICK_USE_PANEL, [this](const OpenCloseRequest& request) {
        if (const GoodsPtr goods = optionsOf<EventType::OPEN_CLOSE_QUICK_USE_PANEL>(request))
            openCloseQuickUsePanel(goods);
    });
    listenPanel(this, EventType::OPEN_CLOSE_LEVELDRUG_AUTO_COMPOSE_PANEL,
                [this](const OpenCloseRequest&) { openCloseAutoComposeLvdrugPanel(); });
    // A new level changes how many potions the role can still use, so this opens the offer or
    // refreshes the one that stands.
    listen<EventType::ROLE_LEVEL_CHANGED>([this] { openCloseAutoComposeLvdrugPanel(); });
    listen<EventType::BAG_TIDY_SUCC>([this] { clearQuickUsePanel(); });
    listen<EventType::UPDATE_FUBEN_STATE>([this] { showOrHidePrompts(); });
    BagHooks::getInstance().showCallDialog = [this](const moxproto::m_role2_call_toc& call) {
        // The box of an older call of the kind goes without touching the push, which is the newer call's now.
        if (ZhaoHuanCollView* older = calls_[call.type()].get()) older->removeFromParent();
        calls_[call.type()] = Handle<ZhaoHuanCollView>(ui::addCentered(
            LayerManager::windowLayer(), Node::make<ZhaoHuanCollView>(call), PanelManager::getNextOrder()));
    };
}

Vec2 QuickUseController::cornerPoint() {
    const Rect visible = VisibleRect::getVisibleRect();
    // With a visible rectangle of 1280 x 720 at 0, 0 this gives 1280 - 220 = 1060 and 0 + 110 =
    // 110.
    return {visible.x + visible.width - CORNER_RIGHT, visible.y + CORNER_BOTTOM};
}

bool QuickUseController::isHeldBack() {
    return isPanelOpenOn(EventType::OPEN_CLOSE_ZHULIN_VIEW) ||
           callHook(ItemHooks::getInstance().isFortuneDishSpinning) || CrossWheelController::getInstance().isrunning;
}

void QuickUseController::openCloseQuickUsePanel(const GoodsPtr& goods) {
    if (isHeldBack()) return;
    const int64_t id = goods->id();
    auto found = prompts_.find(id);
    // An empty handle means that the prompt closed by itself. Its entry is dropped so that the id
    // counts as new below.
    if (found != prompts_.end() && !found->second) {
        prompts_.erase(found);
        found = prompts_.end();
    }
    // A prompt that is not being edited gives way to a new one, which has the newer goods and a
    // fresh count-down.
    if (found != prompts_.end() && !found->second->isEditing()) {
        found->second->justClose();
        prompts_.erase(found);
        found = prompts_.end();
    }
    if (found == prompts_.end()) {
        prompts_[id] = showInCorner(Node::make<QuickUsePanel>(goods));
        keepChatInFront();
    } else {
        // The player is typing a count in this item's prompt, so the request joins the queue from
        // which closeStep() takes the next one.
        BagReactions::getInstance().addnewNeedShowGoods(goods);
    }
    isSkillBook(*goods);
}

void QuickUseController::showOrHidePrompts() {
    const bool shown = !isMenuUnfolded();
    auto& room = ScreenRoom::getInstance();
    // This is the same rule as in showInCorner()'s onRoom. The two must agree, as either the menu
    // or the room may change last.
    for (auto& [id, prompt] : prompts_)
        if (prompt) prompt->setVisible(shown && room.hasRoom(*prompt));
    if (compose_) compose_->setVisible(shown && room.hasRoom(*compose_));
}

void QuickUseController::isSkillBook(const GoodsModel& goods) {
    if (goods.hasConfig() && goods.itemConfig().kind() == SKILL_BOOK_KIND) FuncNotices::refresh({"skill"});
}

void QuickUseController::clearQuickUsePanel() {
    // justClose() opens nothing. closeStep() could bring up the next request and so write to the
    // map during the walk.
    for (auto& [id, prompt] : prompts_)
        if (prompt) prompt->justClose();
    prompts_.clear();
}

void QuickUseController::openCloseAutoComposeLvdrugPanel() {
    if (isHeldBack()) return;
    if (myRole().level() >= LEVEL_DRUG_LAST_LEVEL || !SettingModel::getInstance().isOn("auto_compose_leveldrug"))
        return;
    // Without an offer this returns before touching an open panel, which listens for level changes
    // itself and leaves when it has nothing to offer.
    if (!LvDrugAutoComposePanel::offer()) return;
    if (compose_) return compose_->refreshOffer();
    compose_ = showInCorner(Node::make<LvDrugAutoComposePanel>());
    keepChatInFront();
}

void QuickUseController::keepChatInFront() {
    const Node* chat = panelOpenOn(EventType::OPEN_CLOSE_CHAT_VIEW);
    if (!chat) return;
    const int beneath = chat->getZOrder() - 1;
    const auto tuck = [beneath](Node* prompt) {
        // With the chat at order 20, a prompt at 21 drops to 19 and one at 18 stays where it is.
        if (prompt && prompt->getZOrder() > beneath) prompt->setZOrder(beneath);
    };
    for (auto& [id, prompt] : prompts_) tuck(prompt.get());
    tuck(compose_.get());
}
