#pragma once

#include <cstdint>

#include "base/Singleton.h"
#include "game/util/Rewards.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_kefu_info_toc;
}

/// The phone verification: whether its icon is offered, and the cool-down of the code sent by text message, which
/// outlives the panel so that a panel opened again resumes the count.
class CollectInfoModel : public BaseModel, public Singleton<CollectInfoModel> {
public:
    /// The row of `kefu_info` that holds the phone verification's reward.
    static constexpr int64_t PHONE_REWARD_ROW = 2;
    static constexpr const char* ICON_KEY = "shoujiyanzheng";

    /// Once a reply has said that no number is bound; nothing sets it back.
    void setOpenStatus(const moxproto::m_kefu_info_toc& reply);
    /// 1 when the role is old enough for the icon, no number was bound and the channel offers the verification.
    int getOpenStatus() const;

    void setEndCodeTime(int64_t time) { codeEndTime_ = time; }
    int64_t getEndCodeTime() const { return codeEndTime_; }
    void setCodeRequestState(bool pending) { codeRequested_ = pending; }
    bool getCodeRequestState() const { return codeRequested_; }

    /// The reward shown in advance, in the table's order.
    static ItemList reward();

private:
    int openStatus_ = 0;
    int64_t codeEndTime_ = 0;
    bool codeRequested_ = false;
};
