#pragma once

#include "base/Singleton.h"
#include "proto/login_welfare.pb.h"
#include "ui/model/BaseModel.h"

/// The day of a login welfare that the open panel shows, as the server last reported it.
class LoginWelfareModel : public BaseModel, public Singleton<LoginWelfareModel> {
public:
    /// Null until the server has answered the open panel.
    Field<std::shared_ptr<const moxproto::m_login_welfare_info_toc>> state;
};
