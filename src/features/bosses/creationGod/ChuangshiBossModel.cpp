/*
 * Stores the boss records by id and derives from them a red dot for each kind type. A list or an
 * update changes the records first, then recomputes the dots and emits the record signal last, so
 * its listeners find both current. The dots are kept between checks, while the answers for one
 * kind or one boss are worked out afresh from the records and the server time.
 */
#include "features/bosses/creationGod/ChuangshiBossModel.h"

#include "config/derived/Bosses.h"
#include "runtime/state/GameGlobal.h"

void ChuangshiBossModel::initModel() {
    datalist_.clear();
    itemInfo_.reset();
    notice_Tbl_.clear();
}

void ChuangshiBossModel::setInfo(const google::protobuf::RepeatedPtrField<Record>& list) {
    // Bosses missing from the list lose their records, and an id listed twice keeps the later one.
    std::map<int64_t, Record> records;
    for (const Record& record : list) records[record.chuangshiboss_id()] = record;
    datalist_ = std::move(records);
    checkNoticeKind(CREATION_GODS);
    checkNoticeKind(RARE_BOSSES);
    updataMyCSBossItemData.emit(nullptr);
}

void ChuangshiBossModel::updateInfo(const Record& item) {
    datalist_[item.chuangshiboss_id()] = item;
    // Cleared first, so an update of a rare boss, or of one the tables lack, leaves no creation
    // god announced.
    itemInfo_.reset();
    if (const auto* boss = gameconfig::chuangshiboss_monster2().find(item.chuangshiboss_id())) {
        if (const auto* kind = gameconfig::chuangshiboss_type2().find(boss->kind())) {
            if (kind->kind_type() == CREATION_GODS) itemInfo_ = item;
            checkNoticeKind(kind->kind_type());
        }
    }
    updataMyCSBossItemData.emit(&item);
}

// The pointer leads into datalist_ and must not be kept across setInfo or initModel, which drop
// the records.
const ChuangshiBossModel::Record* ChuangshiBossModel::getOneInfo(int64_t chuangshibossId) const {
    const auto found = datalist_.find(chuangshibossId);
    return found == datalist_.end() ? nullptr : &found->second;
}

std::vector<ChuangshiBossModel::Record> ChuangshiBossModel::getInfoList(int64_t typeId) const {
    std::vector<Record> records;
    for (const auto& [id, record] : datalist_) {
        if (record.type_id() == typeId) records.push_back(record);
    }
    return records;
}

void ChuangshiBossModel::checkNoticeKind(int64_t kindType) {
    const auto kept = notice_Tbl_.find(kindType);
    // No entry yet differs from false, so the first check of a kind type emits even when no boss
    // is up.
    const std::optional<bool> before = kept == notice_Tbl_.end() ? std::nullopt : std::optional(kept->second);
    bool now = false;
    if (const auto* kinds = gameconfig::chuangshiboss_type3().find(kindType)) {
        for (const auto& kind : *kinds) now = now || getNoticeTab(kind.kind());
    }
    notice_Tbl_[kindType] = now;
    if (before != now) update_chuangshiboss_notice.emit();
}

bool ChuangshiBossModel::getNoticeKind(int64_t kindType) const {
    const auto found = notice_Tbl_.find(kindType);
    return found != notice_Tbl_.end() && found->second;
}

bool ChuangshiBossModel::getNoticeTab(int64_t kind) const {
    const auto* bosses = gameconfig::chuangshiboss_monster3().find(kind);
    if (!bosses) return false;
    for (const auto& boss : *bosses) {
        if (getNoticeMonster(boss.chuangshiboss_id())) return true;
    }
    return false;
}

bool ChuangshiBossModel::getNoticeMonster(int64_t chuangshibossId) const {
    const Record* record = getOneInfo(chuangshibossId);
    // A birth time equal to the server time already counts as up. Time passing changes this answer
    // at once, but the kept dot only at the next checkNoticeKind.
    return record && record->born_time() <= gameGlobal().serverTime;
}
