// The guild's services: the depot, the shop, the missions and post rewards, the skills, the sacrifice, the tokens and
// the buff, whose requests the panels raise and whose replies fill FamilyModel.

#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/util/Names.h"
#include "proto/equip_token.pb.h"
#include "proto/family.send.h"
#include "proto/fmldepot.pb.h"
#include "proto/fmldepot.send.h"
#include "proto/fmlshop.pb.h"
#include "proto/fmlshop.send.h"
#include "tables/itemVO.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"

namespace {

FamilyModel& servicesModel() {
    return FamilyModel::getInstance();
}

// Handlers call this as their last step, after any model write, so that the guild's notice is
// worked out from the new data.
void refreshServicesRedDot() {
    FuncNotices::refresh({"family"});
}

// The suit mark goes in front of the complete name that getNameWithRonglian returns, so a suit
// item whose name comes back as X is shown as 【神】X.
std::string goodsName(const std::string& name, int64_t ronglian, bool isSuit) {
    const std::string named = GameUtil::getNameWithRonglian(name, ronglian);
    return isSuit ? "【神】" + named : named;
}

void familyDepotInfoHandler(const moxproto::m_fmldepot_info_toc& reply) {
    servicesModel().setFamilyDepotGrid(reply.items());
}

// The goods enter the model before the table lookup, so an item without a row in the item table is
// still kept in the depot and merely gets no tip. The contribution in the tip is read from the
// table's family_cont, not from the reply.
void m_fmldepot_putin_toc(const moxproto::m_fmldepot_putin_toc& reply) {
    servicesModel().AddFamilyDepotGood(reply.item());
    const auto row = gameconfig::itemVO().findSent(reply.item().typeid_());
    if (!row) return;
    const std::string name = goodsName(reply.item().name(), reply.item().ronglian(), reply.item().is_suit());
    ui::showTip(HtmlUtil::format("您捐献了{}，获得贡献度{}", name, row->family_cont()));
}

// The third argument is left at its default here; the handler for a destroyed item passes
// DESTRUCTION in its place, which is how the model can tell the two removals apart.
void m_fmldepot_takeout_toc(const moxproto::m_fmldepot_takeout_toc& reply) {
    servicesModel().removeFamilyDepotGood(reply.item_id(), reply.is_suit());
}

void m_fmldepot_destroy_toc(const moxproto::m_fmldepot_destroy_toc& reply) {
    constexpr int DESTRUCTION = 2;
    servicesModel().removeFamilyDepotGood(reply.item_id(), reply.is_suit(), DESTRUCTION);
}

// This reply lists ids alone, without the suit flag that the single removals hand to the model.
void m_fmldepot_destroy_all_toc(const moxproto::m_fmldepot_destroy_all_toc& reply) {
    servicesModel().removeFamilyDepotAllGood(reply.item_id_list());
}

void m_fmlshop_list_toc(const moxproto::m_fmlshop_list_toc& reply) {
    servicesModel().saveFamilyShopItem(reply.items());
}

// A purchase touches one shop entry, by its id and the number in the reply; the full set of
// entries comes from m_fmlshop_list_toc.
void m_fmlshop_buy_toc(const moxproto::m_fmlshop_buy_toc& reply) {
    servicesModel().updateFamilyShopItem(reply.item_id(), reply.item_num());
}

void m_family_mission_info_toc(const moxproto::m_family_mission_info_toc& reply) {
    servicesModel().setFamilyMissionData(reply.list());
    refreshServicesRedDot();
}

void m_family_job_reward_info_toc(const moxproto::m_family_job_reward_info_toc& reply) {
    servicesModel().setFamilyJobRewardData(reply);
    refreshServicesRedDot();
}

void m_family_skill_list_toc(const moxproto::m_family_skill_list_toc& reply) {
    servicesModel().updateFamilyNewSkillDatas(reply.role_list());
    refreshServicesRedDot();
}

// No error code is read here, unlike in the token handler below, which is registered to deal with
// refusals itself.
void m_family_skill_upgrade_toc(const moxproto::m_family_skill_upgrade_toc& reply) {
    ui::showTip("升级成功");
    servicesModel().updateFamilyNewSkill(reply);
    refreshServicesRedDot();
}

void m_family_consume_info_toc(const moxproto::m_family_consume_info_toc& reply) {
    servicesModel().updateSacrificeInfo(reply);
}

// The model is left alone: the reply is passed on as an event, and the sacrifice data in the model
// comes from m_family_consume_info_toc.
void m_family_consume_pay_toc(const moxproto::m_family_consume_pay_toc& reply) {
    dispatchEvent<EventType::UPDATE_SACRIFICE_LOG>(reply);
}

// The event goes out after a refusal as well as after a success, so a listener has to look at
// err_code before it treats the token as upgraded.
void m_equip_token_level_up_toc(const moxproto::m_equip_token_level_up_toc& reply) {
    if (reply.err_code() == 0) {
        ui::showTip("穿戴成功");
        ui::showTip("兑换成功");
    } else {
        // The reason is text from the server and the tip reads markup, so it is escaped to show
        // characters such as < as they are.
        ui::showTip(HtmlUtil::escape(reply.reason()));
    }
    dispatchEvent<EventType::UPDATE_FAMILY_DECREE>(reply);
    refreshServicesRedDot();
}

void m_family_buff_toc(const moxproto::m_family_buff_toc& reply) {
    servicesModel().setFamilyBuff(reply.buff_id());
}

}  // namespace

// The first half turns panel events into messages and the second binds the replies to the handlers
// above. Events without a payload take the send function directly, while those with one need a
// lambda that unpacks the id. The missions, post rewards, sacrifice and tokens have no listener
// here, since their panels call the static methods of FamilyController.
void FamilyController::initServices() {
    listen<EventType::REQUEST_FAMILY_DEPOTINFO>(send::m_fmldepot_info_tos);
    listen<EventType::REQUEST_FAMILY_DEPOT_PUTIN>(
        [](const FamilyItemId& id) { send::m_fmldepot_putin_tos(id.item_id); });
    listen<EventType::REQUEST_FAMILY_DEPOT_TAKEOUT>(
        [](const FamilyItemId& id) { send::m_fmldepot_takeout_tos(id.item_id); });
    listen<EventType::REQUEST_FAMILY_DEPOT_DESTROY>(
        [](const FamilyItemId& id) { send::m_fmldepot_destroy_tos(id.item_id); });
    listen<EventType::REQUEST_FAMILY_SHOP_ITEM>(send::m_fmlshop_list_tos);
    listen<EventType::REQUEST_BUY_FAMILY_SHOP_ITEM>([](const FamilyShopItemId& id) { send::m_fmlshop_buy_tos(id.id); });
    listen<EventType::REQUEST_FAMILY_SKILL_LIST>(send::m_family_skill_list_tos);
    listen<EventType::REQUEST_FAMILY_SKILL_ACTIVE>(
        [](const FamilySkillId& id) { send::m_family_skill_active_tos(id.sid); });
    listen<EventType::REQUEST_FAMILY_SKILL_UPGRADE>(
        [](const FamilySkillId& id) { send::m_family_skill_upgrade_tos(id.sid); });

    onMessage(familyDepotInfoHandler);
    onMessage(m_fmldepot_putin_toc);
    onMessage(m_fmldepot_takeout_toc);
    onMessage(m_fmldepot_destroy_toc);
    onMessage(m_fmldepot_destroy_all_toc);
    onMessage(m_fmlshop_list_toc);
    onMessage(m_fmlshop_buy_toc);
    onMessage(m_family_mission_info_toc);
    onMessage(m_family_job_reward_info_toc);
    onMessage(m_family_skill_list_toc);
    onMessage(m_family_skill_upgrade_toc);
    // An activation changes nothing that the client keeps; only a refusal is shown.
    onMessage<moxproto::m_family_skill_active_toc>([] {});
    onMessage(m_family_consume_info_toc);
    // The empty handler takes the reply and neither stores nor shows anything for it.
    onMessage<moxproto::m_family_consume_reward_toc>([] {});
    onMessage(m_family_consume_pay_toc);
    // Refusal::Handled belongs with the err_code branch of the handler, which shows the reason
    // itself and still raises the event.
    onMessage(m_equip_token_level_up_toc, Refusal::Handled);
    onMessage(m_family_buff_toc);
}
