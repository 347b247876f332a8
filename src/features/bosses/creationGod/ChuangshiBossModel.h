#pragma once

#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/chuangshiboss.pb.h"
#include "ui/model/BaseModel.h"

/// The creation-god and rare bosses that the server reports: their records, one red dot per kind type (1 creation
/// gods, 2 rare bosses) and the last creation god announced.
class ChuangshiBossModel : public BaseModel, public Singleton<ChuangshiBossModel> {
public:
    using Record = moxproto::p_chuangshiboss;
    static constexpr int64_t CREATION_GODS = 1, RARE_BOSSES = 2;

    void initModel();
    /// A full list replaces every record.
    void setInfo(const google::protobuf::RepeatedPtrField<Record>& list);
    /// One boss's record.
    void updateInfo(const Record& item);

    const Record* getOneInfo(int64_t chuangshibossId) const;
    /// The record of the last update, when it was of a creation god.
    const std::optional<Record>& getItemInfo() const { return itemInfo_; }
    /// The records of the bosses of a monster type, in the order of their ids.
    std::vector<Record> getInfoList(int64_t typeId) const;

    void checkNoticeKind(int64_t kindType);
    bool getNoticeKind(int64_t kindType) const;
    /// Whether some boss of the kind is up now.
    bool getNoticeTab(int64_t kind) const;
    /// Whether the boss has a record and is up now.
    bool getNoticeMonster(int64_t chuangshibossId) const;

    /// The records have changed: all of them (null) or this one.
    Signal<const Record*> updataMyCSBossItemData;
    /// The red dot of a kind type has changed.
    Signal<> update_chuangshiboss_notice;

private:
    std::map<int64_t, Record> datalist_;
    std::optional<Record> itemInfo_;
    std::map<int64_t, bool> notice_Tbl_;
};
