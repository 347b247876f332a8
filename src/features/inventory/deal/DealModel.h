/*
 * Keeps what the client must remember between two trade messages: the requests still waiting for
 * an answer, the current partner, whether a trade is on, and a lock and a confirm flag for each
 * side. The setters don't touch one another, so a change of partner or state leaves the flags
 * alone until initFlag() clears them.
 */
#pragma once

#include <array>
#include <map>

#include "base/Singleton.h"
#include "features/inventory/deal/DealEvents.h"
#include "ui/model/BaseModel.h"

/// The state of a trade with another player, and the players who have asked for one.
class DealModel : public BaseModel, public Singleton<DealModel> {
public:
    // Numbered the other way round from the Side of DealView, where the partner is 1. The flag
    // arrays use side - 1.
    enum Side { SELF = 1, PARTNER = 2 };
    /// Of each side.
    static constexpr int MAX_GOODS = 12;
    static constexpr int64_t MAX_AMOUNT = 999999;

    void setDealRoleId(int64_t roleId) { partner_ = roleId; }
    int64_t getDealRoleId() const { return partner_; }
    void setDealState(bool dealing) { dealing_ = dealing; }
    bool isDealing() const { return dealing_; }

    /// Replaces an earlier entry of the same player.
    void addDealInfoToList(int64_t roleId, DealInfo info) { pending_[roleId] = std::move(info); }
    void removeDealInfoFromList(int64_t roleId) { pending_.erase(roleId); }
    const DealInfo* getInfoByRoleId(int64_t roleId) const;
    const std::map<int64_t, DealInfo>& getDealInfoList() const { return pending_; }

    void setLockFlag(Side side, bool locked) { locked_.at(side - 1) = locked; }
    bool isLocked(Side side) const { return locked_.at(side - 1); }
    bool getAllLockFlag() const { return locked_[0] && locked_[1]; }
    void setDealFlag(Side side, bool confirmed) { confirmed_.at(side - 1) = confirmed; }
    bool getAllDealFlag() const { return confirmed_[0] && confirmed_[1]; }
    void initFlag();

private:
    int64_t partner_ = 0;
    bool dealing_ = false;
    std::map<int64_t, DealInfo> pending_;
    std::array<bool, 2> locked_{}, confirmed_{};
};
