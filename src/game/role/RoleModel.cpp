/*
 * Holds the role as one message and funnels edits through `setModel`, which copies the old state,
 * applies the edit, mirrors a few values into DataGlobal and then raises an event for each watched
 * difference. A first login or another role skips the comparison and only notifies the model's
 * watchers. The lookups for growth lines and rings rest on two small tables whose order decides
 * the tab numbers.
 */
#include "game/role/RoleModel.h"

#include <fmt/format.h>
#include <google/protobuf/util/message_differencer.h>

#include "game/role/SkinEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "tables/itemVO.h"

namespace {

using moxproto::p_role_detail;

/// A number whose change has an event.
struct WatchedField {
    std::string_view name;
    // Called on the role before and after an edit, so it must depend on nothing but its argument.
    int64_t (*read)(const p_role_detail&);
    void (*raise)(const RoleFieldChange&);
};

// clang-format off
#define WATCHED(record, field, event)                                                     \
    {#field, [](const p_role_detail& role) -> int64_t { return role.record().field(); }, \
     [](const RoleFieldChange& change) { dispatchEvent<EventType::event>(change); }}
// clang-format on

const WatchedField WATCHED_FIELDS[] = {
    WATCHED(attr, grade, ROLE_GRADE_CHANGED),
    WATCHED(attr, combat_power, ROLE_COMBAT_POWER_CHANGED),
    WATCHED(attr, gold, ROLE_GOLD_CHANGED),
    WATCHED(attr, gold_bind, ROLE_BGOLD_CHANGED),
    WATCHED(attr, silver, ROLE_SILVER_CHANGED),
    WATCHED(attr, silver_bind, ROLE_BSILVER_CHANGED),
    WATCHED(attr, mojing, ROLE_MOJING_CHANGE),
    WATCHED(attr, family_contribute, ROLE_FAMILY_CONTRIBUTE_CHANGE_A),
    WATCHED(attr, super_vip_level, ROLE_SUPER_VIP_LEVEL_CHANGE),
    WATCHED(attr, month_vip_level, ROLE_MONTH_VIP_LEVEL_CHANGE),
    WATCHED(base, pk_points, ROLE_PKPOINT_CHANGED),
    WATCHED(base, sex, ROLE_SEX_CHANGED),
    WATCHED(base, team_id, ROLE_TEAM_ID_CHANGED),
    WATCHED(fight, max_hp, ROLE_MP_HP_CHANGED),
    WATCHED(fight, hp, ROLE_MP_HP_CHANGED),
    WATCHED(fight, max_mp, ROLE_MP_HP_CHANGED),
    WATCHED(fight, mp, ROLE_MP_HP_CHANGED),
};

#undef WATCHED

struct GrowthLine {
    int position;
    const char* name;
};

// The order is that of the panel's tabs, since `isPanelTabOpened` picks a line by its place here;
// a new line also raises `getPanelTabNum`.
constexpr GrowthLine GROWTH_LINES[] = {
    {RoleModel::ZUOQILOADPOSITION, "坐骑"},   {RoleModel::CHIBANGLOADPOSITION, "翅膀"},
    {RoleModel::JUEWEILOADPOSITION, "符箓"},  {RoleModel::ZHENFALOADPOSITION, "魔环"},
    {RoleModel::LINGHUOLOADPOSITION, "灵火"}, {RoleModel::XINHUNLOADPOSITION, "灵魂"},
    {RoleModel::YIJINGLOADPOSITION, "经脉"},
};

// The order gives each ring its tab number, see `getSpecialRingIndexByKindid`.
constexpr int SPECIAL_RINGS[] = {134, 135, 136};

void announce(const p_role_detail& before, const p_role_detail& after) {
    const moxproto::p_role_attr &was = before.attr(), &now = after.attr();
    // A new level swallows the change of experience. Going from level 9 with 900 exp to level 10
    // with 50 raises one event with 10, 9 and 900 as its `oldExp`, from which a listener can tell
    // that experience was gained although the number fell.
    if (now.level() != was.level()) {
        dispatchEvent<EventType::ROLE_LEVEL_CHANGED>({"level", now.level(), was.level(), was.exp()});
    } else if (now.exp() != was.exp()) {
        dispatchEvent<EventType::ROLE_EXP_CHANGED>({"exp", now.exp(), was.exp()});
    }
    for (const WatchedField& field : WATCHED_FIELDS) {
        const RoleFieldChange change{field.name, field.read(after), field.read(before)};
        if (change.newValue != change.oldValue) field.raise(change);
    }
    // Compared pair by pair, so the same buffs in another order count as a change too.
    if (!std::ranges::equal(before.buffs(), after.buffs(), google::protobuf::util::MessageDifferencer::Equals)) {
        dispatchEvent<EventType::ROLE_ACTOR_BUFFS_CHANGE>();
    }
    if (!google::protobuf::util::MessageDifferencer::Equals(was.skin(), now.skin()))
        dispatchEvent<EventType::MAY_UPDATE_MY_SKIN>();
}

}  // namespace

// Defaults for readers that come before the login. `role_id` stays 0, by which `setRoleDetail`
// knows that no role has been taken yet.
RoleModel::RoleModel() {
    detail_.mutable_base()->set_sex(SEX_MALE);
    detail_.mutable_attr()->set_category(1);
    detail_.mutable_attr()->set_level(1);
}

void RoleModel::setRoleDetail(const p_role_detail& detail) {
    // The same role again is a relogin and goes through `setModel` for its events; comparing two
    // different roles would announce differences that are no changes.
    if (role_id() != 0 && role_id() == detail.base().role_id()) return setModel([&](auto& role) { role = detail; });
    detail_ = detail;
    publish();
    notifyChanged();
}

void RoleModel::setModel(const std::function<void(p_role_detail&)>& edit) {
    // Must be a full copy taken before the edit, because `edit` works on `detail_` itself.
    const p_role_detail before = detail_;
    edit(detail_);
    // Before `announce`, so that listeners that read DataGlobal find it in step with the role.
    publish();
    // A copy, because a listener may change the role again.
    announce(before, p_role_detail(detail_));
    notifyChanged();
}

void RoleModel::applyChange(const moxproto::m_role_attr_change_toc& change) {
    setModel([&](p_role_detail& role) {
        // MergeFrom would blend the new skin into the old one, keeping parts that the new one
        // leaves unset; clearing first makes it a replacement.
        if (change.attr().has_skin()) role.mutable_attr()->clear_skin();
        // Fields that the message leaves unset keep their values, so the server can send just what
        // changed.
        role.mutable_base()->MergeFrom(change.base());
        role.mutable_attr()->MergeFrom(change.attr());
        role.mutable_fight()->MergeFrom(change.fight());
    });
}

void RoleModel::publish() const {
    DataGlobal& data = dataGlobal();
    // A record without an id leaves the published one alone.
    if (base().has_role_id()) data.myId = role_id();
    data.myCategory = category();
    data.mySex = sex();
    // Without a month card level in the record both month card values stay as they are; anything
    // to be published regardless belongs above this line.
    if (!attr().has_month_vip_level()) return;
    data.month_vip_lv = attr().month_vip_level();
    data.month_vip = data.month_vip_lv > 0;
}

bool RoleModel::checkTitle(int64_t titleId) const {
    return contains(detail_.titles(), titleId);
}

int64_t RoleModel::money(int64_t type) const {
    // The order must match the numbering of MoneyType, which serves as the index.
    const int64_t byType[] = {gold(), gold_bind(), silver(), silver_bind(), mojing()};
    const int64_t* amount = nth(byType, type);
    return amount ? *amount : 0;
}

std::string RoleModel::getRoleImg(int64_t category, Portrait kind, int64_t sex) {
    // Out-of-range input still yields a file name of the usual form: class 0 gives the picture of
    // class 1.
    return fmt::format("#common/head_{}{}_{}.png", std::clamp<int64_t>(category, 1, CATEGORY_COUNT),
                       std::clamp<int64_t>(sex, SEX_MALE, SEX_FEMALE), kind == PORTRAIT_HEAD ? 2 : 1);
}

// The pointer leads into `detail_`, so use it at once and do not keep it across an edit of the
// role.
const moxproto::p_equip_upgrade_info* RoleModel::getEquipUpgradeInfos(int64_t position) const {
    return findIf(detail_.equip_upgrade_infos(), [&](const auto& info) { return info.item_type() == position; });
}

int RoleModel::upgradeOrder(int64_t position) const {
    const auto* info = getEquipUpgradeInfos(position);
    return info ? info->order() : 0;
}

std::string RoleModel::loadJinjieName(int64_t position) {
    const GrowthLine* line = findIf(GROWTH_LINES, [&](const auto& each) { return each.position == position; });
    return line ? line->name : "";
}

bool RoleModel::isPanelTabOpened(int64_t tab) const {
    const GrowthLine* line = nth(GROWTH_LINES, tab);
    // A tab without a line, such as the role's own, is reported as not open.
    return line && upgradeOrder(line->position) > 0;
}

int RoleModel::getPanelTabNum() {
    // Seven lines and one more tab make 8.
    return std::size(GROWTH_LINES) + 1;
}

std::span<const int> RoleModel::getSpecialRingLoadpositions() {
    return SPECIAL_RINGS;
}

bool RoleModel::isSpecialRingByTypeid(int64_t typeId) {
    const auto item = gameconfig::itemVO().find(typeId);
    // A type id that the item table lacks is no ring.
    return item && isSpecialRing(item->kind());
}

int RoleModel::getSpecialRingIndexByKindid(int64_t kind) {
    const int* ring = std::ranges::find(SPECIAL_RINGS, kind);
    // The offset is raised by one to keep 0 free for other kinds: 135 stands at offset 1 and
    // yields 2.
    return ring == std::end(SPECIAL_RINGS) ? 0 : static_cast<int>(ring - SPECIAL_RINGS) + 1;
}
