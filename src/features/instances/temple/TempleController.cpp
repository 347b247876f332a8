/*
 * Connects the temples' messages, maps and windows with TempleModel. Replies are turned into model
 * values that the views watch, and map changes tell the model which level it is on. Entering a
 * level, by choice or by moving on, goes out as the common instance request with the level's map.
 */
#include "features/instances/temple/TempleController.h"

#include "features/instances/InstanceEvents.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/temple/ShenDianFBInforView.h"
#include "features/instances/temple/ShenDianFBView.h"
#include "features/instances/temple/TempleModel.h"
#include "game/items/BagModel.h"
#include "game/items/QuickBuy.h"
#include "game/scene/MapFamilies.h"
#include "game/scene/MapPanels.h"
#include "runtime/Hook.h"

FEATURE_ENTRY(TempleController)

namespace {

enum TempleResult { CLEARED = 1, FAILED = 3, CLEARED_UNREWARDED = 4 };

TempleModel& templeControllerModel() {
    return TempleModel::getInstance();
}

void showExpGain() {
    const auto level = TempleModel::currentLevel();
    if (!level) return;
    const int64_t gain = TempleModel::expOf(*level);
    // The effect is left out when the role has no room for the gain.
    if (TempleModel::hasRoomForExp(gain)) dispatchEvent<EventType::EXP_ADD_ANI_EFF>({ExpGain::TEMPLE, gain});
}

}  // namespace

void TempleController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_SHENDIAN_FB_VIEW, "allPlist/shendian.plist");
    sidePanel_.define(FbBaseView::rules());
    MapFamilies::add(MapFamily::Temple, TempleModel::isTempleMap);
    MapPanels::add(sidePanel_, TempleModel::isTempleMap, MapPanelCue::Owner);
    listen<EventType::CHANGED_MAP_A>([this] {
        const auto level = TempleModel::currentLevel();
        // Kept when the player is no longer on a temple map, so that a failure reported later can
        // still name the temple; the model, by contrast, is given 0.
        if (level) shendianMapId_ = level->map();
        templeControllerModel().enterLevel(level ? level->map() : 0);
    });

    onMessage<moxproto::m_shendian_rank_toc>(
        [](const moxproto::m_shendian_rank_toc& reply) { templeControllerModel().ranking.set(reply); });
    onMessage(&TempleController::m_shendian_info_toc);
    onMessage(&TempleController::m_shendian_result_toc);
    onMessage(&TempleController::m_common_fb_boss_list_toc);
}

void TempleController::challenge(int difficulty) {
    const auto first = TempleModel::getShenDianData(difficulty, 1).value();
    // The request goes out whether or not the entry item is held; a shortage also brings up the
    // quick purchase.
    dispatchEvent<EventType::REQUEST_COMMON_FB_ENTER>({first.map()});
    const config::Item cost = first.enter_item();
    if (BagModel::getInstance().getAllGoodsBy410(cost.typeid_) < cost.num) offerQuickBuy(cost.typeid_);
}

void TempleController::enterNextLevel() {
    // After the last level there is no next one, and nothing is sent.
    if (const auto next = TempleModel::nextLevel()) dispatchEvent<EventType::REQUEST_COMMON_FB_ENTER>({next->map()});
}

void TempleController::trust(bool trusting) {
    templeControllerModel().trusting.set(trusting);
}

void TempleController::m_shendian_info_toc(const moxproto::m_shendian_info_toc& reply) {
    std::vector<int64_t> left;
    // The order must be kept, as the cards pick their count by position.
    for (const auto& difficulty : reply.fighted_list()) left.push_back(difficulty.val());
    templeControllerModel().challengesLeft.set(std::move(left));
}

void TempleController::m_shendian_result_toc(const moxproto::m_shendian_result_toc& reply) {
    // Both results clear the level, but only a rewarded one shows the experience.
    if (isOneOf(reply.result(), {CLEARED, CLEARED_UNREWARDED})) templeControllerModel().clearLevel();
    if (reply.result() == CLEARED) showExpGain();
    if (reply.result() == FAILED) callHook(instanceHooks().onCloseHallFameFailInfoView, shendianMapId_);
}

void TempleController::m_common_fb_boss_list_toc(const moxproto::m_common_fb_boss_list_toc& reply) {
    panel_.close();
    const auto* first = nth(reply.monster_statistic(), 1);
    // The model is filled before the side panel opens, so that the panel finds the bosses of this
    // level. An empty list is passed on as no bosses, for which the panel draws no boss line.
    templeControllerModel().countBosses(first ? std::optional(*first) : std::nullopt);
    sidePanel_.open();
}
