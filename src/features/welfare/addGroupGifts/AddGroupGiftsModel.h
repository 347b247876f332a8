#pragma once

#include "base/Singleton.h"
#include "proto/qq_group.pb.h"
#include "ui/model/BaseModel.h"

/// The official QQ groups as the server last pushed them, open ones first.
class AddGroupGiftsModel : public BaseModel, public Singleton<AddGroupGiftsModel> {
public:
    enum STATES { NOT_FULL = 0, FULL = 1, OPEN_SOON = 2 };

    void setQQGroupInfo(moxproto::m_qq_group_info_toc info);
    const moxproto::m_qq_group_info_toc& getQQGroupInfo() const { return *m_tQQGroupInfo; }

    Field<moxproto::m_qq_group_info_toc> m_tQQGroupInfo;
};
