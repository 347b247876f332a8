// The missions, post rewards, skills, sacrifice, tokens and red dots of the guild model.

#include <algorithm>

#include "base/Text.h"
#include "config/derived/Guild.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/family_mission.h"
#include "tables/family_pay.h"

namespace {

// A taken mission arrives as 2 but is stored as -1, so sorting by falling status puts ready (1)
// first, under way (0) next and taken last.
constexpr int STATUS_TAKEN_BY_SERVER = 2, STATUS_TAKEN = -1, STATUS_READY = 1, STATUS_UNDER_WAY = 0;
/// The mission whose state 0 means a sacrifice is still to be made today.
constexpr int64_t SACRIFICE_MISSION = 31;
/// On a merged server only the missions that run to this day are listed.
constexpr int64_t MERGED_LAST_DAY = 999999;
constexpr int FAMILY_MODEL_GROWTH_SACRIFICE_KINDS = 3;

/// Whether the mission is listed today, by its `open_day`: 0, or the first and the last server day.
bool isListed(int64_t missionId) {
    const auto row = gameconfig::family_mission().findSent(missionId);
    if (!row) return false;
    const std::vector<int64_t> days = row->open_day();
    // Fewer than two numbers set no window, so such a mission is listed on a merged server too,
    // because this test comes before the merge test.
    if (days.size() < 2) return true;
    // A merged server ignores the day count: {1,7} drops out there even on day 3, since its last
    // day is 7.
    if (gameGlobal().isMerge) return days[1] == MERGED_LAST_DAY;
    const int64_t today = GameUtil::getFewDaysAfterOpenSever();
    return today >= days[0] && today <= days[1];
}

int64_t tabOrderOf(int64_t skillType) {
    const auto& rows = gameconfig::familyNewSkill2()[skillType];
    return rows.empty() ? 0 : rows.front().tabOrder();
}

// Rows are indexed by skill level, so the row after the current level holds the price and the
// grade needed, while the guild level comes from the first row. With 11 rows the top is 10: level
// 9 reads row 10, and level 10 is refused before a read past the end.
bool canRaise(const moxproto::p_family_skill& skill, int64_t guildLevel, int64_t contribution) {
    if (!skill.active()) return false;
    const auto& rows = gameconfig::familyNewSkill2()[skill.id()];
    if (rows.empty()) return false;
    const int64_t top = static_cast<int64_t>(rows.size()) - 1;
    const int64_t level = skill.level();
    if (level < 0 || level >= top) return false;
    const auto& next = rows[level + 1];
    return rows.front().familylevel() <= guildLevel && contribution >= next.payvalua() &&
           myRole().grade() >= next.needGrade();
}

}  // namespace

// --- Missions and post rewards

void FamilyModel::setFamilyMissionData(const google::protobuf::RepeatedPtrField<moxproto::p_family_mission>& list) {
    // Merges by id: a mission the message leaves out keeps its record, and one it names is
    // replaced whole, so counts from an earlier message do not outlive one sent without progress.
    for (const auto& record : list) {
        FamilyMission entry{.id = record.id(),
                            .status = record.status() == STATUS_TAKEN_BY_SERVER ? STATUS_TAKEN : record.status()};
        if (record.progress_size() > 0) {
            entry.curr_num = record.progress(0).curr_num();
            entry.target_num = record.progress(0).target_num();
        }
        auto known = std::find_if(missions_.begin(), missions_.end(), [&](const auto& m) { return m.id == entry.id; });
        if (known != missions_.end()) {
            *known = entry;
        } else {
            missions_.push_back(entry);
        }
    }
    // Checks the stored missions as well as those just sent, so one whose days have passed goes
    // with the next message, whatever that contains.
    std::erase_if(missions_, [](const FamilyMission& mission) { return !isListed(mission.id); });
    std::stable_sort(missions_.begin(), missions_.end(), [](const FamilyMission& a, const FamilyMission& b) {
        if (a.status != b.status) return a.status > b.status;
        return a.id < b.id;
    });
    missionReward.emit();
    dispatchEvent<EventType::FAMILY_MISSION_DATA_UPDATA>();
}

// Replaces the whole list, unlike the missions, and keeps the server's status values unconverted;
// isNotice looks only for the value 1 in them.
void FamilyModel::setFamilyJobRewardData(const moxproto::m_family_job_reward_info_toc& reply) {
    jobRewards_.assign(reply.list().begin(), reply.list().end());
    std::stable_sort(jobRewards_.begin(), jobRewards_.end(),
                     [](const auto& a, const auto& b) { return a.id() < b.id(); });
    missionReward.emit();
    missionJobReward.emit();
    dispatchEvent<EventType::FAMILY_MISSION_JOB_REWARD_UPDATA>();
}

// --- Skills

void FamilyModel::updateFamilyNewSkillDatas(const google::protobuf::RepeatedPtrField<moxproto::p_family_skill>& list) {
    for (const auto& skill : list) {
        auto known = std::find_if(skills_.begin(), skills_.end(), [&](const auto& s) { return s.id() == skill.id(); });
        if (known != skills_.end()) {
            *known = skill;
        } else {
            skills_.push_back(skill);
        }
    }
    // isFamilySkillCanUpgrade takes a position in this order, so the sort has to follow a merge
    // that may have appended a skill.
    std::stable_sort(skills_.begin(), skills_.end(),
                     [](const auto& a, const auto& b) { return tabOrderOf(a.id()) < tabOrderOf(b.id()); });
    missionReward.emit();
    newSkills.emit();
}

// The tab order depends on the id alone, so a new level needs no new sort. An id that is not held
// changes no skill, yet both signals still go out.
void FamilyModel::updateFamilyNewSkill(const moxproto::m_family_skill_upgrade_toc& reply) {
    for (auto& skill : skills_) {
        if (skill.id() != reply.id()) continue;
        skill.set_level(reply.level());
        skill.set_next_reflesh_time(reply.next_reflesh_time());
    }
    missionReward.emit();
    newSkills.emit();
}

void FamilyModel::setFamilySkillData(std::vector<moxproto::p_family_skill> entries) {
    olderSkills_ = std::move(entries);
    familySkill.emit();
}

std::string FamilyModel::getFamilyNewSkillAttr(const std::string& desc) {
    const auto part = ofMyClass(text::split(desc, "|"));
    return part.empty() ? desc : std::string(part);
}

// Positions count from 1. A position outside the list gives false even without a guild; a valid
// one gives no value without a guild, which callers must tell apart from a plain false.
std::optional<bool> FamilyModel::isFamilySkillCanUpgrade(int position) const {
    if (position < 1 || position > static_cast<int>(skills_.size())) return false;
    if (!hasFamily()) return std::nullopt;
    return canRaise(skills_[position - 1], family_info_.level(), getMySelfFamilyContribution());
}

bool FamilyModel::isAnyFamilySkillCanUpgrade() const {
    if (!hasFamily()) return false;
    const int64_t contribution = getMySelfFamilyContribution();
    return std::any_of(skills_.begin(), skills_.end(),
                       [&](const auto& skill) { return canRaise(skill, family_info_.level(), contribution); });
}

// --- Sacrifice

void FamilyModel::updateSacrificeInfo(const moxproto::m_family_consume_info_toc& reply) {
    sacrificeTotal_ = reply.total();
    sacrificeLog_.assign(reply.logs().begin(), reply.logs().end());
    // Starts again from the configured times before the spent ones are taken off below; without
    // this reset a repeated reply would subtract them twice. A kind with 3 times and 1 spent is
    // left with 2.
    for (int kind = 1; kind <= FAMILY_MODEL_GROWTH_SACRIFICE_KINDS; ++kind)
        if (const auto row = gameconfig::family_pay().find(kind)) sacrificeLeftTime_[kind] = row->times();
    const auto& points = gameconfig::family_pointList();
    for (const auto& reward : reply.rewards()) {
        const auto row =
            std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.id() == reward.id(); });
        // With a sum of 5 and 2 fetched, 3 are left. A reward unknown to the table gets no count.
        if (row != points.end()) sacrificeRewardsLeftNum_[reward.id()] = row->sum() - reward.fetch_num();
        sacrificeRewarded_[reward.id()] = reward.is_fetched();
    }
    for (const auto& spent : reply.pay_list())
        if (gameconfig::family_pay().find(spent.key())) sacrificeLeftTime_[spent.key()] -= spent.val();
    sacrificeChange.emit();
}

// True for a reached point with copies left that is not marked as taken, or while the sacrifice
// mission is under way. A missing count blocks the reward, but a missing taken mark does not.
bool FamilyModel::isSacrificeReward() const {
    for (const auto& point : gameconfig::family_pointList()) {
        const auto left = sacrificeRewardsLeftNum_.find(point.id());
        const auto taken = sacrificeRewarded_.find(point.id());
        if (point.needPoint() <= sacrificeTotal_ && left != sacrificeRewardsLeftNum_.end() && left->second > 0 &&
            (taken == sacrificeRewarded_.end() || !taken->second))
            return true;
    }
    return std::any_of(missions_.begin(), missions_.end(), [](const FamilyMission& mission) {
        return mission.id == SACRIFICE_MISSION && mission.status == STATUS_UNDER_WAY;
    });
}

// --- Tokens

bool FamilyModel::getDecreeNotice(int kind) {
    const int64_t position = kind == 1 ? EQUIP_POS_FAMILY_TOKEN : EQUIP_POS_GLORY_TOKEN;
    const auto* byPosition = gameconfig::equipTokenByVocation().find(myRole().category());
    const auto* rows = byPosition ? byPosition->find(position) : nullptr;
    if (!rows || rows->empty()) return false;
    const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(position);
    if (!worn || worn->id() == 0 || !worn->hasConfig()) return false;
    const int64_t level = worn->itemConfig().level();
    // The rows are keyed by level, and their number serves as the top level: with 10 rows a level
    // 9 token looks up row 10, and a level 10 token gives no notice.
    if (level >= static_cast<int64_t>(rows->size())) return false;
    const auto* next = rows->find(level + 1);
    if (!next) return false;
    return BagModel::getInstance().getAllGoodsBy410(next->itemId()) >= next->item_count();
}

// --- Red dots

bool FamilyModel::isNotice() const {
    const auto ready = [](const auto& status) { return status == STATUS_READY; };
    return std::any_of(missions_.begin(), missions_.end(), [&](const auto& m) { return ready(m.status); }) ||
           std::any_of(jobRewards_.begin(), jobRewards_.end(), [&](const auto& r) { return ready(r.status()); });
}

bool FamilyModel::isNotice2() const {
    return family_info_.request_list_size() > 0 && isManager();
}

bool FamilyModel::isNotice3() {
    return getDecreeNotice(1) || getDecreeNotice(2);
}
