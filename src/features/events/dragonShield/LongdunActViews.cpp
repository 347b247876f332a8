/*
 * Draws the event's reward pages out of LongdunActModel. A page watches its signal in build() and
 * then sends its info request; once the model has stored the reply, the signal brings redraw().
 * The login, consecutive-recharge and total-recharge pages turn their records into ShieldRewardRow
 * and leave the sorting, the cells and the claim lock to LongdunActRewardView, which hands the
 * pressed row's key back through claim(). The level page and the pack page lay out their own
 * parts. A claim changes nothing on the screen by itself: a page shows the new state when the next
 * info reply comes.
 */
#include "features/events/dragonShield/LongdunActViews.h"

#include <algorithm>

#include "base/Text.h"
#include "features/events/dragonShield/LongdunActModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/shield_act.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/time/TimerManager.h"
#include "runtime/util/Dates.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/text/StrikeThrough.h"

namespace {

/// Two claims from one page less than this apart send one.
constexpr int64_t CLAIM_LOCK_MS = 500;
constexpr float LONGDUN_ACT_VIEWS_ICON_GAP = 14;  // icons of 76 stand 90 apart
constexpr size_t MOST_ROW_ICONS = 5;
constexpr int PACK_COLUMNS = 3;
constexpr float LEVEL_GAP = 0;

LongdunActModel& longdunActViewsModel() {
    return LongdunActModel::getInstance();
}

/// A picture of the event's own atlas named by a number that the server sends, if there is one.
std::optional<std::string> numberedPicture(std::string_view stem, int64_t number) {
    // The number is put straight behind the stem: "ldlevel" and 3 ask for "ldlevel3". Callers fall
    // back to text when nothing comes back.
    return ui::ownPicture("#longdunact/", fmt::format("{}{}", stem, number));
}

/// A claim at most once in the lock's time, counted from the last one that was sent.
bool mayClaim(std::optional<int64_t>& requesttime) {
    // A page's first claim passes, as no time is stored yet. After one sent at 1000 ms a press at
    // 1500 is still refused and one at 1501 goes out.
    const int64_t now = getTimer();
    if (requesttime && now - *requesttime <= CLAIM_LOCK_MS) return false;
    requesttime = now;
    return true;
}

void closeEventPanel() {
    closePanel(EventType::OPEN_CLOSE_LONGDUNACT_VIEW);
}

}  // namespace

// Fills the period and the rules from the menu record of this page's kind_. Without such a record
// both stay as they are, while the rows can still be drawn.
void LongdunActRewardView::showHeader() {
    const auto* menu = longdunActViewsModel().getMenuInfo(kind_);
    if (!menu) return;
    setText("period", GameUtil::getFormatDate(menu->start_time()) + "-" + GameUtil::getFormatDate(menu->end_time()));
    // The rules are the server's own rich text of its menu.
    setHtml("rules", HtmlUtil::fromServer(menu->desc()));
}

// Sorts by the rank of the claim state and within it by threshold. Day 1 claimed, day 2 unmet and
// day 3 claimable come out as 3, 2, 1. The rows are taken by value, so sorting them leaves the
// model's order alone.
void LongdunActRewardView::showRows(std::vector<ShieldRewardRow> rows) {
    std::ranges::stable_sort(rows, {},
                             [](const ShieldRewardRow& row) { return std::pair(claimRank(row.state), row.threshold); });
    const auto fill = [this](TableCell& cell, const ShieldRewardRow& row) {
        // A title is either a picture or a text. Rows without a picture name, and names that the
        // atlas does not have, show the text; with a picture the text is emptied so that the two
        // do not overlap.
        const auto picture = row.titlePicture.empty() ? std::nullopt : ui::ownPicture("#longdunact/", row.titlePicture);
        if (picture) cell.setPicture("titlePic", *picture);
        if (cell.find("titlePic")) cell.setShown({"titlePic"}, picture.has_value());
        cell.setHtml("title", picture ? Markup{} : row.title);
        // The icon and the amount are set for rows without gold too, so a cell that is filled
        // again keeps nothing of its former row.
        cell.setShown({"goldIcon"}, row.gold.has_value());
        cell.setText("gold", row.gold ? text::number(*row.gold) : "");
        cell.placeOnce(
                "rewards",
                [] { return ui::newRewardStrip({}, {.gap = LONGDUN_ACT_VIEWS_ICON_GAP, .limit = MOST_ROW_ICONS}); })
            .show(row.items);
        // A claimed row gets a picture in the very slot where the others have their button, so
        // there is nothing left to press.
        if (row.state == CLAIM_CLAIMED) {
            cell.place("claim", ui::newSpr("#common/ylq.png"));
            return;
        }
        // The key is copied into the handler, because the row is a reference that need not outlive
        // this fill.
        auto button = ui::newRed1Button("领取奖励", [this, key = row.key] {
            if (mayClaim(requesttime_)) claim(key);
        });
        // An unmet row keeps its button but greyed, which disables it.
        button->kind(ButtonKind::Claims).setGrey(row.state != CLAIM_CLAIMABLE);
        cell.place("claim", std::move(button));
    };
    place("list", ui::newList<ShieldRewardRow>({.cell = "LongdunActRows.row", .gap = 4}, fill)).show(rows);
}

// The signal is watched before the request is sent, so the reply finds its listener. The rows wait
// for that reply, even if the model holds an older one.
void LongdunActLoginView::build() {
    watch(longdunActViewsModel().loginChanged, [this] { redraw(); });
    send::m_shield_act_login_info_tos();
}

void LongdunActLoginView::redraw() {
    showHeader();
    std::vector<ShieldRewardRow> rows;
    // The day serves as key and as threshold, so a claim names the day and equal states stand by
    // day. The text title is the fallback for a day without a picture.
    for (const auto& row : longdunActViewsModel().getLoginInfo())
        rows.push_back({.key = row.day(),
                        .titlePicture = fmt::format("loginday{}", row.day()),
                        .title = HtmlUtil::format("第{}天", row.day()),
                        .items = GameUtil::toItems(row.item_list()),
                        .state = row.state(),
                        .threshold = row.day()});
    showRows(std::move(rows));
}

void LongdunActLoginView::claim(int64_t day) {
    send::m_shield_act_login_fetch_tos(static_cast<int32_t>(day));
}

// Two levels: the tab bar picks a tier, and showTier() lists that tier's rows.
void LongdunActLianPayView::build() {
    place("line", ui::newSpr("#common/line.png"));
    watch(longdunActViewsModel().lianchongChanged, [this] { redraw(); });
    send::m_shield_act_lian_pay_info_tos();
}

void LongdunActLianPayView::redraw() {
    showHeader();
    const auto& tiers = longdunActViewsModel().getLianchongMenus();
    // Captures nothing and reads the model at each call, so refreshBadges() sees the latest reply.
    // The bar counts from 1, hence the range check and the step down by one.
    const auto hasClaim = [](int index) {
        const auto& menus = longdunActViewsModel().getLianchongMenus();
        if (index < 1 || index > std::ssize(menus)) return false;
        const auto rows = longdunActViewsModel().getLianchongInfo(menus[static_cast<size_t>(index - 1)]);
        return std::ranges::any_of(rows, [](const auto& row) { return row.state() == CLAIM_CLAIMABLE; });
    };
    // The bar is made at the first reply that has tiers and then kept, so that a later reply does
    // not throw the player back to the first tier.
    if (!tiers_ && !tiers.empty()) {
        std::vector<std::string> labels;
        for (const int64_t rmb : tiers) labels.push_back(text::number(rmb) + "元");
        tiers_ = place("tiers", ui::newTabBar({.labels = std::move(labels),
                                               .onSelect = [this](int index) { showTier(index); },
                                               .badge = hasClaim,
                                               .badgeText = "N"}));
        return;  // the bar reports its first tier once it is on the screen
    }
    // On later replies the dots are asked for again and the open tier is redrawn, which is how a
    // claimed row changes its look.
    if (tiers_) tiers_->refreshBadges();
    showTier(tier_);
}

// Remembers the tier for the next redraw() and lists its rows. Tiers count from 1: with tiers 100
// and 300, index 2 shows 300. An index outside the list draws nothing.
void LongdunActLianPayView::showTier(int index) {
    tier_ = index;
    const auto& menus = longdunActViewsModel().getLianchongMenus();
    if (index < 1 || index > std::ssize(menus)) return;
    std::vector<ShieldRewardRow> rows;
    for (const auto& row : longdunActViewsModel().getLianchongInfo(menus[static_cast<size_t>(index - 1)]))
        rows.push_back(
            {.key = row.id(),
             .title = HtmlUtil::join({"累计", HtmlUtil::colored(text::number(row.day()), ui::color::green), "天充值"}),
             .items = GameUtil::toItems(row.item_list()),
             .state = row.state(),
             .threshold = row.day()});
    showRows(std::move(rows));
}

void LongdunActLianPayView::claim(int64_t id) {
    send::m_shield_act_lian_pay_fetch_tos(static_cast<int32_t>(id));
}

void LongdunActAccPayView::build() {
    // Three parts counted from 1: the caption, the gold picture and the amount. redraw() writes
    // part 3, so a part put in before it would shift that number.
    place("total", ui::newMultiLabel({{"已充值："}, {.picture = "#common/bgold.png"}, {"", ui::color::green}},
                                     {.fontSize = 20}));
    watch(longdunActViewsModel().accpayChanged, [this] { redraw(); });
    send::m_shield_act_acc_pay_info_tos();
}

void LongdunActAccPayView::redraw() {
    const auto& info = longdunActViewsModel().getAccpayInfo();
    // Nothing is drawn before the first reply: the amount and the rows both come from it.
    if (!info) return;
    showHeader();
    get<MultiLabel>("total").setString(text::number(info->total_pay_gold()), 3);
    std::vector<ShieldRewardRow> rows;
    for (const auto& row : info->list())
        rows.push_back({.key = row.pay_gold(),
                        .title = HtmlUtil::format("累计充值"),
                        .items = GameUtil::toItems(row.item_list()),
                        .state = row.state(),
                        .threshold = row.pay_gold(),
                        .gold = row.pay_gold()});
    showRows(std::move(rows));
}

void LongdunActAccPayView::claim(int64_t payGold) {
    send::m_shield_act_acc_pay_fetch_tos(payGold);
}

void LongdunActJingJiView::build() {
    const auto* menu = longdunActViewsModel().getMenuInfo(SHIELD_MENU_JINGJI);
    auto& left = place("timeLeft", std::make_unique<CountDownLabel>(CountDownOptions{
                                       .prefix = "剩余时间：",
                                       .format = GameUtil::getBuffTimeFormat2,
                                       .endedText = "活动已结束",
                                   }));
    // Without a menu record the countdown is given 0, a moment long past.
    left.startUntil(menu ? menu->end_time() : 0);
    button_ = place("action", ui::newCustomButton("#longdunact/btn.png", [this] { act(); }));
    // The button has no meaning before a level is chosen; choose() brings it up.
    button_->setVisible(false);
    watch(longdunActViewsModel().jingjiChanged, [this] { redraw(); });
    send::m_shield_act_jingji_info_tos();
}

void LongdunActJingJiView::redraw() {
    // A copy, since the rows are sorted here and chosen_ counts within this order. act() reads the
    // same copy, so what is claimed is what is shown.
    rows_ = longdunActViewsModel().getJingjiInfo();
    std::ranges::stable_sort(rows_, {}, &moxproto::p_shield_act_level::level);
    if (rows_.empty()) return;
    // The highest level that may be claimed, else the first.
    chosen_ = 0;
    // The rows ascend by level, so the last match is the highest. With level 1 claimed, 2 and 3
    // claimable and 4 unmet, chosen_ ends as 2, which is level 3.
    for (size_t n = 0; n < rows_.size(); ++n)
        if (rows_[n].state() == CLAIM_CLAIMABLE) chosen_ = n;
    // The strip is made once, at the first reply with rows; later replies put their rows into the
    // same one.
    if (!strip_) {
        const auto fill = [](TableCell& cell, const moxproto::p_shield_act_level& row) {
            const auto picture = numberedPicture("ldlevel", row.level());
            if (picture) cell.setPicture("face", *picture);
            if (cell.find("face")) cell.setShown({"face"}, picture.has_value());
            cell.setText("level", picture ? "" : fmt::format("{}级", row.level()));
        };
        auto list = ui::newList<moxproto::p_shield_act_level>(
            {.cell = "LongdunActJingJiView.level", .direction = ui::Direction::Horizontal, .gap = LEVEL_GAP}, fill);
        // The list counts from 1 and choose() from 0. An index of 0 would wrap to a huge size_t,
        // which the range check in choose() turns away.
        list->setSelectItemHandler([this](int index) { choose(static_cast<size_t>(index - 1)); });
        strip_ = place("levels", std::move(list));
    }
    // strip_ was filled just above with a list of this row type, and the cast relies on it.
    static_cast<ListView<moxproto::p_shield_act_level>&>(*strip_).show(rows_);
    // This replaces the player's own choice at every reply: after a claim the next claimable level
    // comes up by itself.
    choose(chosen_);
}

// Marks the level in the strip, shows its items and sets the button to its state. Used both for a
// tap and after each reply.
void LongdunActJingJiView::choose(size_t row) {
    if (row >= rows_.size()) return;
    chosen_ = row;
    strip_->setItemSelected(static_cast<int>(row) + 1);
    const auto& level = rows_[row];
    const ItemList items = GameUtil::toItems(level.item_list());
    place("items",
          ui::newRewardPreview({std::min<float>(360, 90 * static_cast<float>(std::max<size_t>(items.size(), 1))), 90},
                               {.gap = LONGDUN_ACT_VIEWS_ICON_GAP}))
        .show(items);
    button_->setVisible(true);
    // The picture tells what a press will do: one leads to the wardrobe, the other claims. A
    // claimed level keeps the claim picture, greyed.
    button_->changeBtnImg({.normal = level.state() == CLAIM_UNMET ? "#longdunact/btn2.png" : "#longdunact/btn.png"});
    button_->setGrey(level.state() == CLAIM_CLAIMED);
}

// Acts by the chosen level's state: claimable sends a claim under the lock, unmet leads to the
// wardrobe, and claimed does nothing.
void LongdunActJingJiView::act() {
    // A reply without rows empties rows_ but leaves a button that is already visible, so the index
    // is checked again here.
    if (chosen_ >= rows_.size()) return;
    const auto& level = rows_[chosen_];
    if (level.state() == CLAIM_CLAIMABLE) {
        if (mayClaim(requesttime_)) send::m_shield_act_jingji_fetch_tos(level.level());
        return;
    }
    if (level.state() == CLAIM_UNMET) {
        // The shield grows in the wardrobe.
        openPanel(EventType::OPEN_CLOSE_WARDROBE_VIEW, {.index = 1});
        // Closing comes last, after the wardrobe has been asked for, since this page belongs to
        // the panel that closes.
        closeEventPanel();
    }
}

void LongdunActShopBuyView::build() {
    // In both labels part 2 is the amount, left empty until redraw() writes it by that number.
    place("oldPrice", ui::newMultiLabel({{"原价："}, {""}, {.picture = "#common/gold.png"}}, {.fontSize = 22}));
    place("newPrice",
          ui::newMultiLabel({{"折扣价："}, {"", ui::color::green}, {.picture = "#common/gold.png"}}, {.fontSize = 22}));
    buy_ = place("buy", ui::newRed1Button("立即购买", send::m_shield_act_shop_buy_tos)).kind(ButtonKind::Buys);
    watch(longdunActViewsModel().shopChanged, [this] { redraw(); });
    send::m_shield_act_shop_info_tos();
}

void LongdunActShopBuyView::redraw() {
    const auto& info = longdunActViewsModel().getShopInfo();
    if (!info) return;
    auto& old = get<MultiLabel>("oldPrice");
    old.setString(text::number(info->old_price()), 2);
    ui::strikeThrough(old, {.thickness = 1});
    get<MultiLabel>("newPrice").setString(text::number(info->new_price()), 2);
    // Unmet and claimable both leave the pack on sale; from claimed upwards the button turns grey
    // and changes its text.
    const bool bought = info->state() >= CLAIM_CLAIMED;
    buy_->setString(bought ? "已领取" : "立即购买");
    buy_->setGrey(bought);
    place("items", ui::newRewardStrip(GameUtil::toItems(info->item_list()),
                                      {.gap = LONGDUN_ACT_VIEWS_ICON_GAP, .columns = PACK_COLUMNS}));
}
