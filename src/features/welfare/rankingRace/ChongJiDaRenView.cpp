/*
 * Draws one ranking race as a table of rewards and keeps it current from two server replies. The
 * race reply gives the times, the countdown and the entries of the rows; the ranking reply gives
 * the holders of the places and creates the table, so no rows show before it. Later replies and
 * claims rebuild that table, which fills each row and then adjusts it to the race's phase. Table
 * rows are numbered from 1, so a lookup in the stored vectors subtracts 1.
 */
#include "features/welfare/rankingRace/ChongJiDaRenView.h"

#include <fmt/format.h>

#include <algorithm>

#include "features/serverEvents/openServerAct/OpenServerActController.h"
#include "features/serverEvents/openServerAct/OpenServerActEvents.h"
#include "features/welfare/PassionServicePages.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/rankingRace/CurRankView.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/open_server_act.pb.h"
#include "proto/open_server_rank.send.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr int CHONG_JI_DA_REN_VIEW_PLACES = 3, CHONG_JI_DA_REN_VIEW_CLAIMABLE = 1, CHONG_JI_DA_REN_VIEW_CLAIMED = 2,
              NO_PLACES_LEFT = 3;
/// The titles' race: it shows no holders on its place rows, and its qualification, longer than the others', in a
/// smaller font within the same width.
constexpr int TITLE_TAB = 13, TITLE_LIMIT_FONT = 17;

using RaceEntry = ChongJiDaRenView::RaceEntry;

/// The race's record as the server's reply to the race type gives it. The reply names no entry, so all are targets; it
/// pairs them with the target rows by id and says in `remain_num` how many places are left. The record lists the
/// targets from the last row up and counts in `remain_num` the places taken; a row without an entry in the reply gets
/// one with nothing reached, which it shows as it would show none.
ChongJiDaRenView::RaceInfo raceInfoOf(const moxproto::m_open_server_act_info_toc& info,
                                      const std::vector<OpenServerGiftModel::RaceRow>& rows) {
    ChongJiDaRenView::RaceInfo race{.start_time = info.start_time(), .end_time = info.end_time()};
    // With eight rows the list receives rows 8, 7, 6, 5 and 4 in that order, the order in which
    // `entriesOfRows` hands targets out again. With three rows or fewer it stays empty.
    for (size_t row = rows.size(); row > CHONG_JI_DA_REN_VIEW_PLACES; --row) {
        const auto& design = rows[row - 1];
        const auto entry = std::ranges::find(info.list(), design.id, &moxproto::p_open_server_act_entry::id);
        if (entry == info.list().end()) {
            race.list.push_back({.id = design.id});
            continue;
        }
        // A negative count is read as none left. With a limit of 100, none received and 90 left,
        // the record holds 10 taken, and `fillRow` subtracts it again to show 90.
        const int64_t left = std::max<int64_t>(entry->remain_num(), 0);
        race.list.push_back({.id = entry->id(),
                             .status = entry->status(),
                             .remain_num = design.maxFetchNum > 0 ? design.maxFetchNum - design.receiveNum - left : 0});
    }
    return race;
}

bool isTarget(const RaceEntry& entry) {
    return entry.name.empty() || entry.name == " ";
}

}  // namespace

ChongJiDaRenView::ChongJiDaRenView(int tab)
    : BaseLayer({.layout = "ChongJiDaRenView"}), tab_(tab), type_(PassionServicePages::raceType(tab)) {}

// Targets go straight to their rows, while the places are gathered, sorted and written last. For
// five rows and the entries 4 (blank), 2 (named) and 5 (blank), the result is 2, none, none, 5, 4.
// Targets beyond the number of rows are dropped.
std::vector<std::optional<RaceEntry>> ChongJiDaRenView::entriesOfRows(const std::vector<RaceEntry>& list, size_t rows) {
    std::vector<std::optional<RaceEntry>> entries(rows);
    std::vector<RaceEntry> places;
    size_t fromLast = 0;
    for (const RaceEntry& entry : list) {
        if (!isTarget(entry)) {
            places.push_back(entry);
        } else if (fromLast < rows) {
            entries[rows - 1 - fromLast++] = entry;
        }
    }
    // The id gives the order but not the row: places with ids 3 and 9 fill rows 1 and 2. Equal ids
    // keep the order of the list.
    std::ranges::stable_sort(places, {}, &RaceEntry::id);
    for (size_t k = 0; k < places.size() && k < CHONG_JI_DA_REN_VIEW_PLACES && k < rows; ++k) entries[k] = places[k];
    return entries;
}

void ChongJiDaRenView::build() {
    // The rows must be loaded before a reply is handled, since `raceInfoOf` pairs the entries with
    // them by id.
    rows_ = OpenServerGiftModel::getPassionServiceConfig(type_);
    const std::string limit = rows_.empty() ? std::string() : rows_.front().limitDesc;
    setHtml("limit", tab_ == TITLE_TAB ? HtmlUtil::font(limit, ui::color::green, TITLE_LIMIT_FONT)
                                       : HtmlUtil::colored(limit, ui::color::green));
    place("lookRanking",
          Node::make<LblBtnLineView>(LblBtnLineOptions{.text = "查看排行", .onClick = [this] {
                                                           // Until the race reply has come the start is
                                                           // unknown, and the popup opens.
                                                           if (info_ && info_->start_time > gameGlobal().serverTime)
                                                               return NotifyOnScreen::add("活动未开启!");
                                                           showRanking();
                                                       }}));
    listen<EventType::UPDATE_SERVER_ACT_REWARD>([this](const OpenServerActNews& news) {
        if (news.type == type_ && news.info) setInfo(raceInfoOf(*news.info, rows_));
    });
    listen<EventType::UPDATE_OPEN_SERVER_RANK_INFO>([this](const moxproto::m_open_server_act_rank_info_toc& ranking) {
        if (ranking.type() == type_) setRanking(ranking);
    });
    // The event brings no row here, so `claimed` relies on the one noted when the link was
    // clicked.
    listen<EventType::REC_OPEN_SERVER_ACT_FETCH>(&ChongJiDaRenView::claimed);
    // Sent once the listeners are in place, so that no reply can come before them.
    OpenServerActController::m_open_server_act_info_tos(type_);
    send::m_open_server_act_rank_info_tos(type_);
}

void ChongJiDaRenView::setInfo(const RaceInfo& info) {
    info_ = info;
    entries_ = entriesOfRows(info.list, rows_.size());
    setText("dates",
            OpenServerGiftModel::formatYearMonthDay(info.start_time) + "-" +
                OpenServerGiftModel::formatYearMonthDay(info.end_time),
            ui::color::blue);
    // A count from an earlier reply would go on overwriting the label, and would remove the page
    // at its end, if the new reply found the race over or not begun.
    countDown_.stop();
    const int64_t now = gameGlobal().serverTime;
    // Both ends belong to the race: at exactly the start or end time it counts as running, as in
    // `showPhase`.
    if (now > info.end_time) {
        setText("timeLeft", "已结束", ui::color::red);
    } else if (now < info.start_time) {
        setText("timeLeft", "未开始", ui::color::red);
    } else {
        const auto show = [this](int64_t left) {
            setText("timeLeft", OpenServerGiftModel::secondFormatTime(left), ui::color::red);
        };
        // A second after the count shows zero, the race leaves its tab.
        countDown_.until(info.end_time, {.onSecond = show, .onEnd = [this] { removeFromParent(); }, .showsZero = true});
    }
    // The first table is made by `setRanking`; a race reply that comes earlier just leaves its
    // data for it.
    if (list_) showRows();
}

void ChongJiDaRenView::setRanking(const moxproto::m_open_server_act_rank_info_toc& ranking) {
    // Turns the ranking round so that index 0 holds the first place: levels sent as 118, 119, 121
    // are stored as 121, 119, 118.
    ranking_.assign(ranking.list().rbegin(), ranking.list().rend());
    showRows();
}

void ChongJiDaRenView::claimed() {
    if (claimedRow_ == 0 || claimedRow_ > std::ssize(entries_)) return;
    auto& entry = entries_[claimedRow_ - 1];
    if (!entry) return;
    // Marks the page's own entry without asking the server again; the next race reply replaces all
    // entries.
    entry->status = CHONG_JI_DA_REN_VIEW_CLAIMED;
    showRows();
}

void ChongJiDaRenView::showRows() {
    // After the race, the first place that the player holds without a claim, and every lower one, shows the end.
    unqualifiedPlace_.reset();
    if (info_ && gameGlobal().serverTime > info_->end_time) {
        // Stops at the first hit. If the player came second without a claim the result is 2, and
        // rows 2 and 3 show the end while row 1 can keep its holder.
        for (int row = 1; row <= CHONG_JI_DA_REN_VIEW_PLACES && row <= std::ssize(ranking_) && !unqualifiedPlace_;
             ++row) {
            const auto& entry = row <= std::ssize(entries_) ? entries_[row - 1] : std::nullopt;
            const bool claims = entry && (entry->status == CHONG_JI_DA_REN_VIEW_CLAIMABLE ||
                                          entry->status == CHONG_JI_DA_REN_VIEW_CLAIMED);
            if (!claims && ranking_[row - 1].name() == myRole().role_name()) unqualifiedPlace_ = row;
        }
    }
    // Each call makes a new table, so a reference to the former one or to its cells must not be
    // kept.
    list_ =
        place("list", ui::newSimpleTableview({.cell = "ChongJiDaRenView.row",
                                              .count = static_cast<int>(rows_.size()),
                                              .updateCell = [this](TableCell& cell, int row) { fillRow(cell, row); }}));
}

void ChongJiDaRenView::fillRow(TableCell& cell, int row) {
    const auto& design = rows_.at(row - 1);
    cell.setText("title", design.name, ui::color::yellow);
    cell.place("rewards", ui::newRewardStrip(design.rewards, {.scale = 0.75f, .gap = 6}));
    // Clears what an earlier fill may have left in the cell: the phases write just the labels they
    // need, and an old link would stay beside the new state.
    cell.setText("holder", "");
    cell.setText("quota", "");
    cell.setText("state", "", ui::color::red);
    cell.setText("lowState", "", ui::color::red);
    if (auto* claim = cell.getChildByName("claim")) claim->removeFromParent();
    const bool place = row <= CHONG_JI_DA_REN_VIEW_PLACES;
    if (place && tab_ != TITLE_TAB && row <= std::ssize(ranking_))
        cell.setText("holder", ranking_[row - 1].name(), ui::color::green);
    const auto entry = row <= std::ssize(entries_) ? entries_[row - 1] : std::nullopt;
    if (!place && design.maxFetchNum > 0) {
        // `remain_num` holds the places taken. With a limit of 60, 10 received and 20 taken, 30
        // are left; without an entry the row shows 50.
        const int64_t left = design.maxFetchNum - design.receiveNum - (entry ? entry->remain_num : 0);
        cell.setText("quota", fmt::format("剩余名额:{}", left), ui::color::green);
    }
    showPhase(cell, row, entry);
}

// Picks the row's texts by phase, then by place or target row, then by claim status. It runs after
// the rest of the row is filled, because it may blank or recolour the holder and the quota.
void ChongJiDaRenView::showPhase(TableCell& cell, int row, const std::optional<RaceEntry>& entry) {
    if (!info_) return;
    const int64_t now = gameGlobal().serverTime;
    const bool place = row <= CHONG_JI_DA_REN_VIEW_PLACES;
    const int status = entry ? entry->status : 0;
    const bool held = place && row <= std::ssize(ranking_);
    const bool mine = held && ranking_[row - 1].name() == myRole().role_name();
    // Needs a row with an entry, whose id it reads; a claimable status guarantees one, since a
    // missing entry counts as status 0. The click handler copies the row and the id because it
    // outlives this call.
    const auto claimLink = [&] {
        cell.place("claim", Node::make<LblBtnLineView>(LblBtnLineOptions{
                                .text = "可领取", .onClick = [this, row, id = entry->id] {
                                    claimedRow_ = row;
                                    OpenServerActController::getInstance().m_open_server_act_reward_tos(type_, id);
                                }}));
    };
    const auto ended = [&] { cell.setText("holder", "活动已结束", ui::color::red); };
    if (now < info_->start_time) {
        cell.setText("holder", "");
        cell.setText("state", "活动未开启", ui::color::red);
    } else if (now > info_->end_time) {
        if (!place) {
            if (status == CHONG_JI_DA_REN_VIEW_CLAIMABLE) {
                cell.setText("quota", "");
                claimLink();
            } else if (status == CHONG_JI_DA_REN_VIEW_CLAIMED) {
                cell.setText("quota", cell.get<Label>("quota").getString(), ui::color::red);
                cell.setText("state", "已领取", ui::color::red);
            } else {
                cell.setText("quota", "");
                ended();
            }
        } else if (status == CHONG_JI_DA_REN_VIEW_CLAIMABLE) {
            cell.setText("holder", "");
            claimLink();
        } else if (status == CHONG_JI_DA_REN_VIEW_CLAIMED) {
            cell.setText("holder", "");
            cell.setText("state", "已领取", ui::color::red);
        } else if (!held || ranking_[row - 1].name() == " " || mine ||
                   (unqualifiedPlace_ && *unqualifiedPlace_ < row)) {
            // Reached by a place with no holder, a blank one or the player, or by one below the
            // player's own unclaimed place. Other places keep the name that `fillRow` wrote.
            ended();
        }
    } else if (!place) {
        if (status == CHONG_JI_DA_REN_VIEW_CLAIMABLE) {
            cell.setText("quota", "");
            claimLink();
        } else {
            cell.setText("state",
                         status == CHONG_JI_DA_REN_VIEW_CLAIMED ? "已领取"
                         : status == NO_PLACES_LEFT             ? "无剩余名额"
                                                                : "条件未满足",
                         ui::color::red);
        }
    } else if (mine) {
        // A running race adds a state just to the player's own place; the other place rows stay as
        // `fillRow` left them.
        if (status == CHONG_JI_DA_REN_VIEW_CLAIMABLE) claimLink();
        if (status == CHONG_JI_DA_REN_VIEW_CLAIMED) cell.setText("state", "已领取", ui::color::red);
        if (status != CHONG_JI_DA_REN_VIEW_CLAIMABLE && status != CHONG_JI_DA_REN_VIEW_CLAIMED)
            cell.setText("lowState", "活动未结束", ui::color::red);
    }
}

void ChongJiDaRenView::showRanking() {
    moxproto::m_open_server_act_rank_info_toc ranking;
    ranking.set_type(type_);
    // `ranking_` already runs from the first place, the order in which the popup numbers its rows.
    // The entries are copied, so a later reply does not alter an open popup.
    for (const auto& entry : ranking_) *ranking.add_list() = entry;
    openPanel<EventType::OPEN_CLOSE_CUR_RANK_VIEW>({.tab = tab_, .data = std::move(ranking)});
}
