#pragma once

#include <optional>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/fairy.pb.h"
#include "tables/fairy.h"
#include "ui/model/BaseModel.h"

/// The fairy line: a level that adds attack, summons a day and the chances of a fairy and of its red envelope, with
/// three bonus skills that items activate. The server keeps it; this keeps its last record.
class FairyModel : public BaseModel, public Singleton<FairyModel> {
public:
    using Record = moxproto::m_fairy_info_toc;
    static constexpr int64_t OPEN_ROW = 17;
    static constexpr int SKILLS = 3;

    /// Each record stored, and each level changed.
    Signal<> m_fairy_info_toc;

    void setFairyInfo(const Record& record);
    const Record& getFairyInfo() const { return m_tFairyInfo_; }
    bool hasRecord() const { return hasRecord_; }
    void changeLvl(int64_t level);

    /// All three of the gifts that can be bought are bought.
    bool isBuyGiftListIsFull() const;
    bool isBuyByGoodsId(int64_t goodsId) const;

    /// The next level can be paid for with bound diamonds.
    bool isNotice() const;

    /// Whether bonus skill 1 to 3 is active.
    bool isSkillOn(int skill) const;
    /// The values that the active skills add, by skill 1 to 3; 0 for one that is off.
    int64_t skillBonus(int skill) const;

private:
    Record m_tFairyInfo_;
    bool hasRecord_ = false;
};
