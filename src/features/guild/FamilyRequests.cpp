// The requests that the guild's panels and other features make directly.

#include "features/guild/FamilyController.h"
#include "features/guild/family/FamilyModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "proto/equip_token.send.h"
#include "proto/family.send.h"
#include "proto/fmldepot.send.h"
#include "ui/notices/Tips.h"

// The page length is fixed here rather than by the caller, so the guild list pages asked for
// through this method are all cut to FamilyModel::PAGE_SIZE entries.
void FamilyController::m_family_list_tos(int page) {
    send::m_family_list_tos(page, FamilyModel::PAGE_SIZE);
}

void FamilyController::m_family_invite_tos(const std::string& role_name) {
    send::m_family_invite_tos(role_name);
}

void FamilyController::m_family_agree_tos(int64_t family_id) {
    send::m_family_agree_tos(family_id);
}

void FamilyController::m_family_refuse_tos(int64_t family_id) {
    send::m_family_refuse_tos(family_id);
}

void FamilyController::m_family_advert_tos() {
    send::m_family_advert_tos();
}

void FamilyController::m_family_rename_tos(const std::string& family_name) {
    send::m_family_rename_tos(family_name);
}

// The whole list travels in one message. Its reply carries the destroyed ids, and
// m_fmldepot_destroy_all_toc in FamilyServices.cpp takes them out of the model; nothing is removed
// at the time of asking.
void FamilyController::m_fmldepot_destroy_all_tos(const std::vector<int64_t>& item_id_list) {
    send::m_fmldepot_destroy_all_tos(item_id_list);
}

void FamilyController::m_family_mission_info_tos() {
    send::m_family_mission_info_tos();
}

void FamilyController::m_family_mission_fetch_tos(int64_t id) {
    send::m_family_mission_fetch_tos(id);
}

void FamilyController::m_family_job_reward_info_tos() {
    send::m_family_job_reward_info_tos();
}

void FamilyController::m_family_job_reward_fetch_tos(int64_t id) {
    send::m_family_job_reward_fetch_tos(id);
}

void FamilyController::m_family_skill_list_tos() {
    send::m_family_skill_list_tos();
}

void FamilyController::m_family_skill_upgrade_tos(int64_t id) {
    send::m_family_skill_upgrade_tos(id);
}

void FamilyController::m_family_consume_info_tos() {
    send::m_family_consume_info_tos();
}

void FamilyController::m_family_consume_pay_tos(int64_t kind) {
    send::m_family_consume_pay_tos(kind);
}

void FamilyController::m_family_consume_reward_tos(int64_t id) {
    send::m_family_consume_reward_tos(id);
}

void FamilyController::m_equip_token_level_up_tos(int32_t type) {
    send::m_equip_token_level_up_tos(type);
}

// The checks run in a fixed order and stop at the first that fails, so one call shows at most one
// tip. A role in a guild that wears neither token is told of the family token alone, and of the
// glory token on the next try.
bool FamilyController::mayOpenDecree() {
    if (myRole().family_id() == 0) {
        ui::showTip("请先加入帮派");
        return false;
    }
    // A position counts as empty both when there is no goods pointer and when the goods has id 0.
    // The pointer test has to stay first, since it guards the call of id().
    const auto wears = [](int64_t position) {
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(position);
        return worn && worn->id() != 0;
    };
    if (!wears(EQUIP_POS_FAMILY_TOKEN)) {
        ui::showTip("未穿戴帮派令");
        return false;
    }
    if (!wears(EQUIP_POS_GLORY_TOKEN)) {
        ui::showTip("未穿戴荣耀令");
        return false;
    }
    return true;
}
