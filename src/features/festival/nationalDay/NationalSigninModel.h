#pragma once

#include <map>

#include "base/Singleton.h"
#include "proto/festival.pb.h"
#include "ui/model/BaseModel.h"

/// The festival check-ins that the server has reported, by festival type.
class NationalSigninModel : public BaseModel, public Singleton<NationalSigninModel> {
public:
    /// The national-day check-in.
    static constexpr int NATIONAL_DAY = 26;

    /// Keeps the record under its type and tells the celebration's listeners.
    void initActivitydData(const moxproto::m_festival_checkin_info_toc& record);
    /// Null while none has come.
    const moxproto::m_festival_checkin_info_toc* getDataByType(int festivalType) const;

private:
    std::map<int, moxproto::m_festival_checkin_info_toc> records_;
};
