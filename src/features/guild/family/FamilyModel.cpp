/*
 * Caches what the server says about guilds and emits a signal after most changes so that readers
 * fetch the new state. The own guild lives in one record, `family_info_`; its member list doubles
 * as the sign that the role has a guild, so joins and applications are dropped until
 * `updateFamilyInfo` has stored a record with members. `online_` is a separate list of role ids
 * derived from those members. Refusing an applicant takes two steps: `setRefuseRoleId` queues the
 * id, and `updateApplyListByRefuse` later settles it.
 */
#include "features/guild/family/FamilyModel.h"

#include <algorithm>

#include "base/Containers.h"
#include "features/guild/FamilyEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/InputChecks.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"

namespace {

// Indexed by post number minus one in `getTitleByType`, so the order must follow the post numbers:
// post 2 reads index 1.
constexpr const char* TITLE_NAMES[] = {"帮主", "副帮主", "长老", "精英", "成员"};

/// Words that no guild name may hold, in the order in which they are looked for.
constexpr const char* RESERVED_WORDS[] = {
    "恶霸",     "穷凶极恶", "十大恶人", "护国精英", "护国英雄", "初级导师", "中级导师", "高级导师",
    "一代名师", "武林高手", "盖世豪侠", "武林至尊", "独孤求败", "帮主",     "副帮主",   "内务使",
    "左护法",   "右护法",   "大英雄",   "帮主",     "副帮主",   "国王",     "皇帝",     "势力",
    "蚩尤",     "神农",     "轩辕",     "文曲太傅", "天纵神将", "禁卫统领", "管理员",
};

/// Online members first, by post, then level (highest first), then contribution; offline ones by their last login.
bool comesBefore(const FamilyMemberRecord& a, const FamilyMemberRecord& b) {
    if (a.online() != b.online()) return a.online();
    // Offline members are compared by last login alone, so an offline leader still sorts below
    // every online member.
    if (!a.online()) return a.last_login_time() > b.last_login_time();
    // A smaller post number is the higher post, hence ascending here while level and contribution
    // descend.
    if (a.title() != b.title()) return a.title() < b.title();
    if (a.role_level() != b.role_level()) return a.role_level() > b.role_level();
    return a.family_contribution() > b.family_contribution();
}

}  // namespace

// --- The guild list

const std::vector<FamilyListEntry>* FamilyModel::page(int number) const {
    return findIn(family_list_, number);
}

void FamilyModel::updateFamilyList(const moxproto::m_family_list_toc& reply) {
    std::vector<FamilyListEntry> entries;
    // `has_request` runs parallel to the guilds; a guild beyond its end counts as not applied to.
    // The flag is paired with its guild before sorting, so it moves along with it.
    for (int i = 0; i < reply.family_list_size(); ++i)
        entries.push_back({reply.family_list(i), i < reply.has_request_size() && reply.has_request(i)});
    // Highest level first, then most members; full ties keep the server's order. The result fixes
    // the row numbers that `updateFamilyListItem` is given.
    std::stable_sort(entries.begin(), entries.end(), [](const FamilyListEntry& a, const FamilyListEntry& b) {
        if (a.summary.level() != b.summary.level()) return a.summary.level() > b.summary.level();
        return a.summary.cur_members() > b.summary.cur_members();
    });
    family_list_[reply.page_id()] = std::move(entries);
    // A reported total of 0 still yields one page.
    total_page_ = std::max(1, reply.total_page());
    familyList.emit();
}

void FamilyModel::updateFamilyListItem(int page, int row) {
    auto* entries = findIn(family_list_, page);
    // Rows count from 1, so row 1 is index 0. A page not held or a row outside it is ignored, and
    // no signal goes out.
    if (entries && row >= 1 && row <= static_cast<int>(entries->size())) (*entries)[row - 1].isRequest = true;
}

void FamilyModel::setFamilyListItemStateFail(int64_t familyId) {
    // The loop has no bound of its own: the first page number missing from the map ends it.
    for (int number = 1;; ++number) {
        auto* entries = findIn(family_list_, number);
        if (!entries) return;
        for (auto& entry : *entries) {
            if (entry.summary.id() != familyId) continue;
            entry.isRequest = false;
            return;
        }
    }
}

// --- The own guild

FamilyMemberRecord* FamilyModel::memberById(int64_t roleId) {
    // The pointer returned leads into the record's own list, so it must not be kept across a sort,
    // an erase or a new record.
    for (auto& member : *family_info_.mutable_members())
        if (member.role_id() == roleId) return &member;
    return nullptr;
}

FamilyMemberRecord* FamilyModel::myMember() {
    return memberById(dataGlobal().myId);
}

const FamilyMemberRecord* FamilyModel::getFamilyMyinfo() const {
    return const_cast<FamilyModel*>(this)->myMember();
}

std::vector<const FamilyMemberRecord*> FamilyModel::getFamilyMembersOnline() const {
    std::vector<const FamilyMemberRecord*> online;
    // Ids whose member record is gone are skipped, so no null gets into the result.
    for (int64_t id : online_)
        if (const auto* member = const_cast<FamilyModel*>(this)->memberById(id)) online.push_back(member);
    return online;
}

std::optional<gameconfig::familyRow> FamilyModel::configOfLevel(int64_t level) {
    const auto& levels = gameconfig::familyLevels();
    // Levels count from 1 and rows from 0: with 10 rows, level 10 reads index 9, while 0 and 11
    // give none.
    if (level < 1 || level > static_cast<int64_t>(levels.size())) return std::nullopt;
    return levels[level - 1];
}

std::optional<gameconfig::familyRow> FamilyModel::getFamilyConfigByLevel() const {
    return configOfLevel(family_info_.level());
}

int64_t FamilyModel::maxLevel() {
    return static_cast<int64_t>(gameconfig::familyLevels().size());
}

void FamilyModel::sortMembers() {
    auto& members = *family_info_.mutable_members();
    std::stable_sort(members.begin(), members.end(), comesBefore);
}

void FamilyModel::rebuildOnline() {
    online_.clear();
    for (const auto& member : family_info_.members())
        if (member.online()) online_.push_back(member.role_id());
}

void FamilyModel::updateFamilyInfo(const moxproto::m_family_self_toc& reply) {
    // `hasFamily` counts members, so a reply without any leaves the held record untouched and
    // sends no news.
    if (reply.family_info().members_size() == 0) return;
    family_info_ = reply.family_info();
    // Sorting comes first because `rebuildOnline` copies the ids in member order.
    sortMembers();
    rebuildOnline();
    familyInfo.emit();
}

void FamilyModel::updateFamilySelfInfo(FamilySelfChange kind, int64_t value, bool absolute) {
    switch (kind) {
        // With a contribution of 100 and a value of 20, the result is 120 by default and 20 when
        // `absolute` is set. Experience and money are replaced either way.
        case FAMILY_MY_CONTRIBUTION:
            if (auto* mine = myMember()) {
                mine->set_family_contribution(absolute ? value : mine->family_contribution() + value);
            }
            break;
        case FAMILY_EXP: family_info_.set_exp(value); break;
        case FAMILY_MONEY: family_info_.set_money(value); break;
        // Kinds not handled here change nothing and send no news; the notices go through
        // `updateFamilySelfText`, the level through `updateFamilyLevel`.
        default: return;
    }
    selfPage.emit(kind);
}

void FamilyModel::updateFamilySelfText(FamilySelfChange kind, const std::string& value) {
    if (kind == FAMILY_PRIVATE_NOTICE) {
        family_info_.set_private_notice(value);
    } else if (kind == FAMILY_PUBLIC_NOTICE) {
        family_info_.set_public_notice(value);
    } else {
        return;
    }
    selfPage.emit(kind);
}

void FamilyModel::updateFamilyLevel(int32_t level, int64_t money) {
    family_info_.set_level(level);
    family_info_.set_money(money);
    selfPage.emit(FAMILY_LEVEL);
}

void FamilyModel::updateFamilyJoinInfo(int32_t level, int64_t power) {
    family_info_.set_join_level(level);
    family_info_.set_join_combat_power(power);
}

void FamilyModel::updateFamilyMemberTitle(int64_t roleId, int32_t title) {
    auto* member = memberById(roleId);
    if (!member) return;
    FamilyMemberRecord* oldLeader = nullptr;
    // Giving the leader's post away also takes it from its holder. If A leads and B is promoted, A
    // becomes a plain member, the owner fields name B, and `memberInfo` is emitted for B, then for
    // A.
    if (title == FAMILY_TITLE_LEADER) {
        for (auto& each : *family_info_.mutable_members())
            if (each.title() == FAMILY_TITLE_LEADER && each.role_id() != roleId) oldLeader = &each;
    }
    // Read before the post is overwritten, so that the event below fires only if the role's own
    // post really changed.
    const int32_t before = member->title();
    if (oldLeader) {
        family_info_.set_owner_role_id(roleId);
        family_info_.set_owner_role_name(member->role_name());
        oldLeader->set_title(FAMILY_TITLE_MEMBER);
    }
    member->set_title(title);
    const int64_t oldLeaderId = oldLeader ? oldLeader->role_id() : 0;
    rebuildOnline();
    if (roleId == dataGlobal().myId && before != title) dispatchEvent<EventType::FAMILY_MYTITLE_CHANGE>();
    memberInfo.emit(roleId);
    if (oldLeaderId) memberInfo.emit(oldLeaderId);
}

void FamilyModel::addFamilyMembersInfo(const FamilyMemberRecord& joined) {
    if (!hasFamily()) return;
    *family_info_.add_members() = joined;
    sortMembers();
    family_info_.set_cur_members(family_info_.cur_members() + 1);
    familyInfo.emit();
    auto& applicants = *family_info_.mutable_request_list();
    const auto found = std::find_if(applicants.begin(), applicants.end(),
                                    [&](const auto& each) { return each.role_id() == joined.role_id(); });
    // A member may join without an application in the list; then there is nothing more to remove
    // or announce.
    if (found == applicants.end()) return;
    applicants.erase(found);
    // Ticks are kept apart from the applications, so the id has to be dropped here too or it would
    // stay selected.
    selectedApplicants_.erase(std::remove(selectedApplicants_.begin(), selectedApplicants_.end(), joined.role_id()),
                              selectedApplicants_.end());
    applyList.emit();
}

void FamilyModel::updateFamilyMemberInfo(const FamilyMemberRecord& changed) {
    // Without an own member record the update is ignored. An unknown role id is not added either:
    // this method only replaces existing records.
    if (!getFamilyMyinfo()) return;
    const bool mine = changed.role_id() == dataGlobal().myId;
    auto* member = memberById(changed.role_id());
    if (member) *member = changed;
    if (mine) selfPage.emit(FAMILY_MY_CONTRIBUTION);
    if (member) this->member.emit();
}

void FamilyModel::removeFamilyMember(int64_t roleId) {
    // Done before the member lookup, so the id leaves the online list even when no member record
    // matches.
    online_.erase(std::remove(online_.begin(), online_.end(), roleId), online_.end());
    auto& members = *family_info_.mutable_members();
    const auto found =
        std::find_if(members.begin(), members.end(), [&](const auto& each) { return each.role_id() == roleId; });
    if (found == members.end()) return;
    members.erase(found);
    // The count is lowered only for a member that was found, and never from 1 to 0.
    if (family_info_.cur_members() > 1) family_info_.set_cur_members(family_info_.cur_members() - 1);
    member.emit();
}

void FamilyModel::clearFamilyData() {
    family_list_.clear();
    online_.clear();
    // Empties the member list, so `hasFamily` is already false and the own post 0 when
    // `familyInfo` is emitted.
    family_info_.Clear();
    depotGoods_.clear();
    depotGridNum_ = 0;
    depotCells_ = 0;
    familyInfo.emit();
}

// --- Posts

std::string FamilyModel::getTitleByType(int64_t title) {
    // Keeps the index below within the table; posts outside the range get an empty name.
    if (title < FAMILY_TITLE_LEADER || title > FAMILY_TITLE_MEMBER) return "";
    return TITLE_NAMES[title - 1];
}

int32_t FamilyModel::myTitle() const {
    const auto* mine = getFamilyMyinfo();
    return mine ? mine->title() : 0;
}

// --- Applications

void FamilyModel::updateFamilyRequest(const FamilyApplicantRecord& applicant) {
    if (!hasFamily()) return;
    *family_info_.add_request_list() = applicant;
    applyList.emit();
}

// Settles at most one queued refusal per call: the first applicant, in list order, whose id is
// pending. With applicants 7, 8, 9 and pending ids 9, 8, this call removes 8 and leaves 9 for the
// next.
void FamilyModel::updateApplyListByRefuse() {
    auto& applicants = *family_info_.mutable_request_list();
    for (auto each = applicants.begin(); each != applicants.end(); ++each) {
        const auto pending = std::find(pendingRefusals_.begin(), pendingRefusals_.end(), each->role_id());
        if (pending == pendingRefusals_.end()) continue;
        pendingRefusals_.erase(pending);
        // Erasing invalidates the iterator, so the method returns instead of continuing the loop.
        applicants.erase(each);
        applyList.emit();
        return;
    }
}

void FamilyModel::updateFamilyAutoAgree(int32_t value) {
    family_info_.set_is_auto_agree(value);
}

bool FamilyModel::isSelected(int64_t roleId) const {
    return contains(selectedApplicants_, roleId);
}

void FamilyModel::setSelected(int64_t roleId, bool selected) {
    // Removing first, even when selecting, keeps an id from being listed twice.
    selectedApplicants_.erase(std::remove(selectedApplicants_.begin(), selectedApplicants_.end(), roleId),
                              selectedApplicants_.end());
    if (selected) selectedApplicants_.push_back(roleId);
}

// --- Contribution and names

void FamilyModel::updateMyFamilyContribution(std::optional<int64_t> value) {
    // A missing value is stored as 0, not as unset, so the dereference below is valid and
    // `getMySelfFamilyContribution` stops falling back to the role's figure.
    myself_family_contribution_ = value.value_or(0);
    missionReward.emit();
    contributionChange.emit(*myself_family_contribution_);
}

int64_t FamilyModel::getMySelfFamilyContribution() const {
    return myself_family_contribution_.value_or(myRole().family_contribute());
}

// Reads the member record, which is stored separately from the figure
// `getMySelfFamilyContribution` returns; updating one does not touch the other.
int64_t FamilyModel::myMemberContribution() const {
    const auto* mine = getFamilyMyinfo();
    return mine ? mine->family_contribution() : 0;
}

// Matches anywhere inside the name and reports by table order, not by position: "副帮主" yields "帮主",
// which stands earlier in the table and is contained in it.
std::optional<std::string> FamilyModel::filterFamilyCreateName(const std::string& name) {
    for (const char* word : RESERVED_WORDS)
        if (name.find(word) != std::string::npos) return word;
    return std::nullopt;
}

std::optional<std::string> FamilyModel::nameRefusal(const std::string& name) {
    constexpr size_t LEAST_NAME_BYTES = 2;
    // The first failing check decides the message, so a name that breaks several rules reports
    // just one.
    if (InputCheck::hasSpecialCharacters(name)) return "帮派名称不能包含特殊字符'<'或'>'或'\"'";
    if (name.size() < LEAST_NAME_BYTES) return "帮派名称至少为2个字符";
    if (const auto word = filterFamilyCreateName(name)) return "新名称不能包含如下文字：[" + *word + "]";
    return std::nullopt;
}
