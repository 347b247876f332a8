/*
 * Carries the alchemist's server replies into the client's state and opens its panels. Replies
 * that bring state are stored first, in AlchemistModel or in the worn and bag goods, and an event
 * goes out afterwards, so a listener that reads back on the event finds the new values. A
 * re-roll's reply also opens the result overlay with the attributes it brought. init must run
 * before any of this works: it registers the handlers, ties the panels to their events and asks
 * for the first state.
 */
#include "features/growth/alchemist/AlchemistController.h"

#include "features/growth/alchemist/AlchemistEvents.h"
#include "features/growth/alchemist/AlchemistModel.h"
#include "features/growth/alchemist/AlchemistResetView.h"
#include "features/growth/alchemist/AlchemistResultView.h"
#include "features/growth/alchemist/AlchemistView.h"
#include "features/growth/alchemist/SpecializationDetailView.h"
#include "game/items/BagModel.h"
#include "game/items/ItemHooks.h"
#include "game/items/WornModel.h"
#include "game/util/OpenGate.h"
#include "proto/alchemist.pb.h"
#include "proto/alchemist.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "ui/notices/Tips.h"

namespace {

constexpr int64_t ALCHEMIST_CONTROLLER_OPEN_SYSTEM = 8;
constexpr double INFO_DELAY = 3;
constexpr const char* ATLAS = "allPlist/alchemist.plist";

AlchemistModel& alchemistControllerModel() {
    return AlchemistModel::getInstance();
}

/// The rebirth tier and the server day of the system's row; its level is not asked.
bool isOpenOrTip(const OpenCloseRequest&) {
    GameUtil::OpenSysConditions conditions = GameUtil::getOpenSysConditions(ALCHEMIST_CONTROLLER_OPEN_SYSTEM);
    // This is a local copy, so clearing the level leaves the system's own row as it is.
    conditions.level = 0;
    return conditions.isOpenOrTip();
}

/// A worn item's record goes to the role, any other to the bag; both redraw every icon bound to it.
void replaceRecord(const moxproto::p_goods& goods) {
    const RecordPtr record = makeRecord(goods);
    // A load position of 0 means that the item is not worn; a weapon worn at 101 goes to
    // WornModel.
    if (record->loadposition != 0) {
        WornModel::getInstance().putOn(record);
    } else {
        BagModel::getInstance().updateGoods(record);
    }
}

void m_alchemist_info_toc(const moxproto::m_alchemist_info_toc& reply) {
    alchemistControllerModel().setInfo(reply);
    dispatchEvent<events::CHEMIST_ADVANCE_UPDATE>();
}

void m_alchemist_choose_major_toc(const moxproto::m_alchemist_choose_major_toc& reply) {
    alchemistControllerModel().setSpecialization(reply.major());
    dispatchEvent<events::CHEMIST_CHOOSESPECIAL_VIEW>();
}

void m_alchemist_shuffle_toc(const moxproto::m_alchemist_shuffle_toc& reply) {
    // The record goes in before the event, because the reset panel rebuilds its list from the bag
    // when the event arrives.
    replaceRecord(reply.new_equip());
    dispatchEvent<events::CHEMIST_SHUFFLE_UPDATE>();
    // The list is passed on whole: the overlay looks in it for the SEGMENT_KEY entry as well as
    // for the attributes.
    AlchemistResult result;
    for (const auto& prop : reply.new_equip().alchemist_prop_list())
        result.prop_list.push_back({.key = prop.key(), .value = prop.value(), .value2 = prop.value2()});
    openPanel<events::OPEN_CLOSE_CHEMISTRESULT_VIEW>(std::move(result));
}

void m_alchemist_reset_toc(const moxproto::m_alchemist_reset_toc& reply) {
    ui::showTip("重置成功");
    replaceRecord(reply.new_equip());
    dispatchEvent<events::CHEMIST_SHUFFLE_UPDATE>();
}

void m_alchemist_fast_exp_toc(const moxproto::m_alchemist_fast_exp_toc& reply) {
    // Both values are set before the single event, so no listener sees the new segment with the
    // old proficiency.
    alchemistControllerModel().setLevel(reply.level());
    alchemistControllerModel().setExp(reply.exp());
    dispatchEvent<events::CHEMIST_ADVANCE_UPDATE>();
}

}  // namespace

FEATURE_ENTRY(AlchemistController)

void AlchemistController::init() {
    onMessage(m_alchemist_info_toc);
    onMessage(m_alchemist_choose_major_toc);
    onMessage(m_alchemist_shuffle_toc);
    onMessage(m_alchemist_reset_toc);
    onMessage<moxproto::m_alchemist_make_contract_toc>([] { ui::showTip("制作成功"); });
    onMessage(m_alchemist_fast_exp_toc);
    main_.opensOn(events::OPEN_CLOSE_ALCHEMIST_VIEW, {.atlases = {ATLAS}, .gate = isOpenOrTip});
    detail_.opensOn(events::OPEN_CLOSE_SPECIALOZATION_VIEW, {.atlases = {ATLAS}});
    // The overlay opens while the main panel may still be up, hence its own layer and order.
    result_.opensOn(events::OPEN_CLOSE_CHEMISTRESULT_VIEW,
                    {.atlases = {ATLAS}, .layer = LayerManager::windowLayer, .zOrder = PanelManager::ABOVE_PANELS_Z});
    reset_.opensOn(events::OPEN_CLOSE_CHEMISTRESET_VIEW, {.atlases = {ATLAS}});
    WorldEntry::ask(*this, {.name = "m_alchemist_info_tos", .send = send::m_alchemist_info_tos, .delay = INFO_DELAY});
    // The hook looks the model up at each call, so an item without its own segment shows the
    // player's current one.
    ItemHooks::getInstance().specializationDesc = [](const GoodsModel& goods) {
        return alchemistControllerModel().getSpecializationDesc(goods);
    };
}
