#pragma once

#include <map>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "proto/hongbao_tequan.pb.h"
#include "ui/model/BaseModel.h"

/// The red-envelope privilege "福运": the two privileges and the player's states, as the server pushes them.
class HongbaoTequanModel : public BaseModel, public Singleton<HongbaoTequanModel> {
public:
    void setTequanClient(const moxproto::m_hongbao_tequan_client_toc& rows);
    const std::map<int64_t, moxproto::p_hongbao_tequan>& getTequanClient() const { return rows_; }
    /// Null for a privilege the server has not described.
    const moxproto::p_hongbao_tequan* getTequanClientById(int64_t id) const;
    void setTequanInfo(const moxproto::m_hongbao_tequan_info_toc& info);
    const moxproto::m_hongbao_tequan_info_toc& getTequanInfo() const { return info_; }
    /// The state of privilege 1 or 2; not activated when the list lacks it.
    int32_t stateOf(int64_t id) const;
    /// A privilege is not yet claimed.
    bool isNotice() const;

    Signal<> tequan_info_change;
    Signal<> icon_info_change;

private:
    std::map<int64_t, moxproto::p_hongbao_tequan> rows_;
    moxproto::m_hongbao_tequan_info_toc info_;
};
