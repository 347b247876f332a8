/*
 * Builds the three pages of the group buy: the sale of gifts, the rewards for spending and the
 * gifts for recharges. Each page lays out its nodes, watches its signals on the shared
 * CsGroupBuyModel and then sends its info request, so an answer reaches the page through the
 * model. The sale page adds a second round: filling the strip selects a gift, which draws the held
 * data at once and asks the server for that one gift again.
 */
#include "features/recharge/groupBuy/CsGroupBuyPages.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "features/recharge/RewardRows.h"
#include "features/recharge/groupBuy/CsGroupBuyModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_tuangou.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "ui/basics/Stack.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/StrikeThrough.h"
#include "ui/windows/PanelsAhead.h"

namespace {

using CsGroupBuyPagesModel = CsGroupBuyModel;
using Gift = GroupBuyGift;

constexpr int GROUP_BUY_RULES = 197;
/// More gifts than this make the strip scroll, and its arrows show.
constexpr size_t GIFTS_IN_VIEW = 8;
// A minimum and not a limit: showDetail pads a shorter buyer list with blanks up to this number
// and leaves a longer one whole.
constexpr int NAME_PLATES = 10;
constexpr const char* COUNT_COLOR = "#6ccb5c";
constexpr double CS_GROUP_BUY_PAGES_FULL = 100;

CsGroupBuyPagesModel& csGroupBuyPagesModel() {
    return CsGroupBuyPagesModel::getInstance();
}

bool hasJoined(const Gift& gift) {
    const int64_t me = myRole().role_id();
    return std::ranges::any_of(gift.buy_list(), [me](const auto& buyer) { return buyer.role_id() == me; });
}

/// "团购活动时间：2019年10月2日-2019年10月5日", from the activity as the model knows it.
void showDates(BaseLayer& page, int64_t actId) {
    // Null once an activity list without this id has arrived; the text is then left as it is.
    const auto* activity = csGroupBuyPagesModel().getActivityInfo(actId);
    if (!activity) return;
    page.setHtml("dates", HtmlUtil::font("团购活动时间：", "#ffffff", 20) +
                              HtmlUtil::font(DateUtil::getTimeRange(activity->start_time(), activity->end_time()),
                                             "#18d757", 20));
}

/// A row's rich text as the server writes it for the event's rows.
Markup rowText(const std::string& desc) {
    return HtmlUtil::fromServer(desc);
}

/// A group-buy sale: the strip of gifts, and the chosen gift's buyers, head count, prices and the way to join.
class CsGroupBuySellView : public BaseLayer {
public:
    explicit CsGroupBuySellView(int64_t actId) : actId_(actId) {}

protected:
    // The controls come before showDetail, which already uses join_, and the watches come before
    // the request, so that the answer finds its listeners. giftId_ is still 0 here, so the detail
    // stays hidden until a gift is chosen.
    void build() override {
        showDates(*this, actId_);
        place("rules", ui::opensPanel(ui::newTextButton("详细团购规则"), EventType::OPEN_CLOSE_RULE_DESC_VIEW,
                                      {.data = int64_t{GROUP_BUY_RULES}}));
        strip_ =
            place("strip",
                  ui::newList<Gift>(
                      {.cell = "CsGroupBuySellView.gift", .direction = ui::Direction::Horizontal, .gap = 8}, fillGift));
        // Runs for strip_->select() in updateStrip as well as for a tap, so the first gift loads
        // without a touch.
        strip_->onSelect([this](const Gift& gift) { select(gift.gift_id()); });
        names_ = place("names", ui::newList<const GroupBuyBuyer*>({.cell = "CsGroupBuySellView.name"}, fillName));
        join_ = place("join", ui::newYellow1Button("参与团购", [this] { join(); }));
        setShown({"arrowLeft", "arrowRight"}, false);
        setText("count", "");
        place("bar", ui::newProgress({.size = {300, 20}}));
        // showDetail sets the visibility of these names before a gift has filled them, so empty
        // nodes hold their places.
        for (const char* filled : {"price", "sale", "badge", "item", "itemName"}) place(filled, ui::newNode());
        showDetail();
        watch(csGroupBuyPagesModel().act_gift_info_change, [this] { updateStrip(); });
        // A single gift's update redraws the detail and its mark but must not select again:
        // selecting sends another gift request, whose answer would fire this signal once more,
        // without end.
        watch(csGroupBuyPagesModel().act_gift_one_info_change, [this] { updateOne(); });
        send::m_cross_tuangou_gift_info_tos(actId_);
    }

private:
    static void fillGift(TableCell& cell, const Gift& gift) {
        auto& icon = cell.placeOnce("icon", [] { return ui::newGoodsIcon(config::Item{}); });
        if (gift.reward_list_size() > 0) icon.setItem(GameUtil::toItem(gift.reward_list(0)));
        // A touch chooses the gift; the strip's own selection does the rest.
        icon.setClickCallback([](const GoodsPtr&) {});
        icon.setClickEnable(false);
        cell.setShown({"joined"}, hasJoined(gift));
    }

    static void fillName(TableCell& cell, const GroupBuyBuyer* const& buyer) {
        cell.setText("name", buyer ? "[" + buyer->server_name() + "]" + buyer->role_name() : "", ui::color::green);
    }

    // The pointer leads into the model's list, which a later message may change, so the view keeps
    // the id and looks the gift up at each use. Null means that no list is held or that giftId_ is
    // not in it.
    const Gift* selected() const {
        const auto* gifts = csGroupBuyPagesModel().getGiftInfo(actId_);
        if (!gifts) return nullptr;
        const auto found = std::ranges::find(*gifts, giftId_, &Gift::gift_id);
        return found == gifts->end() ? nullptr : &*found;
    }

    // The choice survives a new list by position, not by gift id: if a new gift sorts ahead of the
    // one at index 1, the new gift becomes the chosen one.
    void updateStrip() {
        const auto* held = csGroupBuyPagesModel().getGiftInfo(actId_);
        if (!held) return;
        std::vector<Gift> gifts = *held;
        std::ranges::stable_sort(gifts, {}, &Gift::sort);
        setShown({"arrowLeft", "arrowRight"}, gifts.size() > GIFTS_IN_VIEW);
        // With nothing to select, onSelect will not run, so the old choice is cleared and the
        // detail hidden from here.
        if (gifts.empty()) {
            giftId_ = 0;
            return showDetail();
        }
        // Positions start at 1, so an index equal to the count is still valid: index 9 stays with
        // 9 gifts and falls back to 1 with 8.
        if (index_ > std::ssize(gifts)) index_ = 1;
        strip_->show(gifts);
        strip_->select(index_);
    }

    // The position is stored as well as the id, since updateOne needs it to find the cell to mark.
    // The detail shows the held numbers until the answer brings newer ones.
    void select(int64_t giftId) {
        index_ = strip_->getSelectedIndex();
        giftId_ = giftId;
        showDetail();
        send::m_cross_tuangou_gift_item_info_tos(giftId);
    }

    void updateOne() {
        showDetail();
        // The strip's entry learns that the player has now joined; no mark is taken away here.
        const Gift* gift = selected();
        if (!gift || !hasJoined(*gift)) return;
        if (TableCell* cell = strip_->getCellByIndex(index_)) cell->setShown({"joined"}, true);
    }

    // Common visibility is set first; join and joinedBadge are then narrowed by the state of the
    // gift. In the other order the first call would show them again.
    void showDetail() {
        const Gift* gift = selected();
        setShown({"detail", "names", "caption", "joinedBadge", "count", "bar", "price", "sale", "badge", "item",
                  "itemName", "join"},
                 gift != nullptr);
        if (!gift) return;
        const bool joined = hasJoined(*gift);
        // A gift with max_buy_num 0 counts as full too, as 0 >= 0, and so offers no join button.
        const bool full = gift->cur_buy_num() >= gift->max_buy_num();
        join_->setVisible(!joined && !full);
        join_->setGrey(joined || full);
        setShown({"joinedBadge"}, joined);
        setText("count", fmt::format("团购人数：{}/{}", gift->cur_buy_num(), gift->max_buy_num()));
        auto& bar = get<ProgressBar>("bar");
        if (gift->max_buy_num() > 0) {
            // The cast to double comes before the division, so 1 of 3 gives 33.3 and not 33. The
            // test above keeps 0 from becoming the divisor.
            bar.setPercentage(static_cast<double>(gift->cur_buy_num()) * CS_GROUP_BUY_PAGES_FULL / gift->max_buy_num());
        } else {
            gprint("跨服团购：礼包{}的团购人数为0", gift->gift_id());
            bar.setPercentage(0);
        }
        auto& price =
            place("price", ui::newRow(4, ui::newLabel("原价：" + text::number(gift->price()), 20, ui::color::def1),
                                      ui::newSpr("#common/gold.png")));
        ui::strikeThrough(price);
        place("sale", ui::newRow(4, ui::newLabel("售价：" + text::number(gift->consume_num()), 20, ui::color::def1),
                                 ui::newSpr("#crossgroupbuy/voucher.png")));
        if (const auto badge = ui::ownPicture("#crossgroupbuy/", gift->show())) {
            setPicture("badge", *badge);
        } else {
            // Without this the badge of the gift shown before would remain.
            place("badge", ui::newNode());
        }
        showItem(*gift);
        std::vector<const GroupBuyBuyer*> plates;
        for (const auto& buyer : gift->buy_list()) plates.push_back(&buyer);
        // Three buyers give three names and seven blanks; twelve give twelve names and no blank.
        // fillName writes an empty text for a null entry.
        plates.resize(std::max<size_t>(plates.size(), NAME_PLATES), nullptr);
        names_->show(plates);
        names_->scrollToIndex(1);
    }

    void showItem(const Gift& gift) {
        if (gift.reward_list_size() == 0) {
            place("item", ui::newNode());
            place("itemName", ui::newNode());
            return;
        }
        auto& icon = place("item", ui::newGoodsIcon(GameUtil::toItem(gift.reward_list(0))));
        place("itemName", ui::newGoodsName(*icon.getModel(), 20));
    }

    // Sends the request and changes nothing on the page: the new head count and the badge come
    // with the next update of the gift, through updateOne.
    void join() {
        const Gift* gift = selected();
        if (gift && gift->cur_buy_num() < gift->max_buy_num()) send::m_cross_tuangou_gift_buy_tos(gift->gift_id());
    }

    int64_t actId_;
    int64_t giftId_ = 0;
    int index_ = 1;
    Handle<ListView<Gift>> strip_;
    Handle<ListView<const GroupBuyBuyer*>> names_;
    Handle<UIButton> join_;
};

/// The rewards for what is spent during the event.
class CsGroupBuyXFView : public BaseLayer {
public:
    explicit CsGroupBuyXFView(int64_t actId) : actId_(actId) {}

protected:
    void build() override {
        showDates(*this, actId_);
        // The row's id is its num_limit, which is also the key that the claim request carries.
        auto options = recharge::rewardRows([](int64_t limit) { send::m_cross_tuangou_xiaofei_fetch_tos(limit); });
        options.rowWidth = 700;
        list_ = place("list", ClaimList::create(options));
        watch(csGroupBuyPagesModel().act_xiaofei_info_change, [this] { refresh(); });
        send::m_cross_tuangou_xiaofei_info_tos();
    }

private:
    void refresh() {
        const auto& info = csGroupBuyPagesModel().getXiaoFeiInfo();
        if (info.list().empty()) return;
        const std::string spent = text::number(info.xiaofei_num());
        std::vector<ClaimRow> rows;
        for (const auto& row : info.list())
            rows.push_back({.id = row.num_limit(),
                            .title = rowText(row.desc()) + " " +
                                     HtmlUtil::font(fmt::format("({}/{})", spent, row.num_limit()), COUNT_COLOR, 18),
                            .rewards = GameUtil::toItems(row.reward_list()),
                            .state = ClaimCodes{}(row.state()),
                            .threshold = row.num_limit()});
        // State decides before the limit: with 800 spent, the claimable 500 stands ahead of the
        // unmet 2000, and an already claimed 300 comes last.
        ui::sortClaims(rows, &ClaimRow::state, &ClaimRow::threshold);
        list_->show(std::move(rows));
    }

    int64_t actId_;
    Handle<ClaimList> list_;
};

/// The gifts that recharges of a given sum earn, several times up to a limit.
class CsGroupBuyPayView : public BaseLayer {
public:
    explicit CsGroupBuyPayView(int64_t actId) : actId_(actId) {}

protected:
    void build() override {
        showDates(*this, actId_);
        // refresh puts the rows in order itself, so the list's own sorting is off. A claim carries
        // the row's price as its key.
        list_ = place("list",
                      ClaimList::create(
                          {.onClaim = [](int64_t price) { send::m_cross_tuangou_recharge_fangsong_fetch_tos(price); },
                           .claimCaption = "领取奖励",
                           .claimedLook = ClaimedLook::Stamp,
                           .rowWidth = 700,
                           .sorted = false}));
        watch(csGroupBuyPagesModel().act_recharge_info_change, [this] { refresh(); });
        send::m_cross_tuangou_recharge_fangsong_info_tos();
    }

private:
    /// 1 a recharge waits to be claimed, 2 the row is spent, 0 otherwise: the order of the rows.
    static int orderOf(const GroupBuyRechargeRow& row) {
        // Lower ranks come first: fetched 1 of 2 paid gives 0, fetched 1 of 1 paid under a limit
        // of 3 gives 1, and fetched 1 under a limit of 1 gives 2.
        if (row.num_fetch() < row.num_pay()) return 0;
        return row.num_fetch() >= row.num_limit() ? 2 : 1;
    }

    // Reaching the limit is tested before the payments. With a limit of 3 and the one paid gift
    // fetched, the row is Unmet, reads 2/3 and offers a recharge; a spent row has an empty
    // progress text.
    static ClaimRow rowOf(const GroupBuyRechargeRow& row) {
        const bool spent = row.num_fetch() >= row.num_limit();
        const ClaimState state = spent                             ? ClaimState::Claimed
                                 : row.num_fetch() < row.num_pay() ? ClaimState::Claimable
                                                                   : ClaimState::Unmet;
        return {.id = row.price(),
                .title = rowText(row.desc()),
                .rewards = GameUtil::toItems(row.reward_list()),
                .state = state,
                .progress =
                    spent ? "" : fmt::format("剩余可领取：{}/{}", row.num_limit() - row.num_fetch(), row.num_limit()),
                .threshold = row.price(),
                .recharge = true};
    }

    void refresh() {
        // A copy, so that sorting leaves the model's own list in its order.
        std::vector<GroupBuyRechargeRow> held = csGroupBuyPagesModel().getRechargeInfo();
        if (held.empty()) return;
        ui::sortClaims(held, orderOf, &GroupBuyRechargeRow::price);
        std::vector<ClaimRow> rows;
        for (const auto& row : held) rows.push_back(rowOf(row));
        list_->show(std::move(rows));
    }

    int64_t actId_;
    Handle<ClaimList> list_;
};

}  // namespace

// The page receives act_id alone and looks up its dates in the model. A type without a case gives
// nullptr, which the caller has to expect.
std::unique_ptr<Node> newGroupBuyPage(const moxproto::p_tuangou_activity& activity) {
    switch (activity.act_type()) {
        case GROUP_BUY_ACT_SALE: return std::make_unique<CsGroupBuySellView>(activity.act_id());
        case GROUP_BUY_ACT_CONSUME: return std::make_unique<CsGroupBuyXFView>(activity.act_id());
        case GROUP_BUY_ACT_RECHARGE: return std::make_unique<CsGroupBuyPayView>(activity.act_id());
        default: return nullptr;
    }
}
