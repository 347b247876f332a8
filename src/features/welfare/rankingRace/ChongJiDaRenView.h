#pragma once

#include <optional>

#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "proto/open_server_rank.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"

/// A ranking race of a new server's first days, a tab of the server-opening celebration: the rewards of the first
/// three places and of the targets, the player's claim of each, the race's time and a link to its ranking.
class ChongJiDaRenView : public BaseLayer {
public:
    /// An entry of the race's state, as the server-opening activities report it.
    struct RaceEntry {
        int64_t id = 0;    ///< within the race's type, claimed by it
        std::string name;  ///< "" or " " for a target, else a place
        int status = 0;    ///< 0 not reached, 1 claimable, 2 claimed, 3 no places left
        int64_t remain_num = 0;
    };
    struct RaceInfo {
        int64_t start_time = 0;
        int64_t end_time = 0;
        std::vector<RaceEntry> list;
    };

    /// The tab, 5 to 13, fixes the race.
    explicit ChongJiDaRenView(int tab);

    /// The race's rows with the entries that belong to them: a place entry by its place, a target entry by its row
    /// counted from the last.
    static std::vector<std::optional<RaceEntry>> entriesOfRows(const std::vector<RaceEntry>& list, size_t rows);

protected:
    void build() override;

private:
    void setInfo(const RaceInfo& info);
    void setRanking(const moxproto::m_open_server_act_rank_info_toc& ranking);
    void claimed();
    void showRows();
    void fillRow(TableCell& cell, int row);
    void showPhase(TableCell& cell, int row, const std::optional<RaceEntry>& entry);
    void showRanking();

    int tab_;
    int type_;
    std::vector<OpenServerGiftModel::RaceRow> rows_;
    std::optional<RaceInfo> info_;
    std::vector<std::optional<RaceEntry>> entries_;
    std::vector<moxproto::p_open_server_rank> ranking_;
    int claimedRow_ = 0;
    /// The player's place when it holds one without a claim after the race.
    std::optional<int> unqualifiedPlace_;
    Deadline countDown_;
    Handle<TableView> list_;
};
