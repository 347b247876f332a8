// The tabs that claim festival rewards: the login gift, the daily recharge and consumption rewards, the red envelope.

#include <fmt/format.h>

#include "base/Text.h"
#include "config/Builders.h"
#include "features/festival/panel/JieRiEvents.h"
#include "features/festival/panel/JieRiModel.h"
#include "features/festival/panel/JieRiTabs.h"
#include "game/role/RoleModel.h"
#include "game/util/Rewards.h"
#include "runtime/events/Dispatcher.h"
#include "tables/jieri_danri.h"
#include "tables/jieri_danri_consume.h"
#include "ui/notices/GameEffects.h"
#include "ui/notices/Tips.h"

namespace {

// The states of a reward row, as the server numbers them.
constexpr int NOT_REACHED = 0, CLAIMABLE = 1, CLAIMED = 2;
// The captions are picture names passed as the button's string, so a claim button changes its look
// through setString with one of these two.
constexpr const char* CAN_CLAIM = "#jieRi/kelingqu.png";
constexpr const char* HAS_CLAIMED = "#jieRi/yilingqu.png";

JieRiModel& jieRiClaimTabsModel() {
    return JieRiModel::getInstance();
}

// Raises the event that JieRiController turns into a message to the server. Nothing changes on the
// page here: the button keeps its state until the server's next record arrives.
void fetch(int64_t type, int64_t id) {
    dispatchEvent<EventType::REQUEST_FESTIVAL_FETCH>({type, id});
}

/// The login gift: its items, and one claim a day.
class DengLuContent : public BaseLayer {
public:
    explicit DengLuContent(int64_t type) : BaseLayer({.layout = "JieRiDengLuContent"}), type_(type) {}

protected:
    void build() override {
        constexpr int PER_ROW = 5;
        place("items", ui::newRewardStrip(JieRiModel::getJieRiDengLuItems(), {.gap = 100 - 64, .columns = PER_ROW}));
        claim_ = &place("claim", jieri::newClaimButton(HAS_CLAIMED, [this] { fetch(type_, 0); }));
        // Grey until a record of this festival says otherwise, so the gift does not look claimable
        // before the server has answered.
        claim_->setGrey(true);
        watch(jieRiClaimTabsModel().infoArrived, [this](const moxproto::m_festival_info_toc& record) {
            // The controller emits infoArrived for every festival's info reply, so the records of
            // other types are dropped here.
            if (record.type() != type_) return;
            // The gift has one status, the first of the list, and the empty test must come before
            // status(0) reads it. An empty list, NOT_REACHED and CLAIMED all end in the grey
            // claimed caption.
            const bool claimable = !record.status().empty() && record.status(0) == CLAIMABLE;
            claim_->setString(claimable ? CAN_CLAIM : HAS_CLAIMED);
            claim_->setGrey(!claimable);
            jieri::requestMarks();
        });
    }

private:
    int64_t type_;
    UIButton* claim_ = nullptr;
};

/// A row of the daily reward lists: its threshold, what it gives and the id that claims it.
struct DailyRow {
    // The row's position in the list that rows() returns, and the key under which the status map
    // holds its state.
    int index = 0;  ///< from 1
    int64_t gold = 0;
    // Sent as the id of the claim. It comes from the table and is independent of index.
    int64_t activity = 0;
    ItemList rewards;
};

/// How the recharge and the consumption lists differ.
struct DailyKind {
    const char* layout;
    const char* caption;  ///< the label's, before the amount
    const char* thresholdHead;
    const char* notReachedCaption;
    // Gives a reference to a map in the model, not in the page, so a page opened later starts from
    // the statuses that an earlier one stored.
    std::map<int64_t, int>& (*statuses)();
    // Called anew at each showing of the list, so the recharge rows follow the grade that the role
    // has by then.
    std::function<std::vector<DailyRow>()> rows;
    /// A tap on a row whose threshold is not yet met.
    std::function<void()> whenNotReached;
};

/// The daily recharge or consumption rewards: a row a threshold, each claimed once it is met.
class DailyContent : public BaseLayer {
public:
    // The base is initialised before the members, so kind.layout is read before kind is moved
    // from.
    DailyContent(int64_t type, DailyKind kind)
        : BaseLayer({.layout = kind.layout}), type_(type), kind_(std::move(kind)) {}

protected:
    void build() override {
        setPicture("thresholdHead", kind_.thresholdHead);
        auto& total = setText("total", std::string(kind_.caption) + "0", ui::color::yellow);
        auto& list =
            place("list", ui::newList<DailyRow>({.cell = std::string(kind_.layout) + ".row"},
                                                [this](TableCell& cell, const DailyRow& row) { fill(cell, row); }));
        // Shown before any record arrives, with whatever statuses the model already holds.
        list.show(kind_.rows());
        watch(jieRiClaimTabsModel().infoArrived, [this, &total, &list](const moxproto::m_festival_info_toc& record) {
            if (record.type() != type_) return;
            total.setString(std::string(kind_.caption) + text::number(record.pay_total()) + "钻石");
            auto& statuses = kind_.statuses();
            // The status of the k-th listed id is found at the place that the id names.
            for (int k = 0; k < record.ids_size(); ++k) {
                const int64_t id = record.ids(k);
                // An id counts from 1 into the status list, while the map is keyed by the row's
                // position. With ids 3, 1 and statuses 0, 1, 2, row 1 gets status 2 and row 2 gets
                // 0. An id outside the status list is skipped, which leaves that row's earlier
                // status in place.
                if (id >= 1 && id <= record.status_size()) statuses[k + 1] = record.status(static_cast<int>(id - 1));
            }
            // A cell reads the map only when it is filled, so the rows must be shown again after
            // the map changes.
            list.show(kind_.rows());
            jieri::requestMarks();
        });
    }

private:
    void fill(TableCell& cell, const DailyRow& row) {
        cell.setPicture("threshold", fmt::format("#jieRi/lj_{}.png", row.gold));
        jieri::showItems(cell, row.rewards);
        const auto& statuses = kind_.statuses();
        const auto found = statuses.find(row.index);
        // A row that the server has not reported has no entry and counts as not reached.
        const int status = found == statuses.end() ? NOT_REACHED : found->second;
        const char* caption = status == CLAIMABLE ? CAN_CLAIM
                              : status == CLAIMED ? HAS_CLAIMED
                                                  : kind_.notReachedCaption;
        // The handler holds copies of status and activity as of this filling, and a new record
        // fills the cells again with fresh ones. A claimed row matches neither test, so its tap
        // does nothing.
        auto& claim = cell.place("claim", jieri::newClaimButton(caption, [this, status, activity = row.activity] {
                                     if (status == CLAIMABLE) return fetch(type_, activity);
                                     if (status == NOT_REACHED) kind_.whenNotReached();
                                 }));
        // A row not yet reached is left ungreyed because its tap still has work to do: it runs
        // whenNotReached.
        claim.setGrey(status == CLAIMED);
    }

    int64_t type_;
    DailyKind kind_;
};

// A plain function, as DailyKind keeps statuses as a function pointer.
std::map<int64_t, int>& rechargeStatusList() {
    return jieRiClaimTabsModel().rechargeStatusList;
}

std::map<int64_t, int>& consumeStatusList() {
    return jieRiClaimTabsModel().consumeStatusList;
}

/// The recharge rows of the server's channel and the role's rebirth grade.
std::vector<DailyRow> rechargeRows() {
    std::vector<DailyRow> rows;
    const int grade = myRole().grade();
    // Both grade bounds are inclusive. The index counts the rows kept so far, not the table's own:
    // if only the table's rows 4 to 6 fit the role, they become 1 to 3, and the k-th id of a
    // record is matched to them by that position.
    for (auto row : config::filterRowsByAgent(gameconfig::jieri_danri(), &gameconfig::jieri_danriRow::agent_name))
        if (grade >= row.min_grade() && grade <= row.max_grade())
            rows.push_back({static_cast<int>(rows.size()) + 1, row.gold(), row.activity(), row.reward_id()});
    return rows;
}

std::vector<DailyRow> consumeRows() {
    std::vector<DailyRow> rows;
    // The whole table is listed, with no filter by channel or grade. Its reward_id names a gift
    // category that must first be turned into items, whereas a recharge row's reward_id is used as
    // the item list itself.
    for (auto row : gameconfig::jieri_danri_consume())
        rows.push_back({static_cast<int>(rows.size()) + 1, row.gold(), row.activity(),
                        GameUtil::getGiftByCategory({row.reward_id()})});
    return rows;
}

/// The red envelope: the diamonds taken today and in all, and one claim when the server says so.
class HongBaoContent : public BaseLayer {
public:
    explicit HongBaoContent(int64_t type) : BaseLayer({.layout = "JieRiHongBaoContent"}), type_(type) {}

protected:
    void build() override {
        auto& today = setText("today", "今日领取钻石：0", ui::color::yellow);
        auto& total = setText("total", "总共领取钻石：0", ui::color::yellow);
        auto& claim = place("claim", jieri::newClaimButton(HAS_CLAIMED, [this] { fetch(type_, 1); }));
        claim.setGrey(true);
        // The envelope has a message of its own, so there is no type to compare, and its status is
        // a plain yes or no instead of the three states of the other pages.
        watch(jieRiClaimTabsModel().hongbaoArrived,
              [this, &today, &total, &claim](const moxproto::m_festival_hongbao_toc& record) {
                  today.setString("今日领取钻石：" + text::number(record.gold()));
                  total.setString("总共领取钻石：" + text::number(record.total_gold()));
                  claim.setString(record.status() ? CAN_CLAIM : HAS_CLAIMED);
                  claim.setGrey(!record.status());
                  // Coins fly once the envelope has just been opened.
                  if (hongbaostatus_ && *hongbaostatus_ && !record.status()) GameEffects::showGoldEffect();
                  // Stored last, because the test above needs the previous status. Records of
                  // true, false, false show the coins once, at the second.
                  hongbaostatus_ = record.status();
                  jieri::requestMarks();
              });
    }

private:
    int64_t type_;
    // Empty until the first record, so opening the page with the envelope already taken starts no
    // coins.
    std::optional<bool> hongbaostatus_;
};

}  // namespace

// The page classes are local to this file; other code gets them through these builders, as plain
// BaseLayer pointers.
std::unique_ptr<BaseLayer> newDengLuContent(int64_t type) {
    return std::make_unique<DengLuContent>(type);
}

// A tap on a recharge row whose threshold is not met leads to the recharge panel, where the
// consumption page only shows a tip.
std::unique_ptr<BaseLayer> newRechargeContent(int64_t type) {
    return std::make_unique<DailyContent>(
        type, DailyKind{.layout = "JieRiRechargeContent",
                        .caption = "单日充值：",
                        .thresholdHead = "#jieRi/lj_recharge.png",
                        .notReachedCaption = "#jieRi/chongzhi.png",
                        .statuses = rechargeStatusList,
                        .rows = rechargeRows,
                        .whenNotReached = [] { openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW); }});
}

// Both daily lists number their rows from 1, so each needs a status map of its own, or one would
// overwrite the other's states.
std::unique_ptr<BaseLayer> newConsumeContent(int64_t type) {
    return std::make_unique<DailyContent>(type, DailyKind{.layout = "JieRiConsumeContent",
                                                          .caption = "单日消费：",
                                                          .thresholdHead = "#jieRi/ljxf.png",
                                                          .notReachedCaption = "#jieRi/lingqu.png",
                                                          .statuses = consumeStatusList,
                                                          .rows = consumeRows,
                                                          .whenNotReached = [] { ui::showTip("未达到领取条件！"); }});
}

std::unique_ptr<BaseLayer> newHongBaoContent(int64_t type) {
    return std::make_unique<HongBaoContent>(type);
}
