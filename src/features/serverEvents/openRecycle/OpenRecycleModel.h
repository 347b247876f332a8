#pragma once

#include <map>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/OpenRecycleKinds.h"
#include "proto/open_recycle.pb.h"
#include "tables/open_recycle_drop.h"
#include "tables/open_recycle_forever.h"
#include "tables/open_recycle_forever_type.h"
#include "tables/open_recycle_single.h"
#include "ui/model/BaseModel.h"

using RecycleEntry = moxproto::p_open_recycle_entry;

/// The equipment recycle of the first server days: the entries of each recycle kind as the server last reported them,
/// the daily limits of the permanent recycle, and whether a first-kill reward waits.
class OpenRecycleModel : public BaseModel, public Singleton<OpenRecycleModel> {
public:
    using Kind = openRecycle::Kind;
    using enum openRecycle::Kind;

    struct Infos {
        std::vector<RecycleEntry> info;
    };

    /// Nothing until the server has told of that kind.
    const Infos* getInfos(int kind) const;
    void setInfos(int kind, std::vector<RecycleEntry> entries);

    static std::optional<gameconfig::open_recycle_dropRow> getFirstDropConfig(int64_t id);
    static std::optional<gameconfig::open_recycle_singleRow> getSingleConfig(int64_t id);
    /// Numbered from 1 without gaps, in table order.
    static std::vector<gameconfig::open_recycle_foreverRow> getForeverConfig();
    static std::vector<gameconfig::open_recycle_forever_typeRow> getAKeyRecoveryConfig();

    /// `val` above 0: a daily limit applies, of which `three` are left today.
    const moxproto::p_open_recycle_limit* getRecycleTimes(int tab) const;
    void setRecycleTimes(const std::vector<moxproto::p_open_recycle_limit>& limits);

    /// A boss's first-kill reward waits to be claimed.
    bool isNotice() const;

    /// The entries of that kind changed.
    Signal<int> datainfoChanged;
    Signal<> recycleTimesChanged;
    /// The red dot may have changed.
    Signal<> rewardDataChanged;

private:
    std::map<int, Infos> infos_;
    std::map<int, moxproto::p_open_recycle_limit> limits_;
};
