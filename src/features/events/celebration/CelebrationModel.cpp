/*
 * Holds what the server has told about the celebration: the tab menu, the tabs with a reward
 * waiting, the pack bought and the end time. Messages come in through the setters, which store
 * them and then notify listeners. The growth line to discount is not stored but worked out from
 * the role's lines at each call.
 */
#include "features/events/celebration/CelebrationModel.h"

#include <algorithm>

#include "config/ActIconConstant.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/role/RoleModel.h"
#include "game/util/CelebrationRecords.h"
#include "proto/festival_activity.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace {

/// In the order in which they are offered when stages and experience are equal.
constexpr int64_t ADVANCE_ITEM_TYPES[] = {
    RoleModel::ZUOQILOADPOSITION,  RoleModel::CHIBANGLOADPOSITION, RoleModel::JUEWEILOADPOSITION,
    RoleModel::ZHENFALOADPOSITION, RoleModel::LINGHUOLOADPOSITION, RoleModel::XINHUNLOADPOSITION,
    RoleModel::YIJINGLOADPOSITION,
};
/// From this stage on no pack is offered.
constexpr int64_t LAST_STAGE_OFFERED = 16;

}  // namespace

void CelebrationModel::setCelebrationTabData(const moxproto::m_festival_activity_config_toc& reply) {
    menulist_.clear();
    for (const auto& menu : reply.list()) menulist_.push_back({menu.type(), menu.title(), menu.rule()});
    notifyChanged();
}

void CelebrationModel::initActivitydData(const moxproto::m_festival_activity_info_toc& record) {
    // Stored before the dispatch below, because CelebrationAdvanceTab reads it back through
    // getBoughtJinJie when it redraws. An id of 0 clears an earlier purchase.
    if (record.type() == CelebrationType::CELEBRATION_TYPE_ADVANCE_DISCOUNT)
        bought_ = record.jinjie_id() > 0 ? std::optional(JinJieData{record.jinjie_id(), record.jinjie_level()})
                                         : std::nullopt;
    dispatchEvent<EventType::INIT_CELEBRATION_DATA>(std::vector<CelebrationRecord>{&record});
    // Once the end is known, later records leave it alone until forgetEndTime. The record carries
    // the seconds left, so 3600 at server time 10000 gives an end of 13600.
    if (endTimeKnown_ || record.type() != CelebrationType::CELEBRATION_TYPE_LOGIN_GIFT) return;
    leftTime_ = record.time() + gameGlobal().serverTime;
    endTimeKnown_ = true;
    notifyChanged();
}

void CelebrationModel::setRewardNotice(const moxproto::m_festival_activity_reward_list_toc& push) {
    rewardNotice_.assign(push.type_list().begin(), push.type_list().end());
    rewardNoticeChanged.emit();
    notifyChanged();
}

bool CelebrationModel::hasRewardIn(int64_t type) const {
    return std::ranges::find(rewardNotice_, type) != rewardNotice_.end();
}

bool CelebrationModel::isHaveCeleBrationActivity() {
    return MainUIModel::getInstance().isIconOn(ActIconConstant::QINGDIAN_ACTIVITY);
}

std::optional<JinJieData> CelebrationModel::getNowJinJieData() {
    std::optional<JinJieData> offered;
    for (const int64_t type : ADVANCE_ITEM_TYPES) {
        const auto* line = myRole().getEquipUpgradeInfos(type);
        if (!line || line->order() < 1 || line->order() > LAST_STAGE_OFFERED) continue;
        const JinJieData found{type, line->order(), line->exp()};
        // Pairs compare the stage first, then the experience: stage 3 with 50 goes before stage 3
        // with 80 and before stage 4 with 0. The strict comparison leaves a full tie to the type
        // listed earlier.
        if (!offered || std::pair(found.order, found.exp) < std::pair(offered->order, offered->exp)) offered = found;
    }
    return offered;
}
