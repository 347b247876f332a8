#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/zhigou_juhuasuan.pb.h"
#include "tables/zhigou_juhuasuan_icon.h"
#include "ui/model/BaseModel.h"

/// The group-bargain sale "聚划算售卖": the server's record of the bundles on offer, and the main-screen badge, which
/// is on from start-up until the window is first opened.
class JuHuaSuanModel : public BaseModel, public Singleton<JuHuaSuanModel> {
public:
    void setData(const moxproto::m_zhigou_juhuasuan_info_toc& record);
    const moxproto::m_zhigou_juhuasuan_info_toc& getData() const { return data_; }

    /// The badge of an item of a bundle, if the design gives it one.
    std::optional<gameconfig::zhigou_juhuasuan_iconRow> getIconConfig(int64_t goodsId, int64_t typeId, int64_t index);

    void setRedPoint(bool shown);
    bool isNotice() const { return isRedPoint_; }

    Signal<> datainfo_change;
    Signal<> data_redpoint_change;

private:
    moxproto::m_zhigou_juhuasuan_info_toc data_;
    std::map<std::string, gameconfig::zhigou_juhuasuan_iconRow> iconconfigs_;
    bool isConfigInit_ = false;
    bool isRedPoint_ = true;
};
