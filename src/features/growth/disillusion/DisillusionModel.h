#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/AwakeningStates.h"
#include "proto/disillusion.pb.h"
#include "tables/disillusion.h"
#include "ui/model/BaseModel.h"

/// Skill awakening: special skills in five groups, each behind a condition on another growth line. The server says
/// of every skill whether its condition is met and whether it is awakened; this keeps those states.
class DisillusionModel : public BaseModel, public Singleton<DisillusionModel> {
public:
    enum Group { ITEM_ZHUANSHEN = 1, ITEM_QIANGHUA = 2, ITEM_SHENHUA = 3, ITEM_ZHANGONG = 4, ITEM_JINJIE = 5 };
    static constexpr int64_t OPEN_SYSTEM = 6;

    struct GroupTab {
        std::string name;
        int tag = 0;
    };
    /// What a condition kind asks: its text and prompt, each with a "%s" for the required value, and the role's
    /// measure of it.
    struct Condition {
        std::string text;
        int64_t measure = 0;
        std::string prompt;
    };

    /// After each info or awakening stored.
    Signal<> disillusion_data_update;

    void updateData(const moxproto::m_disillusion_info_toc& info);
    void updateData(const moxproto::m_disillusion_active_toc& active);

    /// A skill without an entry is unmet.
    int stateOf(int64_t skillId) const;
    const std::map<int64_t, int>& getDisillusionInfoData() const { return disillusionSkillInfo_; }
    bool isDisillusionSysOpen() const { return isOpen_; }

    static const std::vector<GroupTab>& getDisillusionItemConfig();
    /// The rows of a group in their order.
    static std::vector<gameconfig::disillusionRow> rowsOfGroup(int tag);
    static Condition getConditionByType(int64_t kind);
    /// A group has a skill to awaken.
    bool groupHasReady(int tag) const;
    bool isNotice() const;

private:
    std::map<int64_t, int> disillusionSkillInfo_;
    bool isOpen_ = false;
};
