#pragma once

#include <map>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/PotBuyStatus.h"
#include "proto/pot.pb.h"
#include "ui/model/BaseModel.h"

/// The cornucopia "聚宝盆": its pots, what the player has recharged during it and which days wait to be claimed.
class CornucopiaModel : public BaseModel, public Singleton<CornucopiaModel> {
public:
    void setInfo(const moxproto::m_pot_info_toc& reply);
    const moxproto::m_pot_info_toc& getInfo() const { return msg_; }
    bool hasPots() const { return msg_.pot_list_size() > 0; }
    /// Null for a pot that the list does not hold.
    const moxproto::p_pot* findPot(int64_t id) const;
    bool isNotice() const;
    int64_t getTipNum(int64_t id) const;
    /// The pot is bought, and its first day may be claimed.
    void setBuyState(int64_t id);
    void setFetchState(int64_t id, int64_t day);
    /// When the event ends, in server seconds; 0 before the first info.
    int64_t getLeftTime() const { return leftTime_; }

    /// A new info arrived.
    Signal<> data_change;
    /// A pot was bought or one of its days claimed.
    Signal<int64_t /*id*/> data_change1;
    /// After each of those.
    Signal<> comucopia_update;

private:
    moxproto::p_pot* potOf(int64_t id);
    void recount(const moxproto::p_pot& pot);

    moxproto::m_pot_info_toc msg_;
    std::map<int64_t, int64_t> tipnums_;
    int64_t leftTime_ = 0;
};
