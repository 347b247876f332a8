#pragma once

#include <optional>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/guanwei.pb.h"
#include "proto/guanxi.pb.h"
#include "tables/cfg_guanwei.h"
#include "tables/cfg_guanxi.h"
#include "ui/model/BaseModel.h"

/// The official rank, raised with renown, and the official seal, exchanged for merit behind a rank: the records that
/// the server last sent and the red dots of their steps. Other features gate maps and bosses on the seal's level.
class GuanWeiModel : public BaseModel, public Singleton<GuanWeiModel> {
public:
    using RankRecord = moxproto::m_guanwei_info_toc;
    using SealRecord = moxproto::m_guanxi_info_toc;

    /// After each rank record stored.
    Signal<> guanWeiInfo_update;
    /// After each seal record stored.
    Signal<> guanXiInfo_update;

    void setGuanWeiInfo(const RankRecord& record);
    void setGuanXiInfo(const SealRecord& record);
    /// None until the server has sent one.
    const std::optional<RankRecord>& getGuanWeiInfo() const { return guanWeiInfo_; }
    const std::optional<SealRecord>& getGuanXiInfo() const { return guanXiInfo_; }
    /// 0 until the record has come.
    int64_t getGuanWeiLevel() const { return guanWeiInfo_ ? guanWeiInfo_->level() : 0; }
    int64_t getGuanXiLevel() const { return guanXiInfo_ ? guanXiInfo_->level() : 0; }

    /// The renown held reaches the next rank.
    bool isGuanWeiNotice() const;
    /// The rank and the merit held reach the next seal.
    bool isGuanXiNotice() const;
    bool isNotice() const { return isGuanWeiNotice() || isGuanXiNotice(); }

    /// The last rank and the last seal: the number of their rows.
    static int64_t rankCount();
    static int64_t sealCount();

private:
    std::optional<RankRecord> guanWeiInfo_;
    std::optional<SealRecord> guanXiInfo_;
};
