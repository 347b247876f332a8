#pragma once

#include "base/Singleton.h"
#include "proto/cross_shenlong.pb.h"
#include "ui/model/BaseModel.h"

/// The last state of a dragon map that the server told, kept across visits.
class CsShenlongModel : public BaseModel, public Singleton<CsShenlongModel> {
public:
    Field<moxproto::m_cross_shenlong_map_info_toc> data;
};
