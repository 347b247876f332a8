/*
 * Fills the pages of an activity panel from records held in BxActModel. Building a page subscribes
 * to the matching change signal and then sends a request; when the signal comes, the page reads
 * its record and draws, or leaves things alone while there is none. Claim buttons only send a
 * request, so a new state shows up through a later signal and redraw. The login and
 * recharge-streak pages keep one ClaimList and feed it new rows, while the digging grid and the
 * lists of tiers are placed anew. The recharge-choice page also carries the player's pick from one
 * record to the next.
 */
#include "features/events/iceSnow/BxActViews.h"

#include "base/Text.h"
#include "features/events/iceSnow/BxActModel.h"
#include "game/animation/Figures.h"
#include "game/recharge/RechargeModel.h"
#include "game/util/Decorations.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/bingxue.send.h"
#include "runtime/util/Dates.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

constexpr float BX_ACT_VIEWS_ROW_WIDTH = 710;
constexpr int64_t CROSS_RULES = 203;
constexpr float CHOICE_SCALE = 0.8f;
constexpr float CLAIM_GLOW_SCALE = 0.85f;
// The tier cell has this many slots, named item1 to item3; an item beyond the third would not be
// drawn.
constexpr int CHOICES = 3;

BxActModel& bxActViewsModel() {
    return BxActModel::getInstance();
}

// What the claim buttons of three pages have in common; a page supplies just its request and the
// words for a row not yet earned.
ClaimListOptions claimOptions(std::function<void(int64_t)> onClaim, std::string unmetCaption) {
    return {.onClaim = std::move(onClaim),
            .claimCaption = "立即领取",
            .unmetCaption = std::move(unmetCaption),
            .claimedLook = ClaimedLook::GreyButton,
            .rowWidth = BX_ACT_VIEWS_ROW_WIDTH};
}

/// The first reward of the row that asks for the most, in the big icon; it keeps what it showed without one.
template <class Rows, class Threshold>
void showBigIcon(BaseLayer& view, const Rows& rows, Threshold threshold) {
    // The threshold is a getter used as the projection. With rows for 1, 2, 3 and 5 days the row
    // for 5 is taken; among equals the first wins.
    const auto most = std::ranges::max_element(rows, {}, threshold);
    if (most == rows.end()) return;
    const ItemList items = GameUtil::genItemReward(most->rewards_str());
    if (!items.empty()) view.place("bigIcon", ui::newGoodsIcon(items.front()));
}

// The options count only on the call that creates the list; later calls reuse it and pass just the
// rows. Without rows nothing is created, and a list already on the page keeps what it shows.
void showList(BaseLayer& view, Handle<ClaimList>& list, const ClaimListOptions& options, std::vector<ClaimRow> rows) {
    if (rows.empty()) return;
    if (!list) list = view.place("list", ClaimList::create(options));
    list->show(std::move(rows));
}

// A tier from 1 to 1 reads "第1名", one from 2 to 5 reads "第2-5名".
std::string placesText(const moxproto::p_bingxue_rank_reward& tier) {
    return tier.min() == tier.max() ? fmt::format("第{}名", tier.min())
                                    : fmt::format("第{}-{}名", tier.min(), tier.max());
}

}  // namespace

void BxActView::showFrame(int64_t start, int64_t end, const std::string& depict) {
    setText("period", DateUtil::getTimeRange(start, end));
    // The rules are the server's own rich text.
    setHtml("rules", HtmlUtil::fromServer(depict));
}

void BxActLoginRewardView::build() {
    // The subscription comes before the request, so that the answer finds a listener.
    watch(bxActViewsModel().act_login_info_change, [this] { redraw(); });
    send::m_bingxue_denglu_info_tos();
}

void BxActLoginRewardView::redraw() {
    const auto* info = bxActViewsModel().getLoginInfo(actId_);
    if (!info) return;
    showFrame(info->start_date(), info->end_date(), info->depict());
    setText("counter", fmt::format("当前已登录：{}天", info->login_days()));
    showBigIcon(*this, info->data_list(), &moxproto::p_bingxue_login_row::login_day);
    std::vector<ClaimRow> rows;
    // The login day is both the row's id and its threshold, and it is also what the claim request
    // sends beside the activity's id.
    for (const auto& row : info->data_list())
        rows.push_back({.id = row.login_day(),
                        .title = HtmlUtil::format("累计登录{}天", row.login_day()),
                        .rewards = GameUtil::genItemReward(row.rewards_str()),
                        .state = ClaimCodes{}(row.state()),
                        .threshold = row.login_day()});
    // The callback copies the activity's id instead of holding the view, so it does not depend on
    // the page's lifetime.
    showList(*this, list_,
             claimOptions([id = actId_](int64_t day) { send::m_bingxue_denglu_receive_tos(id, day); }, "未达成"),
             std::move(rows));
}

void BxActPayRebateView::build() {
    watch(bxActViewsModel().act_pay_info_change, [this] { redraw(); });
    send::m_bingxue_lianchong_info_tos();
}

void BxActPayRebateView::redraw() {
    const auto* info = bxActViewsModel().getPayInfo(actId_);
    if (!info) return;
    showFrame(info->start_date(), info->end_date(), info->depict());
    // Today's amount comes from the recharge model, not from the activity's record.
    setText("counter", fmt::format("今日充值：{}元", RechargeModel::getInstance().getRechargeData().today_pay_money()));
    showBigIcon(*this, info->data_list(), &moxproto::p_bingxue_pay_row::day);
    // Counted over the whole list before any row is built, since each row shows the same count
    // against its own day. With states 1, 1 and 0 for days 1 to 3 the count is 2, and the last row
    // reads 2/3.
    const auto done = std::ranges::count_if(info->data_list(), [](const auto& row) { return row.state() > 0; });
    std::vector<ClaimRow> rows;
    for (const auto& row : info->data_list())
        rows.push_back({.id = row.day(),
                        .title = HtmlUtil::format("每日充值{}元，连续{}天", row.tag_str(), row.day()),
                        .rewards = GameUtil::genItemReward(row.rewards_str()),
                        .state = ClaimCodes{}(row.state()),
                        .progress = fmt::format("充值天数：{}/{}", done, row.day()),
                        .threshold = row.day()});
    // Both captions are the same here, so the words on the button do not tell an unmet row from a
    // claimable one.
    showList(*this, list_,
             claimOptions([id = actId_](int64_t day) { send::m_bingxue_lianchong_receive_tos(id, day); }, "立即领取"),
             std::move(rows));
}

void BxActWabaoRebateView::build() {
    watch(bxActViewsModel().act_wabao_info_change, [this] { redraw(); });
    send::m_bingxue_wabao_info_tos();
}

void BxActWabaoRebateView::redraw() {
    const auto* info = bxActViewsModel().getWabaoinInfo(actId_);
    if (!info) return;
    showFrame(info->start_date(), info->end_date(), info->depict());
    setText("counter", fmt::format("已寻宝：{}次", info->wabao_times()));
    // A copy, because the sort below reorders the rows and the model's record is read-only here.
    std::vector<moxproto::p_bingxue_wabao_row> rows(info->data_list().begin(), info->data_list().end());
    ui::sortClaims(
        rows, [](const auto& row) { return ClaimCodes{}(row.state()); }, &moxproto::p_bingxue_wabao_row::times_limit);
    if (rows.empty()) return;
    const ClaimListOptions options =
        claimOptions([id = actId_](int64_t key) { send::m_bingxue_wabao_receive_tos(id, key); }, "未达成");
    // The table keeps this function and may call it after redraw has returned, so rows and options
    // are captured by value.
    const auto fill = [rows, options](TableCell& cell, int index) {
        // The table counts its cells from 1 and the vector from 0: cell 1 shows rows[0].
        if (index < 1 || index > std::ssize(rows)) return;
        const auto& row = rows[index - 1];
        cell.setText("title", fmt::format("{}次", row.times_limit()), ui::color::yellow);
        const ItemList items = GameUtil::genItemReward(row.rewards_str());
        if (!items.empty()) cell.place("icon", ui::newGoodsIcon(items.front(), CHOICE_SCALE));
        cell.place("claim", ui::newClaimButton(ClaimCodes{}(row.state()), row.key(), options));
    };
    // The count and the rows are fixed when the table is created, so a new record needs a new
    // table and the old one goes first.
    ui::removeSelf(grid_);
    grid_ = place("grid", ui::newSimpleTableview({.cell = "BxActWabaoRebateView.entry",
                                                  .columns = 2,
                                                  .count = static_cast<int>(rows.size()),
                                                  .updateCell = fill}));
}

// The two buttons do not depend on the record, so they are placed once here and not on each
// redraw.
void BxActCrossWabaoView::build() {
    place("help", ui::newHelpButton(CROSS_RULES));
    place("rank", ui::newCustomButton("#bxact/btnrank.png", [this] { toggleRanking(); }));
    watch(bxActViewsModel().act_cs_wabao_info_change, [this] { redraw(); });
    send::m_bingxue_kuafuwabao_info_tos();
}

void BxActCrossWabaoView::redraw() {
    const auto* info = bxActViewsModel().getCsWabaoInfo(actId_);
    if (!info) return;
    setText("period", DateUtil::getTimeRange(info->start_date(), info->end_date()));
    // A rank of 0 means that the player is not on the board.
    setText("myRank", info->rank() > 0 ? fmt::format("我的排名：{}", info->rank()) : "我的排名：未上榜");
    setText("times", fmt::format("寻宝次数：{}", info->wabao_times()));

    // The old figure and name are cleared before the conditions are checked; otherwise a record
    // without a leader would leave the previous one standing.
    if (auto* figure = find<Node>("figure")) ui::removeSelf(Handle<Node>(*figure));
    setText("firstName", "");
    // Protobuf returns a default message for an unset field, so this reference is valid even
    // before has_first_role is checked.
    const auto& first = info->first_role();
    if (info->has_first_role() && first.sex() > 0 && !info->data_list().empty()) {
        const auto& skin = first.skin();
        place("figure", ui::createPlayerManager({.category = first.category(),
                                                 .sex = first.sex(),
                                                 .weapon = skin.weapon(),
                                                 .clothes = skin.clothes(),
                                                 .wing = skin.fashion_wing(),
                                                 .stamp = skin.stamp(),
                                                 .hat = skin.hat(),
                                                 .longhun_level = skin.longhun_level(),
                                                 .shield = skin.shield(),
                                                 .knife = skin.knife()}));
        setText("firstName", first.role_name(), ui::color::yellow);
    }

    const auto& tiers = info->rewards_str_list();
    if (tiers.empty()) return;
    // The first tier is set apart by its position, without sorting. From tiers 1, 2-3 and 4-10
    // this preview takes the first, and the list below gets the other two.
    place("firstRewards", ui::newRewardPreview({380, 84}, {.scale = CHOICE_SCALE}))
        .show(GameUtil::genItemReward(tiers.Get(0).rewards_str()));
    // Stepping past the first tier needs at least one, which the return above ensures.
    std::vector<moxproto::p_bingxue_rank_reward> others(std::next(tiers.begin()), tiers.end());
    const auto fill = [](TableCell& row, const moxproto::p_bingxue_rank_reward& tier) {
        row.setText("places", placesText(tier), ui::color::yellow);
        // The preview is passed as a factory, while show runs on each fill and gives the row its
        // own tier's rewards.
        row.placeOnce("rewards",
                      [] {
                          return ui::newRewardPreview({380, 80}, {.scale = CHOICE_SCALE});
                      })
            .show(GameUtil::genItemReward(tier.rewards_str()));
    };
    place("tiers", ui::newList<moxproto::p_bingxue_rank_reward>({.cell = "BxActCrossWabaoView.tier", .gap = 2}, fill))
        .show(others);
}

// Whether the board is open is told by the node named "rankingAt" alone, with no flag to keep in
// step. The rows are copied on opening, and redraw does not touch them, so an open board stays as
// it was.
void BxActCrossWabaoView::toggleRanking() {
    if (auto* shown = find<Node>("rankingAt")) return ui::removeSelf(Handle<Node>(*shown));
    auto overlay = ui::newNoThroughLayer({.outclose = true, .layout = "BxActCrossWabaoView.ranking"});
    if (const auto* info = bxActViewsModel().getCsWabaoInfo(actId_); info && !info->data_list().empty()) {
        std::vector<moxproto::p_bingxue_rank_row> rows(info->data_list().begin(), info->data_list().end());
        // Stable, so that entries of equal rank keep the order in which they came.
        std::ranges::stable_sort(rows, {}, &moxproto::p_bingxue_rank_row::rank);
        const auto fill = [](TableCell& row, const moxproto::p_bingxue_rank_row& entry) {
            row.setText("place", text::number(entry.rank()));
            row.setText("name", entry.role_name());
            // An entry without a name gets no server either, instead of a bare number beside an
            // empty name.
            row.setText("server", entry.role_name().empty() ? "" : fmt::format("S{}", entry.server_id()));
            row.setText("digs", text::number(entry.wabao_times()));
        };
        overlay->place("list", ui::newList<moxproto::p_bingxue_rank_row>({.cell = "BxActCrossWabaoView.rankRow"}, fill))
            .show(rows);
    }
    // The overlay is filled before this, because the move leaves the local pointer empty.
    place("rankingAt", std::move(overlay));
}

// The item shown, its button and the total are set up before any record arrives. The button starts
// grey and gets its click handler only once pick finds a claimable tier.
void BxActLeichongView::build() {
    place("treasureCaption", ui::newGradientLabel("当前珍品", 24, ui::color::yellow, ui::color::orange));
    shown_ = place("treasure", std::make_unique<GoodsItem>());
    claim_ = place("claim", ui::newCustomButton("#bxact/leichong_btn.png")).kind(ButtonKind::Claims);
    claim_->setGrey(true);
    place("chooseCaption", ui::newGradientLabel("每档达标奖励只能三选一", 22, ui::color::yellow, ui::color::orange));
    setText("total", "您已累计充值：0/0元");
    watch(bxActViewsModel().act_leichong_info_change, [this] { updateView(); });
    send::m_bingxue_recharge_choose_info_tos();
}

void BxActLeichongView::updateView() {
    const auto& info = bxActViewsModel().getLeiChongInfo();
    if (!info) return;
    showFrame(info->start_date(), info->end_date(), info->depict());
    // The total is measured against the tier that stands first in the record: 30 paid with a first
    // tier of 100 reads 30/100.
    const int64_t target = info->list().empty() ? 0 : info->list(0).pay_limit();
    setText("total", fmt::format("您已累计充值：{}/{}元", info->total_pay(), target));
    if (info->list().empty()) return;
    std::vector<size_t> tiers;
    for (size_t i = 0; i < static_cast<size_t>(info->list_size()); ++i) tiers.push_back(i);
    // Rows hold just the tier's index and read the model when filled, so flushing the list is
    // enough to show a changed pick.
    const auto fill = [this](TableCell& row, size_t tier) {
        const auto& entry = bxActViewsModel().getLeiChongInfo()->list(static_cast<int>(tier));
        row.setText("title", "累计充值");
        row.setText("amount", fmt::format("({}元)", entry.pay_limit()),
                    entry.state() == 0 ? ui::color::red : ui::color::green);
        for (int n = 1; n <= CHOICES; ++n) {
            const std::string slot = "item" + std::to_string(n);
            // A tier with two items hides item3.
            if (n > entry.items_size()) {
                if (auto* empty = row.find<Node>(slot)) empty->setVisible(false);
                continue;
            }
            const auto& item = entry.items(n - 1);
            auto& icon =
                row.place(slot, std::make_unique<GoodsItem>(
                                    GoodsModel::create(GameUtil::toItem(item)),
                                    GoodsItemOptions{.clickEnable = true, .isShowNum = true, .scale = CHOICE_SCALE}));
            icon.setClickCallback([this, tier, n](const GoodsPtr&) { pick(tier, static_cast<size_t>(n - 1)); });
            // An empty pick equals no pair, so nothing is highlighted until something is picked.
            icon.showSelectEff(picked_ == std::pair(tier, static_cast<size_t>(n - 1)));
            if (item.key() == entry.fetch_id()) ui::addCentered(icon, ui::newSpr("#common/ylq.png"), 2);
        }
    };
    // A claim sorts the tiers anew: the pick follows its tier, whose state now decides the button.
    picked_.reset();
    // The pick is found again by amount and item id. If the tier of 100 moves from index 0 to
    // index 2, picked_ becomes 2 with the item's new place; if the choice is gone, picked_ stays
    // empty.
    if (pickedChoice_) {
        for (const size_t tier : tiers) {
            const auto& entry = info->list(static_cast<int>(tier));
            if (entry.pay_limit() != pickedChoice_->first) continue;
            for (int n = 0; n < entry.items_size(); ++n) {
                if (entry.items(n).key() == pickedChoice_->second) picked_ = std::pair(tier, static_cast<size_t>(n));
            }
        }
    }
    auto& list = place("tiers", ui::newList<size_t>({.cell = "BxActLeichongView.tier", .gap = 4}, fill));
    list.show(tiers);
    // Stored before pick runs below, since pick flushes the list through this handle.
    tiers_ = list;
    if (picked_)
        pick(picked_->first, picked_->second);
    else if (pickedChoice_) {
        // The picked choice is not in the new record, so it is forgotten and the button loses its
        // glow.
        pickedChoice_.reset();
        claim_->setGrey(true);
        GameUtil::removeEffFormBtn(*claim_);
    }
}

// Runs on a click and again after each new record that still has the choice. The indices are
// checked against the current record, because a click carries those of the list it was drawn from.
void BxActLeichongView::pick(size_t tier, size_t item) {
    const auto& info = bxActViewsModel().getLeiChongInfo();
    if (!info || tier >= static_cast<size_t>(info->list_size())) return;
    const auto& entry = info->list(static_cast<int>(tier));
    if (item >= static_cast<size_t>(entry.items_size())) return;
    const auto& choice = entry.items(static_cast<int>(item));
    // Both forms are set together, and before the flush, since the rows read picked_ to draw the
    // highlight.
    picked_ = std::pair(tier, item);
    pickedChoice_ = std::pair(entry.pay_limit(), choice.key());
    // The handle is typed as a plain node; if the list is gone the cast gives null and the flush
    // is skipped.
    if (auto* list = dynamic_cast<TableView*>(tiers_.get())) list->flushView(info->list_size());
    shown_->setItem(GameUtil::toItem(choice));
    place("treasureName", ui::newGoodsName(*shown_->getModel(), 20));
    // Only state 1 can be claimed; with any other the item is still shown, but the button stays
    // grey.
    const bool claimable = entry.state() == 1;
    claim_->setGrey(!claimable);
    if (!claimable) return GameUtil::removeEffFormBtn(*claim_);
    GameUtil::addEffToBtn(*claim_, std::nullopt, CLAIM_GLOW_SCALE, CLAIM_GLOW_SCALE);
    // The request names the amount and the item id, not the indices, so a reordered record cannot
    // change what is claimed.
    claim_->onClick(
        [limit = entry.pay_limit(), id = choice.key()] { send::m_bingxue_recharge_choose_fetch_tos(limit, id); });
}
