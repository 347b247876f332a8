/*
 * Builds the pages of the recharge competitions' panel: recharge tiers, tiers of a growth line, or
 * divine-suit conditions, picked by newCompetitionTab. They share one path: build() places the
 * controls, listens for the event that tells of a stored list and then asks the server, and
 * refresh() turns the model's data into ClaimRows for a ClaimList. The pages keep no copy of those
 * lists, so each refresh reads the model again. The recharge and growth pages also count down to
 * the model's end time and close the panel there.
 */
#include "features/recharge/competition/CompetitionTabs.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "features/recharge/competition/ChongZhiHuiKuiController.h"
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/competition/CompetitionEvents.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "game/items/SuitModel.h"
#include "game/items/WornModel.h"
#include "game/widgets/goods/ClaimList.h"
#include "proto/competition.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/controls/Buttons.h"
#include "ui/text/HtmlUtil.h"

namespace {

using CompetitionTabsModel = ChongZhiHuiKuiModel;
using gameconfig::competitionRow;

/// The main slots that the divine-suit conditions count.
constexpr int64_t FIRST_MAIN_SLOT = 101, LAST_MAIN_SLOT = 110;
constexpr int64_t SUIT_HELP = 132;
/// A tier list longer than this scrolls, and stands at another place.
constexpr size_t ROWS_IN_VIEW = 3;

// The two kinds of list number their states differently, so each needs its own codes. A 2 is a
// tier not reached in a competition entry, but a claimed condition in the suit list.
constexpr ClaimCodes COMPETITION_CODES{.claimable = CompetitionTabsModel::ROW_STATE_CLAIMABLE,
                                       .claimed = CompetitionTabsModel::ROW_STATE_CLAIMED};
constexpr ClaimCodes SUIT_CODES{.claimable = CLAIM_CLAIMABLE, .claimed = CLAIM_CLAIMED};

CompetitionTabsModel& competitionTabsModel() {
    return CompetitionTabsModel::getInstance();
}

// Shared by the go buttons of both comparison tabs; the competition panel closes even when the
// target panel does not open.
void leadTo(EventType panel) {
    openPanel(panel);
    closePanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW);
}

/// What the tier tab of an event reads and opens.
struct TierLine {
    int64_t event;
    EventType goPanel;
    int64_t helpId;
    int64_t (*tier)();
};

// Null for an event without a growth line, such as the suit event, whose comparison has a page of
// its own. The table is built once, so it holds functions rather than tiers: each call of tier()
// asks the hook anew.
const TierLine* tierLineOf(int64_t event) {
    static const TierLine lines[] = {
        {CompetitionTabsModel::COMPETITION_EVENT_HAMMER, EventType::OPEN_CLOSE_SHENQISYSTEM_VIEW, 131,
         [] { return competitionHooks().getJieWeiLevel(); }},
        {CompetitionTabsModel::COMPETITION_EVENT_WARPET, EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW, 183,
         [] { return competitionHooks().getGodOfWarLevel(); }},
        {CompetitionTabsModel::COMPETITION_EVENT_GUZHOU, EventType::OPEN_CLOSE_GU_ZHOU_VIEW, 184,
         [] { return competitionHooks().getGuzhouJie(); }},
    };
    const auto found = std::ranges::find(lines, event, &TierLine::event);
    return found == std::end(lines) ? nullptr : &*found;
}

/// A tap on an unmet recharge row goes to the recharge panel while the row is still unmet.
void goRecharge(int64_t type, int64_t id) {
    const auto& entries = competitionTabsModel().getRechargeData(type);
    const auto entry = std::ranges::find(entries, id, &CompetitionEntry::key);
    // The state is looked up at the tap and not taken from the drawn row. An id that has left the
    // list, or a tier reached since the row was drawn, therefore does nothing.
    if (entry == entries.end() || entry->val() != CompetitionTabsModel::ROW_STATE_NOT_REACHED) return;
    openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
    closePanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW);
}

// Joins the stored entries with their configured rows, which supply the amount and the rewards.
// The model's order is kept, by state and then key, since the list is created with sorted off.
std::vector<ClaimRow> rechargeRows(int64_t type) {
    std::vector<ClaimRow> rows;
    for (const auto& entry : competitionTabsModel().getRechargeData(type)) {
        const competitionRow* row = CompetitionTabsModel::findRow(type, entry.key());
        // An entry whose key has no configured row is logged and left out, so the remaining tiers
        // still show.
        if (!row) {
            gprint("竞技活动：类型{}没有第{}档", type, entry.key());
            continue;
        }
        rows.push_back(
            {.id = row->id(),
             .title = HtmlUtil::format("累计充值 {} 钻石", HtmlUtil::font(text::number(row->condition()), "#ffd200")),
             .rewards = CompetitionTabsModel::rewardsOf(*row),
             .state = COMPETITION_CODES(entry.val())});
    }
    return rows;
}

// Turns a comparison list into rows, with the player's current tier set against each row's
// condition in the progress text. The state comes from the entry and is not worked out from the
// tier.
std::vector<ClaimRow> tierRows(int64_t type, int64_t tier) {
    const auto& config = CompetitionTabsModel::getChongZhiConfigData(type);
    // The sort works on a copy, so the model's own order stays as it is.
    std::vector<CompetitionEntry> entries = competitionTabsModel().getRankDatas(type);
    // Lower states come first, claimable before not reached before claimed, and within a state the
    // higher key leads. Keys 1 to 4 with states 3, 1, 1, 2 come out as 3, 2, 4, 1, so the highest
    // claimable tier is on top.
    std::ranges::stable_sort(entries, [](const CompetitionEntry& a, const CompetitionEntry& b) {
        return a.val() != b.val() ? a.val() < b.val() : a.key() > b.key();
    });
    std::vector<ClaimRow> rows;
    for (const auto& entry : entries) {
        // A key is the row's position counted from 1. With four configured rows, keys 1 to 4 pass
        // and read indexes 0 to 3; a 0 or a 5 would read outside the table.
        if (entry.key() < 1 || entry.key() > std::ssize(config)) {
            gprint("竞技活动：类型{}没有第{}行", type, entry.key());
            continue;
        }
        const competitionRow& row = config[entry.key() - 1];
        rows.push_back({.id = entry.key(),
                        .title = HtmlUtil::fromDesign(row.name()),
                        .rewards = CompetitionTabsModel::rewardsOf(row),
                        .state = COMPETITION_CODES(entry.val()),
                        .progress = fmt::format("(当前阶位:{}/{})", tier, row.condition())});
    }
    return rows;
}

}  // namespace

ChongZhiView::ChongZhiView(int64_t type, bool suit)
    : BaseLayer({.layout = suit ? "ChongZhiTaoZhuangView" : "ChongZhiView"}), type_(type), suit_(suit) {}

void ChongZhiView::build() {
    // These numbers stand until a list with a known end arrives and showTimeLeft() overwrites
    // them. They pair by position with the names days, hours and minutes below.
    const char* placeholders[] = {"2", "12", "30"};
    const char* suitPlaceholders[] = {"1", "1", "12"};
    const auto& shown = suit_ ? suitPlaceholders : placeholders;
    for (int part = 0; const char* name : {"days", "hours", "minutes"}) setText(name, shown[part++], ui::color::green);
    const auto& rows = CompetitionTabsModel::getChongZhiConfigData(type_);
    if (!rows.empty()) setHtml("rules", HtmlUtil::fromDesign(rows.front().desc()));
    // The diamond follows the amount, however long it is.
    place("today", ui::newMultiLabel({{"0", ui::color::green}, {.picture = "#common/gold.png"}},
                                     {.fontSize = 20, .defaultPart = 1, .gap = 4}));
    // The event is sent for each recharge type, so the page must pick out its own; another event's
    // list would otherwise redraw it for nothing.
    listen<events::FELSH_BAOJILAXI_RECHARGE_LIST>([this](int64_t type) {
        if (type == type_) refresh();
    });
    place("list", ClaimList::create(
                      {.onClaim = [type = type_](int64_t id) { send::m_competition_pay_get_reward_tos(type, id); },
                       .onGo = [type = type_](int64_t id) { goRecharge(type, id); },
                       .goCaption = "立即充值",
                       .claimCaption = "领取奖励",
                       .claimedLook = ClaimedLook::GreyButton,
                       .guide = true,
                       .rowWidth = 860,
                       .sorted = false}));
    // Asked last, when the listener and the controls that refresh() fetches by name are in place.
    send::m_competition_pay_info_tos(type_);
}

void ChongZhiView::refresh() {
    get<MultiLabel>("today").setString(text::number(competitionTabsModel().getChargeTodayNum(type_)));
    get<ClaimList>("list").show(rechargeRows(type_));
    const int64_t end = competitionTabsModel().getEndTime(type_);
    // An end of 0 is one that the server has not told.
    if (end == 0) return countdown_.stop();
    // Each new list sets the deadline again, so an end that the server has moved is followed.
    countdown_.until(end, {.onSecond = [this](int64_t left) { showTimeLeft(left); },
                           .onEnd = [] { closePanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW); }});
}

// Negative time is shown as zero. 90120 seconds give 1 day, 1 hour and 2 minutes; leftover seconds
// are not shown.
void ChongZhiView::showTimeLeft(int64_t seconds) {
    const auto parts = GameUtil::convertTimeFormTSFM(std::max<int64_t>(seconds, 0));
    setText("days", text::number(parts.days), ui::color::green);
    setText("hours", text::number(parts.hours), ui::color::green);
    setText("minutes", text::number(parts.minutes), ui::color::green);
}

// An event without info gets type 0 instead of a null being read.
BiPingView::BiPingView(int64_t event)
    : BaseLayer({.layout = "BiPingView"}),
      event_(event),
      type_(CompetitionTabsModel::eventInfo(event) ? CompetitionTabsModel::eventInfo(event)->levelType : 0) {}

void BiPingView::build() {
    const TierLine* line = tierLineOf(event_);
    // Without a tier line the page stays at its bare layout: nothing is listened to, asked for or
    // placed, and list_ stays unset.
    if (!line) return;
    place("go", ui::newBlueButton("前往升阶", [panel = line->goPanel] { leadTo(panel); }));
    place("help", ui::newHelpButton(line->helpId));
    setText("timeLeft", GameUtil::getBuffTimeFormat(competitionTabsModel().getEndTime(type_) - gameGlobal().serverTime),
            ui::color::green);
    listen<events::FELSH_BAOJILAXI_SHENCUI_LIST>([this](int64_t type) {
        if (type == type_) refresh();
    });
    // The progress text holds the player's tier, so a change of tier redraws the rows though no
    // new list came. Until the server has told an end for this type, the change is passed over.
    watch(competitionHooks().tiersChanged, [this] {
        if (competitionTabsModel().getEndTime(type_) != 0) refresh();
    });
    // The choice goes by the configured rows, not by the entries received, so it can be made
    // before the first reply: three rows take tableView2, four take tableView1.
    const bool scrolls = CompetitionTabsModel::getChongZhiConfigData(type_).size() > ROWS_IN_VIEW;
    list_ = place(scrolls ? "tableView1" : "tableView2",
                  ClaimList::create(
                      {.onClaim = [type = type_](int64_t key) { ChongZhiHuiKuiController::claimComparison(type, key); },
                       .claimCaption = "领取奖励",
                       .guide = true,
                       .rowWidth = 860,
                       .sorted = false}));
    ChongZhiHuiKuiController::m_competition_level_info_tos(type_);
}

void BiPingView::refresh() {
    const TierLine* line = tierLineOf(event_);
    // The tier is read at each refresh, so the rows show the one that holds now.
    if (list_) list_->show(tierRows(type_, line ? line->tier() : 0));
    const int64_t end = competitionTabsModel().getEndTime(type_);
    if (end == 0) return countdown_.stop();
    countdown_.until(
        end,
        {.onSecond = [this](int64_t left) { setText("timeLeft", GameUtil::getBuffTimeFormat(left), ui::color::green); },
         .onEnd = [] { closePanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW); }});
}

void TaoZhuangBiPingView::build() {
    place("go", ui::newGreen1Button("前往神化", [] { leadTo(EventType::OPEN_CLOSE_SUIT_VIEW); }));
    place("help", ui::newHelpButton(SUIT_HELP));
    setHtml("notice", "<font color='#fcfaaf'>注意：当天比拼活动，完成对应条件后可在该界面手动领取奖励</font>");
    // Takes the worn pieces once, so refresh() counts against a fixed set. The slots 101 to 110
    // are the ten main ones; pieces elsewhere and those with a type id of 0 are left out.
    for (const GoodsPtr& goods : WornModel::getInstance().getAllLoadEquips()) {
        const int64_t position = goods->record()->loadposition;
        if (position < FIRST_MAIN_SLOT || position > LAST_MAIN_SLOT || goods->typeId() == 0) continue;
        worn_.emplace_back(
            SuitModel::getInstance().getEquipsParsTaoZuangLvlByKind(SuitModel::TYPE_SHEN_HUA, position, false),
            goods->itemConfig().gradeNeed());
    }
    listen<events::UPDATE_TAOZHUANGLAIXI_LIST>([this] { refresh(); });
    send::m_shenhua_competition_info_tos();
}

void TaoZhuangBiPingView::refresh() {
    std::vector<ShenhuaCondition> conditions = competitionTabsModel().getTaoZhuangData();
    // Nothing is placed before the first condition arrives. Once the list exists, an empty reply
    // goes through and empties it.
    if (conditions.empty() && !find<ClaimList>("list")) return;
    std::ranges::stable_sort(conditions, {}, &ShenhuaCondition::condition);
    std::vector<ClaimRow> rows;
    for (const auto& condition : conditions) {
        // A condition's id is also the suit level it asks for, and a piece must reach both that
        // level and the item grade. Ten pieces of level 3 and sufficient grade give 10/10 for
        // conditions 1 to 3 and 0/10 for condition 4. The count is for show: the button follows
        // the server's state.
        const auto met = std::ranges::count_if(worn_, [&condition](const auto& piece) {
            return piece.first >= condition.condition() && piece.second >= condition.equip_level();
        });
        ItemList rewards;
        for (const auto& goods : condition.goods_list())
            rewards.push_back({goods.type_id(), goods.num(), goods.is_bind()});
        // The condition's title is the server's own rich text.
        rows.push_back({.id = condition.condition(),
                        .title = HtmlUtil::fromServer(condition.desc_cond()),
                        .rewards = std::move(rewards),
                        .state = SUIT_CODES(condition.state()),
                        .progress = fmt::format("({}{}/{})", condition.desc_tuijia(), met, SuitModel::SUIT_PARTS)});
    }
    auto* list = find<ClaimList>("list");
    // The list is created with the first rows and reused afterwards, so later refreshes replace
    // its rows and do not place a second one.
    if (!list) {
        list = &place(
            "list",
            ClaimList::create({.onClaim = [](int64_t condition) { send::m_shenhua_competition_fetch_tos(condition); },
                               .unmetCaption = "领取",
                               .claimedLook = ClaimedLook::GreyButton,
                               .rowWidth = 860,
                               .sorted = false}));
    }
    list->show(std::move(rows));
}

// Tab 1 is the recharge page; any other number gives the comparison page. The suit event must be
// told apart before BiPingView, which has no tier line for it and would stay bare.
std::unique_ptr<Node> newCompetitionTab(int64_t event, int tab) {
    const auto* info = CompetitionTabsModel::eventInfo(event);
    if (!info) return nullptr;
    const bool suit = event == CompetitionTabsModel::COMPETITION_EVENT_SUIT;
    if (tab == 1) return std::make_unique<ChongZhiView>(info->payType, suit);
    if (suit) return std::make_unique<TaoZhuangBiPingView>();
    return std::make_unique<BiPingView>(event);
}
