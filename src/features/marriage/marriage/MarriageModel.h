#pragma once

#include <cstdint>
#include <vector>

#include "base/Singleton.h"
#include "config/WorldConstants.h"
#include "config/codes/MarriageKinds.h"
#include "game/util/OpenGate.h"
#include "proto/marriage.pb.h"
#include "ui/model/BaseModel.h"

using MarriageInfo = moxproto::m_marriage_info_toc;
using ChildRecord = moxproto::p_children;

/// The role's marriage as the server last told it: the partner, the love value, the dates and the children. Every
/// record also sets the flags of `DataGlobal` that the bag reads.
class MarriageModel : public BaseModel, public Singleton<MarriageModel> {
public:
    static constexpr int64_t MARRIAGE_SYSTEM_ID = 13;
    static constexpr int64_t WEDDING_PALACE_NPC_ID = 10000314;
    static constexpr int64_t WEDDING_ENVOY_NPC_ID = 10000315;
    static constexpr int64_t MARRIAGE_FLOWER_EFFECT_ROW = 431;

    /// Empty until the first record.
    Field<MarriageInfo> marriage_info;
    /// The child who fights beside the role, 0 for none: from each record, and from the children's fight and rest.
    Field<int64_t> battleChildrenId;

    /// The rebirth tier and server day that open the marriage; the level is no condition.
    static GameUtil::OpenSysConditions getOpenSysConditions();
    static int64_t getHighCost();
    static int64_t getLowerCost();
    static int64_t getMarriageReward();

    const MarriageInfo& getMarriageInfo() const { return *marriage_info; }
    int status() const { return marriage_info->status(); }
    const std::string& getLoverName() const { return marriage_info->role_name(); }
    void setMarriageInfo(const MarriageInfo& info);

    int getChildrenNum() const { return marriage_info->children_list_size(); }
    /// By ascending id.
    std::vector<ChildRecord> getChildrenList() const;
    const ChildRecord* findChild(int64_t childId) const;
    /// Says why not in a tip, except for no child at all.
    bool checkChildrenCanDiscard(int64_t childId) const;
};
