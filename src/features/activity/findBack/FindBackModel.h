#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "config/CellValues.h"
#include "config/codes/ActivityDays.h"
#include "tables/retrieve.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_retrieve_info_toc;
class m_retrieve_reward_toc;
}  // namespace moxproto

/// One activity of one weekday whose rewards can still be bought back.
struct RetrieveEntry {
    int64_t remain_times = 0;  ///< always above 0 in the model
    int64_t id = 0;            ///< the server's, only echoed back
    int week = 0;              ///< 1 Monday ... 7 Sunday
    int64_t type = 0;          ///< the row of the retrieve table

    bool operator==(const RetrieveEntry&) const = default;
};

/// The two rewards that a kind of activity shows; an empty one has no type id.
using RetrievePreview = std::array<config::Item, 2>;

/// How a retrieval is paid: its button captions and the price column it reads.
enum class RetrieveBuy { Ingots = 1, Single = 2, Triple = 3 };

/// What can still be bought back, by weekday of the past week.
class FindBackModel : public BaseModel, public Singleton<FindBackModel> {
public:
    struct Day {
        /// In the server's order, without gaps.
        std::vector<RetrieveEntry> entries;
        /// The sum of their remaining times.
        int64_t rewardNum = 0;
    };

    FindBackModel() { initModel(); }

    void initModel();
    /// Replaces everything; returns the total of remaining times over the reply.
    int64_t initData(const moxproto::m_retrieve_info_toc& reply);
    void updateData(const moxproto::m_retrieve_reward_toc& reply);

    /// Null for a weekday without a record.
    const Day* getCurData(int week) const;
    int64_t rewardNum(int week) const;
    /// Whether that weekday holds anything to retrieve.
    bool isCurDayFinish(int week) const;
    bool canFindBack() const;

    /// The two rewards shown for a kind; a missing source row gives empty ones.
    static RetrievePreview getItemsByCfgtype(const gameconfig::retrieveRow& row);
    /// The price of one time at that buy type.
    static int64_t priceOf(const gameconfig::retrieveRow& row, RetrieveBuy buy);

private:
    std::array<std::optional<Day>, FIND_BACK_DAYS + 1> data_;
};
