#pragma once

#include <vector>

#include "base/Singleton.h"
#include "proto/hongbao.pb.h"
#include "ui/model/BaseModel.h"

/// The red packets that the role holds, as the server last listed them. Watch it whole.
class HongBaoModel : public BaseModel, public Singleton<HongBaoModel> {
public:
    const std::vector<moxproto::p_hongbao>& getHongBaoOwnList() const { return own_; }
    void setHongBaoOwnList(const moxproto::m_hongbao_list_toc& reply);

private:
    std::vector<moxproto::p_hongbao> own_;
};
