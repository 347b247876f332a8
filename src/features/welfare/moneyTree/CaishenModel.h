#pragma once

#include "base/Singleton.h"
#include "proto/caishen.pb.h"
#include "ui/model/BaseModel.h"

/// The money tree as the server last reported it: free shakes used and allowed, the cool-down and the price of a
/// forced shake. The cool-down is kept as the moment on the server's clock at which it ends.
class CaishenModel : public BaseModel, public Singleton<CaishenModel> {
public:
    Field<moxproto::m_caishen_info_toc> m_data;
    /// When the next free shake is allowed, in server seconds; 0 when it is allowed now.
    int64_t cdEnd = 0;
    /// Whether the server has reported the tree yet; until then the free shake offers nothing.
    bool hasData = false;

    void setData(const moxproto::m_caishen_info_toc& record);
    /// Free shakes ready now: those left while there is no cool-down; else 0.
    int64_t isNotice() const;
    /// Free shakes left, whatever the cool-down.
    int64_t leftTimes() const;
};
