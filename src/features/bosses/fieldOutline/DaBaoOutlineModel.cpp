/*
 * Keeps the field-boss records that the role may enter, sorted for display, and announces each new
 * list. It also words a boss's entry condition. The filter uses the role as it is when the records
 * arrive.
 */
#include "features/bosses/fieldOutline/DaBaoOutlineModel.h"

#include <algorithm>

#include "base/Text.h"
#include "config/derived/Bosses.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"

namespace {

constexpr const char* VIP_NAMES[] = {"白银VIP", "黄金VIP", "至尊VIP"};

}  // namespace

// The row id travels beside each record only to serve as the second sort key.
void DaBaoOutlineModel::updateBossInfo(const std::vector<FieldBossRecord>& records) {
    std::vector<std::pair<FieldBossRecord, int64_t>> kept;
    for (const FieldBossRecord& record : records) {
        const auto* row = gameconfig::bossInfo2().find(record.typeid_);
        if (row && mayEnter(*row)) kept.emplace_back(record, row->id());
    }
    // Higher states come first, so state 2 stands before state 1; equal states follow the row id.
    std::ranges::stable_sort(kept, [](const auto& a, const auto& b) {
        return a.first.state != b.first.state ? a.first.state > b.first.state : a.second < b.second;
    });
    boss_info_.clear();
    for (const auto& [record, order] : kept) boss_info_.push_back(record);
    dabao_boss_info.emit(boss_info_);
}

std::optional<FieldBossRecord> DaBaoOutlineModel::getDaBaoBossInfoByIndex(size_t place) const {
    // Places count from 1; 0 has to be refused before the subtraction, which would wrap around.
    if (place < 1 || place > boss_info_.size()) return std::nullopt;
    return boss_info_[place - 1];
}

// The first kind of limit that is set decides alone: grade, then level, then VIP. A maximum grade
// of 0 is open-ended, so 2 and 0 admit grade 2 and above.
bool DaBaoOutlineModel::mayEnter(const gameconfig::bossInfoRow& row) {
    const auto& role = myRole();
    if (row.min_jingjie() > 0 || row.max_jingjie() > 0)
        return role.grade() >= row.min_jingjie() && (row.max_jingjie() == 0 || role.grade() <= row.max_jingjie());
    if (row.level_limit() > 0) return role.level() >= row.level_limit();
    if (row.vip_limit() > 0) return role.vip_level() >= row.vip_limit();
    return true;
}

std::string DaBaoOutlineModel::conditionText(const gameconfig::bossInfoRow& row) {
    if (row.min_jingjie() > 0) {
        std::string text = "进入条件：" + GameUtil::getFlyRaiseName(row.min_jingjie());
        if (row.max_jingjie() > row.min_jingjie()) text += "--" + GameUtil::getFlyRaiseName(row.max_jingjie());
        return text;
    }
    if (row.level_limit() > 0) return "进入条件：" + text::number(row.level_limit()) + "级";
    // Limit 1 reads the first name; one above TOP_VIP_LIMIT gives an empty text.
    if (row.vip_limit() > 0 && row.vip_limit() <= TOP_VIP_LIMIT)
        return "进入条件：" + std::string(VIP_NAMES[row.vip_limit() - 1]);
    return "";
}
