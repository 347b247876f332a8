/*
 * Fills the three tabs of a panel about spending diamonds, one BaseLayer page to a tab. On build,
 * each page first watches its own message in the shared model and then sends the request for it,
 * and the watcher hands the message to the page's refresh, which redraws from it. The reward and
 * ranking pages share a band that must be placed before a message can fill it. The ranking and
 * history pages keep copies of the message's rows, because their callbacks ask for rows by
 * position after refresh has returned.
 */
#include "features/recharge/crossConsume/CrossConsumeView.h"

#include <algorithm>
#include <map>

#include "base/Log.h"
#include "base/Text.h"
#include "features/recharge/crossConsume/CrossConsumeModel.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_mingrentang.send.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Stack.h"
#include "ui/lists/RankingList.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/HtmlUtil.h"

namespace {

using CrossConsumeViewModel = CrossConsumeModel;

// Places drawn for a period; showPeriod fills them from rank 1 up, whether or not the server sent
// an entry for the rank.
constexpr int PODIUM_PLACES = 3;
/// The hall of fame lists no more than this many periods, the newest.
constexpr int64_t MOST_PERIODS = 60;
constexpr Size PAGE_SIZE{910, 484};

CrossConsumeViewModel& crossConsumeViewModel() {
    return CrossConsumeViewModel::getInstance();
}

/// The band above the rewards and the ranking: the time left and the rules, from each message.
void placeBand(BaseLayer& page) {
    page.place("timeLeft", std::make_unique<CountDownLabel>(CountDownOptions{.prefix = "剩余时间：",
                                                                             .format = GameUtil::getFormatTimes5,
                                                                             .endedText = "已结束",
                                                                             .timeColor = ui::color::red}));
    // Starts empty, as the text comes with the first message through showBand.
    page.setHtml("rules", "");
}

// Works for any message that has end_time and desc. The page must have run placeBand first, since
// the countdown is looked up by the name given there.
template <class Message>
void showBand(BaseLayer& page, const Message& message) {
    page.get<CountDownLabel>("timeLeft").startUntil(message.end_time());
    // The rules are the event's own rich text, written by the server.
    page.setHtml("rules", HtmlUtil::font("活动规则：", "#f2edca", 20) + HtmlUtil::fromServer(message.desc()));
}

class ConsumeRewardView : public BaseLayer {
protected:
    void build() override {
        placeBand(*this);
        list_ = place("list",
                      ClaimList::create({.onClaim = [](int64_t id) { send::m_cross_mingrentang_consume_fetch_tos(id); },
                                         .claimCaption = "领取奖励",
                                         .unmetCaption = "领取奖励",
                                         .claimedLook = ClaimedLook::GreyButton,
                                         .guide = true,
                                         .rowWidth = 880}));
        // The watcher is in place before the request goes out, so the reply finds the page ready.
        watch(crossConsumeViewModel().consume_info, [this](const auto& message) { refresh(message); });
        send::m_cross_mingrentang_consume_info_tos();
    }

private:
    void refresh(const moxproto::m_cross_mingrentang_consume_info_toc& message) {
        showBand(*this, message);
        // Without rows the list keeps what it showed before; the band above is already up to date
        // by then.
        if (message.list().empty()) return;
        std::vector<ClaimRow> rows;
        // The limit stands in the title twice, as the goal and as the end of the progress: 300
        // spent of 500 reads "累计消费500钻石可获得（300/500）".
        for (const auto& row : message.list())
            rows.push_back(
                {.id = row.id(),
                 .title = HtmlUtil::font(fmt::format("活动期间，累计消费{}钻石可获得（{}/{}）", row.consume_limit(),
                                                     row.total_consume(), row.consume_limit()),
                                         "#ffff00", 22),
                 .rewards = GameUtil::toItems(row.items()),
                 .state = ClaimCodes{}(row.state()),
                 .threshold = row.consume_limit()});
        list_->show(std::move(rows));
    }

    // Set in build before the watcher is registered, so refresh can rely on it.
    Handle<ClaimList> list_;
};

// Shows the role's own place and spending above a table of the ranked players. The table's text
// cells come from the rows handed to show, its reward cells from rewardsOf, and both must see
// rows_ in the same order.
class ConsumeRankView : public BaseLayer {
protected:
    void build() override {
        placeBand(*this);
        // Stands until the reply brings the role's real place and spending.
        showMine("未上榜", 0);
        // Four columns, but refresh supplies three texts a row: the rewards in the fourth are
        // nodes, built by lastCell from the row number.
        ranking_ = place("list", ui::newRankingList({.columns = {{"排名"}, {"玩家", 2}, {"累计消费", 2}, {"奖励", 3}},
                                                     .rowHeight = 80,
                                                     .lastCell = [this](int row) { return rewardsOf(row); }}));
        watch(crossConsumeViewModel().rank_info, [this](const auto& message) { refresh(message); });
        send::m_cross_mingrentang_rank_info_tos();
    }

private:
    // The place comes as text because it is either a number or "未上榜".
    void showMine(const std::string& place, int64_t spent) {
        setHtml("mine", HtmlUtil::font("我的排名：", "#bfbfbf", 22) + HtmlUtil::font(place, "#ffff00", 22) + "  " +
                            HtmlUtil::font("当前累计消耗钻石：", "#bfbfbf", 22) +
                            HtmlUtil::font(text::number(spent), "#ffff00", 22));
    }

    std::unique_ptr<Node> rewardsOf(int row) const {
        // Rows count from 1 while rows_ counts from 0, so row 1 reads rows_[0]; a row outside the
        // ranking gets no rewards.
        if (row < 1 || row > std::ssize(rows_)) return nullptr;
        return ui::newRewardStrip(GameUtil::toItems(rows_[row - 1].items()), {.scale = 0.8f, .gap = 20});
    }

    void refresh(const moxproto::m_cross_mingrentang_rank_info_toc& message) {
        showBand(*this, message);
        // With no ranking sent, the role's own spending is still brought up to date, while the
        // table and rows_ stay as they were.
        if (message.list().empty()) return showMine("未上榜", message.total_consume());
        // Copied because the rows are sorted here and read again by rewardsOf after the message
        // has been handled.
        rows_.assign(message.list().begin(), message.list().end());
        // Must come before show, so that row n of the table and rows_[n - 1] are the same entry.
        // Rows of equal rank keep the order in which they were sent.
        std::ranges::stable_sort(rows_, {}, &ConsumeRankRow::rank_index);
        const int64_t me = myRole().role_id();
        // An empty place has role id 0, which is nobody's.
        const auto mine = std::ranges::find_if(
            rows_, [me](const ConsumeRankRow& row) { return row.role_id() != 0 && row.role_id() == me; });
        showMine(mine == rows_.end() ? "未上榜" : text::number(mine->rank_index()), message.total_consume());
        ranking_->show(rows_, [me](const ConsumeRankRow& row, int place) {
            // An empty place still gets a row, which names the spending needed to take it in place
            // of a player's total.
            const bool empty = row.role_id() == 0;
            return RankingRow{
                .cells = {fmt::format("第{}名", place), empty ? "未上榜" : row.server_name() + " " + row.role_name(),
                          empty ? fmt::format("（累计消费{}钻石可上榜）", row.rank_consume_limit())
                                : fmt::format("当前累计消费{}钻石", row.total_consume())},
                .mine = !empty && row.role_id() == me};
        });
    }

    // The ranking in the order shown; rewardsOf indexes it by row.
    std::vector<ConsumeRankRow> rows_;
    Handle<RankingList> ranking_;
};

// Shows the podium of past periods, with a tab for each period. One message brings the entries of
// them all, so choosing another tab draws from entries_ without a new request.
class ConsumeHistoryView : public BaseLayer {
public:
    // Has a fixed size of its own, as it also serves as a page outside this panel.
    ConsumeHistoryView() : BaseLayer({.size = PAGE_SIZE}) {}

protected:
    void build() override {
        watch(crossConsumeViewModel().history_info, [this](const auto& message) { refresh(message); });
        send::m_cross_mingrentang_rank_history_tos();
    }

private:
    void refresh(const moxproto::m_cross_mingrentang_rank_history_toc& message) {
        periods_.clear();
        // Both ends count, hence the + 1: periods 1 to 100 give max(1, 41), so 41 to 100 are
        // listed, which is 60. Periods 1 to 3 give max(1, -56), so all three are.
        const int64_t oldest = std::max(message.start_cycle(), message.end_cycle() - MOST_PERIODS + 1);
        if (oldest > message.start_cycle())
            gprint("名人堂：{}期到{}期，只列出最近{}期", message.start_cycle(), message.end_cycle(), MOST_PERIODS);
        // Newest first, so the first tab is the latest period. An end before the start leaves the
        // list empty.
        for (int64_t period = message.end_cycle(); period >= oldest; --period) periods_.push_back(period);
        entries_.clear();
        // Grouped by period, so that showPeriod finds a period's entries with one lookup.
        for (const auto& entry : message.list()) entries_[entry.cycle_num()].push_back(entry);
        if (periods_.empty()) return;
        std::vector<std::string> labels;
        for (const int64_t period : periods_) labels.push_back(fmt::format("第{}期", period));
        // Forgets the period on show, so that choosing it again draws the new entries instead of
        // stopping at the check in showPeriod.
        shown_ = 0;
        // The bar counts its tabs from 1: with periods 3, 2, 1 the first tab has index 1 and shows
        // periods_[0], period 3.
        place("periods", ui::newTabBar({.labels = labels, .style = ui::MENU_TABS, .onSelect = [this](int index) {
                                            showPeriod(periods_.at(index - 1));
                                        }}));
    }

    void showPeriod(int64_t period) {
        // A second choice of the same period would only rebuild the same three figures.
        if (period == shown_) return;
        shown_ = period;
        setHtml("title", HtmlUtil::font(fmt::format("第{}期跨服消费-消费排名活动前3名", period), "#ffff00", 28));
        // A period without entries is no error: its three places are drawn as vacant.
        const auto found = entries_.find(period);
        for (int rank = 1; rank <= PODIUM_PLACES; ++rank) {
            const ConsumeHistoryEntry* entry = nullptr;
            // Looks for the rank instead of trusting the order of the entries; if a rank came
            // twice, the later entry would be shown. The pointer leads into entries_, which does
            // not change during the loop.
            if (found != entries_.end())
                for (const auto& candidate : found->second)
                    if (candidate.rank_index() == rank) entry = &candidate;
            showPlace(rank, entry);
        }
    }

    void showPlace(int rank, const ConsumeHistoryEntry* entry) {
        // The local variable hides the method of the same name from here on, so the page's own
        // place needs this->.
        auto& place = this->place(fmt::format("place{}", rank), ui::newView("ConsumeHistoryView.place"));
        place.setPicture("badge", fmt::format("#crossConsume/rank{}.png", rank));
        // A vacant place keeps its badge and gets neither figure nor wins.
        if (!entry) {
            place.setText("name", "无人上榜", ui::color::white);
            return;
        }
        place.setText("name", entry->server_name() + " " + entry->role_name(), ui::color::white);
        place.place("figure", ui::createPlayerManager({.category = entry->category(),
                                                       .sex = entry->sex(),
                                                       .weapon = entry->weapon(),
                                                       .clothes = entry->clothes(),
                                                       .longhun_level = entry->longhun_level()}));
        // first_num leaves out the win shown here: 2 makes 3 and is drawn, while 0 makes 1, which
        // is no streak and gets no picture.
        const int64_t wins = entry->first_num() + 1;
        if (wins > 1)
            place.place("wins", ui::newRow(2, ui::newSpr("#crossConsume/liansheng.png"),
                                           ui::newLabelAtlas(text::number(wins), {"number/crossConsume.png"})));
    }

    std::vector<int64_t> periods_;
    // Entries by period number, including any outside the listed periods, which no tab asks for.
    std::map<int64_t, std::vector<ConsumeHistoryEntry>> entries_;
    // The period on show, 0 for none yet.
    int64_t shown_ = 0;
};

}  // namespace

void CrossConsumeView::build() {
    setTitleTxt("跨服消费");
    ui::placeTabs(*this, {{"消费奖励", ui::pageOf<ConsumeRewardView>()},
                          {"消费排名", ui::pageOf<ConsumeRankView>()},
                          {"历史名人堂", ui::pageOf<ConsumeHistoryView>()}});
}

// Hands the caller a new page that watches and requests for itself when built.
std::unique_ptr<Node> newConsumeHistoryPage() {
    return std::make_unique<ConsumeHistoryView>();
}
