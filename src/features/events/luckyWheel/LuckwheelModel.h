#pragma once

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/lucky_corona.pb.h"
#include "ui/model/BaseModel.h"

/// The lucky wheel "幸运转盘": the spins earned and used, and the log of draws.
class LuckwheelModel : public BaseModel, public Singleton<LuckwheelModel> {
public:
    void setInfo(const moxproto::m_lucky_corona_info_toc& info);
    /// An empty record before the first.
    const moxproto::m_lucky_corona_info_toc& getInfo() const { return info_; }
    int64_t spinsLeft() const { return info_.total_num() - info_.use_num(); }
    bool isNotice() const { return info_.has_total_num() && spinsLeft() > 0; }

    /// A spin is asked for or turning: no other goes out meanwhile.
    bool isPlaying = false;

    Signal<> infoChanged;

private:
    moxproto::m_lucky_corona_info_toc info_;
};
